#pragma once
// The OFX reader: the older SGML form (elements without end tags) and the XML
// form, bank, credit-card and investment statements, several statements in one
// file. Every statement transaction (STMTTRN) gives one line with its six
// values TRNTYPE, DTPOSTED, TRNAMT, FITID, NAME and MEMO (the first of each in
// the block counts); the account aggregates give the account numbers.
//
// The file is read once from start to end: no copy of it per transaction and no
// search that starts over, so a large or hostile file costs time in proportion to
// its size and no more memory than the file itself.
#include <QByteArray>

#include "core/import/statement.h"

namespace pk {

// Throws ImportError with the message for the user when the file is no OFX
// statement, is damaged, or holds a transaction whose date or amount cannot be
// read; the message names the transaction and the reason.
Statement ReadOFX(QByteArray bytes);

}  // namespace pk
