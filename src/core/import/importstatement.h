#pragma once
// Applies a statement-line list to an account. Imported transactions land on one
// of two import items (income, outgoing), created from the presets 100 and 101 on
// the first import, unless an earlier imported transaction with the same
// description was moved by the user to an item of the same kind: that item is
// used again. A line whose bank key (FITID) is already stored in the same account
// is skipped; so is a line whose row key (a CSV or QIF row's own key) is already
// stored there, or that matches rows stored without a key (statement.h). A line
// with neither key is never a duplicate.
#include <QList>
#include <QString>
#include <functional>

#include "core/import/statement.h"

namespace pk {

class TdmData;

// Field sizes of the transactions table; longer values are cut.
constexpr int kDescriptionLength = 126;
constexpr int kReferenceLength = 128;
constexpr int kFitidLength = 255;

struct ImportItems {
  int income = 0;
  int outgoing = 0;
};

// Creates the two import categories and items when they are missing and gives
// their keys. Engine errors reach the caller as DbError.
ImportItems PrepareImportItems(TdmData& data);

struct ImportCounts {
  int imported = 0;
  int skipped = 0;
};

// Told now and then how many lines are done, for a progress bar.
using ImportProgress = std::function<void(int done, int total)>;

// Imports the lines into the account in one engine transaction and stores the
// account's new balance: all or nothing. Throws ImportError naming the failed
// transaction and the engine's reason; then nothing of the lines is stored.
// Inside a caller's WriteTransaction the caller's commit decides (a trial run
// never commits). skipped, when given, is told for each line whether it was
// skipped as already imported.
ImportCounts ImportStatementLines(TdmData& data, int accID, const QList<StatementLine>& lines,
                                  const ImportProgress& progress = {}, QList<bool>* skipped = nullptr);

// The text cut to at most length characters (whole characters, never half a pair).
QString cutToLength(const QString& text, int length);

}  // namespace pk
