// The CSV text every export writes.
#include <QtTest>

#include "core/format/csv.h"
#include "fixture.h"

using namespace pk;

class TestCsv : public QObject {
  Q_OBJECT
 private slots:
  // Quotes are added when the text has a comma, a quote, a line break or a leading blank, and
  // inner quotes are doubled. Plain, empty and accented text pass through unchanged.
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

  // Amounts have two decimals, a '.' point and no thousands separator. Negatives that round to
  // zero print without a sign. 0.125 is exact in binary, so its result shows that halves round up
  // to 0.13.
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

  // The fraction .844… is a time of day and is dropped; day number 40010 alone gives 2009-07-16.
  void dateDropsTheTimeOfDay() { QCOMPARE(CsvDate(40010.84444800926), QStringLiteral("2009-07-16")); }

  // The header comes first, and every line, the last included, ends in CRLF. Text is UTF-8 (é
  // becomes C3 A9). A row with fewer cells is padded with empty ones ("part,"). Writing into a
  // folder that does not exist fails and fills error.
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

  // A file written as its rows come holds the same text; it takes the place of
  // an older file only when it is whole.
  void fileWrittenAsRowsCome() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    QFile old(path);
    // The older content lets the test see whether the CsvFile ever took that file's place.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
    old.close();
    const QStringList header{QStringLiteral("n"), QStringLiteral("text")};
    CsvWriter whole(header);
    {
      CsvFile file(path, header);
      for (int i = 0; i < 20000; ++i) {
        const QStringList row{QString::number(i), QStringLiteral("row, \"%1\"").arg(i)};
        // Each row goes to both the in-memory writer and the file, so their bytes can be compared
        // after commit.
        whole.addRow(row);
        file.addRow(row);
      }
      QCOMPARE(file.rowCount(), 20000);
      // Not committed: the older file stays.
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older"));
    old.close();
    CsvFile file(path, header);
    for (int i = 0; i < 20000; ++i) file.addRow({QString::number(i), QStringLiteral("row, \"%1\"").arg(i)});
    QString error;
    // Only commit replaces "older" with the full text.
    QVERIFY2(file.commit(&error), qPrintable(error));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QVERIFY(whole.bytes().size() > 200000);
    QCOMPARE(old.readAll(), whole.bytes());

    // Committing into a missing folder fails, and the error names the path.
    CsvFile nowhere(dir.filePath(QStringLiteral("missing/out.csv")), header);
    nowhere.addRow({QStringLiteral("1")});
    QVERIFY(!nowhere.commit(&error));
    QVERIFY(error.contains(QLatin1String("missing/out.csv")));
  }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "test_csv.moc"
