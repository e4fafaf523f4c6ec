#pragma once
// A data file's key in the engine's raw form. Opening a file with the password
// makes the engine derive the key from it (tens of thousands of hash rounds, a
// good part of a restore); the raw form is the derived key itself, so a file
// opened twice in a row (checked, then used) needs the derivation only once.
// The file stays as it is: it still opens with the password everywhere.
#include <QByteArray>
#include <QString>

namespace pk {

// The derived key of the data file at path as "x'…'" for Db::open, from the salt
// at the head of the file; empty when the file cannot be read. A key that does
// not open the file (an engine with other settings) is no harm: the caller then
// opens it with the password.
QByteArray RawDatabaseKey(const QString& path);

}  // namespace pk
