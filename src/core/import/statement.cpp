#include "core/import/statement.h"

#include <QHash>

namespace pk {

bool isBlank(QByteArrayView bytes) {
  for (const char c : bytes) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

void KeyLinesWithoutBankKey(QList<StatementLine>& lines, bool matchUnkeyed) {
  QHash<QString, int> seen;
  for (StatementLine& line : lines) {
    if (!line.bankKey.isEmpty() || !line.rowKey.isEmpty()) continue;
    const qint64 signedAmount = line.direction == ItemType::Income ? line.amount : -line.amount;
    const QString base = line.date.toString(Qt::ISODate) + u'|' + QString::number(signedAmount) + u'|' +
                         line.description;
    const int n = ++seen[base];
    line.rowKey = base + u'|' + QString::number(n);
    if (matchUnkeyed) line.occurrence = n;
  }
}

QString transactionLabel(int number, const QString& bankKey, int sourceLine) {
  QString label = QStringLiteral("Transaction %1 (").arg(number);
  if (!bankKey.isEmpty()) label += QStringLiteral("FITID %1, ").arg(bankKey.left(64));
  return label + QStringLiteral("line %1)").arg(sourceLine);
}

}  // namespace pk
