// Two programs on one folder: a lock held by another program is waited for a few
// seconds and then reported as "in use"; nothing either program wrote is lost; a
// restore never replaces the data file under another program; the leftovers of a
// stopped restore or backup go only when no other program runs on the folder.
// The other program is a real second process (pk_lockholder).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <memory>

#include "core/backup/backup.h"
#include "core/budget/budgetrow.h"
#include "core/budget/budgettotals.h"
#include "core/folderlock.h"
#include "core/store/records.h"
#include "fixture.h"
#include "otherprogram.h"

using namespace pk;
using pk::test::Fixture;
using pk::test::OtherProgram;

namespace {

qint64 heldAccounts(Fixture& f) {
  return f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts WHERE name = 'Held by another'"));
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("x");
}

}  // namespace

class TestTwoPrograms : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("PURSEKEEP_LOCKHOLDER")) QSKIP("PURSEKEEP_LOCKHOLDER is not set");
  }

  // Each refused write waits the busy timeout, then says the file is in use; a
  // refusal by the other program's lock is not mistaken for a taken name.
  void writesWaitThenSayInUseAndNothingIsLost() {
    Fixture f;
    const int cat = f.addCategory(QStringLiteral("Rent"), 3);
    OtherProgram other(QStringLiteral("write"), f.dataFile());
    QVERIFY(other.ready());

    AccountRecord account = NewAccount(f.data());
    account.name = QStringLiteral("Mine");
    ItemRecord item = NewItem(f.data());
    item.type = 3;
    item.catID = cat;
    for (int attempt = 0; attempt < 2; ++attempt) {
      QElapsedTimer waited;
      waited.start();
      try {
        if (attempt == 0) SaveAccount(f.data(), account);
        else (void)SaveItem(f.data(), item);
        QFAIL("the write went through a lock held by another program");
      } catch (const DbError& e) {
        QVERIFY(e.inUse());
        QCOMPARE(e.text(), QStringLiteral("The data file is in use by another Pursekeep."));
      }
      QVERIFY(waited.elapsed() >= kBusyTimeoutMs - 100);
    }
    QVERIFY(f.prompter().records().empty());
    QVERIFY(!f.db().inTransaction());

    other.commit();
    QCOMPARE(heldAccounts(f), qint64(1));
    SaveAccount(f.data(), account);
    QVERIFY(SaveItem(f.data(), item) == SaveResult::Saved);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(2));
  }

  void restoreRefusesWhileAnotherConnectionHoldsTheFile() {
    Fixture f;
    f.addAccount(QStringLiteral("In the archive"));
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    BackupDatabase(f.data(), archive);
    const QByteArray before = readAll(f.dataFile());

    OtherProgram other(QStringLiteral("write"), f.dataFile());
    QVERIFY(other.ready());
    for (FolderLock* lock : {static_cast<FolderLock*>(nullptr), new FolderLock(f.dir())}) {
      std::unique_ptr<FolderLock> owned(lock);
      if (lock) QVERIFY(lock->join());
      try {
        RestoreDatabase(f.data(), archive, lock);
        QFAIL("the data file was replaced under another connection");
      } catch (const DbError& e) {
        QCOMPARE(e.text(), DataFileInUseText());
      }
      QVERIFY(f.data().isOpen());
    }
    QCOMPARE(readAll(f.dataFile()), before);
    other.commit();
    // The other program's commit went into the file in place: nothing was lost.
    QCOMPARE(heldAccounts(f), qint64(1));
  }

  void restoreRefusesWhileAnotherProgramHoldsTheFolder() {
    Fixture f;
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    BackupDatabase(f.data(), archive);
    f.addAccount(QStringLiteral("Since the backup"));
    FolderLock mine(f.dir());
    QVERIFY(mine.join());
    {
      OtherProgram other(QStringLiteral("folder"), f.dir());
      QVERIFY(other.ready());
      try {
        RestoreDatabase(f.data(), archive, &mine);
        QFAIL("the data file was replaced under another program");
      } catch (const DbError& e) {
        QCOMPARE(e.text(), DataFileInUseText());
      }
      QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
    }
    // Alone on the folder, the restore goes ahead and the folder is shared again.
    RestoreDatabase(f.data(), archive, &mine);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(0));
    QVERIFY(mine.joined());
  }

  // Our temporaries whose program has gone go at every start; the restore copy
  // of earlier versions only when no other program runs; a user's look-alikes never.
  void leftoversGoOnlyWhenNoOtherProgramRuns() {
    Fixture f;
    const QStringList ours = {f.dir() + QStringLiteral("/.pursekeep-tmp-restore-Ab12Cd"),
                              f.dir() + QStringLiteral("/.pursekeep-tmp-restore-Ab12Cd.part"),
                              f.dir() + QStringLiteral("/backup/.pursekeep-tmp-backup-x1Y2z3.part.Q9w8E7")};
    const QString earlier = f.dir() + QStringLiteral("/data.mdb.restore-Ab12Cd");
    const QStringList users = {f.dir() + QStringLiteral("/backup/vorn-03-10-2010.zip"),
                               f.dir() + QStringLiteral("/backup/vorn-03-10-2010.zip.backup"),
                               f.dir() + QStringLiteral("/backup/taxes.zip.201003"),
                               f.dir() + QStringLiteral("/mine.zip.Q9w8E7"),
                               f.dir() + QStringLiteral("/data.mdb.restore-notes.txt"),
                               f.dir() + QStringLiteral("/images/photo.zip.abcdef")};
    {
      OtherProgram other(QStringLiteral("folder"), f.dir());
      QVERIFY(other.ready());
      for (const QString& path : ours + users + QStringList{earlier}) touch(path);
      FolderLock second(f.dir());
      QVERIFY(second.join());
      for (const QString& path : ours) QVERIFY2(!QFile::exists(path), qPrintable(path));
      // It may be the other program's restore in the making.
      QVERIFY(QFile::exists(earlier));
    }
    FolderLock alone(f.dir());
    QVERIFY(alone.join());
    QVERIFY(!QFile::exists(earlier));
    for (const QString& path : users) QVERIFY2(QFile::exists(path), qPrintable(path));
  }
};

// The transaction guard, and the work that writes through it.
class TestWriteTransaction : public QObject {
  Q_OBJECT
 private slots:
  void endsWithoutCommitUndoAndInnerGuardsJoin() {
    Fixture f;
    try {
      WriteTransaction outer(f.db());
      f.addAccount(QStringLiteral("Outer"));
      {
        WriteTransaction inner(f.db());
        QVERIFY(!inner.owns());
        f.addAccount(QStringLiteral("Inner"));
        inner.commit();  // joins: the outer guard decides
      }
      QVERIFY(f.db().inTransaction());
      throw DbError(QStringLiteral("stopped"));
    } catch (const DbError&) {
    }
    QVERIFY(!f.db().inTransaction());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(0));
    {
      WriteTransaction t(f.db());
      f.addAccount(QStringLiteral("Kept"));
      t.commit();
    }
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
  }

  // A reader that does not let go keeps the COMMIT from finishing: the failure is
  // reported and nothing of the work stays.
  void aRefusedCommitIsReportedAndUndone() {
    Fixture f;
    const int item = f.addItem(QStringLiteral("Rent"), 3);
    f.db().exec(QStringLiteral("UPDATE items SET budgetFrequency = 2, budgetAmount = 10, budgetTotal = 1"));
    Db reader;
    reader.open(f.dataFile(), databaseKey());
    Stmt reading = reader.prepare(QStringLiteral("SELECT * FROM items"));
    QVERIFY(reading.next());  // holds a read lock until reset

    const auto inUse = [](auto work) {
      try {
        work();
      } catch (const DbError& e) {
        return e.inUse();
      }
      return false;
    };
    QVERIFY(inUse([&] {
      WriteTransaction t(f.db());
      f.addAccount(QStringLiteral("Lost"));
      t.commit();
    }));
    QVERIFY(inUse([&] { RecalcBudgetTotals(f.data(), dayNumber(QDate(2010, 3, 8))); }));
    BudgetSheet sheet(f.data());
    sheet.budgetStart = dayNumber(QDate(2010, 3, 8));
    QVERIFY(inUse([&] { sheet.ReloadBudgetGrid(ItemType::Outgoing); }));
    QVERIFY(!f.db().inTransaction());

    reading.reset();
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(0));
    QCOMPARE(LoadItem(f.data(), item)->budgetTotal, std::optional<double>(1));
    RecalcBudgetTotals(f.data(), dayNumber(QDate(2010, 3, 8)));
    QCOMPARE(LoadItem(f.data(), item)->budgetTotal, std::optional<double>(520));
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failed = 0;
  {
    TestTwoPrograms programs;
    failed |= QTest::qExec(&programs, argc, argv);
  }
  {
    TestWriteTransaction transactions;
    failed |= QTest::qExec(&transactions, argc, argv);
  }
  return failed;
}

#include "test_twoprograms.moc"
