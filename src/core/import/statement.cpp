#include "core/import/statement.h"

namespace pk {

bool isBlank(QByteArrayView bytes) {
  for (const char c : bytes) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

QString transactionLabel(int number, const QString& bankKey, int sourceLine) {
  QString label = QStringLiteral("Transaction %1 (").arg(number);
  if (!bankKey.isEmpty()) label += QStringLiteral("FITID %1, ").arg(bankKey.left(64));
  return label + QStringLiteral("line %1)").arg(sourceLine);
}

}  // namespace pk
