#pragma once
// The words banks' exports use, in one place for every step of the CSV reader:
// the header names of the columns by role (date, value date, amount, paid out,
// paid in, debit/credit marker, description, memo, balance), the values of a
// marker column, the names of balance lines and of page furniture (totals, page
// footers), and month names. Banks of many languages: English, German, French,
// Dutch, Spanish, Portuguese, Italian, Polish, Czech, Slovak, Hungarian,
// Romanian, Lithuanian, Latvian, Estonian, Swedish, Danish, Norwegian, Finnish,
// Turkish, Russian, Ukrainian, Bulgarian, Greek, Japanese, Chinese, Korean.
#include <QString>
#include <QStringView>
#include <optional>

#include "core/import/csvmapping.h"
#include "core/itemtype.h"

namespace pk {

// A header as it is compared: lower case, accents taken off, every run of other
// than letters and digits one blank, currency codes ("EUR", "in GBP") dropped:
// "Betrag (EUR)" gives "betrag", "Libellé de l'opération" gives
// "libelle de l operation".
QString normalHeader(const QString& header);

// The most characters of a header that names a column: a longer cell is a title,
// a note or a value, and its words are not looked at.
constexpr qsizetype kLongestHeader = 80;

// How well a normalised header names the role: 3 a usual name, 2 a name of
// second choice ("value date", "details"), 1 a name holding a word of the role
// (also at the end of a compound: "Buchungsbetrag", or inside a header written
// without blanks: "お取引金額"), 0 not at all. A header that names a balance
// names no amount or date.
int headerScore(CsvRole role, const QString& normal);

// True when a normalised header names a running or closing balance column
// ("Saldo", "Kontostand", "Balance (EUR)", "Остаток", "残高").
bool namesBalanceColumn(const QString& normal);

// True when a cell is the name of an opening or closing balance line, nothing
// more: "Anfangssaldo", "Closing balance", "Solde final", "Saldo inicial".
bool namesBalanceLine(const QString& cell);

// True when a cell is page furniture of a printed statement: a total
// ("Total", "Summe", "Összesen", "Итого"), a page footer ("Page 2 of 5",
// "Seite 2"), a carried-forward line ("Übertrag").
bool namesFurniture(const QString& cell);

// The direction a debit/credit marker value gives ("DR", "Credit", "Af", "H",
// "S", "Terhelés", "Inflow"...); empty when the value is no marker. Single
// letters and signs count only when short is true.
std::optional<ItemType> markerDirection(const QString& value, bool shortToo);

// 1..12 for a month's name or its usual short form in any of the languages
// above ("Mar", "März", "mars", "janv", "ene", "sty", "Okt", "мар", "Μαρ");
// 0 when the word is none.
int monthOfName(QStringView word);

}  // namespace pk
