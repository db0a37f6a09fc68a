// German texts for errno and SQLite result codes.
#include "system/ErrorText.h"

#include "db/DatabaseException.h"
#include "zip/Exceptions.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace ErrorText {

namespace {

// Builds German error messages from errno values, SQLite codes and exceptions. Numeric codes go
// through a switch, SQLite's own English messages through a table searched by substring, and the
// original wording is usually kept in brackets behind the German text. That joining is done here:
// text "A" with detail "b" gives "A (b)", while an empty or identical detail adds nothing. The
// public functions differ mainly in what they do when the detail is empty or unknown.
QString withDetail(const QString& text, const QString& detail) {
  if (detail.isEmpty() || detail == text) return text;
  return text + QStringLiteral(" (") + detail + QLatin1Char(')');
}

// Gives the bare sentence without a full stop or detail, because system() puts brackets behind it
// and writeFailure() continues the sentence itself.
QString systemText(int code) {
  switch (code) {
    case EACCES:
    case EPERM:
      return QStringLiteral("Keine Berechtigung f\u00FCr diesen Zugriff");
    case EROFS:
      return QStringLiteral("Der Datentr\u00E4ger ist schreibgesch\u00FCtzt");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("Der Datentr\u00E4ger ist voll");
    case ENOENT:
      return QStringLiteral("Die Datei oder der Ordner existiert nicht");
    case EEXIST:
      return QStringLiteral("Die Datei existiert bereits");
    case EISDIR:
      return QStringLiteral("Hier steht ein Ordner, keine Datei");
    case ENOTDIR:
      return QStringLiteral("Ein Teil des Pfads ist kein Ordner");
    case ENOTEMPTY:
      return QStringLiteral("Der Ordner ist nicht leer");
    case ENAMETOOLONG:
      return QStringLiteral("Der Datei- oder Pfadname ist zu lang");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("Die Datei wird gerade benutzt");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Es sind zu viele Dateien ge\u00F6ffnet");
    case EXDEV:
      return QStringLiteral("Die Datei kann nicht auf einen anderen Datentr\u00E4ger verschoben werden");
    case ELOOP:
      return QStringLiteral("Der Pfad enth\u00E4lt zu viele symbolische Verkn\u00FCpfungen");
    case EIO:
      return QStringLiteral("Der Datentr\u00E4ger meldet einen Ein- oder Ausgabefehler");
    case ENOMEM:
      return QStringLiteral("Der Arbeitsspeicher reicht nicht aus");
    case EFBIG:
      return QStringLiteral("Die Datei ist zu gro\u00DF");
    case EINVAL:
      return QStringLiteral("Der Vorgang ist hier nicht m\u00F6glich");
    case EOPNOTSUPP:
      return QStringLiteral("Der Datentr\u00E4ger unterst\u00FCtzt diesen Vorgang nicht");
    case EMLINK:
      return QStringLiteral("Der Ordner hat zu viele Unterordner oder die Datei zu viele feste Verkn\u00FCpfungen");
    case EINTR:
      return QStringLiteral("Der Vorgang wurde unterbrochen");
    case EAGAIN:
      return QStringLiteral("Der Vorgang ist vor\u00FCbergehend nicht m\u00F6glich");
    // Network folders (the home folders of a school's network).
    case ESTALE:
      return QStringLiteral("Die Datei oder der Ordner wurde im Netzwerkordner ersetzt oder gel\u00F6scht");
    case ETIMEDOUT:
      return QStringLiteral("Der Server des Netzwerkordners antwortet nicht rechtzeitig");
    case EHOSTDOWN:
      return QStringLiteral("Der Server des Netzwerkordners ist nicht erreichbar");
    case ENOTCONN:
      return QStringLiteral("Die Verbindung zum Netzwerkordner ist getrennt");
    default:
      // An unlisted code still shows its number, so the message can be traced back to the errno
      // value.
      return QStringLiteral("Systemfehler ") + QString::number(code);
  }
}

// SQLite's own messages, by a part of their text: a message that is none
// of these (a trigger's RAISE text, a text of the program's own) stays as it
// is.
struct SqliteMessage {
  // Searched for anywhere in the message and with letter case counting, so it must be spelled as
  // SQLite writes it.
  const char* part;
  // Read with fromUtf8(), as the umlauts need. It also serves to recognise a message that was
  // translated before, by its beginning.
  const char* german;
};
// The order matters because the first matching part wins. "no such " has to stay last: placed
// earlier, it would catch "no such table: orders" before the more exact entry, whereas "no such
// function: f" is meant to fall through to it.
const SqliteMessage kSqliteMessages[] = {
    {"no such table", "Eine Tabelle fehlt in der Datenbank"},
    {"no such column", "Eine Spalte fehlt in der Datenbank"},
    {"has no column named", "Eine Spalte fehlt in der Datenbank"},
    {"unable to open database file", "Die Datenbankdatei l\u00E4sst sich nicht \u00F6ffnen"},
    {"file is not a database", "Die Datei ist keine Datenbank"},
    {"database disk image is malformed", "Die Datenbankdatei ist besch\u00E4digt"},
    {"is locked", "Die Datenbank ist gerade durch einen anderen Vorgang gesperrt"},
    {"attempt to write a readonly database", "Die Datenbank ist schreibgesch\u00FCtzt"},
    {"disk I/O error", "Beim Lesen oder Schreiben der Datenbankdatei trat ein Fehler auf"},
    {"database or disk is full", "Der Datentr\u00E4ger der Datenbank ist voll"},
    {"constraint failed", "Eine Regel der Datenbank verbietet diese \u00C4nderung"},
    {"syntax error", "Die Datenbankanweisung ist fehlerhaft"},
    {"unrecognized token", "Die Datenbankanweisung ist fehlerhaft"},
    {"incomplete input", "Die Datenbankanweisung ist fehlerhaft"},
    {"already exists", "Die Tabelle oder Spalte gibt es in der Datenbank schon"},
    {"out of memory", "Der Arbeitsspeicher reicht f\u00FCr die Datenbank nicht aus"},
    {"interrupted", "Der Datenbankvorgang wurde abgebrochen"},
    {"datatype mismatch", "Der Wert passt nicht zur Spalte der Datenbank"},
    {"string or blob too big", "Der Wert ist zu gro\u00DF f\u00FCr die Datenbank"},
    {"authorization denied", "Keine Berechtigung f\u00FCr diesen Zugriff auf die Datenbank"},
    {"access permission denied", "Keine Berechtigung f\u00FCr diesen Zugriff auf die Datenbank"},
    {"no transaction is active", "Es ist keine Transaktion der Datenbank offen"},
    {"within a transaction", "Eine Transaktion der Datenbank ist schon offen"},
    {"no such ", "Die Datenbankanweisung nennt etwas, das es nicht gibt"},
};

// The low byte of an extended result code is its primary code, so the variants share one text: 517
// & 0xFF is 5, SQLITE_BUSY, and gives the "gesperrt" sentence.
QString sqliteText(int code) {
  switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
      return QStringLiteral("Die Datenbankdatei l\u00E4sst sich nicht \u00F6ffnen");
    case SQLITE_NOTADB:
      return QStringLiteral("Die Datei ist keine Datenbank");
    case SQLITE_CORRUPT:
      return QStringLiteral("Die Datenbankdatei ist besch\u00E4digt");
    case SQLITE_READONLY:
      return QStringLiteral("Die Datenbank ist schreibgesch\u00FCtzt");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return QStringLiteral("Die Datenbank ist gerade durch einen anderen Vorgang gesperrt");
    case SQLITE_FULL:
      return QStringLiteral("Der Datentr\u00E4ger der Datenbank ist voll");
    case SQLITE_IOERR:
      return QStringLiteral("Beim Lesen oder Schreiben der Datenbankdatei trat ein Fehler auf");
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return QStringLiteral("Keine Berechtigung f\u00FCr diesen Zugriff auf die Datenbank");
    case SQLITE_CONSTRAINT:
      return QStringLiteral("Eine Regel der Datenbank verbietet diese \u00C4nderung");
    case SQLITE_NOMEM:
      return QStringLiteral("Der Arbeitsspeicher reicht f\u00FCr die Datenbank nicht aus");
    case SQLITE_TOOBIG:
      return QStringLiteral("Der Wert ist zu gro\u00DF f\u00FCr die Datenbank");
    case SQLITE_MISMATCH:
      return QStringLiteral("Der Wert passt nicht zur Spalte der Datenbank");
    case SQLITE_INTERRUPT:
      return QStringLiteral("Der Datenbankvorgang wurde abgebrochen");
    case SQLITE_ERROR:
      return QStringLiteral("Die Datenbankanweisung ist fehlgeschlagen");
    default:
      // Shows the whole code, not the masked one, so the extended part is not lost.
      return QStringLiteral("Datenbankfehler ") + QString::number(code);
  }
}

// The German text of SQLite's own message `detail` with the message in
// brackets (also of one said so already); empty for any other text.
QString germanSqliteMessage(const QString& detail) {
  // Said once already (a message passed on again).
  if (detail.endsWith(QLatin1Char(')')) && detail.contains(QStringLiteral(" (")))
    for (const SqliteMessage& m : kSqliteMessages)
      if (detail.startsWith(QString::fromUtf8(m.german))) return detail;
  // Reached by text not translated yet: "no such table: orders" becomes "Eine Tabelle fehlt in der
  // Datenbank (no such table: orders)". Since that result still contains the English part, a
  // second pass without the check above would wrap it once more.
  for (const SqliteMessage& m : kSqliteMessages)
    if (detail.contains(QLatin1String(m.part))) return withDetail(QString::fromUtf8(m.german), detail);
  // Empty is the signal for "not one of SQLite's messages"; sqlite() and sqliteCause() both branch
  // on it.
  return QString();
}

}  // namespace

// Without a detail, the C library's own text for the code fills the brackets. It comes in the
// locale's encoding, hence fromLocal8Bit().
QString system(int code, const QString& detail) {
  return withDetail(systemText(code),
                    detail.isEmpty() ? QString::fromLocal8Bit(std::strerror(code)) : detail);
}

QString writeFailure(const QString& lead, int code, const QString& detail) {
  // A full disk or used-up quota is something the user can resolve, so advice takes the place of
  // the technical detail, which is dropped here.
  if (code == ENOSPC || code == EDQUOT)
    return lead + systemText(code) + QStringLiteral(". Bitte schaffen Sie Platz und versuchen Sie es erneut.");
  // Code 0 means there is no system error to name. The detail then follows the lead alone, where
  // system(0) would have added "Systemfehler 0".
  return lead + (code != 0 ? system(code, detail) : detail);
}

QString sqlite(int code, const QString& detail) {
  // The code decides the text only when there is no detail; sqlite3_errstr() needs no open
  // connection for its English wording.
  if (detail.isEmpty()) return withDetail(sqliteText(code), QString::fromUtf8(sqlite3_errstr(code)));
  const QString german = germanSqliteMessage(detail);
  // An unrecognised text, such as a trigger's RAISE message, is returned unchanged and the code
  // goes unused.
  return german.isEmpty() ? detail : german;
}

QString sqliteCause(int code, const QString& detail) {
  // sqlite() already says the cause in these two cases, so only the full stop is added.
  if (detail.isEmpty() || !germanSqliteMessage(detail).isEmpty())
    return sqlite(code, detail) + QLatin1Char('.');
  // Here sqlite() would return the bare detail, so the cause is taken from the code and the detail
  // quoted: code 19 with "Menge fehlt" gives "Eine Regel der Datenbank verbietet diese Änderung.
  // Die Datenbank meldet: „Menge fehlt“."
  return sqliteText(code) + QStringLiteral(". Die Datenbank meldet: \u201E") + detail +
         QStringLiteral("\u201C.");
}

// The separator is inserted as given, with no blank added: 5, "Text" and ": " give "Exception 5:
// Text".
QString exception(int number, const QString& message, const QString& separator) {
  return QStringLiteral("Exception ") + QString::number(number) + separator + message;
}

QString exception(const std::exception& error, const QString& separator) {
  // The pointer form of dynamic_cast yields null on a mismatch instead of throwing, so the types
  // can be tried in turn. These two carry their own number and message.
  if (auto* r = dynamic_cast<const RuntimeException*>(&error))
    return exception(r->ErrorNumber(), r->Message(), separator);
  if (auto* d = dynamic_cast<const DatabaseException*>(&error))
    return exception(d->code(), d->message(), separator);
  // Any other exception has no number to report, so it appears as 0 with its what() text read as
  // UTF-8.
  return exception(0, QString::fromUtf8(error.what()), separator);
}

// `file` is joined directly to the full stop, here and in databaseNotOpened(), so a blank or line
// break between them has to be part of the argument.
QString databaseNotFound(const QString& file) {
  return QStringLiteral("Das Datenbankdokument konnte nicht gefunden werden.") + file;
}

QString databaseNotOpened(const QString& file) {
  return QStringLiteral("Das Datenbankdokument konnte nicht ge\u00F6ffnet werden.") + file;
}

}  // namespace ErrorText
