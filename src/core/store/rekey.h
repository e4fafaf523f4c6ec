#pragma once
// Locking the data file with the open password and unlocking it again.
//
// With an open password the data file is keyed by it: the engine derives the key
// from the password and the salt at the head of the file, so a copy of the file
// (or of a backup) opens with the password alone, and without it with nothing.
// Without a password the file has the program's standard key.
//
// A re-key is all or nothing: the data is exported into a copy beside the file,
// keyed anew (a new salt), and the copy takes the file's place in one rename. A
// program stopped at any moment leaves the file with the old key or the new one,
// and every row. It is refused, with nothing changed, while another program runs
// on the folder or holds the file.
#include <QString>
#include <functional>

namespace pk {

class FolderLock;
class TdmData;

// Keys the open data file with the password (a new or a changed one), or with the
// standard key when password is empty. The options row says so in the copy
// (usepassword on or off; no stored password, the key is the check). The data
// module is connected to the file again afterwards whatever happens. Throws
// DbError (the in-use failure while the folder or the file is held elsewhere).
void RekeyDataFile(TdmData& data, FolderLock* lock, const QString& password);

// For the tests of a program stopped during a re-key: called at each step with
// its name ("attached", "exported", "synced", "closed", "swapped", "reopened").
void SetRekeyStepHook(std::function<void(const char* step)> hook);

}  // namespace pk
