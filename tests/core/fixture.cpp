/*
 * Implements the test fixture. The constructor sets the test locale, creates a data file in the
 * temporary folder and opens it through a TdmData bound to the fixture's prompter and clock. The
 * add helpers insert rows with SQL and return the new key. csvLines and importFixture let tests
 * read back an export or load a statement file.
 */
#include "fixture.h"

#include <QFile>
#include <QLocale>
#include <QtTest>
#include <stdexcept>

#include "core/money.h"
#include "core/store/datafile.h"

namespace pk::test {

void useTestLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

QStringList csvLines(const CsvWriter& csv) {
  QStringList lines = QString::fromUtf8(csv.bytes()).split(QStringLiteral("\r\n"));
  // Only the empty part left by a final CRLF is dropped; empty lines inside the text are kept.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

Fixture::Fixture(const QDate& today) : clock_(today) {
  useTestLocale();
  QString error;
  // A failed create throws with its error text, so the data module is never opened on a file that
  // was not made.
  if (!CreateDataFile(dataFile(), &error)) throw std::runtime_error(error.toStdString());
  data_ = std::make_unique<TdmData>(prompter_, clock_);
  data_->OpenDatabase(dataFile());
}

Fixture::~Fixture() { data_.reset(); }

int Fixture::addAccount(const QString& name, double initialBalance, double balanceDate) {
  // The shared :b makes currentBalance start equal to initialBalance.
  db().prepare(QStringLiteral(
                   "INSERT INTO accounts (name, initialBalance, balanceDate, currentBalance) "
                   "VALUES (:n, :b, :d, :b)"))
      .bind(":n", name).bind(":b", initialBalance).bind(":d", balanceDate).execute();
  return int(db().lastInsertId());
}

int Fixture::addCategory(const QString& name, int type, bool system) {
  db().prepare(QStringLiteral("INSERT INTO categories (name, type, catSystem) VALUES (:n, :t, :s)"))
      .bind(":n", name).bind(":t", type).bind(":s", system ? 1 : 0).execute();
  return int(db().lastInsertId());
}

int Fixture::addItem(const QString& name, int type, int catID) {
  // A catID of 0 makes a new category with the item's own name and type.
  if (catID == 0) catID = addCategory(name, type);
  db().prepare(QStringLiteral("INSERT INTO items (name, type, catID) VALUES (:n, :t, :c)"))
      .bind(":n", name).bind(":t", type).bind(":c", catID).execute();
  return int(db().lastInsertId());
}

int Fixture::addTransaction(int accID, int itemID, double amount, double trnDate) {
  db().prepare(QStringLiteral(
                   "INSERT INTO transactions (accID, itemID, amount, trnDate, saved) "
                   "VALUES (:a, :i, :m, :d, 0)"))
      .bind(":a", accID).bind(":i", double(itemID)).bind(":m", toTenThousandths(amount))
      .bind(":d", trnDate).execute();
  return int(db().lastInsertId());
}

QByteArray importFixture(const QString& name) {
  QFile f(QFINDTESTDATA(QStringLiteral("data/import/") + name));
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture");
  return f.readAll();
}

}  // namespace pk::test
