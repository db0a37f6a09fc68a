// The program's file types and their registry.
#include "FileTypes.h"

#include <map>
#include <memory>

// Keeps two stores: a fixed array of built-in types, which the getters hand out by reference, and
// a map of copies keyed by display name, which name searches read. The first getter call, or
// _Initialize itself, fills the array and registers its entries through toString. Lookup,
// DialogFilter and FilterAccepts read the map without initialising it, so a name is found only
// after something has registered it.
QStringList FileType::extensionList() const { return extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

QString FileType::dialogFilter() const {
  QStringList patterns;
  for (const QString& e : extensionList()) patterns << QLatin1Char('*') + e;
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return displayName + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool FileType::matches(const QString& fileName) const {
  // Compares the end of the name including the dot, so "photo.JPG" matches ".jpg". A type without
  // extensions matches no name, although its dialog filter is "*".
  for (const QString& e : extensionList()) {
    if (fileName.endsWith(e, Qt::CaseInsensitive)) return true;
  }
  return false;
}

QString FileType::toString() const {
  FileTypes::Register(*this);
  return displayName;
}

namespace FileTypes {

namespace {

// Being local to the function, the map is built on first use. Its elements never move, so pointers
// from Lookup survive later registrations.
std::map<QString, FileType>& registry() {
  static std::map<QString, FileType> r;
  return r;
}

// The values index typeSlots(); kCount sizes the array and has to stay last.
enum Index { kText, kLsi, kAny, kZip, kPdf, kJpeg, kPng, kCsv, kCount };

FileType* typeSlots() {
  static FileType s[kCount];
  return s;
}

bool& initialised() {
  static bool b = false;
  return b;
}

FileType make(const char* name, const char* ext, const char* type, const char* creator, bool imported,
              const char* conforms, const char* uti) {
  FileType t;
  t.displayName = QString::fromUtf8(name);
  t.extensions = QString::fromUtf8(ext);
  t.macType = QString::fromUtf8(type);
  t.macCreator = QString::fromUtf8(creator);
  t.mimeType = QString();
  t.imported = imported;
  t.conformsTo = QString::fromUtf8(conforms);
  t.uti = QString::fromUtf8(uti);
  return t;
}

const FileType& get(Index i) {
  _Initialize();
  return typeSlots()[i];
}

}  // namespace

void _Initialize() {
  if (initialised()) return;
  // Set before the filling, so a nested call would return at once instead of starting over.
  initialised() = true;
  FileType* s = typeSlots();
  s[kText] = make("text", "", "TEXT", "R*ch", true, ", public.data", "");
  s[kLsi] =
      make("VENTORIX Lernsituation", ".lsi", "ZIP", "????", false, "public.data", "com.quartzline.ventorix");
  s[kAny] = make("any", "", "", "", true, ", public.data", "");
  s[kZip] = make("Zip file", ".zip", "", "", true, ", public.data", "");
  s[kPdf] = make("application/pdf", ".pdf", "PDF ", "prvw", true, "public.data, public.composite-content",
                 "com.adobe.pdf");
  s[kJpeg] = make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", true, "public.image, public.data",
                  "public.jpeg");
  s[kPng] = make("image/png", ".png", "PNGf", "ogle", true, "public.image, public.data", "public.png");
  s[kCsv] = make("text/csv", ".csv", "TEXT", "", true, ", public.data", "");
  // Runs after the slots are complete, because the registry stores copies and would not see later
  // changes to a slot.
  for (int i = 0; i < kCount; ++i) (void)s[i].toString();
}

const FileType& Text() { return get(kText); }
const FileType& ApplicationLearningsituationmanifest() { return get(kLsi); }
const FileType& Any() { return get(kAny); }
const FileType& ZipFile() { return get(kZip); }
const FileType& Pdf() { return get(kPdf); }
const FileType& Jpeg() { return get(kJpeg); }
const FileType& Png() { return get(kPng); }
const FileType& TextCommaSeparatedValues() { return get(kCsv); }

void Register(const FileType& type) {
  auto& r = registry();
  // The first type under a name stays; a later one with the same name is ignored, even if its
  // other fields differ.
  if (r.find(type.displayName) == r.end()) r.emplace(type.displayName, type);
}

const FileType* Lookup(const QString& displayName) {
  auto& r = registry();
  auto it = r.find(displayName);
  return it == r.end() ? nullptr : &it->second;
}

QString DialogFilter(const QString& names) {
  QStringList entries;
  QStringList allPatterns;
  for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const FileType* t = Lookup(n);
    if (!t) continue;
    entries << t->dialogFilter();
    for (const QString& e : t->extensionList()) allPatterns << QLatin1Char('*') + e;
  }
  if (entries.size() > 1 && !allPatterns.isEmpty()) {
    // For "image/jpeg;image/png" this puts "Alle (*.jfif *.jpe *.jpeg *.jpg *.png)" in front of
    // the two single entries. With one known type it would only repeat that type's entry.
    entries.prepend(QStringLiteral("Alle (") + allPatterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  }
  return entries.join(QStringLiteral(";;"));
}

bool FilterAccepts(const QString& names, const QString& fileName) {
  for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const FileType* t = Lookup(n);
    if (t && t->matches(fileName)) return true;
  }
  return false;
}

}  // namespace FileTypes
