// The learning-situation archive (".lsi", a ZIP file) and its manifest:
// unpacking into the working folder, packing the manifest's files into an
// archive, and deleting the files a manifest lists.
//
// Entry names and manifest lines must be plain relative names: one with
// "..", an absolute root, a backslash or a NUL is refused with "Ungültiger
// Pfad in Manifest-Datei :", and nothing outside the folder is read, written
// or deleted on its account. Saving writes the new archive beside the old
// one, reads it back with checksum validation and only then renames it over
// the old file; a failed save leaves the old archive untouched.
#pragma once

#include "global/FolderItem.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace LearningSituation {

// One line of a manifest, looked up in the manifest's folder.
struct ManifestLine {
  enum class Kind { File, Missing, Invalid };
  QString line;     // the line as written
  QString mapped;   // after the ".lsdb" -> ".sqlite" rule
  FolderItem file;  // the file in the folder (null for Invalid)
  Kind kind = Kind::Invalid;
};

// Reads the manifest (UTF-8, lines as they stand): comments ("//" or "'" at
// the start) and empty lines are skipped, ".lsdb" after the first character
// becomes ".sqlite", each name is checked and looked up in `folder`.
std::vector<ManifestLine> ReadManifest(const FolderItem& manifest);

// The ".lsdb" rule for a manifest line: a line holding ".lsdb" (any case)
// after its first character gets its last five characters replaced by
// ".sqlite".
QString MapManifestLine(const QString& line);
// The rule for an entry name: its first ".lsdb" (any case) becomes ".sqlite".
QString MapEntryName(const QString& name);
// True when `name` is a plain relative name that stays below its folder.
bool IsPlainRelativeName(const QString& name);

// Unpacks `archive` into `target`: checks that it is an archive and that
// every entry name is a plain name before anything in `target` is touched,
// then empties `target` and writes each entry (".lsdb" names mapped).
// Returns "manifest.txt" in `target`, or a null item after showing the
// German message.
FolderItem CopyArchiv2ManifestFiles(const FolderItem& archive, const FolderItem& target);

// Packs the manifest and the files it lists (or, without a manifest, every
// visible item of its folder) into `target`. The stores are closed while
// packing and reopened afterwards. Returns `target`, or a null item after
// showing the German message; the old archive is then untouched.
FolderItem CopyManifestFiles2Archive(const FolderItem& manifest, const FolderItem& target);

// Deletes the files the manifest lists, then the manifest; reports single
// lines and goes on.
void DeleteManifestFiles(const FolderItem& manifest);

}  // namespace LearningSituation
