// The statements SQLite runs on one connection while this object lives,
// counted by SQLite's own trace: for tests that a step's statements do not
// grow with the rows.
#pragma once

#include <sqlite3.h>

namespace testsupport {

class StatementCount {
 public:
  explicit StatementCount(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(
        db_, SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) {
          ++*static_cast<int*>(count);
          return 0;
        },
        &count_);
  }
  ~StatementCount() { stop(); }
  StatementCount(const StatementCount&) = delete;
  StatementCount& operator=(const StatementCount&) = delete;

  // Ends the counting; the count stays.
  void stop() {
    if (db_) sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    db_ = nullptr;
  }
  int count() const { return count_; }

 private:
  sqlite3* db_;
  int count_ = 0;
};

}  // namespace testsupport
