#pragma once
// The QIF reader. A record ends with a line that starts with "^"; its date (D),
// amount (T) and payee (P) lines make one transaction, and the other lines
// (memo, number, category, splits, cleared mark) are not used. The sign of the
// amount gives the direction: 0 or more is income. A record without exactly one
// D, one T and one P line is left out and listed in incompleteRecords.
//
// Dates are read day first, unless a date of the file can only be read month
// first (its second number is above 12): then the whole file is read month
// first. Two-digit years below 70 are in the 2000s.
//
// Only the transactions of bank, cash, credit-card and other asset or liability
// accounts are read; a file that names another kind ("!Type:Invst", category or
// memorised lists) is refused. Account lists ("!Account") are passed over.
#include <QByteArray>

#include "core/import/statement.h"

namespace pk {

// The message shown for a file that is no QIF statement or has a value that
// cannot be read.
QString qifNotCorrectText();

// Throws ImportError with the message for the user when the file is no QIF
// file, names another kind of account, or holds a date or amount that cannot be
// read; the message names the transaction and the reason.
Statement ReadQIF(QByteArray bytes);

}  // namespace pk
