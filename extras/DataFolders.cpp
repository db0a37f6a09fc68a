// Start-up file, configuration store access and moving the data folders.
#include "DataFolders.h"

#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VazizoduState.h"
#include "global/VexaFile.h"
#include "system/ErrorText.h"
#include "system/FileNames.h"
#include "system/VexaSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace DataFolders {

namespace {

const QString kNothingDeleted = QStringLiteral(" Es wurde nichts verschoben und nichts gel\u00F6scht.");

ConfigStore& store() {
  static ConfigStore s;
  return s;
}

// The paths of the move's listings are as FileNames gives them: every
// item the system returns, a name that is not UTF-8 reached with its own
// bytes, so that what the move copies, checks and then deletes is the same.

// The type of the item itself at `path` (S_IFREG, S_IFDIR, S_IFLNK, ...),
// 0 when nothing can be found there.
mode_t typeOf(const QString& path) {
  struct stat st {};
  return ::lstat(FileNames::encode(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QString in(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

// Same bytes, read in bounded blocks.
bool sameContent(const QString& a, const QString& b) {
  const int fa = ::open(FileNames::encode(a).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const int fb = ::open(FileNames::encode(b).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  bool same = fa >= 0 && fb >= 0;
  constexpr size_t kBlock = 1 << 16;
  std::vector<char> x(kBlock);
  std::vector<char> y(kBlock);
  while (same) {
    const ssize_t n = ::read(fa, x.data(), kBlock);
    if (n <= 0) {
      same = n == 0 && ::read(fb, y.data(), 1) == 0;
      break;
    }
    // A regular file gives a full block until its end.
    ssize_t got = 0;
    while (got < n) {
      const ssize_t m = ::read(fb, y.data() + got, size_t(n - got));
      if (m <= 0) break;
      got += m;
    }
    same = got == n && std::memcmp(x.data(), y.data(), size_t(n)) == 0;
  }
  if (fa >= 0) ::close(fa);
  if (fb >= 0) ::close(fb);
  return same;
}

// The target of the link `path` as its bytes; false when it is none.
bool linkTarget(const QString& path, QByteArray& target) {
  QByteArray buffer(4096, '\0');
  const ssize_t n = ::readlink(FileNames::encode(path).constData(), buffer.data(), size_t(buffer.size()));
  if (n < 0 || n >= buffer.size()) return false;
  target = buffer.left(n);
  return true;
}

QString quoted(const QString& path) { return QStringLiteral("\u201E") + path + QStringLiteral("\u201C"); }

// `path` as the learner finds it, quoted.
QString named(const QString& path) { return quoted(FileNames::shown(QDir::toNativeSeparators(path))); }

// Every item of `folder`, whatever its name, into `names`; false with the
// German sentence in `why` when the folder cannot be listed.
bool listed(const QString& folder, QStringList& names, QString& why) {
  int error = 0;
  names = FileNames::list(folder, &error);
  if (error == 0) return true;
  why = QStringLiteral("Der Ordner ") + named(folder) + QStringLiteral(" kann nicht gelesen werden. ") +
        ErrorText::system(error) + QLatin1Char('.');
  return false;
}

// Every item below `source`, whatever its name, has a copy at the same
// place below `copy`: a file with the same bytes, a folder as a folder, a
// link as a link to the same target. Otherwise false with the German
// sentence naming the first that has none in `why`.
bool fullyCopied(const QString& source, const QString& copy, QString& why) {
  QStringList names;
  if (!listed(source, names, why)) return false;
  for (const QString& name : names) {
    const QString item = in(source, name);
    const mode_t type = typeOf(item);
    QByteArray target, copied_target;
    const bool copied = type == S_IFDIR   ? typeOf(in(copy, name)) == S_IFDIR
                        : type == S_IFREG ? typeOf(in(copy, name)) == S_IFREG && sameContent(item, in(copy, name))
                        : type == S_IFLNK ? typeOf(in(copy, name)) == S_IFLNK && linkTarget(item, target) &&
                                                linkTarget(in(copy, name), copied_target) && target == copied_target
                                          : false;
    if (!copied) {
      why = QStringLiteral("Die Kopie von ") + named(item) +
            QStringLiteral(" stimmt nicht mit dem Original \u00FCberein.");
      return false;
    }
    if (type == S_IFDIR && !fullyCopied(item, in(copy, name), why)) return false;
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
    for (auto it = files.crbegin(); it != files.crend(); ++it) ::unlink(FileNames::encode(*it).constData());
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) ::rmdir(FileNames::encode(*it).constData());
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

// Copies the folder `source` with all its files, whatever their names, to
// the folder `copy` (created when missing). A file already at the copy's
// place counts when it holds the same bytes; one with other bytes is a
// clash and ends the copy with false. A file that cannot be copied (it
// cannot be read, the target refuses it, or it is no regular file) ends it
// with false and the German sentence naming it in `why`. A symbolic link is
// made again as a link to the same target, never followed.
bool copyInto(const QString& source, const QString& copy, Created& created, QString& why);

bool copyTree(const QString& source, const QString& copy, Created& created, QString& why) {
  return makeFolder(copy, created) && copyInto(source, copy, created, why);
}

// copyTree's work once the folder `copy` is there.
bool copyInto(const QString& source, const QString& copy, Created& created, QString& why) {
  QStringList names;
  if (!listed(source, names, why)) return false;
  for (const QString& name : names) {
    const QString from = in(source, name);
    const QString to = in(copy, name);
    const mode_t type = typeOf(from);
    if (type == S_IFLNK) {
      // The link goes with the folder as it is: the old one is deleted with
      // it, and its target stays where it is.
      QByteArray target, there;
      if (typeOf(to) != 0) {
        if (typeOf(to) != S_IFLNK || !linkTarget(from, target) || !linkTarget(to, there) || target != there)
          return false;
        continue;
      }
      if (!linkTarget(from, target) || ::symlink(target.constData(), FileNames::encode(to).constData()) != 0) {
        const int code = errno;
        why = QStringLiteral("Die Verkn\u00FCpfung ") + named(from) +
              QStringLiteral(" kann nicht kopiert werden. ") + ErrorText::system(code) + QLatin1Char('.');
        return false;
      }
      created.files << to;
      continue;
    }
    if (type == S_IFDIR) {
      const mode_t there = typeOf(to);
      if (there != S_IFDIR) {
        if (there != 0) return false;  // a file or link is in the way
        if (::mkdir(FileNames::encode(to).constData(), 0777) != 0) {
          const int code = errno;
          why = QStringLiteral("Der Ordner ") + named(from) + QStringLiteral(" kann nicht kopiert werden. ") +
                ErrorText::system(code) + QLatin1Char('.');
          return false;
        }
        created.folders << to;
      }
      if (!copyInto(from, to, created, why)) return false;
      continue;
    }
    if (type != S_IFREG) {
      why = QStringLiteral("Die Datei ") + named(from) + QStringLiteral(" kann nicht kopiert werden.");
      return false;
    }
    if (typeOf(to) != 0) {
      if (typeOf(to) != S_IFREG || !sameContent(from, to)) return false;
      continue;
    }
    if (const int code = VexaFile::CopyNewFile(from, to)) {
      why = QStringLiteral("Die Datei ") + named(from) + QStringLiteral(" kann nicht kopiert werden. ") +
            ErrorText::system(code) + QLatin1Char('.');
      return false;
    }
    created.files << to;
  }
  return true;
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
    // A file that cannot be copied stops the move, named: nothing has been
    // deleted then, and without it the old folder would go with the file.
    QString file;
    if (!copyTree(source, copy, created, file)) {
      if (!file.isEmpty()) {
        fail(notCopied + QLatin1Char(' ') + file + kNothingDeleted);
        return MoveResult::NotCopied;
      }
      return fail(notCopied +
                  QStringLiteral(" Am Ziel liegt eine andere Datei gleichen Namens, oder das Ziel ist "
                                 "nicht beschreibbar."));
    }
    if (!fullyCopied(source, copy, file)) {
      fail(notCopied + QLatin1Char(' ') + file + kNothingDeleted);
      return MoveResult::NotCopied;
    }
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
