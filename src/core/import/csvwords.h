#pragma once
// The words banks' exports use in several languages: the header names of the
// columns (date, amount, paid out, paid in, debit/credit marker, description,
// memo) and the values of a debit/credit marker column.
#include <QString>
#include <optional>

#include "core/import/csvmapping.h"
#include "core/itemtype.h"

namespace pk {

// A header as it is compared: lower case, accents taken off, every run of other
// than letters and digits one blank, currency codes ("EUR", "in GBP") dropped:
// "Betrag (EUR)" gives "betrag", "Libellé de l'opération" gives
// "libelle de l operation".
QString normalHeader(const QString& header);

// How well a normalised header names the role: 3 a usual name, 2 a name of
// second choice ("value date", "details"), 1 a name holding a word of the role,
// 0 not at all. A header that names a balance names no amount or date.
int headerScore(CsvRole role, const QString& normal);

// True when a cell is the name of an opening or closing balance line, nothing
// more: "Anfangssaldo", "Closing balance", "Solde final", "Saldo inicial".
bool namesBalanceLine(const QString& cell);

// The direction a debit/credit marker value gives ("DR", "Credit", "Af", "H",
// "S"...); empty when the value is no marker. Single letters and signs count only
// when short is true.
std::optional<ItemType> markerDirection(const QString& value, bool shortToo);

}  // namespace pk
