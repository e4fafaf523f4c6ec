#pragma once
// What every statement a reader returns must hold; a breach aborts, so the fuzzer
// keeps the input that caused it.
#include <cstdlib>

#include "core/import/statement.h"

namespace pk::fuzz {

inline void require(bool ok) {
  if (!ok) std::abort();
}

inline void checkText(const QString& text) {
  require(text == text.trimmed());
  for (const QChar c : text) require(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F));
}

inline void checkStatement(const Statement& s) {
  int previous = 0;
  for (const StatementLine& l : s.lines) {
    require(l.number > previous);
    previous = l.number;
    require(l.sourceLine >= 1);
    require(l.date.isValid() && l.date.year() >= 1900);
    require(l.amount >= 0);
    require(l.direction == ItemType::Income || l.direction == ItemType::Outgoing);
    checkText(l.description);
    checkText(l.memo);
    checkText(l.bankKey);
  }
  require(s.incompleteRecords.size() <= s.incompleteCount);
}

inline void checkMessage(const QString& text) { require(!text.isEmpty() && text.size() < 4096); }

}  // namespace pk::fuzz
