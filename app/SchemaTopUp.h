// The upgrade of a learning situation's main database that every opening
// runs after the store is open: the check-and-add steps (columns, tables,
// default rows and default preferences that older releases lack) before the
// core's own, and the rewrite of order dates stored in an old text form.
#pragma once

#include <QList>
#include <QString>
#include <QTimeZone>

namespace SchemaTopUp {

// Brings the main database up to date, at every opening and whatever its
// stored version: first the check-and-add steps of this file, which add
// the columns, tables, default rows and default preferences that are
// missing and write no version of their own, so that the core's steps find
// what they read; then the core's pending steps (a stored version from 0 to
// 9 runs each step up to 10; every other version names none and stays as it
// is); OpenStores opens the main database without a step of its own before
// this. All of it runs in one transaction on
// the main database; the preferences the steps add are written in one
// transaction on the preference store, committed after the main database.
// Each statement's result is checked: on any failure nothing of the
// upgrade stays and DatabaseException is thrown with a German message that
// names the step; the caller refuses the opening. Afterwards turns clear
// passwords into hashes (as at every opening). On a current database the
// steps change nothing and log nothing.
void TopUpSchema();
// Opens the preference store and the main database of the working folder
// for TopUpSchema: the main database's opening reads the version but runs
// no upgrade step (the step of a version below 10 would run before the
// check-and-add steps it relies on). Errors pass as from the stores' own
// openings.
void OpenStores();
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
