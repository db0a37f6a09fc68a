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
