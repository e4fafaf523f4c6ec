-- Pursekeep data file. Dates are day numbers (days since 30 December 1899, time of
-- day as the fraction); transactions.amount is whole ten-thousandths; yes/no is 1/0.
-- Names, descriptions and FITIDs compare without regard to letter case.
-- user_version is the schema's version; opening an older file brings it up to date.
-- The totals of each account per item (table transactionTotals and its triggers)
-- are made by the program itself (src/core/store/totals.cpp) after this script.

PRAGMA user_version = 5;

CREATE TABLE accounts (
  accID          INTEGER PRIMARY KEY AUTOINCREMENT,
  name           TEXT COLLATE NOCASE,
  bankNum        TEXT,
  initialBalance REAL,
  balanceDate    REAL,
  currentBalance REAL,
  icon           TEXT
);

CREATE TABLE categories (
  catID     INTEGER PRIMARY KEY AUTOINCREMENT CHECK (catID <= 32767),
  name      TEXT COLLATE NOCASE UNIQUE CHECK (length(name) <= 32),
  type      INTEGER,
  icon      TEXT,
  isImport  INTEGER NOT NULL DEFAULT 0,
  catSystem INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE items (
  itemID          INTEGER PRIMARY KEY AUTOINCREMENT,
  name            TEXT COLLATE NOCASE UNIQUE CHECK (length(name) <= 32),
  type            INTEGER,
  catID           INTEGER,
  icon            TEXT CHECK (length(icon) <= 255),
  comments        TEXT,
  budgetFrequency INTEGER,
  budgetStartDate REAL,
  budgetLastDate  REAL,
  budgetAmount    REAL,
  budgetTotal     REAL,
  isImport        INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE transactions (
  trnID       INTEGER PRIMARY KEY AUTOINCREMENT,
  accID       INTEGER,
  itemID      REAL,
  amount      INTEGER,
  trnDate     REAL,
  description TEXT COLLATE NOCASE CHECK (length(description) <= 126),
  reference   TEXT CHECK (length(reference) <= 128),
  parentID    INTEGER,
  sortNum     INTEGER,
  saved       INTEGER NOT NULL DEFAULT 0,
  isImport    INTEGER NOT NULL DEFAULT 0,
  FITID       TEXT COLLATE NOCASE CHECK (length(FITID) <= 255),
  trnYear     INTEGER,
  trnMonth    INTEGER,
  trnWeek     INTEGER,
  secondaryID TEXT CHECK (length(secondaryID) <= 64),
  balance     REAL,
  importKey   TEXT
);

CREATE TABLE defaults (
  defaultID INTEGER PRIMARY KEY,
  name      TEXT COLLATE NOCASE,
  type      INTEGER,
  icon      TEXT,
  sortNum   INTEGER
);

CREATE TABLE options (
  usepassword  INTEGER NOT NULL DEFAULT 0,
  userPassword TEXT,
  selectdate   INTEGER NOT NULL DEFAULT 0,
  startBudget  REAL
);

-- How each account's CSV exports are read; empty text or NULL: found from the file.
-- A column is kept by its number (from 1) and its header text; layout names the
-- file the mapping was made for (its header cells, or its column count and cell
-- kinds), NULL for a mapping kept before layouts were.
CREATE TABLE csvMappings (
  accID             INTEGER PRIMARY KEY,
  separator         TEXT NOT NULL DEFAULT '',
  encoding          TEXT NOT NULL DEFAULT '',
  skipLines         INTEGER,
  dateNumber        INTEGER,
  dateHeader        TEXT,
  amountNumber      INTEGER,
  amountHeader      TEXT,
  paidOutNumber     INTEGER,
  paidOutHeader     TEXT,
  paidInNumber      INTEGER,
  paidInHeader      TEXT,
  markerNumber      INTEGER,
  markerHeader      TEXT,
  descriptionNumber INTEGER,
  descriptionHeader TEXT,
  memoNumber        INTEGER,
  memoHeader        TEXT,
  dateOrder         TEXT NOT NULL DEFAULT '',
  decimalMark       TEXT NOT NULL DEFAULT '',
  flipSign          INTEGER NOT NULL DEFAULT 0,
  layout            TEXT
);

CREATE TRIGGER csvMappings_accountGone AFTER DELETE ON accounts
BEGIN
  DELETE FROM csvMappings WHERE accID = OLD.accID;
END;

-- Where two indexes serve one look-up equally well, the engine takes the one
-- made last: the import's key, made after the account's, is looked up by it.
CREATE INDEX idx_items_catID ON items (catID);
CREATE INDEX idx_items_type ON items (type);
CREATE INDEX idx_categories_type ON categories (type);
CREATE INDEX idx_transactions_accID_trnDate ON transactions (accID, trnDate);
CREATE INDEX idx_transactions_itemID_trnDate ON transactions (itemID, trnDate);
CREATE INDEX idx_transactions_parentID ON transactions (parentID);
CREATE INDEX idx_transactions_trnDate ON transactions (trnDate);
CREATE INDEX idx_transactions_accID_FITID ON transactions (accID, FITID);
CREATE INDEX idx_transactions_description ON transactions (description);
CREATE INDEX idx_transactions_saved ON transactions (saved);
CREATE INDEX idx_transactions_importKey ON transactions (importKey);
CREATE INDEX idx_defaults_type ON defaults (type, sortNum);

INSERT INTO options (usepassword, userPassword, selectdate, startBudget) VALUES (0, NULL, 0, NULL);
