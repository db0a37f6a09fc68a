// German texts for the error codes of the system (errno) and of SQLite. A
// message to the user says in German what went wrong and keeps the
// system's or SQLite's own words in brackets behind it, for whoever has to
// look further: "Der Datenträger ist schreibgeschützt (Read-only file
// system)". Every message that passes such a code on takes its text here.
#pragma once

#include <QString>

#include <exception>

namespace ErrorText {

// The German text of an errno code, with `detail` (default: the system's
// own text for the code) in brackets.
QString system(int code, const QString& detail = QString());

// The text of a failed write, after `lead`: a full disk (or a used-up
// quota) is named as such with what to do; anything else by the German
// text of `code` with `detail` (as system() gives it), or `detail` alone
// when there is no code.
QString writeFailure(const QString& lead, int code, const QString& detail = QString());

// The German text of an SQLite message `detail`, with the message in
// brackets. A text that is not one of SQLite's own (a trigger's RAISE
// text, a German text of the program's own) is returned as it is; without
// a detail, the German text of the result code `code` (primary or
// extended) with SQLite's text for it.
QString sqlite(int code, const QString& detail = QString());

// The cause of a failed SQLite call `code` (primary or extended) with
// SQLite's message `detail`, as German sentences that end in a full stop,
// for a message that goes on after them: what sqlite() makes of it
// ("Der Datenträger der Datenbank ist voll (database or disk is full).").
// A message that is none of SQLite's own (a trigger's RAISE text) follows
// the German text of the code as the database's own words in quotes:
// "Eine Regel der Datenbank verbietet diese Änderung. Die Datenbank meldet:
// „…“."
QString sqliteCause(int code, const QString& detail = QString());

// What the program shows for an error no window handles: "Exception ",
// the error's number (that of a RuntimeException or the SQLite code of a
// DatabaseException, 0 for any other), `separator` and its message.
QString exception(const std::exception& error, const QString& separator = QStringLiteral(": "));
// The same for an error whose number and message are known already.
QString exception(int number, const QString& message, const QString& separator = QStringLiteral(": "));

// "Das Datenbankdokument konnte nicht gefunden werden." and "... geöffnet
// werden.", each directly followed by the file name (no blank between).
QString databaseNotFound(const QString& file);
QString databaseNotOpened(const QString& file);

}  // namespace ErrorText
