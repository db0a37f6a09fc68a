// Unpacking, packing and deleting a learning situation's files.
#include "LearningSituation.h"

#include "ConfigDoc.h"
#include "RKDesktopExtension.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/VexaFile.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"
#include "zip/PKZip.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  const QString resolved = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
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

void reopenStores() {
  PrefDoc::initializeA();
  ConfigDoc::initializeA();
  Datenbank::initializeA();
}

}  // namespace

QString MapManifestLine(const QString& line) {
  static const QString ext = QStringLiteral(".lsdb");
  if (line.indexOf(ext, 1, Qt::CaseInsensitive) > 0) return line.left(line.size() - ext.size()) + QStringLiteral(".sqlite");
  return line;
}

QString MapEntryName(const QString& name) {
  QString out = name;
  const int at = out.indexOf(QStringLiteral(".lsdb"), 0, Qt::CaseInsensitive);
  if (at >= 0) out.replace(at, 5, QStringLiteral(".sqlite"));
  return out;
}

bool IsPlainRelativeName(const QString& name) {
  if (!PKZip::IsSafeEntryName(name)) return false;
  if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0))) return false;
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& p : parts)
    if (p == QLatin1String("..")) return false;
  return true;
}

std::vector<ManifestLine> ReadManifest(const FolderItem& manifest) {
  std::vector<ManifestLine> out;
  QFile f(manifest.nativePath());
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QString text = QString::fromUtf8(f.readAll());
  const QString folder = manifest.parent().nativePath();
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& line : normalised.split(QLatin1Char('\n'))) {
    if (line.isEmpty() || line.startsWith(QStringLiteral("//")) || line.startsWith(QLatin1Char('\''))) continue;
    ManifestLine m;
    m.line = line;
    m.mapped = MapManifestLine(line);
    const QString path = folder + QLatin1Char('/') + m.mapped;
    if (!IsPlainRelativeName(m.mapped) || !staysInside(folder, path)) {
      m.kind = ManifestLine::Kind::Invalid;
    } else {
      m.file = FolderItem(QDir::cleanPath(path));
      m.kind = QFileInfo(path).isFile() ? ManifestLine::Kind::File : ManifestLine::Kind::Missing;
    }
    out.push_back(m);
  }
  return out;
}

namespace {

// The files a manifest names; a line that names no allowed path or no
// existing file is reported and left out.
QList<FolderItem> manifestFiles(const FolderItem& manifest) {
  QList<FolderItem> files;
  for (const ManifestLine& m : ReadManifest(manifest)) {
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

FolderItem CopyArchiv2ManifestFiles(const FolderItem& archive, const FolderItem& target) {
  QString currentName;
  try {
    // The archive and every entry name are checked before the folder is touched.
    {
      PKZip::ZipReader probe(archive, false);
      if (probe.CurrentIndex() < 0) {
        alert(kLoadHeading + QStringLiteral("Die Lernsituation ") + archive.name() +
              QStringLiteral(" enth\u00E4lt keine Dateien."));
        return FolderItem();
      }
      do {
        const QString name = probe.CurrentName();
        if (name.endsWith(QLatin1Char('/'))) continue;
        if (!IsPlainRelativeName(name) || name.contains(QLatin1Char('/'))) {
          alert(kLoadHeading + kInvalidPath + name);
          return FolderItem();
        }
      } while (probe.MoveNext(nullptr));
    }

    PKZip::ZipReader reader(archive, false);
    if (!target.exists()) target.createAsFolder();
    // Empty the folder: every item goes, hidden ones included; links are
    // removed as links.
    const QFileInfoList items = QDir(target.nativePath())
                                    .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
      const int code = VexaFile::DeleteEntireFolder(FolderItem(item.filePath()), false);
      if (code != 0)
        throw IOException(QStringLiteral("Die Datei ") + item.fileName() +
                              QStringLiteral(" im Arbeitsverzeichnis konnte nicht gel\u00F6scht werden."),
                          code);
    }

    bool more = true;
    while (more) {
      currentName = MapEntryName(reader.CurrentName());
      if (currentName.endsWith(QLatin1Char('/'))) {
        more = reader.MoveNext(nullptr);
      } else {
        auto stream = BinaryStream::Create(target.child(currentName).nativePath(), true);
        more = reader.MoveNext(stream.get());
        stream->Close();
      }
      const int code = reader.LastError();
      if (!more && code != 0 && code != PKZip::kNoMoreEntries) {
        alert(kLoadHeading + QStringLiteral("Beim Entpacken von ") + currentName + QStringLiteral(" ist Fehler ") +
              QString::number(code) + QStringLiteral(" aufgetreten."));
        return FolderItem();
      }
      if (code != 0) break;
    }
    const int last = reader.LastError();
    if (last == 0 || last == PKZip::kNoMoreEntries) return target.child(QStringLiteral("manifest.txt"));
    return FolderItem();
  } catch (const std::exception& e) {
    alert(kLoadHeading + QStringLiteral("Beim Laden von ") + archive.name() + QStringLiteral(" ist Fehler ") +
          QString::number(errorNumberOf(e)) + QStringLiteral(" aufgetreten.\n") + messageOf(e));
    return FolderItem();
  }
}

FolderItem CopyManifestFiles2Archive(const FolderItem& manifest, const FolderItem& target) {
  if (target.isNull()) {
    VexaSystem::DebugLog(QStringLiteral("((LearningSituation.CopyManifestFiles2Archive) Kein gueltiges Ziel angegeben."));
    return FolderItem();
  }
  if (manifest.isNull()) {
    alert(QStringLiteral("Fehler beim Speichern des Archivs\n\nKeine g\u00FCltige Manifest-Datei \u00FCbergeben."));
    return FolderItem();
  }
  VexaSystem::DebugLog(0, QStringLiteral("CopyManifestFiles2Archive \u2013 Manifest: ") + manifest.nativePath());

  const bool replacing = target.exists();
  const FolderItem folder = manifest.parent();
  QList<FolderItem> files;
  if (manifest.exists()) {
    files << manifest << manifestFiles(manifest);
  } else {
    const QFileInfoList items = QDir(folder.nativePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items) {
      if (item.fileName().startsWith(QLatin1Char('.')) || item.isSymLink()) continue;
      files << FolderItem(item.filePath());
    }
  }

  bool closed = false;
  try {
    closeStores();
    closed = true;
    PKZip::ZipWriter writer;
    writer.CompressionLevel = 9;
    for (const FolderItem& file : files) {
      if (writer.AppendEntry(file, FolderItem()).isEmpty()) {
        alert(QStringLiteral("Fehler beim Speichern des Archivs\n\nProblem beim Speichern von ") + file.name());
        reopenStores();
        return FolderItem();
      }
    }
    // Written beside the target, read back with checksum validation and
    // only then renamed over it.
    writer.Commit(target, true);
    reopenStores();
    return target;
  } catch (const std::exception& e) {
    QString text = QStringLiteral("Fehler ") + QString::number(errorNumberOf(e)) +
                   QStringLiteral(" beim Speichern der Lernsituation\n\n") + messageOf(e);
    if (replacing) text += QStringLiteral("\nDie bisherige Datei ") + target.name() + QStringLiteral(" ist unver\u00E4ndert.");
    alert(text);
    if (closed) reopenStores();
    return FolderItem();
  }
}

void DeleteManifestFiles(const FolderItem& manifest) {
  if (manifest.isNull() || !manifest.exists()) return;
  for (const FolderItem& file : manifestFiles(manifest)) {
    const int code = VexaFile::DeleteFile(file);
    if (code != 0)
      Platform::message(QStringLiteral("Dateifehler ") + QString::number(code) +
                        QStringLiteral(" beim L\u00F6schen von ") + file.nativePath());
  }
  VexaFile::DeleteFile(manifest);
}

}  // namespace LearningSituation
