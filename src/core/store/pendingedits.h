#pragma once
// Pending split lines that an editor left behind when the program was stopped
// before Save or Cancel.
namespace pk {

class FolderLock;
class TdmData;

// Throws the pending lines away and gives the stored lines they were to replace
// back to the data file, in one engine transaction, so that no balance or view
// counts a line twice. Writes nothing when no row is marked. The number of rows
// that carried a mark.
int SettleUnfinishedEdits(TdmData& data);

// The same, run when the data file is opened, but only while no other program
// runs on the folder: one that does may be in the middle of an edit. The lock is
// held alone meanwhile, so no program starts during it. Without a lock (a tool or
// test on a folder of its own) it always runs. True when it ran.
bool SettleUnfinishedEditsWhenAlone(TdmData& data, FolderLock* lock);

}  // namespace pk
