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

#include <vector>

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

// What one move created at its targets, in the order of creation, so that
// a failed move can take exactly that away again.
struct Created {
  QStringList files;
  QStringList folders;

  // Removes the created files, then the created folders deepest first (a
  // folder only when it is empty). Nothing else is touched.
  void undo() {
    for (auto it = files.crbegin(); it != files.crend(); ++it) QFile::remove(*it);
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) QDir().rmdir(*it);
    files.clear();
    folders.clear();
  }
};

// Creates `path` and every missing folder above it, noting each one made.
bool makeFolder(const QString& path, Created& created) {
  const QFileInfo info(path);
  if (info.isDir()) return true;
  if (info.exists() || info.isSymLink()) return false;  // a file or link is in the way
  const QString parent = info.absolutePath();
  if (parent != path && !makeFolder(parent, created)) return false;
  if (!QDir().mkdir(path)) return false;
  created.folders << path;
  return true;
}

// Copies the folder `source` with all its files to the folder `copy`
// (created when missing). A file already at the copy's place counts when
// it holds the same bytes; one with other bytes is a clash and ends the
// copy with false. Symbolic links are not followed or copied.
bool copyTree(const QString& source, const QString& copy, Created& created) {
  if (!makeFolder(copy, created)) return false;
  const QFileInfoList items = QDir(source).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& item : items) {
    if (item.isSymLink()) continue;
    const QString to = QDir(copy).filePath(item.fileName());
    if (item.isDir()) {
      if (!copyTree(item.filePath(), to, created)) return false;
      continue;
    }
    const QFileInfo existing(to);
    if (existing.exists() || existing.isSymLink()) {
      if (existing.isSymLink() || !existing.isFile() || !sameContent(item.filePath(), to)) return false;
      continue;
    }
    if (!QFile::copy(item.filePath(), to)) {
      QFile::remove(to);  // a half-written copy of ours
      return false;
    }
    created.files << to;
  }
  return true;
}

QString quoted(const QString& path) { return QStringLiteral("\u201E") + path + QStringLiteral("\u201C"); }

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
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
  constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
  return QDir::cleanPath(a.nativePath()).compare(QDir::cleanPath(b.nativePath()), kCase) == 0;
}

MoveResult moveTo(int place, const QString& ownFolder, QString* problem) {
  QString ignored;
  QString& why = problem ? *problem : ignored;
  why.clear();
  const FolderItem program = Pathkit::ApplicationFolder();
  FolderItem target;        // of the own and the shipped learning situations
  FolderItem configTarget;  // of the configuration store's folder
  switch (place) {
    case ProgramFolder:
      target = configTarget = program;
      break;
    case Documents: {
      const FolderItem documents = Pathkit::Documents();
      if (documents.isNull() || !documents.exists() || !documents.isWriteable()) {
        why = QStringLiteral("Der Dokumente-Ordner fehlt oder ist nicht beschreibbar.");
        return MoveResult::Failed;
      }
      target = documents.child(QStringLiteral("VENTORIX"));
      // Documents may be a link into the working folder.
      why = Vazizodu::DataFolderClash(target);
      if (!why.isEmpty()) return MoveResult::InWorkingFolder;
      configTarget = Pathkit::AppSupport();
      break;
    }
    case OwnFolder: {
      const FolderItem chosen(ownFolder);
      if (ownFolder.isEmpty() || !QFileInfo(ownFolder).isAbsolute() || !chosen.exists() ||
          !chosen.isFolder() || !chosen.isWriteable())
        return MoveResult::InvalidFolder;
      why = Vazizodu::DataFolderClash(chosen);
      if (!why.isEmpty()) return MoveResult::InWorkingFolder;
      target = configTarget = chosen;
      break;
    }
    default:
      return MoveResult::Failed;
  }

  // Taken before anything changes: the folders of the present place.
  const FolderItem own = Vazizodu::LearningSituationDirectory();
  const FolderItem templates = Vazizodu::TemplateDirectory();
  const FolderItem config = Vazizodu::ConfigDirectory();
  struct Step {
    FolderItem folder;
    FolderItem into;
    bool isConfig;
  };
  std::vector<Step> steps;
  auto add = [&steps](const FolderItem& folder, const FolderItem& into, bool isConfig) {
    if (!folder.isNull() && folder.exists() && !liesIn(folder, into)) steps.push_back({folder, into, isConfig});
  };
  if (place == ProgramFolder) {
    // Own learning situations already in the program's folder: nothing else
    // is looked at, wherever the other two lie.
    if (!liesIn(own, program)) {
      add(own, target, false);
      add(templates, target, false);
      add(config, configTarget, true);
    }
  } else {
    // The shipped learning situations and the configuration store leave
    // only the program's folder; elsewhere they stay.
    add(own, target, false);
    if (liesIn(templates, program)) add(templates, target, false);
    if (liesIn(config, program)) add(config, configTarget, true);
  }
  if (!steps.empty() && Vazizodu::isFileOpen) return MoveResult::LearningSituationOpen;

  // 1. Copy every folder to its target and check the copy. On a failure
  //    everything this move created goes again; the sources stay as they are.
  Created created;
  bool storeClosed = false;
  auto fail = [&](const QString& text) {
    created.undo();
    if (storeClosed) ensureStoreOpen();
    why = text;
    return MoveResult::Failed;
  };
  for (const Step& step : steps) {
    const FolderItem& into = step.into;
    if (!makeFolder(into.nativePath(), created) || !QFileInfo(into.nativePath()).isWritable())
      return fail(QStringLiteral("Der Zielordner ") + quoted(into.nativePath()) +
                  QStringLiteral(" kann nicht angelegt oder beschrieben werden."));
  }
  for (const Step& step : steps) {
    const QString source = step.folder.nativePath();
    const QString copy = QDir(step.into.nativePath()).filePath(step.folder.name());
    const QString notCopied = QStringLiteral("Der Ordner ") + quoted(source) +
                              QStringLiteral(" konnte nicht nach ") + quoted(step.into.nativePath()) +
                              QStringLiteral(" kopiert werden.");
    if (FolderItem(copy).liesWithin(step.folder)) return fail(notCopied + QStringLiteral(" Das Ziel liegt in ihm selbst."));
    if (step.isConfig && store().close) {
      // The store is closed only while its folder moves.
      store().close();
      storeClosed = true;
    }
    if (!copyTree(source, copy, created))
      return fail(notCopied +
                  QStringLiteral(" Am Ziel liegt eine andere Datei gleichen Namens, oder das Ziel ist "
                                 "nicht beschreibbar."));
    if (!fullyCopied(source, copy))
      return fail(notCopied + QStringLiteral(" Die Kopie stimmt nicht mit dem Original \u00FCberein."));
  }

  // 2. Switch: the start-up file names the own folder, or none for the
  //    standard places; then the program's own folder follows.
  const QString named = place == OwnFolder ? target.nativePath() : QString();
  bool failedRead = false;
  const std::optional<QString> current = readCustomFolder(&failedRead);
  const bool write = place == OwnFolder || failedRead || (current && !current->isEmpty());
  if (write && !writeCustomFolder(named)) {
    created.undo();
    if (storeClosed) ensureStoreOpen();
    return MoveResult::StartupFile;
  }
  Vazizodu::customsavepath = place == OwnFolder ? target : FolderItem();

  // 3. Remove the old folders; the copies are complete and in use now.
  QStringList left;
  for (const Step& step : steps)
    if (VexaFile::DeleteEntireFolder(step.folder, false) != 0) left << quoted(step.folder.nativePath());
  ensureStoreOpen();
  if (!left.isEmpty()) {
    why = QStringLiteral("Die Daten liegen jetzt in ") + quoted(target.nativePath()) +
          QStringLiteral(", der alte Ordner ") + left.join(QStringLiteral(", ")) +
          QStringLiteral(" konnte aber nicht vollst\u00E4ndig gel\u00F6scht werden.");
    return MoveResult::SourcesLeft;
  }
  return MoveResult::Moved;
}

}  // namespace DataFolders
