// Start-up file, configuration store access and moving the data folders.
#include "DataFolders.h"

#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VazizoduState.h"
#include "global/VexaFile.h"
#include "system/VexaSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace DataFolders {

namespace {

ConfigStore& store() {
  static ConfigStore s;
  return s;
}

// Same bytes, read in bounded blocks.
bool sameContent(const QString& a, const QString& b) {
  QFile fa(a);
  QFile fb(b);
  if (fa.size() != fb.size()) return false;
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 kBlock = 1 << 16;
  while (!fa.atEnd()) {
    const QByteArray x = fa.read(kBlock);
    if (x != fb.read(kBlock)) return false;
  }
  return true;
}

// Every file below `source` has a copy with the same bytes at the same
// place below `copy`.
bool fullyCopied(const QString& source, const QString& copy) {
  QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  const QDir base(source);
  while (it.hasNext()) {
    const QString file = it.next();
    if (QFileInfo(file).isSymLink()) continue;  // links are not copied
    if (!sameContent(file, QDir(copy).filePath(base.relativeFilePath(file)))) return false;
  }
  return true;
}

bool liesIn(const FolderItem& folder, const FolderItem& target) {
  return !folder.isNull() && sameFolder(folder.parent(), target);
}

void ensureStoreOpen() {
  if (store().isOpen && !store().isOpen() && store().open) store().open();
}

}  // namespace

void setConfigStore(ConfigStore s) { store() = std::move(s); }
const ConfigStore& configStore() { return store(); }

QString startupFilePath() {
  return QDir(Pathkit::ApplicationFolder().nativePath()).filePath(QStringLiteral("VENTORIX_conf.json"));
}

std::optional<QString> readCustomFolder(bool* failed) {
  *failed = false;
  QFile file(startupFilePath());
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    *failed = true;
    return std::nullopt;
  }
  // The file names one path; anything much larger is no start-up file.
  const QByteArray bytes = file.read(1 << 20);
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject() ||
      !doc.object().value(QStringLiteral("customFolder")).isString()) {
    *failed = true;
    return std::nullopt;
  }
  return doc.object().value(QStringLiteral("customFolder")).toString();
}

bool writeCustomFolder(const QString& path) {
  QJsonObject object;
  object.insert(QStringLiteral("customFolder"), path);
  QSaveFile file(startupFilePath());
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
  if (file.write(text) != text.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool sameFolder(const FolderItem& a, const FolderItem& b) {
  if (a.isNull() || b.isNull()) return false;
  return QDir::cleanPath(a.nativePath()).compare(QDir::cleanPath(b.nativePath()), Qt::CaseInsensitive) == 0;
}

bool moveInto(const FolderItem& folder, const FolderItem& target) {
  if (folder.isNull() || target.isNull()) return false;
  if (liesIn(folder, target)) return true;
  if (!folder.exists()) return true;  // nothing there to move
  if (!VexaFile::CopyFileorFolder(folder, target)) return false;
  const QString copy = QDir(target.nativePath()).filePath(folder.name());
  if (!fullyCopied(folder.nativePath(), copy)) {
    VexaSystem::DebugLog(QStringLiteral("Ordner nicht verschoben, das Ziel enthält abweichende Dateien: ") +
                         folder.nativePath());
    return false;
  }
  return VexaFile::DeleteEntireFolder(folder, false) == 0;
}

MoveResult moveTo(int place, const QString& ownFolder) {
  const FolderItem program = Pathkit::ApplicationFolder();
  FolderItem target;        // of the own and the shipped learning situations
  FolderItem configTarget;  // of the configuration store's folder
  switch (place) {
    case ProgramFolder:
      target = configTarget = program;
      break;
    case Documents: {
      const FolderItem documents = Pathkit::Documents();
      if (documents.isNull() || !documents.exists() || !documents.isWriteable()) return MoveResult::Failed;
      target = documents.child(QStringLiteral("VENTORIX"));
      configTarget = Pathkit::AppSupport();
      break;
    }
    case OwnFolder: {
      const FolderItem chosen(ownFolder);
      if (ownFolder.isEmpty() || !QFileInfo(ownFolder).isAbsolute() || !chosen.exists() ||
          !chosen.isFolder() || !chosen.isWriteable())
        return MoveResult::InvalidFolder;
      target = configTarget = chosen;
      break;
    }
    default:
      return MoveResult::Failed;
  }
  if (!target.exists()) QDir().mkpath(target.nativePath());
  if (!configTarget.exists()) QDir().mkpath(configTarget.nativePath());
  if (!target.isFolder() || !target.isWriteable() || !configTarget.isFolder() || !configTarget.isWriteable())
    return MoveResult::Failed;

  // Taken before anything changes: the folders of the present place.
  const FolderItem own = Vazizodu::LearningSituationDirectory();
  const FolderItem templates = Vazizodu::TemplateDirectory();
  const FolderItem config = Vazizodu::ConfigDirectory();
  const bool allThere = liesIn(own, target) && (templates.isNull() || liesIn(templates, target)) &&
                        liesIn(config, configTarget);
  if (!allThere && Vazizodu::isFileOpen) return MoveResult::LearningSituationOpen;

  // The start-up file names the own folder, or none for the standard places.
  const QString named = place == OwnFolder ? target.nativePath() : QString();
  bool failedRead = false;
  const std::optional<QString> current = readCustomFolder(&failedRead);
  const bool write = place == OwnFolder || failedRead || (current && !current->isEmpty());
  if (write && !writeCustomFolder(named)) return MoveResult::StartupFile;
  Vazizodu::customsavepath = place == OwnFolder ? target : FolderItem();

  bool ok = moveInto(own, target);
  if (ok && !templates.isNull()) ok = moveInto(templates, target);
  if (ok && !liesIn(config, configTarget)) {
    // The store is closed only while its folder moves.
    if (store().close) store().close();
    ok = moveInto(config, configTarget);
  }
  ensureStoreOpen();
  return ok ? MoveResult::Moved : MoveResult::Failed;
}

}  // namespace DataFolders
