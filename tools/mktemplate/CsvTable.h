// Reading of the comma-separated source tables of the template databases:
// one header row, then one row per record; fields may be quoted with double
// quotes, a doubled quote inside a quoted field stands for one quote, and a
// quoted field may span lines. UTF-8 text; a leading byte-order mark and
// CR LF line ends are accepted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mktemplate {

struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  // 1-based line on which each row of `rows` starts, for messages.
  std::vector<int> rowLines;
};

// Parses `text` into `table`. Returns false and a German message in `error`
// (with the line number) when the text is malformed: an unterminated quoted
// field, a character after a closing quote, an empty header, or a row whose
// field count differs from the header's. A final line end is optional; empty
// lines between rows are skipped.
bool parseCsv(std::string_view text, CsvTable& table, std::string& error);

}  // namespace mktemplate
