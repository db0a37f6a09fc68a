// Start-up file, configuration store access and moving the data folders.
#include "DataFolders.h"

#include "global/FileCommit.h"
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

#include <cerrno>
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

// The one rule for a folder the move puts the learner's data in ("Benutzer",
// "Daten", "Voreinstellungen" at the new place, and every folder below
// them): nothing is there yet (the move makes it), or it is a folder of the
// learner's own and no link, decided by lstat of what is there. Otherwise
// the German sentence that names it: a link or a folder another user put in
// a folder anyone may write would take the learner's files into that user's
// folders.
QString refusedFolder(const QString& path) {
  struct stat st {};
  if (::lstat(FileNames::encode(path).constData(), &st) != 0) {
    const int code = errno;
    if (code == ENOENT) return QString();
    return QStringLiteral("Der Ordner ") + named(path) + QStringLiteral(" kann nicht gepr\u00FCft werden. ") +
           ErrorText::system(code) + QLatin1Char('.');
  }
  if (S_ISLNK(st.st_mode)) return named(path) + QStringLiteral(" ist eine Verkn\u00FCpfung.");
  if (!S_ISDIR(st.st_mode)) return named(path) + QStringLiteral(" ist kein Ordner.");
  if (st.st_uid != FileCommit::writingUser())
    return QStringLiteral("Der Ordner ") + named(path) + QStringLiteral(" geh\u00F6rt einem anderen Benutzer.");
  return QString();
}

// The folder that takes the data folders (the chosen own folder,
// "VENTORIX" below Documents, the application-data folder, the program's
// folder) is held to the same rule where it lies in a folder anyone may
// write (a class folder of mode 1777): there another user may have put it.
// Elsewhere it is taken as it is, a link of the learner's own to it too.
QString refusedTarget(const QString& path) {
  const QString clean = QDir::cleanPath(path);
  struct stat holder {};
  const QString parent = QFileInfo(clean).absolutePath();
  if (parent == clean || ::stat(FileNames::encode(parent).constData(), &holder) != 0) return QString();
  return (holder.st_mode & S_IWOTH) ? refusedFolder(clean) : QString();
}

// The same folder on the disk (device and inode, links followed).
bool sameNode(const QString& a, const QString& b) {
  struct stat x {}, y {};
  return ::stat(FileNames::encode(a).constData(), &x) == 0 && ::stat(FileNames::encode(b).constData(), &y) == 0 &&
         x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Creates the folder `path` that takes data folders, and every missing
// folder above it, noting each one made; a folder already there is taken as
// it is (refusedTarget has decided where a link or another user's folder
// stops the move).
bool makeTarget(const QString& path, Created& created) {
  const QByteArray bytes = FileNames::encode(path);
  struct stat st {};
  if (::stat(bytes.constData(), &st) == 0) return S_ISDIR(st.st_mode);
  if (errno != ENOENT || ::lstat(bytes.constData(), &st) == 0) return false;  // a link leading nowhere is in the way
  const QString parent = QFileInfo(path).absolutePath();
  if (parent != path && !makeTarget(parent, created)) return false;
  if (::mkdir(bytes.constData(), 0777) != 0) return false;
  created.folders << path;
  return true;
}

// The folder `path` for the learner's data, under refusedFolder's rule: made
// when nothing is there (noted), taken when it is the learner's own folder
// and no link; otherwise false with the German sentence in `why`.
bool takeFolder(const QString& path, Created& created, QString& why) {
  if (::mkdir(FileNames::encode(path).constData(), 0777) == 0) {
    created.folders << path;
    return true;
  }
  const int code = errno;
  why = refusedFolder(path);
  if (!why.isEmpty()) return false;
  if (code == EEXIST) return true;
  why = QStringLiteral("Der Ordner ") + named(path) + QStringLiteral(" kann nicht angelegt werden. ") +
        ErrorText::system(code) + QLatin1Char('.');
  return false;
}

// Another item than the source's at the copy's place.
QString clash(const QString& from, const QString& to) {
  return QStringLiteral("Am Ziel liegt schon ") + named(to) + QStringLiteral(", anders als ") + named(from) +
         QLatin1Char('.');
}

// Copies the folder `source` with all its files, whatever their names, to
// the folder `copy` (created when missing). Every folder of the copy is
// one takeFolder makes or takes. A file already at the copy's place counts
// when it holds the same bytes; one with other bytes is a clash and ends
// the copy with false. A file that cannot be copied (it cannot be read, the
// target refuses it, or it is no regular file) ends it with false. Every
// false comes with the German sentence naming the item in `why`. A symbolic
// link is made again as a link to the same target, never followed.
bool copyInto(const QString& source, const QString& copy, Created& created, QString& why);

bool copyTree(const QString& source, const QString& copy, Created& created, QString& why) {
  return takeFolder(copy, created, why) && copyInto(source, copy, created, why);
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
        if (typeOf(to) != S_IFLNK || !linkTarget(from, target) || !linkTarget(to, there) || target != there) {
          why = clash(from, to);
          return false;
        }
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
      if (!takeFolder(to, created, why) || !copyInto(from, to, created, why)) return false;
      continue;
    }
    if (type != S_IFREG) {
      why = QStringLiteral("Die Datei ") + named(from) + QStringLiteral(" kann nicht kopiert werden.");
      return false;
    }
    if (typeOf(to) != 0) {
      if (typeOf(to) != S_IFREG || !sameContent(from, to)) {
        why = clash(from, to);
        return false;
      }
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
      why = QStringLiteral("Es ist kein Ort f\u00FCr die Daten gew\u00E4hlt.");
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

  // Before anything is made, copied or deleted: the new place under another
  // path than the present one is told as such, and the folders the data
  // will lie in there pass the rule for them, so that nothing goes through
  // a link or into another user's folder. Those are the copies of the
  // folders that move, and for an own folder all three of its folders,
  // which the program uses from then on whether they move or not.
  for (const Step& step : steps) {
    if (sameNode(in(step.into.nativePath(), step.folder.name()), step.folder.nativePath())) {
      why = named(step.into.nativePath()) + QStringLiteral(" ist der Ordner, in dem die Daten schon liegen (") +
            named(step.folder.parent().nativePath()) + QStringLiteral(").") + kNothingDeleted;
      return MoveResult::Refused;
    }
  }
  QStringList dataFolders;
  if (place == OwnFolder) {
    for (const char* name : {"Benutzer", "Daten", "Voreinstellungen"})
      dataFolders << in(target.nativePath(), QLatin1String(name));
  } else {
    for (const Step& step : steps) dataFolders << in(step.into.nativePath(), step.folder.name());
  }
  for (const QString& folder : dataFolders) {
    QString refused = refusedTarget(QFileInfo(folder).path());
    if (refused.isEmpty()) refused = refusedFolder(folder);
    if (!refused.isEmpty()) {
      why = refused +
            QStringLiteral(" Die Datenordner kommen nur in Ordner, die das Programm selbst anlegt oder die "
                           "Ihnen geh\u00F6ren und keine Verkn\u00FCpfungen sind.") +
            kNothingDeleted;
      return MoveResult::Refused;
    }
  }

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
    if (!makeTarget(into.nativePath(), created) || !QFileInfo(into.nativePath()).isWritable())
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
    if (!copyTree(source, copy, created, file) || !fullyCopied(source, copy, file)) {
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
