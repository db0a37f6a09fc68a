// The main database store "vevo.sqlite" of the open learning situation:
// locating, copying from the template, opening (with one schema-upgrade
// step per opening), reconnecting and closing; the access helpers
// (transactions, column checks, password check, company data, builder
// statements); and the schema version with its upgrade steps.
//
// Everything runs on the main thread; the web-shop server shares the
// connection between its threads, which SQLiteDatabase serialises.
#pragma once

#include "db/RowSet.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"

#include <QString>

#include <memory>

class cSmartSQL;

namespace Datenbank {

// ---- store state ----

// The connection to the main database: none before the first opening and
// after closing; a new object at each opening (an unconnected one after a
// failed connect).
std::shared_ptr<SQLiteDatabase> db();
// "vevo.sqlite" from the first opening on (empty before); closing keeps it.
QString Filename();
// True from a successful connect until the next closing.
bool initialised();
// When set, names the database FILE itself: the opening uses it without the
// folder search and the template copy. Only the web-shop server sets it.
FolderItem MainAppDir();
void setMainAppDir(const FolderItem& file);

// ---- opening and closing ----

// Opens the store: chooses the file (MainAppDir, else the location rule of
// StoreLocation with "Arbeitsdateien"), copies the template from the
// resources when the file is missing, connects (a file that is no SQLite
// database or is damaged fails and stays untouched), then reads the schema
// version and runs UpdateDB once. Failures are shown to the user (German
// messages) and leave initialised() false; with no writable location the
// program ends (Platform::endProgram). An error of the version read or of the
// upgrade step (DatabaseException, cInvalidValueException,
// UnreadableValueException such as GermanDate::DateParseException) passes
// to the caller with the store open.
void initializeA();
// Whether initializeA runs the upgrade step (true at start). The web-shop
// server switches it off: it opens whatever version the file carries and
// changes nothing; the desktop program's opening of a learning situation
// switches it off while it opens the store, as its top-up runs the steps.
void setUpgradeOnOpen(bool upgrade);
bool upgradeOnOpen();
// Closes the store; afterwards initialised() is false and db() none.
void deinitialize();
// Connects db() again; shows "Das Datenbankdokument konnte nicht geöffnet
// werden." + Filename() when that fails (or when no opening created db()).
void Open();

// ---- the store for an action ----
//
// Every action that needs the store asks through one of these two instead
// of calling through db(), which is none while the store is closed: while
// the web shop holds it, and before and after a learning situation.

// Marks the store as held by the web shop (from its closing for the shop's
// run to its reopening); the text below then says so.
void setHeldByShop(bool held);
bool heldByShop();
// Why an action that needs the store cannot run now: the one German text
// for every such refusal.
QString closedText();
// The open store's connection for an action a user started. While the
// store is closed, shows `refusal` (what was not done, e.g. "Der Vorgang
// wurde nicht gespeichert.") with closedText() in one message box and
// returns none: the caller stops and keeps what its window holds.
std::shared_ptr<SQLiteDatabase> forAction(const QString& refusal = QString());
// The open store's connection for code below an action that reports errors
// as DatabaseException; while the store is closed throws one (SQLITE_MISUSE)
// with closedText().
SQLiteDatabase& store();

// ---- access helpers (all on db()) ----

// Connects and runs "Begin Transaction"; true when begun. A failed connect
// shows the "nicht geöffnet" message. From here on the connection records
// every failed statement (sticky flag).
bool BeginTransaction();
// Commits when no statement failed since BeginTransaction and COMMIT
// succeeds: true. Otherwise rolls back, logs at level 1 and shows
// "commit error " + code + " in " + database name + ": " + message: false.
bool CommitOrRollBack();
// True when the last statement on db() left no error.
bool CheckError();
// "ALTER TABLE <table> ADD COLUMN <definition>" (program constants only);
// true when no error follows. No message for a failed statement.
bool AddField(const QString& table, const QString& columnDefinition);
// True when `table` has the column (letter case ignored); logs its trace
// lines; false when the table does not exist.
bool existsInTable(const QString& column, const QString& table);
// True when the row `rowId` of `table` (a program constant such as "user")
// exists and its "password" column matches `password`: a stored Argon2id
// string (see HashPassword) is verified, any other stored value is a legacy
// clear password compared exactly. A query error shows the database-error
// message; more than one row with the id shows "Datenbankproblem in der
// Datenbankstruktur der Passwordtabelle " + table and answers false.
bool CheckPassword(const QString& table, const QString& rowId, const QString& password);
// The libsodium crypto_pwhash_str string (Argon2id) of `password`; empty
// when hashing fails (out of memory).
QString HashPassword(const QString& password);
// True when `stored` is such a hash string (not a legacy clear password).
bool IsPasswordHash(const QString& stored);
// Replaces every legacy clear value of `column` in `table` (program
// constants, e.g. "user"/"password", "customers"/"WebPassword") by its
// hash, in one transaction; NULL and empty values stay. Returns the number
// of rows converted; throws DatabaseException (nothing converted) on an
// error. For the opening of a learning situation.
int HashLegacyPasswords(const QString& table, const QString& column);
// Adds the own company's data from the preferences to the builder:
// CompanyName1-3, CompanyClerk, CompanyStreet, CompanyPostcode, CompanyCity,
// BankIBAN, BankBIC and, with `withTaxId`, SalesTaxID; a missing
// preference adds nothing.
void AddCompanyInfo(cSmartSQL& builder, bool withTaxId);
// Executes the builder's statement with its values on `conn`; throws
// DatabaseException.
void ExecuteSQL(SQLiteDatabase& conn, const cSmartSQL& builder);
// Runs the builder's query with its values on `conn`; throws
// DatabaseException.
RowSet SelectSQL(SQLiteDatabase& conn, const cSmartSQL& builder);
// Logs its Enter and Exit lines and returns an empty text.
QString SQLdump();

// ---- schema version and upgrade ----

inline constexpr int kCurrentSchemaVersion = 10;

// "pragma user_version" of db(); throws DatabaseException without a
// connection or on an error.
int UserVersion();
void setUserVersion(int version);
// Runs the upgrade step of `version` (0 to 9) and stores version + 1, both
// in one transaction (a savepoint when the caller has one open); for any other value stores the value again.
// Exactly one step per call. An error leaving the step (or the version write) passes on, and nothing of the
// step or the version is stored.
void UpdateDB(int version);

// The steps (each a savepoint of its own, inside UpdateDB's transaction or,
// called alone, a transaction of its own). The failure of steps 2 and 6,
// which keep nothing when they fail, passes on with the step's alert text;
// that of 3, 4, 7 and 8 is shown and the step counts as done:
void UpdateOrdersDateFields();   // 0: orders' German date texts -> date-times
void UpdateNotesDateFields();    // 1: notes' German date texts -> date-times
void UpdateNotesFields();        // 2: CorporateClient, SalesTaxID from the customer
void UpdateNoteitemTaxIds();     // 3: taxid 1 where producttaxamount is 19
void UpdateCommissioningName();  // 4: "Kommissionierungsbeleg" -> "Kommissionierliste"
void UpdateSchreibwaren();       // 5: register name "3. Schreibwaren/Büro"
void UpdateNoteTypes();          // 6: the reworked document types
void UpdateNotes();              // 7: eleven notes columns
void UpdateNotes1();             // 8: notes.PaymentMode
void CreateNewsletterTable();    // 9: table Newsletter

}  // namespace Datenbank
