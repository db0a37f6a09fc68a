// The upgrade of a learning situation's main database that every opening
// runs after the store is open: the numbered steps after the core's own
// (columns, tables, default rows and default preferences that older
// releases lack), and the rewrite of order dates stored in an old text form.
#pragma once

#include <QList>
#include <QString>
#include <QTimeZone>

namespace SchemaTopUp {

// The schema version the last step reaches; a database at this version (or
// a later one) needs nothing.
int LatestVersion();
// The refusal of a main database whose stored version is above
// LatestVersion(): a newer release of the program wrote it.
QString NewerVersionText(const QString& archiveName, int storedVersion);

// Runs every pending step in one transaction on the main database: first
// the core's steps up to its current version, then the numbered steps of
// this file whose number is above the stored version, then stores the
// version reached. Preferences the steps add are written in one
// transaction on the preference store, committed after the main database.
// Each statement's result is checked: on any failure nothing of the
// upgrade stays and DatabaseException is thrown with a German message that
// names the step; the caller refuses the opening. Afterwards turns clear
// passwords into hashes (as at every opening). A database at the latest
// version runs no step; one above it is refused (NewerVersionText) and
// left as it is.
void TopUpSchema();
// Turns the clear passwords stored in user.password and
// customers.WebPassword into hashes (a table without the column is skipped;
// a failure is logged and changes nothing else).
void HashLegacyPasswords();
// Rewrites order dates of the form "5 Mrz 2019, ..." as "05.03.2019"
// (October as "Oct" or "Okt"). A date with another month text stays as it
// is; each such text is shown once ("Unbekannter Monat: ..."), as is the
// first update that fails.
void NormalizeOrderDates(const QTimeZone& zone);

// The document-type codes the two online types get in a database of
// `version` whose notetypes already use the codes in `taken`: 30 and 35
// from version 7 on; below it 11 and 12 unless either is taken, then 30 and
// 35 (a taken code moves on to the next free one).
struct OnlineCodes {
  int order;
  int shipping;
};
OnlineCodes onlineNoteTypeCodes(int version, const QList<int>& taken);

}  // namespace SchemaTopUp
