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
  // Each key is first written without its place ("date|amount|payee"), with room
  // for it; identical ones are counted through views of those texts (no second
  // copy of every key); then each gets its place.
  QList<qsizetype> keyed;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    StatementLine& line = lines[i];
    if (!line.bankKey.isEmpty() || !line.rowKey.isEmpty()) continue;
    const qint64 signedAmount = line.direction == ItemType::Income ? line.amount : -line.amount;
    const QString date = line.date.toString(Qt::ISODate);
    const QString amount = QString::number(signedAmount);
    QString key;
    key.reserve(date.size() + amount.size() + line.description.size() + 4);
    key += date;
    key += u'|';
    key += amount;
    key += u'|';
    key += line.description;
    line.rowKey = std::move(key);
    keyed.append(i);
  }
  QList<int> place(keyed.size());
  {
    QHash<QStringView, int> seen;
    seen.reserve(keyed.size());
    for (qsizetype k = 0; k < keyed.size(); ++k) place[k] = ++seen[QStringView(lines.at(keyed.at(k)).rowKey)];
  }
  for (qsizetype k = 0; k < keyed.size(); ++k) {
    StatementLine& line = lines[keyed.at(k)];
    line.rowKey += u'|';
    line.rowKey += QString::number(place.at(k));
    if (matchUnkeyed) line.occurrence = place.at(k);
  }
}

QString transactionLabel(int number, const QString& bankKey, int sourceLine) {
  QString label = QStringLiteral("Transaction %1 (").arg(number);
  if (!bankKey.isEmpty()) label += QStringLiteral("FITID %1, ").arg(bankKey.left(64));
  return label + QStringLiteral("line %1)").arg(sourceLine);
}

}  // namespace pk
