// The CSV text every export writes.
#include <QtTest>

#include "core/format/csv.h"
#include "fixture.h"

using namespace pk;

class TestCsv : public QObject {
  Q_OBJECT
 private slots:
  void field_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Groceries" << "Groceries";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("comma") << "Smith, J" << "\"Smith, J\"";
    QTest::newRow("quote doubled") << "5\" screws" << "\"5\"\" screws\"";
    QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
    QTest::newRow("leading blank kept") << " x" << "\" x\"";
    QTest::newRow("accents stay") << QStringLiteral("Caf\u00E9") << QStringLiteral("Caf\u00E9");
  }
  void field() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CsvWriter::field(text), expected);
  }

  void amount_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thousands without separator") << 1234567.891 << "1234567.89";
    QTest::newRow("negative") << -3.0 << "-3.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("rounds to zero from below") << -0.004 << "0.00";
    QTest::newRow("half cent") << 0.125 << "0.13";
    QTest::newRow("ten-thousandths") << 10.0001 << "10.00";
  }
  void amount() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(CsvAmount(value), expected);
  }

  void dateDropsTheTimeOfDay() { QCOMPARE(CsvDate(40010.84444800926), QStringLiteral("2009-07-16")); }

  void wholeFileIsUtf8WithHeaderAndCrlf() {
    CsvWriter w({QStringLiteral("kind"), QStringLiteral("item")});
    w.addRow({QStringLiteral("plain"), QStringLiteral("Caf\u00E9, Bar")});
    w.addRow({QStringLiteral("part")});
    QCOMPARE(w.rowCount(), 2);
    QCOMPARE(w.bytes(), QByteArray("kind,item\r\nplain,\"Caf\xC3\xA9, Bar\"\r\npart,\r\n"));
    QTemporaryDir dir;
    QString error;
    QVERIFY(w.writeTo(dir.filePath(QStringLiteral("out.csv")), &error));
    QFile f(dir.filePath(QStringLiteral("out.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), w.bytes());
    QVERIFY(!w.writeTo(dir.filePath(QStringLiteral("missing/out.csv")), &error));
    QVERIFY(!error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "test_csv.moc"
