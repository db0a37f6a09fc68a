// mktemplate: builds a template database from readable sources.
//
//   mktemplate --out FILE.sqlite [--table NAME] SOURCE...
//
// Sources are processed in the order given: a file ending in ".sql" is run as
// an SQL script, a file ending in ".csv" is imported into the table named by
// the preceding "--table" option (which applies to that one file) or else by
// the file's name without its extension. The result replaces FILE.sqlite only
// when every source was processed without error; otherwise the old file is
// left as it was and the tool ends with exit code 1 and a message.
#include "TemplateBuilder.h"

#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "mktemplate: %s\n", message.c_str());
  return 1;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (sodium_init() < 0) return fail("libsodium konnte nicht gestartet werden.");

  std::string out;
  std::vector<std::pair<std::string, std::string>> sources;  // path, table for CSV
  std::string pendingTable;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" || arg == "--table") {
      if (i + 1 >= argc) return fail("Nach " + arg + " fehlt ein Wert.");
      (arg == "--out" ? out : pendingTable) = argv[++i];
    } else if (endsWith(arg, ".sql")) {
      sources.emplace_back(arg, std::string());
    } else if (endsWith(arg, ".csv")) {
      const std::string table =
          pendingTable.empty() ? std::filesystem::path(arg).stem().string() : pendingTable;
      sources.emplace_back(arg, table);
      pendingTable.clear();
    } else {
      return fail("Unbekanntes Argument: " + arg);
    }
  }
  if (out.empty()) return fail("Aufruf: mktemplate --out DATEI.sqlite [--table NAME] QUELLE...");
  if (sources.empty()) return fail("Keine Quelldateien angegeben.");

  mktemplate::TemplateBuilder builder;
  if (!builder.begin(out)) return fail(builder.error());
  for (const auto& [path, table] : sources) {
    const bool ok = table.empty() ? builder.runSql(path) : builder.importCsv(path, table);
    if (!ok) return fail(builder.error());
  }
  if (!builder.commit()) return fail(builder.error());
  return 0;
}
