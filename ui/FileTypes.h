// The program's named file types: the filters of open and save dialogs and
// the kinds of files that drop areas accept.
#pragma once

#include <QString>
#include <QStringList>

// One file type. Extensions carry their leading "." and are joined by ";".
struct FileType {
  QString displayName;
  QString extensions;
  QString macType;
  QString macCreator;
  QString mimeType;
  bool imported = true;
  QString conformsTo;
  QString uti;

  // The extensions as a list (".lsi", ...); empty when the type has none.
  QStringList extensionList() const;
  // A Qt dialog filter: "name (*.a *.b)", or "name (*)" without extensions.
  QString dialogFilter() const;
  // True when the file name ends in one of the extensions (any case).
  bool matches(const QString& fileName) const;
  // The display name; registers the type in the registry on first use.
  QString toString() const;
};

namespace FileTypes {

// The eight types, created by _Initialize in this order. Each getter answers
// the same instance on every call (initialising on first use).
const FileType& Text();
const FileType& ApplicationLearningsituationmanifest();
const FileType& Any();
const FileType& ZipFile();
const FileType& Pdf();
const FileType& Jpeg();
const FileType& Png();
const FileType& TextCommaSeparatedValues();

// Fills the set and registers every type; later calls change nothing.
void _Initialize();

// The registered type of a display name; nullptr when none is registered.
const FileType* Lookup(const QString& displayName);

// Registers a type under its display name (done by toString()).
void Register(const FileType& type);

// A Qt dialog filter for ";"-joined display names ("image/jpeg;image/png"):
// one entry for all named types together, then one per type. Unknown names
// are skipped.
QString DialogFilter(const QString& names);

// True when the file name matches any of the ";"-joined registered types.
bool FilterAccepts(const QString& names, const QString& fileName);

}  // namespace FileTypes
