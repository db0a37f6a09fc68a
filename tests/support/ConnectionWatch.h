// Every SQLite connection opened while this object lives, whoever opens it
// (the stores, the change check's own read-only connection), and every
// statement they run until it is gone, each noted through `note` with the
// connection's file and the statement's text: for tests that watch what a
// step reads and when.
#pragma once

#include <sqlite3.h>

#include <QString>

#include <functional>
#include <utility>

namespace testsupport {

class ConnectionWatch {
 public:
  // `opened` hears the file of each new connection; `ran` each statement.
  using Opened = std::function<void(const QString& file)>;
  using Ran = std::function<void(const QString& file, const QString& sql)>;

  ConnectionWatch(Opened opened, Ran ran) {
    current() = this;
    opened_ = std::move(opened);
    ran_ = std::move(ran);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&ConnectionWatch::onOpen));
  }
  ~ConnectionWatch() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&ConnectionWatch::onOpen));
    current() = nullptr;
  }
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

 private:
  static ConnectionWatch*& current() {
    static ConnectionWatch* watch = nullptr;
    return watch;
  }
  static QString fileOf(sqlite3* db) {
    const char* f = sqlite3_db_filename(db, "main");
    return f ? QString::fromUtf8(f) : QString();
  }
  static int onOpen(sqlite3* db, char**, const sqlite3_api_routines*) {
    ConnectionWatch* w = current();
    if (!w) return SQLITE_OK;
    if (w->opened_) w->opened_(fileOf(db));
    // A connection that outlives the watch (a store left open) stops
    // telling once the watch is gone.
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void*, void* stmt, void*) {
          ConnectionWatch* now = current();
          if (!now || !now->ran_) return 0;
          sqlite3_stmt* st = static_cast<sqlite3_stmt*>(stmt);
          now->ran_(fileOf(sqlite3_db_handle(st)), QString::fromUtf8(sqlite3_sql(st)));
          return 0;
        },
        nullptr);
    return SQLITE_OK;
  }

  Opened opened_;
  Ran ran_;
};

}  // namespace testsupport
