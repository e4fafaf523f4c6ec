#pragma once
// Pending split lines that an editor left behind when the program was stopped
// before Save or Cancel.
namespace pk {

class TdmData;

// Throws the pending lines away and gives the stored lines they were to replace
// back to the data file, in one engine transaction, so that no balance or view
// counts a line twice. Writes nothing when no row is marked. Run it when the data
// file is opened and no other running program can be in the middle of an edit.
// The number of rows that carried a mark.
int SettleUnfinishedEdits(TdmData& data);

}  // namespace pk
