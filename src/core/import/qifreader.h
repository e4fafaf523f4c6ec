#pragma once
// The QIF reader. A file is made of sections, each started by a "!" line. The
// registers of bank, cash, credit-card and other asset or liability accounts
// ("!Type:Bank", "!Type:Cash", "!Type:CCard", "!Type:Oth A", "!Type:Oth L")
// hold the transactions: records that end with a line starting with "^" (the
// last record of the file may end with the file). A record is one transaction
// when it has a date (D) and an amount (T, or U when there is no T): its payee
// (P) is the description, or its memo (M) when it has no payee, or nothing.
// Split lines (S, E, $) leave it one transaction of its total; the other lines
// (number, category, cleared mark, address) are not used. The sign of the
// amount gives the direction: 0 or more is income. A record without a date or an
// amount, with two of either, or with one that cannot be read refuses the whole
// file, naming its transaction and line: a file is imported whole or not at all.
//
// Lists (categories, classes, memorised transactions, securities, prices, ...),
// options and account lists ("!Option:AutoSwitch" ... "!Clear:AutoSwitch") are
// passed over. An "!Account" block outside an account list names the account
// whose registers follow it. Investment registers ("!Type:Invst") are passed
// over and counted when the file holds another register, and refuse the file
// when it holds none; so does a file of lists alone, or of a kind not known.
//
// Dates as programs write them: "1/2'24", "01/02/2024", "01.02.2024",
// "2024-01-02", "1/ 2/24", "1/ 2' 4". The order of day and month is one for the
// whole file: the one "!Option:MDY" or "!Option:DMY" declares, else the one that
// reads every date of the file, day first when both do. Two-digit years below
// 70 are in the 2000s.
#include <QByteArray>

#include "core/import/statement.h"

namespace pk {

// The message shown for a file that is no QIF statement or has a value that
// cannot be read.
QString qifNotCorrectText();

// The longest date or amount value a record may have; a longer one refuses the
// file before it is read.
constexpr int kLongestQifValue = 64;

// Throws ImportError with the message for the user when the file is no QIF
// file, holds no register that can be imported, or has a record that is not a
// transaction; the message names the transaction, its line and the reason.
// When the file holds the registers of several accounts, their lines are in
// registers and lines is empty until one is taken (TakeQifRegister).
Statement ReadQIF(QByteArray bytes);

// The register of the file whose account is named as the given one (letter case
// and blanks at the ends aside); -1 when none is, or more than one.
qsizetype QifRegisterNamed(const Statement& statement, const QString& accountName);

// Makes the register's lines the statement's; the other registers' transactions
// are counted as passed over.
void TakeQifRegister(Statement& statement, qsizetype index);

}  // namespace pk
