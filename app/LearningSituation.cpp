// Unpacking, packing and deleting a learning situation's files.
#include "LearningSituation.h"

#include "ConfigDoc.h"
#include "RKDesktopExtension.h"
#include "WorkingSwitch.h"
#include "db/Datenbank.h"
#include "db/DraftItemRows.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"
#include "global/VexaFile.h"
#include "system/ErrorText.h"
#include "system/FileNames.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"
#include "zip/PKZip.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

namespace LearningSituation {

namespace {

const QString kLoadHeading = QStringLiteral("Fehler beim Laden der Lernsituation\n\n");
const QString kInvalidPath = QStringLiteral("Ung\u00FCltiger Pfad in Manifest-Datei :");

void alert(const QString& text) {
  RKDesktopExtension::MessageBoxRK(text, RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
}

// True when `path` (after resolving links) lies inside `folder`.
bool staysInside(const QString& folder, const QString& path) {
  const QString base = QFileInfo(folder).canonicalFilePath();
  QFileInfo info(path);
  const QString resolved =
      info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
  if (base.isEmpty() || resolved.isEmpty()) return false;
  return resolved.startsWith(base + QLatin1Char('/'));
}

int errorNumberOf(const std::exception& e) {
  if (auto* r = dynamic_cast<const RuntimeException*>(&e)) return r->ErrorNumber();
  return 0;
}

QString messageOf(const std::exception& e) {
  if (auto* r = dynamic_cast<const RuntimeException*>(&e)) return r->Message();
  return QString::fromUtf8(e.what());
}

void closeStores() {
  Datenbank::deinitialize();
  ConfigDoc::deinitialize();
  PrefDoc::deinitializeA();
}

// Opens again each store the packing closed that is not open yet (a store
// opened twice is refused as a program error), after a save that succeeded
// or failed alike; never throws. Empty when all are open, else why one is
// not, for the save to tell once in its own message: what a store told of
// its failure on the way is that cause, not a box of its own.
QString reopenClosedStores() {
  Platform::HeldMessages told;
  QString thrown;
  try {
    if (!PrefDoc::initialized()) PrefDoc::initializeA();
    if (!ConfigDoc::initialized()) ConfigDoc::initializeA();
    if (!Datenbank::initialised()) Datenbank::initializeA();
  } catch (const std::exception& e) {
    thrown = messageOf(e);
  }
  const auto notOpen = [](const QString& name) {
    return QStringLiteral("Die Datenbank ") + name + QStringLiteral(" ist nicht ge\u00F6ffnet.");
  };
  QString closed;
  if (!PrefDoc::initialized()) {
    closed = notOpen(QStringLiteral("prefs.sqlite"));
  } else if (!ConfigDoc::initialized()) {
    closed = notOpen(QStringLiteral("configs.sqlite"));
  } else if (!Datenbank::initialised()) {
    closed = notOpen(QStringLiteral("vevo.sqlite"));
  }
  // All open: what a store told on its way is shown as it was.
  if (thrown.isEmpty() && closed.isEmpty()) return QString();
  QStringList cause = told.take();
  if (!thrown.isEmpty()) {
    cause << thrown;
  } else if (cause.isEmpty()) {
    cause << closed;
  }
  return cause.join(QLatin1Char(' '));
}

// The sentence that the stores did not open again after the packing, with
// its `cause`.
QString notReopened(const QString& cause) {
  return QStringLiteral(
             "Danach lie\u00DFen sich die Datenbanken der Lernsituation nicht wieder \u00F6ffnen. ") +
         cause;
}

}  // namespace

QString KeptName(const QString& name) {
  static const QString ext = QStringLiteral(".lsdb");
  const QString trimmed = name.trimmed();
  if (trimmed.size() > ext.size() && trimmed.endsWith(ext, Qt::CaseInsensitive))
    return trimmed.left(trimmed.size() - ext.size()) + QStringLiteral(".sqlite");
  return trimmed;
}

bool IsPlainRelativeName(const QString& name) {
  if (!PKZip::IsSafeEntryName(name)) return false;
  if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
    return false;
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& p : parts)
    if (p == QLatin1String("..")) return false;
  return true;
}

namespace {

// True for a manifest line that names a file: no comment ("//" or "'" at
// its start), and more than white space.
bool namesFile(const QString& line) {
  return !line.startsWith(QStringLiteral("//")) && !line.startsWith(QLatin1Char('\'')) &&
         !KeptName(line).isEmpty();
}

// True when two names are one text in one Unicode form (NFC): "Bild_ä.png"
// with the precomposed ä and with "a" and the combining diaeresis, as
// macOS tools write names.
bool sameText(const QString& a, const QString& b) {
  return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// The path of the one file beside `path` (which is not there) whose name
// is the same text as its name in another Unicode form; empty when there
// is none or more than one.
QString otherFormOf(const QString& path) {
  const QFileInfo wanted(path);
  const QString parent = wanted.absolutePath();
  QString found;
  for (const QString& name : FileNames::list(parent)) {
    if (!FileNames::isText(name) || !sameText(name, wanted.fileName())) continue;
    if (!found.isEmpty()) return QString();
    found = parent + QLatin1Char('/') + name;
  }
  return found;
}

}  // namespace

std::vector<ManifestLine> ReadManifest(const FolderItem& manifest) {
  std::vector<ManifestLine> out;
  QFile f(manifest.nativePath());
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QString text = QString::fromUtf8(f.readAll());
  const QString folder = manifest.parent().nativePath();
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& line : normalised.split(QLatin1Char('\n'))) {
    if (!namesFile(line)) continue;
    ManifestLine m;
    m.line = line;
    m.mapped = KeptName(line);
    const QString path = folder + QLatin1Char('/') + m.mapped;
    if (!IsPlainRelativeName(m.mapped) || !staysInside(folder, path)) {
      m.kind = ManifestLine::Kind::Invalid;
    } else {
      m.file = FolderItem(QDir::cleanPath(path));
      m.kind = QFileInfo(path).isFile() ? ManifestLine::Kind::File : ManifestLine::Kind::Missing;
      // A line names the file whose name is its text in another Unicode
      // form when nothing stands under its own.
      const QFileInfo own(path);
      if (!own.exists() && !own.isSymLink()) {
        const QString other = otherFormOf(path);
        if (!other.isEmpty() && staysInside(folder, other) && QFileInfo(other).isFile()) {
          m.file = FolderItem(QDir::cleanPath(other));
          m.kind = ManifestLine::Kind::File;
        }
      }
    }
    out.push_back(m);
  }
  return out;
}

namespace {

// The files a manifest's lines name; a line that names no allowed path and
// a named file that is missing are reported one by one and left out.
QList<FolderItem> manifestFiles(const std::vector<ManifestLine>& lines) {
  QList<FolderItem> files;
  for (const ManifestLine& m : lines) {
    switch (m.kind) {
      case ManifestLine::Kind::Invalid:
        Platform::message(kInvalidPath + m.line);
        break;
      case ManifestLine::Kind::Missing:
        Platform::message(QStringLiteral("Die in der Manifest-Datei aufgef\u00FChrte Datei '") + m.line +
                          QStringLiteral("' existiert nicht."));
        break;
      case ManifestLine::Kind::File:
        files << m.file;
        break;
    }
  }
  return files;
}

}  // namespace

namespace {

const QString kManifestName = QStringLiteral("manifest.txt");
const QStringList kDatabases = {QStringLiteral("vevo.sqlite"), QStringLiteral("prefs.sqlite")};
constexpr qint64 kMaxManifestSize = 1 << 20;
constexpr qint64 kMaxNameBytes = 255;

// Collects an entry's bytes in memory (the manifest).
class MemorySink : public Writable {
 public:
  void WriteBytes(const char* data, qint64 len) override { bytes.append(data, len); }
  QByteArray bytes;
};

// The lines of a manifest's text that name files, as KeptName makes them,
// in the order of the lines.
QStringList namedLines(const QByteArray& manifest) {
  QString text = QString::fromUtf8(manifest);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (namesFile(line)) lines << KeptName(line);
  return lines;
}

// The file names a manifest's text names (last path component, as
// KeptName makes it), in the order of its lines.
QStringList namedFiles(const QByteArray& manifest) {
  QStringList names;
  for (const QString& line : namedLines(manifest)) names << line.section(QLatin1Char('/'), -1);
  return names;
}

QString megabytes(qint64 bytes) {
  return QLocale(QLocale::German, QLocale::Germany).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) +
         QStringLiteral(" MB");
}

// The entry of an archive that is to be unpacked.
struct PlannedEntry {
  QString mapped;  // the name it is kept under (KeptName)
  qint64 size = 0;
  QString stored;  // its name as the archive holds it (for messages)
  QByteArray raw;  // the bytes of its name field
  std::uint32_t crc = 0;  // the CRC-32 the archive records for it
};

// The message of an entry that failed while it was read.
QString entryError(const QString& name, int code) {
  return kLoadHeading + QStringLiteral("Beim Entpacken von ") + FileNames::shown(name) +
         QStringLiteral(" ist Fehler ") + QString::number(code) + QStringLiteral(" aufgetreten.");
}

// A failure of the target while an archive is unpacked into it: no folder
// to unpack into, a file not created or written there, the record not
// written, the switch not made. Its message says all of it; every other
// failure of the unpacking is the archive's.
class FolderFailure : public IOException {
 public:
  explicit FolderFailure(const std::exception& e) : IOException(messageOf(e), errorNumberOf(e)) {}
};

// Runs a step on the target: what it raises is the target's failure.
template <class Step>
decltype(auto) onFolder(Step&& step) {
  try {
    return step();
  } catch (const FolderFailure&) {
    throw;
  } catch (const std::exception& e) {
    throw FolderFailure(e);
  }
}

// A file of the staging folder that takes an entry as the archive is read:
// its creation, its writes and its close are the target's, whatever the
// reader raises is the archive's.
class StagedFile : public Writable {
 public:
  explicit StagedFile(const QString& path)
      : stream_(onFolder([&] { return BinaryStream::Create(path, true); })) {}
  void WriteBytes(const char* data, qint64 len) override {
    onFolder([&] { stream_->WriteBytes(data, len); });
  }
  void close() {
    onFolder([&] { stream_->Close(); });
  }

 private:
  std::shared_ptr<BinaryStream> stream_;
};

// A private folder inside the unpacking's target that takes the unpacked
// files; removed with everything in it unless its files were switched into
// the target. A switch that a crash interrupted is completed first.
class Staging {
 public:
  explicit Staging(const FolderItem& target) {
    QFileInfo info(target.nativePath());
    target_ = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const QString resumed = WorkingSwitch::Resume(target_);
    if (!resumed.isEmpty()) Platform::message(resumed);
    folder_ = onFolder([&] { return WorkingSwitch::MakeStaging(target_); });
  }
  ~Staging() {
    if (folder_.isEmpty() || !QFileInfo::exists(folder_)) return;
    if (VexaFile::DeleteEntireFolder(FolderItem(folder_), true) != 0) {
      try {
        Platform::message(QStringLiteral("Der Ordner ") + folder_ +
                          QStringLiteral(" mit entpackten Dateien konnte nicht gel\u00F6scht werden."));
      } catch (...) {
      }
    }
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  QString folder() const { return folder_; }
  QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

  // Puts the unpacked files in place of the target's items in one step;
  // raises (the target's failure) when that could not be done. A failed
  // removal of the old items is told, the new ones are in place then.
  void moveInto() {
    const QString warning = onFolder([&] { return WorkingSwitch::Switch(target_, folder_); });
    if (!warning.isEmpty()) Platform::message(warning);
  }

 private:
  QString target_;
  QString folder_;
};

}  // namespace

qint64 UnpackLimitFor(qint64 archiveSize) {
  if (archiveSize > std::numeric_limits<qint64>::max() / kUnpackRatio)
    return std::numeric_limits<qint64>::max();
  return std::max(kUnpackFloor, kUnpackRatio * archiveSize);
}

qint64 DiskNeedFor(qint64 unpackedBytes) {
  const qint64 reserve = unpackedBytes / 4;
  if (unpackedBytes > std::numeric_limits<qint64>::max() - reserve) return std::numeric_limits<qint64>::max();
  return unpackedBytes + reserve;
}

qint64 FreeBytesAt(const FolderItem& target) {
  QString where = target.nativePath();
  while (!where.isEmpty() && !QFileInfo::exists(where)) {
    const QString up = QFileInfo(where).absolutePath();
    if (up == where) break;
    where = up;
  }
  const QStorageInfo disk(where);
  return disk.isValid() ? disk.bytesAvailable() : -1;
}

QString DiskTooFullText(const QString& archiveName, qint64 unpackedBytes, qint64 freeBytes) {
  const qint64 need = DiskNeedFor(unpackedBytes);
  if (freeBytes < 0 || need <= freeBytes) return QString();
  return kLoadHeading + QStringLiteral("Der Datentr\u00E4ger ist zu voll, um ") + archiveName +
         QStringLiteral(" zu \u00F6ffnen.\n\nEntpackt belegt die Lernsituation ") + megabytes(unpackedBytes) +
         QStringLiteral("; mit Reserve werden ") + megabytes(need) +
         QStringLiteral(" freier Platz ben\u00F6tigt, frei sind ") + megabytes(freeBytes) +
         QStringLiteral(". Bitte schaffen Sie ") + megabytes(need - freeBytes) +
         QStringLiteral(" Platz und \u00F6ffnen Sie die Lernsituation erneut.");
}

namespace {

// What the checks of an archive found: its entries and the files to unpack.
struct ArchivePlan {
  QList<PlannedEntry> planned;  // every entry that is a file, in archive order
  QSet<QString> wanted;         // their names: every one is unpacked
  qint64 total = 0;             // their unpacked size
};

// The outcome of a step of the unpacking: passed, failed as the reader
// or the file system made it fail, or refused by a check of this file.
enum class Outcome { Passed, Failed, Refused };

// The name of the entry a failed MoveNext stopped at: the one just read
// when the reader is still at it, otherwise the next one, whose header
// failed (named by the central directory when its local header is unusable).
QString damagedEntry(const PKZip::ZipReader& reader, qint64 indexBefore, const QString& mappedBefore) {
  if (reader.CurrentIndex() == indexBefore || reader.CurrentName().isEmpty()) return mappedBefore;
  return KeptName(reader.CurrentName());
}

// Walks the archive's entries: their names and sizes, the manifest's
// bytes, the names that are no plain file names.
Outcome readEntries(const FolderItem& archive, ArchivePlan& plan, QStringList& unsafe, QByteArray& manifest,
                    bool& haveManifest) {
  PKZip::ZipReader probe(archive, false);
  if (probe.CurrentIndex() < 0) {
    alert(kLoadHeading + QStringLiteral("Die Lernsituation ") + archive.name() +
          QStringLiteral(" enth\u00E4lt keine Dateien."));
    return Outcome::Failed;
  }
  for (;;) {
    const QString name = probe.CurrentName();
    const QString mapped = KeptName(name);
    const qint64 index = probe.CurrentIndex();
    MemorySink manifestSink;
    bool isManifest = false;
    if (!name.endsWith(QLatin1Char('/'))) {
      // A name the writer would not write back as it stands (a ":", a
      // byte that is no UTF-8 under the UTF-8 flag) is no plain name: the
      // next save would put the file into the archive under another one.
      // Nor is one the working folder's switch keeps for itself: its file
      // would be deleted as the switch's own.
      const bool plain = IsPlainRelativeName(name) && !name.contains(QLatin1Char('/')) &&
                         mapped.toUtf8().size() <= kMaxNameBytes && PKZip::WritesBackUnchanged(mapped) &&
                         !WorkingSwitch::IsReservedName(mapped);
      if (!plain) {
        unsafe << name;  // refused by the caller, once the manifest is known
      } else {
        isManifest = mapped == kManifestName;
        plan.planned.append({mapped, qint64(probe.CurrentUncompressedSize()), probe.CurrentStoredName(),
                             probe.CurrentRawName(), probe.CurrentCRC32()});
        if (isManifest && probe.CurrentUncompressedSize() > kMaxManifestSize) {
          alert(kLoadHeading + QStringLiteral("Die Manifest-Datei der Lernsituation ") + archive.name() +
                QStringLiteral(" ist zu gro\u00DF."));
          return Outcome::Refused;
        }
      }
    }
    const bool more = probe.MoveNext(isManifest ? &manifestSink : nullptr);
    if (isManifest) {
      haveManifest = true;
      manifest = manifestSink.bytes;
    }
    if (!more) {
      const int code = probe.LastError();
      // A ZIP64 entry past the first is told as the archive's format, as
      // the opening tells one in the first entry or the directory.
      if (code == PKZip::kBeyondLimits) throw PKZip::ZipException(code);
      if (code != 0 && code != PKZip::kNoMoreEntries) {
        alert(entryError(damagedEntry(probe, index, mapped), code));
        return Outcome::Failed;
      }
      return Outcome::Passed;
    }
  }
}

// Everything that is checked before the folder is touched: the archive,
// every entry name, the databases, and the space the unpacked files would
// take.
Outcome checkArchive(const FolderItem& archive, const FolderItem& target, ArchivePlan& plan) {
  QStringList unsafe;
  QByteArray manifest;
  bool haveManifest = false;
  const Outcome read = readEntries(archive, plan, unsafe, manifest, haveManifest);
  if (read != Outcome::Passed) return read;
  // An entry that is no plain file name is refused: as a manifest path
  // when the manifest names it, else as an entry of the archive.
  if (!unsafe.isEmpty()) {
    const QStringList lines = namedLines(manifest);
    for (const QString& name : unsafe) {
      const QString mapped = KeptName(name);
      if (std::any_of(lines.begin(), lines.end(),
                      [&](const QString& line) { return sameText(line, mapped); })) {
        alert(kLoadHeading + kInvalidPath + FileNames::shown(name));
        return Outcome::Refused;
      }
    }
    alert(kLoadHeading + QStringLiteral("Die Lernsituation ") + archive.name() +
          QStringLiteral(" enth\u00E4lt einen Eintrag mit unzul\u00E4ssigem Namen: ") +
          FileNames::shown(unsafe.first()));
    return Outcome::Refused;
  }
  // Every entry is unpacked, with or without a manifest; two that would be
  // unpacked as one file (one name twice, "Z.lsdb" beside "Z.sqlite", names
  // that differ only in white space at their ends) refuse the archive, since
  // the later would replace the earlier.
  QHash<QString, QString> storedFor;
  for (const PlannedEntry& e : plan.planned) {
    if (plan.wanted.contains(e.mapped)) {
      const auto quoted = [](const QString& name) {
        return QStringLiteral("\u201E") + FileNames::shown(name) + QStringLiteral("\u201C");
      };
      alert(kLoadHeading + QStringLiteral("Die Lernsituation ") + archive.name() +
            QStringLiteral(" enth\u00E4lt zwei Eintr\u00E4ge, die beide als Datei ") + quoted(e.mapped) +
            QStringLiteral(" entpackt w\u00FCrden: ") + quoted(storedFor.value(e.mapped)) +
            QStringLiteral(" und ") + quoted(e.stored) +
            QStringLiteral(". Einer der beiden ginge dabei verloren."));
      return Outcome::Refused;
    }
    plan.wanted.insert(e.mapped);
    storedFor.insert(e.mapped, e.stored);
    plan.total += e.size;
  }
  // Without its databases the stores would be taken from elsewhere, and a
  // save would write an archive without them; a manifest must name them,
  // or no save would take them along.
  const QStringList named = haveManifest ? namedFiles(manifest) : QStringList();
  for (const QString& db : kDatabases) {
    if (!plan.wanted.contains(db)) {
      alert(kLoadHeading + QStringLiteral("Der Lernsituation ") + archive.name() +
            QStringLiteral(" fehlt ihre Datenbank ") + db + QStringLiteral("."));
      return Outcome::Refused;
    }
    if (haveManifest && !named.contains(db)) {
      alert(kLoadHeading + QStringLiteral("Die Manifest-Datei der Lernsituation ") + archive.name() +
            QStringLiteral(" nennt ihre Datenbank ") + db + QStringLiteral(" nicht."));
      return Outcome::Refused;
    }
  }
  const qint64 limit = UnpackLimitFor(QFileInfo(archive.nativePath()).size());
  if (plan.total > limit) {
    alert(kLoadHeading + QStringLiteral("Beim Laden von ") + archive.name() + QStringLiteral(" ist Fehler ") +
          QString::number(PKZip::kTooLarge) + QStringLiteral(" aufgetreten.\n") +
          PKZip::FormatError(PKZip::kTooLarge) +
          QStringLiteral("\n\nEntpackt w\u00FCrde die Lernsituation ") + megabytes(plan.total) +
          QStringLiteral(" belegen; m\u00F6glich sind h\u00F6chstens ") + megabytes(limit) +
          QStringLiteral("."));
    return Outcome::Refused;
  }
  const QString tooFull = DiskTooFullText(archive.name(), plan.total, FreeBytesAt(target));
  if (!tooFull.isEmpty()) {
    alert(tooFull);
    return Outcome::Refused;
  }
  return Outcome::Passed;
}

// Unpacks the planned files into the staging folder.
Outcome unpack(const FolderItem& archive, const ArchivePlan& plan, const Staging& staging) {
  PKZip::ZipReader reader(archive, false);
  QString currentName;
  bool more = true;
  while (more) {
    currentName = KeptName(reader.CurrentName());
    const qint64 index = reader.CurrentIndex();
    const bool wanted = !currentName.endsWith(QLatin1Char('/')) && plan.wanted.contains(currentName);
    if (wanted && (!IsPlainRelativeName(currentName) || currentName.contains(QLatin1Char('/')))) {
      // The file changed since it was checked: nothing unsafe is written.
      alert(kLoadHeading + kInvalidPath + currentName);
      return Outcome::Refused;
    }
    if (!wanted) {
      more = reader.MoveNext(nullptr);
    } else {
      StagedFile file(staging.path(currentName));
      more = reader.MoveNext(&file);
      file.close();
    }
    const int code = reader.LastError();
    if (!more && code != 0 && code != PKZip::kNoMoreEntries) {
      alert(entryError(damagedEntry(reader, index, currentName), code));
      return Outcome::Failed;
    }
    if (code != 0) break;
  }
  const int last = reader.LastError();
  if (last != 0 && last != PKZip::kNoMoreEntries) {
    alert(entryError(currentName, last));
    return Outcome::Failed;
  }
  reader.Close();
  return Outcome::Passed;
}

// True when the file at `path` holds `size` bytes whose CRC-32 is `crc`.
bool holds(const QString& path, qint64 size, std::uint32_t crc) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() != size) return false;
  std::uint32_t sum = 0;
  qint64 read = 0;
  while (read < size) {
    const QByteArray block = file.read(std::min<qint64>(size - read, qint64(1) << 20));
    if (block.isEmpty()) return false;
    sum = PKZip::CRC32(block, sum);
    read += block.size();
  }
  return sum == crc && file.read(1).isEmpty();
}

// The entry that a manifest line names: the one whose name field holds the
// line's own bytes, else the one kept under the line's name, else one whose
// name field, read as UTF-8, is the line's text in another Unicode form;
// null when none is.
const PlannedEntry* entryOfLine(const ArchivePlan& plan, const ManifestLine& line) {
  const QByteArray bytes = line.line.toUtf8();
  for (const PlannedEntry& e : plan.planned)
    if (e.raw == bytes) return &e;
  for (const PlannedEntry& e : plan.planned)
    if (e.mapped == line.mapped) return &e;
  for (const PlannedEntry& e : plan.planned)
    if (sameText(KeptName(FileNames::decode(e.raw)), line.mapped)) return &e;
  return nullptr;
}

// What the unpacking left is what the archive holds: every entry stands in
// the staging folder under the name it is kept under, so listed by the
// disk, with its own bytes (the size and CRC-32 its entry records), and
// every manifest line that names an entry finds that file there as a save
// looks it up. Otherwise the entry would be told missing or left out at
// the next save and be lost (a disk that folds case makes "Case.png" and
// "case.png" one file; a line read by another rule than the entry's name
// names no file): the archive is refused, the entry named.
Outcome checkArrived(const FolderItem& archive, const ArchivePlan& plan, const Staging& staging) {
  const auto refuse = [&](const PlannedEntry& e) {
    alert(
        kLoadHeading + QStringLiteral("Die Lernsituation ") + archive.name() +
        QStringLiteral(" wird nicht ge\u00F6ffnet. Der Eintrag \u201E") + FileNames::shown(e.stored) +
        QStringLiteral("\u201C kommt im Arbeitsverzeichnis nicht unter seinem Namen mit seinem Inhalt an und "
                       "ginge beim Speichern verloren. So geht es etwa zwei Eintr\u00E4gen, deren Namen sich "
                       "nur in Gro\u00DF- und Kleinschreibung unterscheiden, auf einem Datentr\u00E4ger, der "
                       "beide nicht unterscheidet (einem USB-Stick, einem Netzlaufwerk). Das "
                       "Arbeitsverzeichnis bleibt, wie es ist."));
    return Outcome::Refused;
  };
  const QStringList names = FileNames::list(staging.folder());
  const QSet<QString> listed(names.begin(), names.end());
  for (const PlannedEntry& e : plan.planned)
    if (!listed.contains(e.mapped) || !holds(staging.path(e.mapped), e.size, e.crc)) return refuse(e);
  if (!plan.wanted.contains(kManifestName)) return Outcome::Passed;
  for (const ManifestLine& line : ReadManifest(FolderItem(staging.path(kManifestName)))) {
    const PlannedEntry* e = entryOfLine(plan, line);
    if (e == nullptr) continue;
    const bool found = line.kind == ManifestLine::Kind::File &&
                       QDir::cleanPath(line.file.nativePath()) == QDir::cleanPath(staging.path(e->mapped));
    if (!found) return refuse(*e);
  }
  return Outcome::Passed;
}

// Removes a name list that has become empty; the system's error code, or 0
// (also when there was none).
int removeEmptyList(const QString& file) {
  return ::unlink(QFile::encodeName(file).constData()) == 0 || errno == ENOENT ? 0 : errno;
}

// Writes `names` as the record of `folder` (see WorkingSwitch::WriteNameList);
// an empty list removes the record. The system's error code, or 0.
int writeRecord(const FolderItem& folder, const QStringList& names) {
  const QString record = UnpackRecordOf(folder).nativePath();
  if (names.isEmpty()) return removeEmptyList(record);
  return WorkingSwitch::WriteNameList(record, record + QStringLiteral(".neu"), names);
}

}  // namespace

FolderItem UnpackRecordOf(const FolderItem& folder) {
  return folder.parent().child(QStringLiteral(".") + folder.name() + QStringLiteral(".entpackt"));
}

QStringList RecordedNames(const FolderItem& folder) {
  if (folder.isNull()) return {};
  return WorkingSwitch::ReadNameList(UnpackRecordOf(folder).nativePath());
}

FolderItem CopyArchiv2ManifestFiles(const FolderItem& archive, const FolderItem& target,
                                    UnpackReport* report) {
  UnpackReport ignored;
  UnpackReport& out = report ? *report : ignored;
  out = UnpackReport();
  try {
    ArchivePlan plan;
    Outcome outcome = checkArchive(archive, target, plan);
    // The switch would move every item of the target aside: one that is or
    // holds a folder of the learner's refuses the opening before anything
    // is unpacked or recorded.
    if (outcome == Outcome::Passed && target.exists()) {
      const QString why = WorkingSwitch::HeldOwnFolder(target.nativePath());
      if (!why.isEmpty()) {
        VexaSystem::DebugLog(0, QStringLiteral("::: ") + why);
        alert(kLoadHeading + archive.name() + QStringLiteral(" wird nicht ge\u00F6ffnet. ") + why);
        out.refused = true;
        return FolderItem();
      }
    }
    if (outcome == Outcome::Passed) {
      // Everything is unpacked into a fresh folder and checked there; the
      // target's items are touched only once all of it passed, so a refused
      // archive leaves the target exactly as it was.
      Staging staging(target);
      outcome = unpack(archive, plan, staging);
      if (outcome == Outcome::Passed) outcome = checkArrived(archive, plan, staging);
      if (outcome == Outcome::Passed) {
        for (const PlannedEntry& e : plan.planned)
          if (!out.unpacked.contains(e.mapped)) out.unpacked << e.mapped;
        // The record names the new files before any of them is in place
        // (with the old ones, which stay there if the switch fails), so
        // that whatever ends the program, their names are known.
        QStringList recorded = RecordedNames(target);
        recorded += out.unpacked;
        recorded.removeDuplicates();
        if (const int code = writeRecord(target, recorded))
          throw FolderFailure(IOException(
              QStringLiteral("Die Liste der entpackten Dateien ") + UnpackRecordOf(target).nativePath() +
                  QStringLiteral(" kann nicht geschrieben werden: ") + ErrorText::system(code),
              code));
        staging.moveInto();
        if (writeRecord(target, out.unpacked) != 0)
          VexaSystem::DebugLog(0, QStringLiteral("::: Liste der entpackten Dateien nicht gek\u00FCrzt: ") +
                                      UnpackRecordOf(target).nativePath());
        return target.child(kManifestName);
      }
    }
    out.refused = outcome == Outcome::Refused;
    return FolderItem();
  } catch (const std::exception& e) {
    out.refused = dynamic_cast<const FolderFailure*>(&e) != nullptr;
    // The working folder's refusal without a system error (a folder of the
    // learner's come to lie there after the check above) is told as that
    // check tells it: without an error number.
    if (out.refused && errorNumberOf(e) == 0)
      alert(kLoadHeading + archive.name() + QStringLiteral(" wird nicht ge\u00F6ffnet. ") + messageOf(e));
    else
      alert(kLoadHeading + QStringLiteral("Beim Laden von ") + archive.name() +
            QStringLiteral(" ist Fehler ") + QString::number(errorNumberOf(e)) +
            QStringLiteral(" aufgetreten.\n") + messageOf(e));
    return FolderItem();
  }
}

FileStamp StampOf(const FolderItem& file, bool withContents) {
  if (file.isNull()) return {};
  const QByteArray path = QFile::encodeName(file.nativePath());
  const auto stampOf = [](const struct stat& st) {
    return FileStamp{qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec), QByteArray()};
  };
  struct stat st {};
  // The stamp without a checksum.
  const auto plain = [&] { return ::stat(path.constData(), &st) == 0 ? stampOf(st) : FileStamp(); };
  // The checksum is of the file the stamp tells of: both come from one
  // descriptor. Only a regular file is read (a FIFO in the archive's place
  // would wait for a writer).
  const int fd = withContents ? ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
  if (fd < 0) return plain();
  QFile reading;
  if (::fstat(fd, &st) != 0 || !reading.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return plain();
  }
  FileStamp stamp = stampOf(st);
  if (S_ISREG(st.st_mode)) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (hash.addData(&reading)) stamp.contents = hash.result();
  }
  return stamp;
}

bool StillAsStamped(const FileStamp& was, const FolderItem& file, FileStamp& now) {
  now = StampOf(file);
  if (!was.present() || !now.present()) return false;
  if (now == was) return true;
  // Only a file of the size and time seen can be the same one found anew.
  const auto sizeAndTime = [&was](const FileStamp& s) {
    return s.size == was.size && s.modifiedNs == was.modifiedNs;
  };
  if (was.contents.isEmpty() || !sizeAndTime(now)) return false;
  now = StampOf(file, true);
  return now.present() && sizeAndTime(now) && !now.contents.isEmpty() && now.contents == was.contents;
}

FolderItem SaveJournal() {
  const FolderItem working = Vazizodu::WorkingDirectory();
  if (working.isNull()) return FolderItem();
  return working.parent().child(QStringLiteral(".offene-Sicherungen"));
}

namespace {

QStringList journalLines(const FolderItem& journal) {
  QFile f(journal.nativePath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeJournal(const FolderItem& journal, const QStringList& lines) {
  if (lines.isEmpty()) return removeEmptyList(journal.nativePath()) == 0;
  QSaveFile f(journal.nativePath());
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  return f.write(bytes) == bytes.size() && f.commit();
}

void noteSave(const FolderItem& target, bool begins) {
  const FolderItem journal = SaveJournal();
  if (journal.isNull()) return;
  QStringList lines = journalLines(journal);
  lines.removeAll(target.nativePath());
  if (begins) lines << target.nativePath();
  if (!writeJournal(journal, lines))
    VexaSystem::DebugLog(0,
                         QStringLiteral("::: Sicherungsjournal nicht schreibbar: ") + journal.nativePath());
}

}  // namespace

int RemoveStaleSaveFiles() {
  const FolderItem journal = SaveJournal();
  if (journal.isNull()) return 0;
  int removed = 0;
  for (const QString& target : journalLines(journal)) {
    removed += PKZip::ZipWriter::RemoveStaleTemporaries(FolderItem(target));
  }
  if (!writeJournal(journal, {}))
    VexaSystem::DebugLog(
        0, QStringLiteral("::: Sicherungsjournal nicht l\u00F6schbar: ") + journal.nativePath());
  if (removed > 0)
    VexaSystem::DebugLog(
        1, QStringLiteral("::: Reste abgebrochener Sicherungen entfernt: ") + QString::number(removed));
  return removed;
}

namespace {

// The copy of the main database that a save packs when the store holds item
// rows of a document never saved (an editor open with its draft): made in
// a folder of its own in the system's temporary folder, outside the
// working folder, and removed with that folder when the save ends, however
// it ends; the store and its editor keep their rows.
class StoreWithoutDrafts {
 public:
  StoreWithoutDrafts() = default;
  StoreWithoutDrafts(const StoreWithoutDrafts&) = delete;
  StoreWithoutDrafts& operator=(const StoreWithoutDrafts&) = delete;
  ~StoreWithoutDrafts() {
    if (folder_.isEmpty()) return;
    // Only what the copy put there, then the folder once it is empty.
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                  QStringLiteral("-shm")})
      QFile::remove(copy_ + suffix);
    QDir().rmdir(folder_);
  }

  // The file to pack for `store`: the store itself when it holds no such
  // rows, else the copy without them. Null with `error` set when the store
  // could not be read or the copy not be made.
  FolderItem packed(const FolderItem& store, QString& error) {
    const QString cause = [&] {
      QString why;
      if (!DraftItemRows::HeldIn(store.nativePath(), why)) return why;
      // Without a folder for temporary files the name would be taken
      // relative to the program's current folder.
      const QString temp = QDir::tempPath();
      if (temp.isEmpty() || !QFileInfo(temp).isDir())
        return QStringLiteral("Es gibt keinen Ordner f\u00FCr tempor\u00E4re Dateien.");
      QTemporaryDir scratch(QDir(temp).filePath(QStringLiteral("ventorix-Sicherung-XXXXXX")));
      if (!scratch.isValid())
        return QStringLiteral("Im Ordner f\u00FCr tempor\u00E4re Dateien ") + QDir::toNativeSeparators(temp) +
               QStringLiteral(" l\u00E4sst sich kein Ordner anlegen (") + scratch.errorString() +
               QStringLiteral(").");
      scratch.setAutoRemove(false);
      folder_ = scratch.path();
      copy_ = QDir(folder_).filePath(store.name());
      return DraftItemRows::CopyWithout(store.nativePath(), copy_);
    }();
    // Each cause is told in German sentences of its own.
    if (!cause.isEmpty()) {
      error = QStringLiteral("Die Datenbank ") + store.name() +
              QStringLiteral(
                  " konnte nicht ohne die Artikelzeilen nicht gespeicherter Vorg\u00E4nge kopiert "
                  "werden. ") +
              cause;
      return FolderItem();
    }
    return copy_.isEmpty() ? store : FolderItem(copy_);
  }

 private:
  QString folder_;
  QString copy_;
};

}  // namespace

namespace {

// Tells each file the opening unpacked into `folder` that is still there
// and not among `files`, the files a save packs: one the manifest does not
// list, or without a manifest one whose name begins with ".". Otherwise it
// went from the archive without a word.
void tellLeftOut(const FolderItem& folder, const QList<FolderItem>& files, bool withManifest) {
  QSet<QString> packed;
  for (const FolderItem& f : files)
    packed.insert(QDir::cleanPath(QFileInfo(f.nativePath()).absoluteFilePath()));
  QStringList left;
  for (const QString& name : RecordedNames(folder)) {
    const QFileInfo item(folder.child(name).nativePath());
    if (!item.isFile() || item.isSymLink() || packed.contains(QDir::cleanPath(item.absoluteFilePath())))
      continue;
    left << QLatin1Char('\'') + FileNames::shown(name) + QLatin1Char('\'');
  }
  if (left.isEmpty()) return;
  // One message for all of them, however many an archive brought; the
  // first few are named.
  constexpr qsizetype kNamed = 10;
  const qsizetype count = left.size();
  QString names;
  if (count > kNamed) {
    names = left.mid(0, kNamed).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
            QString::number(count - kNamed) + QStringLiteral(" weitere");
  } else {
    names = count == 1 ? left.first()
                       : left.mid(0, count - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + left.last();
  }
  const bool one = count == 1;
  Platform::message((one ? QStringLiteral("Die Datei ") : QStringLiteral("Die Dateien ")) + names +
                    (withManifest ? (one ? QStringLiteral(" der Lernsituation ist in der Manifest-Datei nicht "
                                                          "aufgef\u00FChrt und wird nicht gespeichert.")
                                         : QStringLiteral(" der Lernsituation sind in der Manifest-Datei nicht "
                                                          "aufgef\u00FChrt und werden nicht gespeichert."))
                                  : (one ? QStringLiteral(" der Lernsituation wird nicht gespeichert: ")
                                         : QStringLiteral(" der Lernsituation werden nicht gespeichert: ")) +
                                        QStringLiteral("ohne Manifest-Datei bleiben Dateien, deren Name mit "
                                                       "einem Punkt beginnt, au\u00DFen vor.")));
}

}  // namespace

FolderItem CopyManifestFiles2Archive(const FolderItem& manifest, const FolderItem& target,
                                     const FileStamp* expected, Reopening* reopening) {
  if (target.isNull()) {
    VexaSystem::DebugLog(
        QStringLiteral("((LearningSituation.CopyManifestFiles2Archive) Kein gueltiges Ziel angegeben."));
    return FolderItem();
  }
  if (manifest.isNull()) {
    alert(QStringLiteral(
        "Fehler beim Speichern des Archivs\n\nKeine g\u00FCltige Manifest-Datei \u00FCbergeben."));
    return FolderItem();
  }
  VexaSystem::DebugLog(0,
                       QStringLiteral("CopyManifestFiles2Archive \u2013 Manifest: ") + manifest.nativePath());

  // A folder in the target's place is no file that could stay unchanged.
  const bool replacing = target.exists() && !target.isFolder();
  const FileStamp old = StampOf(target);
  const QString unchanged = replacing ? QStringLiteral("\nDie bisherige Datei ") + target.name() +
                                            QStringLiteral(" ist unver\u00E4ndert.")
                                      : QString();
  // A save refused before anything is written says why, without an error
  // number: none of the system's stopped it. The old file is named as
  // unchanged only while it is (another window may have replaced it).
  auto refusal = [&](const QString& why, bool stillOld = true) {
    return QStringLiteral("Fehler beim Speichern des Archivs\n\n") + why + (stillOld ? unchanged : QString());
  };
  auto refuse = [&](const QString& why) {
    alert(refusal(why));
    return FolderItem();
  };
  if (target.isFolder()) return refuse(PKZip::FolderTargetRefusal(target.nativePath()));

  const FolderItem folder = manifest.parent();
  QList<FolderItem> files;
  if (manifest.exists()) {
    files << manifest << manifestFiles(ReadManifest(manifest));
  } else {
    // Without a manifest every item of the folder whose name does not
    // begin with "." is packed, a subfolder as a folder entry; a link is
    // left out (nothing outside the folder is read on its account). A name
    // that is not UTF-8 cannot be written into the archive so that it reads
    // back unchanged: the save is refused with its name, as for a file that
    // cannot be read, rather than leave the file out without a word.
    for (const QString& name : FileNames::list(folder.nativePath())) {
      if (name.startsWith(QLatin1Char('.'))) continue;
      const QString path = folder.nativePath() + QLatin1Char('/') + name;
      struct stat st {};
      if (::lstat(FileNames::encode(path).constData(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
      if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
      if (!FileNames::isText(name)) return refuse(PKZip::NotWritableBackText(FileNames::shown(name)));
      files << FolderItem(path);
    }
  }
  // The databases must be there, and every file must be readable: an
  // archive without them would replace a good one with a useless one.
  for (const QString& db : kDatabases) {
    bool found = false;
    for (const FolderItem& f : files) found = found || f.name() == db;
    if (!found)
      return refuse(QStringLiteral("Die Datenbank ") + db + QStringLiteral(" der Lernsituation fehlt."));
  }
  for (const FolderItem& f : files) {
    if (QFileInfo(f.nativePath()).isDir()) continue;
    QFile probe(f.nativePath());
    if (!probe.open(QIODevice::ReadOnly))
      return refuse(QStringLiteral("Die Datei ") + f.name() + QStringLiteral(" kann nicht gelesen werden."));
  }

  // The stores are closed for the packing and opened again after it,
  // however it ends; a failure is told once that is done, with them.
  bool closed = false;
  bool journaled = false;
  QString failure;
  try {
    RemoveStaleSaveFiles();
    closeStores();
    closed = true;
    PKZip::ZipWriter writer;
    writer.CompressionLevel = 9;
    if (expected) {
      writer.TargetCheck = [&]() {
        if (StampOf(target) == *expected) return QString();
        return QStringLiteral("Die Datei ") + target.name() +
               QStringLiteral(
                   " wurde eben ge\u00E4ndert, vielleicht von einem anderen Programmfenster. "
                   "Speichern Sie erneut, um zu entscheiden, ob Sie sie ersetzen.");
      };
    }
    // A document never saved is no part of the archive.
    StoreWithoutDrafts withoutDrafts;
    for (const FolderItem& file : files) {
      FolderItem source = file;
      if (file.name() == kDatabases.front()) {
        QString error;
        source = withoutDrafts.packed(file, error);
        if (source.isNull()) {
          failure = refusal(error);
          break;
        }
      }
      const QString entry = writer.AppendEntry(source, FolderItem());
      if (entry.isEmpty()) {
        failure =
            QStringLiteral("Fehler beim Speichern des Archivs\n\nProblem beim Speichern von ") + file.name();
        break;
      }
      // The copy is dated as the store it stands for.
      if (source != file) writer.SetEntryModificationDate(entry, QFileInfo(file.nativePath()).lastModified());
    }
    if (failure.isEmpty()) {
      // Written beside the target, read back with checksum validation, put
      // on the disk, and only then renamed over it.
      noteSave(target, true);
      journaled = true;
      writer.Commit(target, true);
      noteSave(target, false);
    }
  } catch (const std::exception& e) {
    if (journaled) noteSave(target, false);
    // Only a failure after the rename (flushing the folder) leaves the new
    // file in place, and another window may have replaced the file since
    // the question looked at it; then the old one is not claimed to be there.
    const FileStamp now = StampOf(target);
    const bool stillOld = replacing && now.device == old.device && now.inode == old.inode &&
                          (!expected || now == *expected);
    if (dynamic_cast<const PKZip::CommitRefused*>(&e)) {
      failure = refusal(messageOf(e), stillOld);
    } else {
      // A failure no call of the system reported (an entry's date the
      // archive cannot hold) names no number.
      const int code = errorNumberOf(e);
      failure = QStringLiteral("Fehler ") +
                (code != 0 ? QString::number(code) + QLatin1Char(' ') : QString()) +
                QStringLiteral("beim Speichern der Lernsituation\n\n") + messageOf(e) +
                (stillOld ? unchanged : QString());
    }
  }
  const QString cause = closed ? reopenClosedStores() : QString();
  if (!failure.isEmpty()) {
    // A failed save whose stores did not open again leaves the caller to
    // tell both in one message, with what it does about it.
    if (!cause.isEmpty() && reopening) {
      reopening->cause = cause;
      reopening->failure = failure;
    } else {
      alert(cause.isEmpty() ? failure : failure + QStringLiteral("\n\n") + notReopened(cause));
    }
    return FolderItem();
  }
  // From here on the archive holds the work: the save is done, also when
  // the stores cannot be opened again after it. Only a save that was done
  // tells what it left out; a refused or failed one changed nothing.
  tellLeftOut(folder, files, manifest.exists());
  if (!cause.isEmpty()) {
    if (reopening) {
      reopening->cause = cause;
    } else {
      alert(QStringLiteral("Lernsituation gespeichert\n\nDie Datei ") + target.name() +
            QStringLiteral(" enth\u00E4lt die Arbeit. ") + notReopened(cause));
    }
  }
  return target;
}

namespace {

// The path by which two names of one file compare equal.
QString samePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The failures of the deletion under way, one line each; null while none
// runs.
thread_local QStringList* gathered = nullptr;

// One deletion, however many of the functions below it calls: the files it
// could not delete are told at its end in one message, a line each, when
// `tell` (a caller that says what stays itself asks for them quietly).
class Deletion {
 public:
  explicit Deletion(bool tell = true) : outer_(gathered == nullptr), tell_(tell) {
    if (outer_) gathered = &lines_;
  }
  ~Deletion() {
    if (!outer_) return;
    gathered = nullptr;
    if (tell_ && !lines_.isEmpty()) Platform::message(lines_.join(QLatin1Char('\n')));
  }
  Deletion(const Deletion&) = delete;
  Deletion& operator=(const Deletion&) = delete;
  QStringList failures() const { return lines_; }

 private:
  bool outer_;
  bool tell_;
  QStringList lines_;
};

void tellDeleteFailure(const FolderItem& file, int code) {
  const QString line = QStringLiteral("Dateifehler ") + QString::number(code) +
                       QStringLiteral(" beim L\u00F6schen von ") + file.nativePath();
  if (gathered) {
    *gathered << line;
  } else {
    Platform::message(line);
  }
}

// True when `name` is a plain file name whose item in `folder` is there and
// no folder: one that DeleteLeftFiles deletes.
bool leftInFolder(const FolderItem& folder, const QString& name) {
  if (!IsPlainRelativeName(name) || name.contains(QLatin1Char('/'))) return false;
  const QFileInfo info(folder.child(name).nativePath());
  if (!info.exists() && !info.isSymLink()) return false;
  return !info.isDir() || info.isSymLink();
}

// The files SQLite keeps beside a store while it writes to it.
const QStringList kJournalSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")};

// The names of the files in `folder` that the program put there: those
// `recorded` (the openings' record of `folder`) names, and the two stores.
// Only these are the learning situation's own to delete.
QStringList ownFileNames(const QStringList& recorded) {
  QStringList own = recorded;
  for (const QString& store : kDatabases)
    if (!own.contains(store)) own << store;
  return own;
}

// True when `file` lies directly in `folder` under one of `own`'s names.
bool isOwnFile(const FolderItem& folder, const QStringList& own, const FolderItem& file) {
  return samePath(file.parent().nativePath()) == samePath(folder.nativePath()) && own.contains(file.name());
}

}  // namespace

QStringList DeleteManifestFiles(const FolderItem& manifest) {
  if (manifest.isNull() || !manifest.exists()) return {};
  const Deletion deletion;
  // Lines that name one file (a name listed twice, "vevo.lsdb" beside
  // "vevo.sqlite") count once: the file is deleted and told once. A line
  // that names no allowed path counts by its text, which holds no line
  // break.
  std::vector<ManifestLine> lines;
  QSet<QString> named;
  for (const ManifestLine& m : ReadManifest(manifest)) {
    const QString key =
        m.kind == ManifestLine::Kind::Invalid ? QStringLiteral("\n") + m.line : samePath(m.file.nativePath());
    if (named.contains(key)) continue;
    named.insert(key);
    lines.push_back(m);
  }
  // A file a line merely names (a learner's file of that name, one in a
  // subfolder) is not the program's: only the files an opening unpacked
  // and the stores are deleted.
  const FolderItem folder = manifest.parent();
  const QStringList own = ownFileNames(RecordedNames(folder));
  QStringList listed;
  for (const FolderItem& file : manifestFiles(lines)) {
    if (!isOwnFile(folder, own, file)) continue;
    listed << samePath(file.nativePath());
    const int code = VexaFile::DeleteFile(file);
    if (code != 0) tellDeleteFailure(file, code);
  }
  if (isOwnFile(folder, own, manifest)) {
    listed << samePath(manifest.nativePath());
    VexaFile::DeleteFile(manifest);
  }
  return listed;
}

void DeleteRecordedFiles(const FolderItem& folder, const QStringList& listed) {
  if (folder.isNull()) return;
  const Deletion deletion;
  const QStringList recorded = RecordedNames(folder);
  QStringList rest;
  for (const QString& name : recorded)
    if (!listed.contains(samePath(folder.child(name).nativePath()))) rest << name;
  DeleteLeftFiles(folder, rest);
  // What could not be deleted stays recorded for the next try, also when
  // the manifest's pass left it.
  QStringList left;
  for (const QString& name : recorded)
    if (leftInFolder(folder, name)) left << name;
  if (const int code = writeRecord(folder, left))
    VexaSystem::DebugLog(0, QStringLiteral("::: Liste der entpackten Dateien nicht schreibbar: ") +
                                UnpackRecordOf(folder).nativePath() + QStringLiteral(" (") +
                                ErrorText::system(code) + QLatin1Char(')'));
}

void DeleteStoreJournals(const FolderItem& folder, const QStringList& names) {
  if (folder.isNull()) return;
  const Deletion deletion;
  for (const QString& store : kDatabases) {
    if (!names.contains(store)) continue;
    // A journal that its store still needs is kept with it: without it, a
    // write that was under way could not be undone.
    if (leftInFolder(folder, store)) continue;
    for (const QString& suffix : kJournalSuffixes) {
      const QString name = store + suffix;
      if (!leftInFolder(folder, name)) continue;
      const FolderItem file = folder.child(name);
      const int code = VexaFile::DeleteFile(file);
      if (code != 0) tellDeleteFailure(file, code);
    }
  }
}

QStringList ForeignItemsIn(const FolderItem& folder) {
  if (folder.isNull() || !QFileInfo(folder.nativePath()).isDir()) return {};
  // The files an opening unpacked there (its record) are the learning
  // situation's, with or without a manifest that lists them.
  QStringList ours = ownFileNames(RecordedNames(folder));
  ours << kManifestName;
  for (const QString& store : kDatabases)
    for (const QString& suffix : kJournalSuffixes) ours << store + suffix;
  for (const ManifestLine& m : ReadManifest(folder.child(kManifestName)))
    if (m.kind != ManifestLine::Kind::Invalid && !m.mapped.contains(QLatin1Char('/'))) ours << m.mapped;
  QStringList foreign;
  for (const QString& name : FileNames::list(folder.nativePath())) {
    if (WorkingSwitch::IsOwnItem(name)) continue;
    // The learner's by its name: the switch leaves such an item where it
    // is (a folder holding one is named below, as a folder with contents).
    if (WorkingSwitch::IsLearnersByName(name)) continue;
    // An empty folder the opening clears with the old items loses nothing.
    if (WorkingSwitch::ClearsEmptyFolder(folder.nativePath(), name)) continue;
    struct stat st {};
    const bool isFolder = ::lstat(FileNames::encode(folder.child(name).nativePath()).constData(), &st) == 0 &&
                          S_ISDIR(st.st_mode);
    if (ours.contains(name) && !isFolder) continue;
    foreign << folder.child(name).nativePath();
  }
  return foreign;
}

QStringList DeleteWorkingFiles(const FolderItem& manifest, const FolderItem& folder, bool tell) {
  const Deletion deletion(tell);
  const QStringList recorded = RecordedNames(folder);
  const QStringList listed = DeleteManifestFiles(manifest);
  DeleteRecordedFiles(folder, listed);
  QStringList stores = recorded;
  for (const QString& store : kDatabases)
    if (!folder.isNull() && listed.contains(samePath(folder.child(store).nativePath()))) stores << store;
  DeleteStoreJournals(folder, stores);
  return deletion.failures();
}

QStringList DeleteLeftFiles(const FolderItem& folder, const QStringList& names) {
  if (folder.isNull()) return {};
  const Deletion deletion;
  QStringList failed;
  for (const QString& name : names) {
    if (!leftInFolder(folder, name)) continue;
    const FolderItem file = folder.child(name);
    const int code = VexaFile::DeleteFile(file);
    if (code != 0) {
      tellDeleteFailure(file, code);
      failed << name;
    }
  }
  return failed;
}

}  // namespace LearningSituation
