// Template database builder (see TemplateBuilder.h).
#include "TemplateBuilder.h"

#include "CsvTable.h"

#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace mktemplate {

namespace {

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Table and column names cannot be bound as parameters, so they enter the SQL text in this form:
// a"b becomes "a""b".
std::string quoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

// The preference key rule: surrounding white space removed, then lower case.
std::string keyRule(const std::string& key) {
  const auto first = key.find_first_not_of(" \t\r\n");
  // Blank-only keys end here, since there is no first or last character to cut between.
  if (first == std::string::npos) return {};
  const auto last = key.find_last_not_of(" \t\r\n");
  std::string result = key.substr(first, last - first + 1);
  // The unsigned char parameter matters: tolower is undefined for the negative values that UTF-8
  // bytes can have as plain char.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Counts the line on which the statement starting at `offset` begins,
// skipping the white space and comments in front of it.
int lineAt(const std::string& text, std::size_t offset) {
  std::size_t pos = offset;
  while (pos < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[pos]))) {
      ++pos;
    } else if (text.compare(pos, 2, "--") == 0) {
      const auto end = text.find('\n', pos);
      // Stops on the line end itself, which the white space branch then steps over.
      pos = end == std::string::npos ? text.size() : end;
    } else if (text.compare(pos, 2, "/*") == 0) {
      const auto end = text.find("*/", pos + 2);
      pos = end == std::string::npos ? text.size() : end + 2;
    } else {
      break;
    }
  }
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

enum class Transform { None, Key, PasswordHash };

}  // namespace

TemplateBuilder::~TemplateBuilder() { discard(); }

// Closing the connection rolls back an open transaction, and the file is removed only after that.
// Both members are reset, so repeated calls do nothing, and after a successful commit() the
// finished target is not touched.
void TemplateBuilder::discard() {
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  if (!temp_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
    temp_.clear();
  }
}

bool TemplateBuilder::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // The text is copied before sqlite3_free releases it; freeing a null message is harmless.
  error_ = std::string(sql) + ": " + (message ? message : "unbekannter Fehler");
  sqlite3_free(message);
  return false;
}

bool TemplateBuilder::begin(const std::string& target) {
  // Gives up a build that was begun but not committed.
  discard();
  target_ = target;
  // A name in the target's own directory lets commit() rename within one file system; the process
  // id keeps parallel runs apart.
  temp_ = target + ".tmp" + std::to_string(getpid());
  std::error_code ec;
  // SQLITE_OPEN_CREATE would open a leftover file of the same name with its old contents.
  std::filesystem::remove(temp_, ec);
  const auto parent = std::filesystem::path(target).parent_path();
  // A failure here is not reported on its own; the open below then fails and gives the message.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (sqlite3_open_v2(temp_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    error_ = "Die Datei " + temp_ + " konnte nicht angelegt werden: " + sqlite3_errmsg(db_);
    // SQLite usually hands out a connection even when opening fails, so it has to be closed after
    // its message was read.
    discard();
    return false;
  }
  // This transaction stays open until commit(), so a script must not contain its own BEGIN or
  // COMMIT.
  return exec("BEGIN");
}

bool TemplateBuilder::runSql(const std::string& path) {
  std::string text;
  if (!readFile(path, text)) {
    error_ = "Die Datei " + path + " konnte nicht gelesen werden.";
    return false;
  }
  const char* start = text.c_str();
  const char* tail = start;
  while (*tail) {
    sqlite3_stmt* stmt = nullptr;
    // Saved first because sqlite3_prepare_v2 moves tail on to the next statement.
    const std::size_t offset = static_cast<std::size_t>(tail - start);
    if (sqlite3_prepare_v2(db_, tail, -1, &stmt, &tail) != SQLITE_OK) {
      error_ = path + ":" + std::to_string(lineAt(text, offset)) + ": " + sqlite3_errmsg(db_);
      return false;
    }
    if (!stmt) continue;  // only white space or comments were left
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Finalized before rc is checked, so both outcomes release the statement; an unfinalized one
    // would make sqlite3_close fail.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
      error_ = path + ":" + std::to_string(lineAt(text, offset)) + ": " + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

// Works in three stages: the header is split into columns and transforms, each column is looked up
// in the open database, then one prepared INSERT is run for each row. The table must therefore
// already exist, for instance from an earlier script.
bool TemplateBuilder::importCsv(const std::string& path, const std::string& table) {
  std::string text;
  if (!readFile(path, text)) {
    error_ = "Die Datei " + path + " konnte nicht gelesen werden.";
    return false;
  }
  CsvTable csv;
  std::string parseError;
  if (!parseCsv(text, csv, parseError)) {
    error_ = path + ": " + parseError;
    return false;
  }

  // Column names, their transforms and whether an empty cell means NULL.
  std::vector<std::string> columns;
  std::vector<Transform> transforms;
  for (const auto& name : csv.header) {
    // The first colon splits the name: "code:key" gives the column code with suffix key, while
    // "a:b:key" has the suffix "b:key" and is refused.
    const auto colon = name.find(':');
    columns.push_back(name.substr(0, colon));
    const std::string suffix = colon == std::string::npos ? "" : name.substr(colon + 1);
    if (suffix.empty()) {
      transforms.push_back(Transform::None);
    } else if (suffix == "key") {
      transforms.push_back(Transform::Key);
    } else if (suffix == "pwhash") {
      transforms.push_back(Transform::PasswordHash);
    } else {
      error_ = path + ": unbekannte Umwandlung \"" + suffix + "\" in der Spalte " + columns.back();
      return false;
    }
  }
  std::vector<bool> emptyIsNull(columns.size(), false);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const char* declared = nullptr;
    // Checks that the column exists and fetches its declared type, which is null for a column
    // declared without one.
    if (sqlite3_table_column_metadata(db_, nullptr, table.c_str(), columns[i].c_str(), &declared, nullptr,
                                      nullptr, nullptr, nullptr) != SQLITE_OK) {
      error_ = path + ": Die Tabelle " + table + " hat keine Spalte " + columns[i] + ".";
      return false;
    }
    std::string type = declared ? declared : "";
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const bool textual = type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
                         type.find("TEXT") != std::string::npos || type.find("BLOB") != std::string::npos;
    // VARCHAR(20) contains CHAR, so an empty cell stays empty text; INTEGER or DECIMAL(10,2)
    // matches none of the words and gives NULL. A column without a type also keeps empty text.
    emptyIsNull[i] = !textual && !type.empty();
  }

  // For table t with columns id and name this builds INSERT INTO "t" ("id", "name") VALUES (?, ?).
  std::string sql = "INSERT INTO " + quoteIdentifier(table) + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(columns[i]);
  sql += ") VALUES (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += i ? ", ?" : "?";
  sql += ")";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    error_ = path + ": " + sqlite3_errmsg(db_);
    return false;
  }

  for (std::size_t r = 0; r < csv.rows.size(); ++r) {
    // A statement that has been stepped must be reset before new values can be bound.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // The index is in range because parseCsv refuses rows whose field count differs from the
      // header's.
      std::string value = csv.rows[r][i];
      if (transforms[i] == Transform::Key) {
        // Applied before the test for emptiness below, so a blank-only cell counts as empty there.
        value = keyRule(value);
      } else if (transforms[i] == Transform::PasswordHash && !value.empty()) {
        // libsodium must be initialised by the caller. The hash string carries a random salt, so
        // equal passwords give different values in each row and run.
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(hash, value.c_str(), value.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
          error_ = path + ":" + std::to_string(csv.rowLines[r]) +
                   ": Das Kennwort konnte nicht verschlüsselt werden.";
          sqlite3_finalize(stmt);
          return false;
        }
        value = hash;
      }
      // SQLite numbers parameters from 1.
      const int index = static_cast<int>(i) + 1;
      if (value.empty() && emptyIsNull[i]) {
        sqlite3_bind_null(stmt, index);
      } else {
        // SQLITE_TRANSIENT makes SQLite copy the text, since value is gone by the time
        // sqlite3_step runs.
        sqlite3_bind_text(stmt, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      error_ = path + ":" + std::to_string(csv.rowLines[r]) + ": " + sqlite3_errmsg(db_);
      sqlite3_finalize(stmt);
      return false;
    }
  }
  sqlite3_finalize(stmt);
  return true;
}

// The order matters: the data is committed and the connection closed before the file takes the
// target's name. On an early return temp_ is still set, so discard() later removes the temporary
// file and the old target stays.
bool TemplateBuilder::commit() {
  if (!exec("COMMIT")) return false;
  if (sqlite3_close(db_) != SQLITE_OK) {
    error_ = "Die Datei " + temp_ + " konnte nicht geschlossen werden.";
    return false;
  }
  // The connection is closed, so discard() must not close it again.
  db_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    error_ = "Die Datei " + target_ + " konnte nicht geschrieben werden: " + ec.message();
    return false;
  }
  temp_.clear();
  return true;
}

}  // namespace mktemplate
