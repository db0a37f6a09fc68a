// Replacing the working folder's items in one step a crash cannot split.
#include "WorkingSwitch.h"

#include "global/FolderItem.h"
#include "global/Vazizodu.h"
#include "global/VexaFile.h"
#include "system/ErrorText.h"
#include "system/FileNames.h"
#include "zip/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace WorkingSwitch {

namespace {

const QString kNote = QStringLiteral(".Ventorix-Wechsel");
const QString kNoteDraft = QStringLiteral(".Ventorix-Wechsel.neu");
const QString kNewPrefix = QStringLiteral(".Ventorix-neu-");
const QString kOldPrefix = QStringLiteral(".Ventorix-alt-");

QString in(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

// Paths here are as FileNames gives them: a name that is not UTF-8 is
// reached with its own bytes.

// True when the item itself (also a link) is there.
bool present(const QString& path) {
  struct stat st {};
  return ::lstat(FileNames::encode(path).constData(), &st) == 0;
}

// True when the item itself is a folder (not a link to one).
bool isFolder(const QString& path) {
  struct stat st {};
  return ::lstat(FileNames::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Renames `from` to `to` (the item itself, also a link); errno or 0.
int renameItem(const QString& from, const QString& to) {
  return ::rename(FileNames::encode(from).constData(), FileNames::encode(to).constData()) == 0 ? 0 : errno;
}

// Flushes a file or folder to the disk; errno or 0.
int syncPath(const QString& path, bool folder) { return VexaFile::SyncToDisk(path, folder); }

// The items of a folder, hidden ones included, whatever their names: a
// folder holding only a file whose name is not UTF-8 is no empty one.
QStringList itemsOf(const QString& folder) { return FileNames::list(folder); }

// True when the folder's items can be listed. One that cannot (no read
// permission) may hold anything: it is never taken for an empty one.
bool listable(const QString& folder) {
  DIR* dir = ::opendir(FileNames::encode(folder).constData());
  if (dir == nullptr) return false;
  ::closedir(dir);
  return true;
}

// A new empty folder (mode 0700) in `working`, named `prefix` and six
// characters no item there has; its path, or empty with the system's error
// in `code`.
QString newFolder(const QString& working, const QString& prefix, int& code) {
  QByteArray path = FileNames::encode(in(working, prefix) + QStringLiteral("XXXXXX"));
  if (::mkdtemp(path.data()) == nullptr) {
    code = errno ? errno : EIO;
    return QString();
  }
  code = 0;
  return FileNames::decode(path);
}

// The system's error when the switch moves `folder` into an aside folder
// beside it, 0 when it can: found by that move itself, into a fresh folder
// of the switch's own, undone at once. Whatever stops it counts, for any
// reason the system has (mode 0555 or another user's folder, for which
// moving a folder to another parent asks write permission on the folder
// itself; a mount point, EBUSY; another file system, EXDEV; EPERM).
// The fresh folder is none of the switch's own items: should the folder
// not come back from it (the program ended in between), it stays there as
// a folder with contents that nothing moves or deletes, named to the
// learner by every refusal.
int moveError(const QString& folder) {
  int code = 0;
  // Its name as long as the aside folder's, so that a path the move could
  // not take there fails here too.
  const QString probe = newFolder(QFileInfo(folder).absolutePath(), QStringLiteral(".Ventorix-mov-"), code);
  if (probe.isEmpty()) return code;
  const QString moved = in(probe, QFileInfo(folder).fileName());
  code = renameItem(folder, moved);
  if (code == 0) {
    code = renameItem(moved, folder);
    if (code != 0) return code;
  }
  ::rmdir(FileNames::encode(probe).constData());
  return code;
}

// Removes one of the switch's own folders, whose items were checked to be
// files, links and empty folders: each item by unlink, each folder by
// rmdir, which fails on a folder that is not empty, so nothing the check
// did not see is deleted with it. True when the folder is gone.
bool removeOwnFolder(const QString& folder) {
  bool ok = true;
  for (const QString& name : itemsOf(folder)) {
    const QString path = in(folder, name);
    const QByteArray bytes = FileNames::encode(path);
    ok = (isFolder(path) ? ::rmdir(bytes.constData()) : ::unlink(bytes.constData())) == 0 && ok;
  }
  return ok && ::rmdir(FileNames::encode(folder).constData()) == 0;
}

// `text`, a sentence, followed by the system's error `code` in German (none
// for 0).
QString withCause(const QString& text, int code) {
  return code != 0 ? text + QLatin1Char(' ') + ErrorText::system(code) + QLatin1Char('.') : text;
}

IOException failure(const QString& text, int code) { return IOException(withCause(text, code), code); }

// What a note says: the folder of the new files, the folder of the old
// items, and the names of the new files.
struct Note {
  QString staging;
  QString aside;
  QStringList names;
};

// Writes the note through a draft that is flushed and renamed, then flushes
// the folder: the note is there completely or not at all. errno or 0.
int writeNote(const QString& working, const Note& note) {
  return WriteNameList(in(working, kNote), in(working, kNoteDraft),
                       QStringList{note.staging, note.aside} + note.names);
}

// Reads the note; false when it is unreadable or names folders that are
// not the switch's own.
bool readNote(const QString& working, Note& note) {
  bool read = false;
  QStringList names = ReadNameList(in(working, kNote), &read);
  if (!read) return false;
  if (names.size() < 2 || !names[0].startsWith(kNewPrefix) || !names[1].startsWith(kOldPrefix)) return false;
  for (const QString& name : names)
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
      return false;
  note.staging = in(working, names.takeFirst());
  note.aside = in(working, names.takeFirst());
  note.names = names;
  return true;
}

QString noAsideFolder(const QString& working) {
  return QStringLiteral("Im Arbeitsverzeichnis ") + working +
         QStringLiteral(" kann kein Ordner f\u00FCr die alten Dateien angelegt werden.");
}

// The old items the switch moves aside: every item that is neither the
// switch's own nor a new file's, and those of a new file's name while that
// file still waits in the staging folder.
QStringList oldItems(const QString& working, const Note& note) {
  QStringList old;
  for (const QString& name : itemsOf(working)) {
    if (IsOwnItem(name) || IsLearnersByName(name)) continue;
    if (!note.names.contains(name) || present(in(note.staging, name))) old << name;
  }
  return old;
}

// True when `path` is a folder itself (not a link to one) that holds
// anything, or may: one whose items cannot be listed.
bool holdsItems(const QString& path) {
  return isFolder(path) && (!listable(path) || !itemsOf(path).isEmpty());
}

// Why the switch must not move `names` of `working` aside: one of them is,
// or holds, a folder the program keeps the learner's files or its settings
// in, or is a folder with anything in it (no learning situation brings a
// folder, and the clean-up removes files and empty folders only). Empty
// otherwise. A folder the switch cannot move counts as the learner's too:
// moving it aside would fail half-way through the switch.
// `within`, when given, is the switch's own folder of `working` that holds
// `names`: the item is then named by its path from the working folder. An
// item there whose name is not UTF-8 was never put there by the switch.
// Names are shown as FileNames::shown shows them.
QString refusal(const QString& working, const QStringList& names, const QString& within = QString()) {
  const auto told = [](const QString& what, const QString& name) {
    return QStringLiteral("Im Arbeitsverzeichnis liegt ") + what +
           QStringLiteral(
               ". Nichts davon wird beiseitegelegt oder gel\u00F6scht; das Arbeitsverzeichnis bleibt, wie es "
               "ist. Bitte verschieben Sie \u201E") +
           FileNames::shown(name) + QStringLiteral("\u201C aus dem Arbeitsverzeichnis heraus.");
  };
  const auto folderNamed = [](const QString& path) {
    return QStringLiteral("der Ordner \u201E") + FileNames::shown(FolderItem(path).nativePath()) +
           QStringLiteral("\u201C");
  };
  for (const QString& item : names) {
    const QString name = within.isEmpty() ? item : in(within, item);
    const QString path = in(working, name);
    if (!within.isEmpty() && IsLearnersByName(item))
      return told(isFolder(path) ? folderNamed(path) + QStringLiteral(", der zu keiner Lernsituation geh\u00F6rt")
                                 : QStringLiteral("die Datei \u201E") +
                                       FileNames::shown(FolderItem(path).nativePath()) +
                                       QStringLiteral("\u201C, die zu keiner Lernsituation geh\u00F6rt"),
                  name);
    if (const QString clash = Vazizodu::OwnFolderItemClash(FolderItem(path)); !clash.isEmpty())
      return told(clash, name);
    if (isFolder(path) && !listable(path))
      return told(folderNamed(path) + QStringLiteral(", dessen Inhalt das Programm nicht lesen kann"), name);
    if (holdsItems(path))
      return told(folderNamed(path) + QStringLiteral(" mit Inhalt, der zu keiner Lernsituation geh\u00F6rt"),
                  name);
    // In the switch's own folders nothing is moved, only removed.
    if (within.isEmpty() && isFolder(path))
      if (const int code = moveError(path))
        return told(folderNamed(path) + QStringLiteral(", den das Programm nicht verschieben kann: ") +
                        ErrorText::system(code),
                    name);
  }
  return QString();
}

// Why the switch's own folders in `working` must not be deleted: one holds
// what the switch never puts there (it puts files, links and empty folders
// there only), a folder with anything in it or one of the learner's
// folders, whatever the folder's name. Empty otherwise.
QString ownFoldersRefusal(const QString& working) {
  for (const QString& name : itemsOf(working)) {
    const QString path = in(working, name);
    if (!IsOwnItem(name) || !isFolder(path)) continue;
    if (const QString why = refusal(working, itemsOf(path), name); !why.isEmpty()) return why;
  }
  return QString();
}

// What a step of the switch does.
enum class Step { Flush, MakeAsideFolder, MoveAside, PutInPlace, Refused };

// The item a step failed on, with the system's error; a refusal (`why`)
// comes before any step.
struct Stop {
  int code = 0;
  QString name;
  Step step = Step::Flush;
  QString why;
  bool failed() const { return code != 0 || !why.isEmpty(); }
};

// Moves the old items aside and the new ones into place. Every step can be
// repeated: a new file still in the staging folder means that the item of
// its name in the working folder is an old one. Nothing moves while an old
// item is or holds one of the learner's folders.
Stop complete(const QString& working, const Note& note) {
  if (const QString why = refusal(working, oldItems(working, note)); !why.isEmpty())
    return {0, QString(), Step::Refused, why};
  if (!QFileInfo(note.aside).isDir() && ::mkdir(FileNames::encode(note.aside).constData(), 0700) != 0 &&
      errno != EEXIST)
    return {errno, QFileInfo(note.aside).fileName(), Step::MakeAsideFolder, QString()};
  for (const QString& name : itemsOf(working)) {
    if (IsOwnItem(name) || IsLearnersByName(name) || note.names.contains(name)) continue;
    if (const int code = renameItem(in(working, name), in(note.aside, name)))
      return {code, name, Step::MoveAside, QString()};
  }
  for (const QString& name : note.names) {
    if (!present(in(note.staging, name))) continue;
    if (present(in(working, name)))
      if (const int code = renameItem(in(working, name), in(note.aside, name)))
        return {code, name, Step::MoveAside, QString()};
    if (const int code = renameItem(in(note.staging, name), in(working, name)))
      return {code, name, Step::PutInPlace, QString()};
  }
  return {syncPath(working, true), QString(), Step::Flush, QString()};
}

// What a failed step of `complete` could not do, as a sentence; told while
// the working folder is as the step left it.
QString stopText(const QString& working, const Stop& stop) {
  switch (stop.step) {
    case Step::Refused:
      return stop.why;
    case Step::Flush:
      return QStringLiteral(
          "Das Arbeitsverzeichnis konnte nicht auf den Datentr\u00E4ger geschrieben werden.");
    case Step::MakeAsideFolder:
      return noAsideFolder(working);
    case Step::MoveAside:
      return (isFolder(in(working, stop.name)) ? QStringLiteral("Der bisherige Ordner ")
                                               : QStringLiteral("Die bisherige Datei ")) +
             stop.name + QStringLiteral(" konnte nicht beiseitegelegt werden.");
    case Step::PutInPlace:
      return QStringLiteral("Die Datei ") + stop.name +
             QStringLiteral(" konnte nicht ins Arbeitsverzeichnis gelegt werden.");
  }
  return QString();
}

// Undoes what `complete` did; false when a step failed.
bool rollBack(const QString& working, const Note& note) {
  bool ok = true;
  for (const QString& name : note.names)
    if (!present(in(note.staging, name)) && present(in(working, name)))
      ok = renameItem(in(working, name), in(note.staging, name)) == 0 && ok;
  for (const QString& name : itemsOf(note.aside))
    ok = renameItem(in(note.aside, name), in(working, name)) == 0 && ok;
  if (ok) ok = ::rmdir(FileNames::encode(note.aside).constData()) == 0;
  return syncPath(working, true) == 0 && ok;
}

// Removes the note and flushes the folder; errno or 0.
int removeNote(const QString& working) {
  if (::unlink(FileNames::encode(in(working, kNote)).constData()) != 0 && errno != ENOENT) return errno;
  return syncPath(working, true);
}

// Removes the hidden folders of the switch; the paths that stay.
QStringList removeFolders(const QStringList& folders) {
  QStringList left;
  for (const QString& folder : folders)
    if (present(folder) && !removeOwnFolder(folder)) left << folder;
  return left;
}

QString leftText(const QStringList& left) {
  if (left.isEmpty()) return QString();
  return QStringLiteral("Im Arbeitsverzeichnis konnten alte Dateien nicht gel\u00F6scht werden:\n") +
         left.join(QLatin1Char('\n'));
}

}  // namespace

QString NoteName() { return kNote; }

namespace {

// The switch's own names: the note, its draft, the two hidden folders.
bool ownName(const QString& name, Qt::CaseSensitivity cs) {
  return name.compare(kNote, cs) == 0 || name.compare(kNoteDraft, cs) == 0 ||
         name.startsWith(kNewPrefix, cs) || name.startsWith(kOldPrefix, cs);
}

}  // namespace

bool IsOwnItem(const QString& name) { return ownName(name, Qt::CaseSensitive); }

bool IsLearnersByName(const QString& name) { return !FileNames::isText(name); }

bool IsReservedName(const QString& name) { return ownName(name, Qt::CaseInsensitive); }

bool Pending(const QString& working) { return present(in(working, kNote)); }

QStringList Entries(const QString& working) {
  QStringList names;
  for (const QString& name : itemsOf(working))
    if ((!IsOwnItem(name) && !IsLearnersByName(name)) || name == kNote) names << name;
  return names;
}

QStringList EntriesOnceResumed(const QString& working) {
  Note note;
  if (!Pending(working) || !readNote(working, note)) return Entries(working);
  // The completion moves every other item aside and the new files into
  // place: the folder then holds the new files' names, each from the
  // staging folder or already in place.
  QStringList names;
  for (const QString& name : note.names)
    if (present(in(working, name)) || present(in(note.staging, name))) names << name;
  return names;
}

QString HeldOwnFolder(const QString& working) {
  QStringList names;
  for (const QString& name : itemsOf(working))
    if (!IsOwnItem(name) && !IsLearnersByName(name)) names << name;
  if (const QString why = refusal(working, names); !why.isEmpty()) return why;
  return ownFoldersRefusal(working);
}

bool ClearsEmptyFolder(const QString& working, const QString& name) {
  const QString path = in(working, name);
  return isFolder(path) && !holdsItems(path) && refusal(working, {name}).isEmpty();
}

QString MakeStaging(const QString& working) {
  if (!QFileInfo(working).isDir() && !QDir().mkpath(working))
    throw failure(QStringLiteral("Das Arbeitsverzeichnis ") + working +
                      QStringLiteral(" kann nicht angelegt werden."),
                  errno);
  int code = 0;
  const QString dir = newFolder(working, kNewPrefix, code);
  if (dir.isEmpty())
    throw failure(QStringLiteral("Im Arbeitsverzeichnis ") + working +
                      QStringLiteral(" kann kein Ordner zum Entpacken angelegt werden."),
                  code);
  return dir;
}

QString Switch(const QString& working, const QString& staging) {
  Note note;
  note.staging = staging;
  note.names = itemsOf(staging);
  // The new files and their folder are on the disk before the note says
  // that they are the learning situation.
  for (const QString& name : note.names)
    if (const int code = syncPath(in(staging, name), false))
      throw failure(QStringLiteral("Die Datei ") + name +
                        QStringLiteral(" konnte nicht auf den Datentr\u00E4ger geschrieben werden."),
                    code);
  if (const int code = syncPath(staging, true))
    throw failure(QStringLiteral("Die entpackten Dateien konnten nicht auf den Datentr\u00E4ger geschrieben werden."),
                  code);
  // Refused before the note: nothing of the working folder is touched.
  if (const QString why = refusal(working, oldItems(working, note)); !why.isEmpty()) throw IOException(why, 0);
  int asideCode = 0;
  note.aside = newFolder(working, kOldPrefix, asideCode);
  if (note.aside.isEmpty()) throw failure(noAsideFolder(working), asideCode);
  const Note written{QFileInfo(staging).fileName(), QFileInfo(note.aside).fileName(), note.names};
  if (const int code = writeNote(working, written)) {
    // Without the note the folder is nobody's: it goes, empty as it is.
    ::rmdir(FileNames::encode(note.aside).constData());
    throw failure(QStringLiteral("Im Arbeitsverzeichnis ") + working +
                      QStringLiteral(" kann die Notiz des Wechsels nicht geschrieben werden."),
                  code);
  }
  // From here on the switch is made: a crash is completed at the next start.
  const Stop stop = complete(working, note);
  if (stop.failed()) {
    const QString what = stopText(working, stop);
    if (rollBack(working, note) && removeNote(working) == 0) throw failure(what, stop.code);
    throw IOException(
        withCause(what, stop.code) +
            QStringLiteral(" Das Arbeitsverzeichnis l\u00E4sst sich nicht wiederherstellen; die "
                           "Lernsituation wird beim n\u00E4chsten Start vervollst\u00E4ndigt."),
        stop.code);
  }
  if (const int code = removeNote(working))
    return withCause(QStringLiteral("Die Notiz ") + in(working, kNote) +
                         QStringLiteral(" konnte nicht gel\u00F6scht werden."),
                     code);
  return leftText(removeFolders({note.aside}));
}

QString Resume(const QString& working) {
  if (!QFileInfo(working).isDir()) return QString();
  if (Pending(working)) {
    Note note;
    if (!readNote(working, note))
      return QStringLiteral("Die Notiz ") + in(working, kNote) +
             QStringLiteral(" eines unterbrochenen \u00D6ffnens ist unlesbar; das Arbeitsverzeichnis ist "
                            "vielleicht unvollst\u00E4ndig.");
    const Stop stop = complete(working, note);
    if (!stop.why.isEmpty())
      return QStringLiteral("Ein unterbrochenes \u00D6ffnen kann nicht abgeschlossen werden. ") + stop.why;
    if (stop.code != 0)
      return withCause(QStringLiteral("Ein unterbrochenes \u00D6ffnen kann nicht abgeschlossen werden. ") +
                           stopText(working, stop),
                       stop.code);
    if (const int code = removeNote(working))
      return withCause(QStringLiteral("Die Notiz ") + in(working, kNote) +
                           QStringLiteral(" konnte nicht gel\u00F6scht werden."),
                       code);
  }
  // The clean-up removes files and empty folders only, in its own folders too.
  if (const QString why = ownFoldersRefusal(working); !why.isEmpty()) return why;
  QStringList own;
  for (const QString& name : itemsOf(working))
    if (IsOwnItem(name) && name != kNote) own << in(working, name);
  QStringList left;
  for (const QString& path : own) {
    const bool gone = isFolder(path) ? removeOwnFolder(path) : ::unlink(FileNames::encode(path).constData()) == 0;
    if (!gone) left << path;
  }
  return leftText(left);
}

int WriteNameList(const QString& file, const QString& draft, const QStringList& names) {
  QByteArray bytes;
  for (const QString& name : names) bytes += QUrl::toPercentEncoding(name) + '\n';
  const int fd = ::open(FileNames::encode(draft).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int code = 0;
  qsizetype done = 0;
  while (code == 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno != EINTR) code = errno;
    if (n > 0) done += n;
  }
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code == 0) code = renameItem(draft, file);
  if (code == 0) return syncPath(QFileInfo(file).absolutePath(), true);
  QFile::remove(draft);
  return code;
}

QStringList ReadNameList(const QString& file, bool* read) {
  QFile f(file);
  const bool opened = f.open(QIODevice::ReadOnly);
  if (read) *read = opened;
  if (!opened) return {};
  QStringList names;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (!line.isEmpty()) names << QUrl::fromPercentEncoding(line);
  return names;
}

}  // namespace WorkingSwitch
