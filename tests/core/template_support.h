// Small helpers for the tests of the template databases: a read-only SQLite
// handle with one-shot queries, and the EAN-13 check digit.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>
#include "TestPaths.h"

namespace templatetest {

// The generated template files in the build tree's resources folder.
inline std::string sharePath(const char* name) { return testpaths::share(QString::fromUtf8(name)).toStdString(); }

// A database opened read-only for the lifetime of the object. ok() tells
// whether it opened; every query helper returns an empty result on error and
// records the message in lastError().
class Db {
 public:
  explicit Db(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  bool ok() const { return db_ != nullptr; }
  const std::string& lastError() const { return error_; }

  // All rows of `sql`, each column as text (NULL as the text "<NULL>"),
  // with the values in `params` bound as text in order.
  std::vector<std::vector<std::string>> rows(const std::string& sql,
                                             const std::vector<std::string>& params = {}) {
    std::vector<std::vector<std::string>> result;
    sqlite3_stmt* stmt = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      error_ = db_ ? sqlite3_errmsg(db_) : "not open";
      return result;
    }
    for (std::size_t i = 0; i < params.size(); ++i)
      sqlite3_bind_text(stmt, static_cast<int>(i) + 1, params[i].c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const auto* text = sqlite3_column_text(stmt, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<NULL>");
      }
      result.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return result;
  }

  // The first column of the first row, or "" when there is none.
  std::string value(const std::string& sql, const std::vector<std::string>& params = {}) {
    const auto r = rows(sql, params);
    return r.empty() || r.front().empty() ? std::string() : r.front().front();
  }

  long long integer(const std::string& sql, const std::vector<std::string>& params = {}) {
    const std::string v = value(sql, params);
    return v.empty() ? -1 : std::stoll(v);
  }

  double real(const std::string& sql, const std::vector<std::string>& params = {}) {
    const std::string v = value(sql, params);
    return v.empty() || v == "<NULL>" ? 0.0 : std::stod(v);
  }

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

// True when `code` is 13 digits whose last digit is the EAN-13 check digit
// of the first twelve (weights 1 and 3 from the left).
inline bool validEan13(const std::string& code) {
  if (code.size() != 13) return false;
  int sum = 0;
  for (std::size_t i = 0; i < 13; ++i) {
    if (code[i] < '0' || code[i] > '9') return false;
    if (i < 12) sum += (code[i] - '0') * (i % 2 ? 3 : 1);
  }
  return (10 - sum % 10) % 10 == code[12] - '0';
}

}  // namespace templatetest
