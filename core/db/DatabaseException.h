// The error that the raising statement forms of SQLiteDatabase, RowSet and
// the database helpers throw: an SQLite result code and the message text.
#pragma once

#include <QString>

#include <stdexcept>

class DatabaseException : public std::runtime_error {
 public:
  // `code` is an SQLite primary result code (SQLITE_ERROR, SQLITE_NOTADB, ...)
  // or SQLITE_MISUSE for a misuse of the program's own database layer;
  // `message` is SQLite's message or a German text of our own.
  // `statement` is the SQL text that failed, when there was one (for the
  // log; messages to the user show `message` only).
  DatabaseException(int code, const QString& message, const QString& statement = QString())
      : std::runtime_error(message.toStdString()), code_(code), message_(message), statement_(statement) {}

  int code() const noexcept { return code_; }
  QString message() const { return message_; }
  QString statement() const { return statement_; }

 private:
  int code_;
  QString message_;
  QString statement_;
};

// Where a stored value is, as the messages that name one say it: "in der
// Tabelle ORDERS, Spalte orderDate, Zeile 3" (the row by its row id).
inline QString storedAt(const QString& table, const QString& column, qint64 row) {
  return QStringLiteral("in der Tabelle %1, Spalte %2, Zeile %3").arg(table, column, QString::number(row));
}

// A stored value as the messages that name one show it: each control
// character (a NUL byte, a line end, a tab) as \xHH with two lower-case hex
// digits, every other character as it is. A value with a NUL byte then no
// longer ends the message there, before its table, column and row.
inline QString shownValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out;
}

// A stored value that an upgrade step cannot read, and so refuses the
// archive with: "<what> "<value>" in der Tabelle T, Spalte C, Zeile R
// <why>" (the value as shownValue shows it, the row by its row id). Every
// step that refuses a value raises it, and the opening tells it as the
// cause of its refusal, with nothing changed; a step passes it on as it is.
class UnreadableValueException : public std::runtime_error {
 public:
  UnreadableValueException(const QString& what, const QString& value, const QString& table,
                           const QString& column, qint64 row, const QString& why)
      : UnreadableValueException(what + QStringLiteral(" \"") + shownValue(value) + QStringLiteral("\" ") +
                                 storedAt(table, column, row) + QLatin1Char(' ') + why) {}

  QString message() const { return message_; }

 protected:
  // The whole message, for a value that is named without its place.
  explicit UnreadableValueException(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}

 private:
  QString message_;
};
