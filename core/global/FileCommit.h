// Putting a newly written file in the place of its target: the one place
// that decides which file a path reaches through its links, which mode and
// group the new file gets, and how it replaces the old one. Every writer
// of a file the user sees (an archive, a PDF, a CSV export, a logo, a
// template's copy) goes through here.
//
// - A link is followed only where the system's rule for shared folders
//   follows it: in a folder that anyone may write (sticky or not), a link
//   counts only when it belongs to the user writing or to the folder's
//   owner. Another user's link there refuses the write by name, and
//   nothing is written. Each link of the chain is held to this, also one
//   among the folders of the path.
// - A new file gets the mode open(2) gives it, 0666 masked by the umask (a
//   folder the program makes for the user, 0777 masked by mkdir(2)).
// - A replaced file keeps its mode and its group. Where its group cannot be
//   given to the new file (the user is no member of it), the new file's
//   group bits are cleared: it is never open to the user's own group in
//   the old one's place.
#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace FileCommit {

// The user whose rights the file system checks for this thread, the owner
// of what it makes: the effective user, or the file-system user where that
// is set apart.
uid_t writingUser();

// What a write to a path reaches.
struct Target {
  // The path with every link resolved (a relative link read from the folder
  // it lies in, as the system reads it); the last item need not exist, nor
  // the folders below one that does not. Empty when refused.
  QString file;
  // Why the path is not written (German, naming the link), or empty.
  QString refusal;
  // The system's error code for a refusal that has one (ELOOP for a chain
  // that loops or runs longer than the system follows), else 0.
  int error = 0;
};
Target follow(const QString& path);

// The text refusing the write of `path` through `link`, another user's
// link in a folder that anyone may write.
QString foreignLinkRefusal(const QString& path, const QString& link);

// The refusal of a folder `target` as the place of a file.
QString folderRefusal(const QString& target);

// The refusal of `target` as the place of a new file, before anything is
// written (German; empty when it may be replaced or made): a folder, or a
// write-protected file. `st` is its stat, null when nothing lies there. A
// file without any write bit is protected also for a user the system lets
// write anywhere (root).
QString replaceRefusal(const QString& target, const struct stat* st);

// Makes a new temporary file beside `target`, named temporaryStem() of its
// name + "." + six letters or digits + kTemporarySuffix, exclusively, and
// opens it for writing. `mode` as open(2) takes it: 0666 gives a new file
// the mode the umask leaves, 0600 keeps it private until takeOver(). The
// descriptor, or -1 with the system's error code in errno; `*path` gets
// its path.
int makeTemporary(const QString& target, mode_t mode, QString* path);

// Gives the new file open at `fd` the mode and group of the file it
// replaces (`old`, its stat). 0, or the system's error code.
int takeOver(int fd, const struct stat& old);

// The start of the names of the temporary files written beside a target
// named `name`: "." + the name, cut with a checksum of the whole name where
// the temporary's name would pass the length a name may have.
QString temporaryStem(const QString& name);
// What a temporary's name ends with, after the stem and six letters or
// digits.
inline const QString kTemporarySuffix = QStringLiteral(".tmp");

// The steps of putting a written file in its target's place.
enum class Step { Done, Flush, Rename, FolderFlush };
struct Placed {
  Step failed = Step::Done;
  int error = 0;  // the system's error code of the failed step
};
// Puts the written temporary file `temporary`, open at `fd`, in the place
// of `target`: flushed to the disk with its name, renamed over the target,
// the folder flushed again. After a crash the target holds either the old
// or the new file.
Placed place(int fd, const QString& temporary, const QString& target);
// The German text of a failed placement of `target`.
QString placeFailure(const Placed& placed, const QString& target);

// A file written beside its target and put in its place only at commit():
// the target holds the old file or the whole new one, never a part. The
// target is reached as follow() reaches it, and the new file gets its mode
// and group by takeOver(). A file not committed is removed at the end.
class SaveFile {
 public:
  explicit SaveFile(const QString& path);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Makes the temporary file beside the target and opens it for writing;
  // false when the target is refused or the file cannot be made, nothing
  // then written (errorString() says why).
  bool open();
  // The open temporary file to write to.
  QIODevice* device() { return &file_; }
  // True when all of `bytes` were written.
  bool write(const QByteArray& bytes);
  // Puts the written file in the target's place; false when anything
  // failed, the target then as it was (unless only the folder's last flush
  // failed).
  bool commit();
  // Gives the write up: the temporary goes, the target stays as it was.
  void cancel();

  // The file the commit replaces or makes (links resolved).
  const QString& target() const { return target_; }
  // Why the last step failed, in German; empty when none did.
  const QString& errorString() const { return error_; }
  // The system's error code of the last failure; 0 for a refusal that no
  // call of the system made.
  int errorNumber() const { return errno_; }

 private:
  void fail(const QString& text, int code);

  QString path_;
  QString target_;
  QString temporary_;
  QFile file_;
  bool hadOld_ = false;
  struct stat old_ {};
  QString error_;
  int errno_ = 0;
};

}  // namespace FileCommit
