// Times the split editor's writes on a large household: settling pending marks
// when the data file opens (nothing to do, and after an edit left behind), and
// opening, saving and cancelling an edit of one split.
// Usage: bench_split DIR [RUNS]   (DIR made by generate_household)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/clock.h"
#include "core/programfolder.h"
#include "core/prompter.h"
#include "core/store/pendingedits.h"
#include "core/store/splitedit.h"
#include "core/store/tdmdata.h"

using namespace pk;

namespace {

// Sorts its own copy and takes the element at size / 2 as the median; with 20 runs that is index
// 10, the upper of the two middle values.
void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-40s median %7.2f ms, best %7.2f ms, worst %7.2f ms\n", what, ms[ms.size() / 2], ms.front(),
              ms.back());
}

// Only work is timed; before runs first, outside the timer, so the setup for each run is not
// counted.
std::vector<double> timed(int runs, const std::function<void()>& before, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    before();
    QElapsedTimer t;
    t.start();
    work();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_split DIR [RUNS]\n");
    return 2;
  }
  const ProgramFolder folder(QString::fromLocal8Bit(argv[1]));
  // The default is 20 runs; a value of 0 or one that is not a number still gives one run.
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
  Clock clock = Clock::fromEnvironment();
  ConsolePrompter prompter;
  TdmData data(prompter, clock);
  data.OpenDatabase(folder.dataFile());
  const qint64 rows = data.db().scalar(QStringLiteral("SELECT COUNT(*) FROM transactions"));
  // Picks the newest transaction with sortNum = 1 that has an item, and takes its parentID as the
  // split to edit.
  Stmt pick = data.db().prepare(QStringLiteral(
      "SELECT a.parentID, b.type, a.accID FROM transactions a, items b WHERE a.itemID = b.itemID "
      "AND a.sortNum = 1 ORDER BY a.trnID DESC LIMIT 1"));
  if (!pick.next()) {
    std::fprintf(stderr, "the household has no split\n");
    return 1;
  }
  const int parent = int(pick.integer(0));
  // An item type of 2 means Income; any other value is treated as Outgoing.
  const ItemType type = pick.integer(1) == 2 ? ItemType::Income : ItemType::Outgoing;
  data.CurrentAccountID = int(pick.integer(2));
  // The sum is divided by 10000, so a stored 125000 prints as 12.50.
  const double total = double(data.db().scalar(
                           QStringLiteral("SELECT SUM(amount) FROM transactions WHERE parentID = %1").arg(parent))) /
                       10000.0;
  std::printf("%lld transactions; split %d of %.2f\n", rows, parent, total);

  int key = parent;
  // Run before each edit, outside the timer; it finds the newest sortNum = 1 row of the chosen
  // account.
  const auto nextKey = [&] {
    key = int(data.db().scalar(
        QStringLiteral("SELECT trnID FROM transactions WHERE sortNum = 1 AND accID = %1 ORDER BY trnID DESC LIMIT 1")
            .arg(data.CurrentAccountID)));
  };
  report("settle, nothing marked", timed(runs, [] {}, [&] { SettleUnfinishedEdits(data); }));
  report("open a split for editing + Cancel", timed(runs, nextKey, [&] {
           SplitEdit s(data, total, type);
           s.OpenSplit(key, key);
           s.btnCancelClick();
         }));
  report("open a split for editing + Save", timed(runs, nextKey, [&] {
           SplitEdit s(data, total, type);
           s.OpenSplit(key, key);
           s.btnSaveClick();
         }));
  // The editors are kept alive with their edits opened and neither saved nor cancelled, so each
  // settle run finds an edit left behind.
  std::vector<std::unique_ptr<SplitEdit>> left;
  report("settle an edit left behind", timed(runs, [&] {
           nextKey();
           left.push_back(std::make_unique<SplitEdit>(data, total, type));
           left.back()->OpenSplit(key, key);
         },
                                             [&] { SettleUnfinishedEdits(data); }));
  return 0;
}
