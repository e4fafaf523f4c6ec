#pragma once
// Data files carry the version of their schema (PRAGMA user_version). A file
// written by an earlier version is brought up to date when it is opened, one
// step at a time, each step in one engine transaction; the user's rows stay as
// they are.
namespace pk {

class Db;

// The version this program writes. 1: transaction keys (FITID) of up to 255
// characters instead of 32. 2: the key of a row imported from a CSV export
// (transactions.importKey) and the CSV mapping of each account (csvMappings).
// 4: the indexes by account and date and by item and date, and the totals of
// each account per item (totals.h). 5: bank keys looked up within an account
// (index by account and FITID) and the layout a kept CSV mapping fits
// (csvMappings.layout).
constexpr int kSchemaVersion = 5;

int SchemaVersion(Db& db);
// Runs the steps the open file still needs; throws DbError when one fails, and
// the file then stays as it was before that step.
void UpgradeDataFile(Db& db);

}  // namespace pk
