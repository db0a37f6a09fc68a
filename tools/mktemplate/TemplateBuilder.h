// Builds one template database file from readable sources: SQL scripts run
// in order and CSV tables imported into named tables, all in one
// transaction, written under a temporary name and renamed over the target
// only when every step succeeded.
#pragma once

#include <string>

struct sqlite3;

namespace mktemplate {

class TemplateBuilder {
 public:
  TemplateBuilder() = default;
  ~TemplateBuilder();
  TemplateBuilder(const TemplateBuilder&) = delete;
  TemplateBuilder& operator=(const TemplateBuilder&) = delete;

  // Starts a new database that will become `target`: creates a fresh
  // temporary file beside it and begins the transaction. False on failure,
  // with the reason in error().
  bool begin(const std::string& target);

  // Runs every statement of the SQL script at `path`, in order. False on the
  // first failing statement, with the script's name and the statement's line.
  bool runSql(const std::string& path);

  // Imports the CSV file at `path` into `table`, whose columns are named by
  // the header row. A header name may carry a suffix that transforms the
  // values before they are stored:
  //   "name:key"    the preference key rule (blanks around removed, lower case);
  //   "col:pwhash"  a non-empty value becomes an Argon2id hash string
  //                 (crypto_pwhash_str); an empty value stays empty.
  // Values are bound as text, so the column's affinity decides the stored
  // kind. An empty cell is NULL in a column with numeric affinity and the
  // empty text elsewhere. False on malformed input or a refused row.
  bool importCsv(const std::string& path, const std::string& table);

  // Commits, closes and renames the temporary file over the target.
  bool commit();

  // Why the last step failed (German).
  const std::string& error() const { return error_; }

 private:
  bool exec(const char* sql);
  void discard();

  sqlite3* db_ = nullptr;
  std::string target_;
  std::string temp_;
  std::string error_;
};

}  // namespace mktemplate
