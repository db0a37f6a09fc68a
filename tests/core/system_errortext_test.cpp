// German texts for system and SQLite error codes: the German sentence with
// the original words in brackets.
#include "system/ErrorText.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrorText, SystemAndSqliteCodesAreSaidInGermanWithTheDetailInBrackets) {
  const struct {
    QString text, expected;
  } cases[] = {
      {ErrorText::system(EROFS, QStringLiteral("Read-only file system")),
       QString::fromUtf8("Der Datenträger ist schreibgeschützt (Read-only file system)")},
      {ErrorText::system(EACCES, QStringLiteral("Permission denied")),
       QString::fromUtf8("Keine Berechtigung für diesen Zugriff (Permission denied)")},
      {ErrorText::system(ENOSPC, QStringLiteral("No space left on device")),
       QString::fromUtf8("Der Datenträger ist voll (No space left on device)")},
      {ErrorText::system(ENOENT, QStringLiteral("No such file or directory")),
       QString::fromUtf8("Die Datei oder der Ordner existiert nicht (No such file or directory)")},
      {ErrorText::system(ESTALE, QStringLiteral("Stale file handle")),
       QString::fromUtf8("Die Datei oder der Ordner wurde im Netzwerkordner ersetzt oder gelöscht (Stale file "
                         "handle)")},
      {ErrorText::system(ETIMEDOUT, QStringLiteral("Connection timed out")),
       QString::fromUtf8("Der Server des Netzwerkordners antwortet nicht rechtzeitig (Connection timed out)")},
      {ErrorText::system(EHOSTDOWN, QStringLiteral("Host is down")),
       QString::fromUtf8("Der Server des Netzwerkordners ist nicht erreichbar (Host is down)")},
      {ErrorText::system(ENOTCONN, QStringLiteral("Transport endpoint is not connected")),
       QString::fromUtf8("Die Verbindung zum Netzwerkordner ist getrennt (Transport endpoint is not connected)")},
      {ErrorText::system(EOPNOTSUPP, QStringLiteral("Operation not supported")),
       QString::fromUtf8("Der Datenträger unterstützt diesen Vorgang nicht (Operation not supported)")},
      {ErrorText::system(EINTR, QStringLiteral("Interrupted system call")),
       QString::fromUtf8("Der Vorgang wurde unterbrochen (Interrupted system call)")},
      {ErrorText::system(EAGAIN, QStringLiteral("Resource temporarily unavailable")),
       QString::fromUtf8("Der Vorgang ist vorübergehend nicht möglich (Resource temporarily unavailable)")},
      {ErrorText::system(EMLINK, QStringLiteral("Too many links")),
       QString::fromUtf8(
           "Der Ordner hat zu viele Unterordner oder die Datei zu viele feste Verknüpfungen (Too many links)")},
      {ErrorText::system(1234, QStringLiteral("Unknown error 1234")),
       QString::fromUtf8("Systemfehler 1234 (Unknown error 1234)")},
      {ErrorText::sqlite(SQLITE_CANTOPEN, QStringLiteral("unable to open database file")),
       QString::fromUtf8("Die Datenbankdatei lässt sich nicht öffnen (unable to open database file)")},
      {ErrorText::sqlite(SQLITE_ERROR, QStringLiteral("no such table: ORDERS")),
       QString::fromUtf8("Eine Tabelle fehlt in der Datenbank (no such table: ORDERS)")},
      {ErrorText::sqlite(SQLITE_ERROR, QStringLiteral("no such column: password")),
       QString::fromUtf8("Eine Spalte fehlt in der Datenbank (no such column: password)")},
      {ErrorText::sqlite(SQLITE_CONSTRAINT, QStringLiteral("UNIQUE constraint failed: user.name")),
       QString::fromUtf8(
           "Eine Regel der Datenbank verbietet diese Änderung (UNIQUE constraint failed: user.name)")},
      {ErrorText::sqlite(SQLITE_NOTADB, QStringLiteral("file is not a database")),
       QString::fromUtf8("Die Datei ist keine Datenbank (file is not a database)")},
      // An extended code counts by its primary code.
      {ErrorText::sqlite(SQLITE_IOERR_WRITE, QStringLiteral("disk I/O error")),
       QString::fromUtf8("Beim Lesen oder Schreiben der Datenbankdatei trat ein Fehler auf (disk I/O error)")},
      // A trigger's own text and a text of the program's own stay as they are.
      {ErrorText::sqlite(SQLITE_CONSTRAINT, QStringLiteral("gesperrt")), QStringLiteral("gesperrt")},
      {ErrorText::sqlite(SQLITE_ERROR, QString::fromUtf8("Die Tabelle orders fehlt.")),
       QString::fromUtf8("Die Tabelle orders fehlt.")},
      // Said once, also when passed on again.
      {ErrorText::sqlite(SQLITE_ERROR, ErrorText::sqlite(SQLITE_ERROR, QStringLiteral("no such table: t"))),
       QString::fromUtf8("Eine Tabelle fehlt in der Datenbank (no such table: t)")},
      // Without a detail, the library's own text for the code.
      {ErrorText::sqlite(SQLITE_READONLY),
       QString::fromUtf8("Die Datenbank ist schreibgeschützt (attempt to write a readonly database)")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The cause of a failed SQLite call as German sentences ending in a full
// stop: SQLite's own message in brackets behind its German text, any other
// text in quotes behind the German text of the code.
TEST(ErrorText, AnSqliteCauseIsToldInGermanSentences) {
  const struct {
    QString text, expected;
  } cases[] = {
      {ErrorText::sqliteCause(SQLITE_FULL, QStringLiteral("database or disk is full")),
       QString::fromUtf8("Der Datenträger der Datenbank ist voll (database or disk is full).")},
      {ErrorText::sqliteCause(SQLITE_READONLY, QStringLiteral("attempt to write a readonly database")),
       QString::fromUtf8("Die Datenbank ist schreibgeschützt (attempt to write a readonly database).")},
      {ErrorText::sqliteCause(SQLITE_IOERR_WRITE, QStringLiteral("disk I/O error")),
       QString::fromUtf8(
           "Beim Lesen oder Schreiben der Datenbankdatei trat ein Fehler auf (disk I/O error).")},
      {ErrorText::sqliteCause(SQLITE_CANTOPEN, QStringLiteral("unable to open database file")),
       QString::fromUtf8("Die Datenbankdatei lässt sich nicht öffnen (unable to open database file).")},
      // Without a message, the library's own text for the code.
      {ErrorText::sqliteCause(SQLITE_FULL),
       QString::fromUtf8("Der Datenträger der Datenbank ist voll (database or disk is full).")},
      // A trigger's text, a message of none of SQLite's own kinds.
      {ErrorText::sqliteCause(SQLITE_CONSTRAINT_TRIGGER, QStringLiteral("gesperrt")),
       QString::fromUtf8(
           "Eine Regel der Datenbank verbietet diese Änderung. Die Datenbank meldet: „gesperrt“.")},
      {ErrorText::sqliteCause(1234, QStringLiteral("seltsam")),
       QString::fromUtf8("Datenbankfehler 1234. Die Datenbank meldet: „seltsam“.")},
      // Said once, also when passed on again.
      {ErrorText::sqliteCause(SQLITE_FULL,
                              ErrorText::sqlite(SQLITE_FULL, QStringLiteral("database or disk is full"))),
       QString::fromUtf8("Der Datenträger der Datenbank ist voll (database or disk is full).")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
