/*
 * Keeps the nine frequency names in code order and maps between them: a code to its entry or name,
 * a name back to its code, and a code to the weeks or months between due dates. Codes outside 1..9
 * give an empty name or 0 steps.
 */
#include "core/budget/frequency.h"

#include <array>

namespace pk {

namespace {
// Built once, on first use; entry i is code i + 1, so the order must follow FrequencyCodes.
const std::array<TFrequency, 9>& frequencies() {
  static const std::array<TFrequency, 9> table = {{
      {QStringLiteral("Daily"), 0},
      {QStringLiteral("Weekly"), 0},
      {QStringLiteral("Fortnightly"), 0},
      {QStringLiteral("3 Weekly"), 0},
      {QStringLiteral("Monthly"), 0},
      {QStringLiteral("2 Monthly"), 0},
      {QStringLiteral("Quarterly"), 0},
      {QStringLiteral("Half Yearly"), 0},
      {QStringLiteral("Annually - One off"), 0},
  }};
  return table;
}
}  // namespace

const TFrequency& Frequency(int code) {
  Q_ASSERT(IsFrequency(code));
  return frequencies()[std::size_t(code - kFirstFrequency)];
}

QString FrequencyName(int code) {
  return IsFrequency(code) ? Frequency(code).name : QString();
}

int FrequencyCode(const QString& name) {
  // Names are compared whole and letter case counts, so "monthly" gives -1.
  for (int code = kFirstFrequency; code <= kLastFrequency; ++code) {
    if (Frequency(code).name == name) return code;
  }
  return -1;
}

int WeeksPerStep(int code) {
  switch (code) {
    case kWeekly: return 1;
    case kFortnightly: return 2;
    case kThreeWeekly: return 3;
    default: return 0;
  }
}

int MonthsPerStep(int code) {
  switch (code) {
    case kMonthly: return 1;
    case kTwoMonthly: return 2;
    case kQuarterly: return 3;
    case kHalfYearly: return 6;
    case kAnnuallyOneOff: return 12;
    default: return 0;
  }
}

}  // namespace pk
