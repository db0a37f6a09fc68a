// Parser of the template sources' CSV tables (see CsvTable.h).
#include "CsvTable.h"

namespace mktemplate {

namespace {

// Splits the text into records of fields, keeping the starting line of each.
bool splitRecords(std::string_view text, std::vector<std::vector<std::string>>& records,
                  std::vector<int>& lines, std::string& error) {
  // Left in place, the mark would become the first three bytes of the first header name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;      // inside a quoted field
  bool afterQuote = false;  // a quoted field has just been closed
  bool recordEmpty = true;  // nothing read yet on this record
  int line = 1;
  int recordLine = 1;

  auto endField = [&] {
    record.push_back(std::move(field));
    field.clear();
    afterQuote = false;
  };
  auto endRecord = [&] {
    // A line holding only "" is not blank: its opening quote has cleared recordEmpty, so it gives
    // a record with one empty field.
    if (recordEmpty && record.empty() && field.empty()) return;  // blank line
    // The last field of a record has no comma after it and is closed here; "a," thus gives two
    // fields, the second empty.
    endField();
    records.push_back(std::move(record));
    lines.push_back(recordLine);
    record.clear();
    recordEmpty = true;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field.push_back('"');
          ++i;
        } else {
          quoted = false;
          afterQuote = true;
        }
      } else {
        // Line ends inside a quoted field advance only line; recordLine keeps the record's start
        // for the messages.
        if (c == '\n') ++line;
        field.push_back(c);
      }
      continue;
    }
    // Skipped ahead of the afterQuote check, so that CR LF may directly follow a closing quote.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      endRecord();
      ++line;
      recordLine = line;
      continue;
    }
    if (c == ',') {
      endField();
      recordEmpty = false;
      continue;
    }
    if (afterQuote) {
      error = "Zeile " + std::to_string(line) + ": Zeichen nach dem schließenden Anführungszeichen";
      return false;
    }
    // A quote opens a quoted field only at the field's start; in ab"c it is kept as an ordinary
    // character.
    if (c == '"' && field.empty()) {
      quoted = true;
      recordEmpty = false;
      continue;
    }
    field.push_back(c);
    recordEmpty = false;
  }
  if (quoted) {
    error = "Zeile " + std::to_string(recordLine) + ": Anführungszeichen wird nicht geschlossen";
    return false;
  }
  // Stores a last record that has no line end; after a final line end nothing is pending and
  // nothing is added.
  endRecord();
  return true;
}

}  // namespace

bool parseCsv(std::string_view text, CsvTable& table, std::string& error) {
  std::vector<std::vector<std::string>> records;
  std::vector<int> lines;
  if (!splitRecords(text, records, lines, error)) return false;
  if (records.empty() || records.front().empty() ||
      (records.front().size() == 1 && records.front().front().empty())) {
    error = "Kopfzeile fehlt";
    return false;
  }
  table.header = std::move(records.front());
  for (std::size_t r = 1; r < records.size(); ++r) {
    if (records[r].size() != table.header.size()) {
      error = "Zeile " + std::to_string(lines[r]) + ": " + std::to_string(records[r].size()) +
              " Felder, die Kopfzeile hat " + std::to_string(table.header.size());
      return false;
    }
    // Rows are appended, so the caller passes an empty table; after a refused row the earlier ones
    // are still in it.
    table.rows.push_back(std::move(records[r]));
    table.rowLines.push_back(lines[r]);
  }
  return true;
}

}  // namespace mktemplate
