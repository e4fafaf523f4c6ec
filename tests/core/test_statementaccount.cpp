// The account a statement opened from outside the program belongs to, by the
// account number it names.
#include <QtTest>

#include "core/entry/statementaccount.h"
#include "core/import/statement.h"
#include "fixture.h"

using namespace pk;

class TestStatementAccount : public QObject {
  Q_OBJECT
 private slots:
  void theAccountOfTheNumberTheStatementNames_data() {
    QTest::addColumn<QStringList>("numbers");  // the statement's account numbers
    QTest::addColumn<QString>("expected");     // the account's name; empty for none
    // Cheque 12-3456-7890123-00, Card 4111 1111 1111 1111, Loan 99-2111, Cash none.
    QTest::newRow("written another way") << QStringList{QStringLiteral("1234567890123 00")} << QStringLiteral("Cheque");
    // Only the ending 1111 is compared. Card is the only account whose number ends that way.
    QTest::newRow("masked") << QStringList{QStringLiteral("XXXXXXXXXXXX1111")} << QStringLiteral("Card");
    // Card's number and Loan's 99-2111 both end in 111, so no single account is chosen.
    QTest::newRow("masked, two accounts end so") << QStringList{QStringLiteral("XXX111")} << QString();
    QTest::newRow("no account has it") << QStringList{QStringLiteral("555")} << QString();
    QTest::newRow("names none") << QStringList{} << QString();
    // Two numbers that point to two different accounts give no result.
    QTest::newRow("two numbers of two accounts")
        << QStringList{QStringLiteral("12-3456-7890123-00"), QStringLiteral("99-2111")} << QString();
  }
  void theAccountOfTheNumberTheStatementNames() {
    QFETCH(QStringList, numbers);
    QFETCH(QString, expected);
    test::Fixture f;
    const int cheque = f.addAccount(QStringLiteral("Cheque"));
    const int card = f.addAccount(QStringLiteral("Card"));
    const int loan = f.addAccount(QStringLiteral("Loan"));
    f.addAccount(QStringLiteral("Cash"));
    // Cash is given no number, so no statement number can match it.
    const std::pair<int, const char*> numbered[] = {
        {cheque, "12-3456-7890123-00"}, {card, "4111 1111 1111 1111"}, {loan, "99-2111"}};
    for (auto [accID, number] : numbered) {
      f.db().prepare(QStringLiteral("UPDATE accounts SET bankNum = :b WHERE accID = :a"))
          .bind(":b", QString::fromLatin1(number))
          .bind(":a", accID)
          .execute();
    }
    Statement statement;
    statement.accountNumbers = numbers;
    const std::optional<NamedAccount> found = AccountOfStatement(f.data(), statement);
    // No account found is compared as an empty name.
    QCOMPARE(found ? found->name : QString(), expected);
    QCOMPARE(AllAccounts(f.data()).size(), size_t(4));
    // AllAccounts lists the four accounts by name, so Card comes before Cash, Cheque and Loan.
    QCOMPARE(AllAccounts(f.data()).front().name, QStringLiteral("Card"));  // name order
  }
};

QTEST_GUILESS_MAIN(TestStatementAccount)
#include "test_statementaccount.moc"
