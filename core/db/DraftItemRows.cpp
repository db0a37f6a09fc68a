// The item rows of documents never saved, found and left out of a copy.
#include "DraftItemRows.h"

#include "system/ErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace DraftItemRows {

namespace {

// Why the last call on `db` failed, as German sentences.
QString causeOf(sqlite3* db) {
  return ErrorText::sqliteCause(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// A connection of its own to one file, closed however it is left.
class Connection {
 public:
  Connection(const QString& path, int flags) {
    rc_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
    if (rc_ == SQLITE_OK) sqlite3_busy_timeout(db_, 5000);
  }
  ~Connection() { close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool ok() const { return rc_ == SQLITE_OK; }
  sqlite3* get() const { return db_; }
  QString error() const { return db_ ? causeOf(db_) : ErrorText::sqliteCause(rc_); }
  // True when the connection closed cleanly (its last write is in the file).
  bool close() {
    if (!db_) return true;
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) {
      // Something is still prepared; the handle goes once it is finished.
      sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    return rc == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Whether `db` has the table; false with `error` set when it cannot tell.
bool hasTable(sqlite3* db, QString& error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                         -1, &st, nullptr) != SQLITE_OK) {
    error = causeOf(db);
    return false;
  }
  const QByteArray name = table().toUtf8();
  sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = causeOf(db);
  sqlite3_finalize(st);
  return rc == SQLITE_ROW;
}

bool exec(sqlite3* db, const QByteArray& sql, QString& error) {
  if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = causeOf(db);
  return false;
}

}  // namespace

bool HeldIn(const QString& path, QString& error) {
  error.clear();
  if (!QFileInfo(path).isFile()) {
    error = QStringLiteral("Die Datei ") + path + QStringLiteral(" fehlt.");
    return false;
  }
  // A file that is no SQLite database (no learning situation writes one,
  // yet one may bring it along) holds no rows of any table.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Die Datei ") + path + QStringLiteral(" l\u00E4sst sich nicht lesen (") +
            file.errorString() + QStringLiteral(").");
    return false;
  }
  static const QByteArray kMagic("SQLite format 3", 16);  // with its terminating NUL
  if (file.read(kMagic.size()) != kMagic) return false;
  file.close();
  Connection db(path, SQLITE_OPEN_READONLY);
  if (!db.ok()) {
    error = db.error();
    return false;
  }
  if (!hasTable(db.get(), error)) return false;
  sqlite3_stmt* st = nullptr;
  const QByteArray sql =
      "SELECT EXISTS(SELECT 1 FROM \"" + table().toUtf8() + "\" WHERE " + condition().toUtf8() + ")";
  if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    error = db.error();
    return false;
  }
  const int rc = sqlite3_step(st);
  const bool held = rc == SQLITE_ROW && sqlite3_column_int(st, 0) != 0;
  if (rc != SQLITE_ROW) error = db.error();
  sqlite3_finalize(st);
  return held;
}

QString CopyWithout(const QString& source, const QString& copy) {
  if (QFileInfo::exists(copy) || QFileInfo(copy).isSymLink())
    return QStringLiteral("Die Datei ") + copy + QStringLiteral(" ist schon vorhanden.");
  Connection from(source, SQLITE_OPEN_READONLY);
  if (!from.ok()) return from.error();
  Connection to(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!to.ok()) return to.error();

  // The backup reads the source in one read transaction: a copy of one
  // committed state, whoever writes to the file meanwhile.
  sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!backup) return to.error();
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return ErrorText::sqliteCause(stepped);
  if (finished != SQLITE_OK) return to.error();
  if (!from.close()) return QStringLiteral("Die Datenbank ") + source + QStringLiteral(" blieb ge\u00F6ffnet.");

  QString error;
  // Deleted content is overwritten with zeros, so no byte of the rows
  // stays in the copy's free space.
  if (!exec(to.get(), "PRAGMA secure_delete = ON", error)) return error;
  const bool has = hasTable(to.get(), error);
  if (!error.isEmpty()) return error;
  if (has && !exec(to.get(), "DELETE FROM \"" + table().toUtf8() + "\" WHERE " + condition().toUtf8(), error))
    return error;
  if (!to.close()) return QStringLiteral("Die Kopie ") + copy + QStringLiteral(" lie\u00DF sich nicht schlie\u00DFen.");
  return QString();
}

}  // namespace DraftItemRows
