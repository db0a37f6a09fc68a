// The learning-situation archive (".lsi", a ZIP file) and its manifest:
// unpacking into the working folder, packing the manifest's files into an
// archive, and deleting the files a manifest lists or an opening recorded.
//
// Entry names and manifest lines must be plain relative names: one with
// "..", an absolute root, a backslash or a NUL is refused with "Ungültiger
// Pfad in Manifest-Datei :", and nothing outside the folder is read, written
// or deleted on its account. Saving writes the new archive beside the old
// one, reads it back with checksum validation and only then renames it over
// the old file; a failed save leaves the old archive untouched.
// Unpacking takes every entry of the archive, within a limit derived from
// the archive's size and the free disk space.
#pragma once

#include "global/FolderItem.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace LearningSituation {

// One line of a manifest, looked up in the manifest's folder.
struct ManifestLine {
  enum class Kind { File, Missing, Invalid };
  QString line;     // the line as written
  QString mapped;   // its name, KeptName(line)
  FolderItem file;  // the file in the folder (null for Invalid)
  Kind kind = Kind::Invalid;
};

// Reads the manifest (UTF-8): comments ("//" or "'" at the start) and
// lines of white space only are skipped, each line's name (KeptName) is
// checked and looked up in the manifest's folder.
std::vector<ManifestLine> ReadManifest(const FolderItem& manifest);

// The items of `folder` that are no part of a learning situation's files
// there (its manifest, the files the manifest names, the files the
// openings' record of `folder` names, the two stores with their journals,
// the switch's own items), each as its path; a folder counts as such an
// item whatever its name, except an empty one that an opening clears
// without a refusal (WorkingSwitch::ClearsEmptyFolder). Empty when the
// folder is missing.
QStringList ForeignItemsIn(const FolderItem& folder);

// The name an archive's entry is kept under in the working folder, and the
// name a manifest line looks its file up by: one rule for both, so that
// the line of an entry finds the entry's file. White space is trimmed at
// both ends (as the ZIP reader trims entry names), and a name that ends
// with ".lsdb" (any case) after at least one character gets ".sqlite" in
// place of that ending; every other name stays as it is.
QString KeptName(const QString& name);
// True when `name` is a plain relative name that stays below its folder.
bool IsPlainRelativeName(const QString& name);

// How far an archive may expand when it is unpacked: at most kUnpackRatio
// times its packed size, at least kUnpackFloor (error -206 beyond).
inline constexpr qint64 kUnpackFloor = qint64(1) << 30;
inline constexpr qint64 kUnpackRatio = 200;
qint64 UnpackLimitFor(qint64 archiveSize);
// The free space the unpacked files need on the target's disk: their size
// and a reserve in proportion (a quarter, for the stores' growth while the
// learning situation is open).
qint64 DiskNeedFor(qint64 unpackedBytes);
// The free space of the disk that holds `target` (a folder not yet there
// counts by its parent); -1 when it is not known.
qint64 FreeBytesAt(const FolderItem& target);
// The message when `unpackedBytes` do not fit into `freeBytes` with the
// reserve; empty when they fit or the free space is not known.
QString DiskTooFullText(const QString& archiveName, qint64 unpackedBytes, qint64 freeBytes);

// What an unpacking tells its caller besides the manifest.
struct UnpackReport {
  // The files it put into the target (their names as KeptName makes them), as
  // the target's record (UnpackRecordOf) names them.
  QStringList unpacked;
  // True when one of the checks below refused the archive (an unsafe name,
  // a missing database, a manifest or contents too large, a disk too full,
  // an entry that did not come back under its name with its bytes),
  // or the target failed (no folder to unpack into, a file not created or
  // written there, the record not written, the switch not made): its
  // message said it all. False after a failure of the archive itself.
  bool refused = false;
};

// Unpacks `archive` into `target`. Before anything in `target` is touched it
// checks that the file is an archive whose entries are all readable and
// plainly named (none named as the working folder's switch names its own
// items, WorkingSwitch::IsReservedName), that it holds the databases vevo.sqlite and prefs.sqlite
// (named by its manifest when it has one), and that its files stay within
// UnpackLimitFor (error -206 otherwise) and fit on the disk (DiskNeedFor).
// Then it unpacks every entry (under KeptName; folder entries are not made)
// into a private folder inside `target` and checks the outcome there: each
// entry is listed under that name and holds its own bytes (its size and
// CRC-32), and each manifest line that names an entry finds that file, so
// that a save packs what the archive held. Only when all of that passed, and the record of the new
// files' names is on the disk, do the new files replace `target`'s items.
// Returns "manifest.txt" in `target`, whether or not the archive held one,
// or a null item after showing the German message; after
// any failure `target` holds exactly what it held before. A failing entry
// is named in the message, also when its header (not its data) is damaged.
FolderItem CopyArchiv2ManifestFiles(const FolderItem& archive, const FolderItem& target,
                                    UnpackReport* report = nullptr);

// Packs the manifest and the files it lists (or, without a manifest, every
// item of its folder whose name does not begin with ".", a subfolder as an
// empty folder entry; links are left out) into `target`.
// A target that is a folder, a missing database (vevo.sqlite,
// prefs.sqlite) or an unreadable file fails the save before anything is
// written, and so does another save of the same file under way and, with
// `expected`, a target whose stamp is no longer that one once no other
// save can come between (another program window saved it since it was
// looked at). The stores are closed while packing and reopened afterwards.
// Returns `target`, or a null item after showing the German message; the
// old archive is then untouched. Once `target` is written the save has
// succeeded: when a store cannot be opened again after it, `target` is
// returned all the same and the German cause put into `reopening`, for the
// caller to tell with what follows (without `reopening` it is told here).
struct FileStamp;
FolderItem CopyManifestFiles2Archive(const FolderItem& manifest, const FolderItem& target,
                                     const FileStamp* expected = nullptr, QString* reopening = nullptr);

// What tells whether a file was replaced or written since it was looked
// at: its device, inode, size and modification time, and, where taken
// `withContents`, the SHA-256 of its bytes (empty otherwise, and when the
// file cannot be read). All numbers -1 when the file is not there. A link's
// stamp is that of the file it names. Two stamps are equal when device,
// inode, size and time are; the checksum is compared only by
// StillAsStamped.
struct FileStamp {
  qint64 device = -1;
  qint64 inode = -1;
  qint64 size = -1;
  qint64 modifiedNs = -1;
  QByteArray contents;
  bool present() const { return inode >= 0; }
  friend bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
  }
};
FileStamp StampOf(const FolderItem& file, bool withContents = false);

// True when `file` is still the file `was` was taken of: its stamp equal,
// or, found on another device or under another inode (a stick mounted again
// numbers its files anew), of the size and time `was` holds and with the
// bytes whose checksum `was` holds. False when either is not there. `now`
// gets the stamp found (with its checksum where one was taken).
bool StillAsStamped(const FileStamp& was, const FolderItem& file, FileStamp& now);

// The journal of saves under way (one target path per line), beside the
// working folder: a save notes its target before it writes and removes the
// note when it has finished, so a save that was killed leaves its target
// there. Null when there is no working folder.
FolderItem SaveJournal();

// Removes the temporary files that saves killed before they finished left
// beside their targets (listed in a journal beside the working folder);
// returns how many were removed. Runs at every save and at the recovery.
int RemoveStaleSaveFiles();

// The record of the files that openings put into `folder`, beside it
// (".<folder name>.entpackt"): written and flushed before the files go
// in, so that it outlives any end of the program; whatever closes the
// learning situation or clears it at the recovery deletes what it names,
// with a manifest or without one. Null for a null folder.
FolderItem UnpackRecordOf(const FolderItem& folder);
// The names the record of `folder` holds; empty when there is none.
QStringList RecordedNames(const FolderItem& folder);
// Deletes the recorded files that are still in `folder` as DeleteLeftFiles
// does, except those whose paths `listed` holds (files DeleteManifestFiles
// has dealt with and whose failures it has told); the record then keeps
// only the names whose file is still there (it is removed when none is
// left).
void DeleteRecordedFiles(const FolderItem& folder, const QStringList& listed = {});

// Deletes the files the manifest lists, then the manifest, of those that
// the program put into its folder: the files the openings' record of that
// folder names (UnpackRecordOf) and the two stores. A file a line merely
// names (one in a subfolder, one the learner put there) stays. Reports
// single lines and goes on (a manifest that cannot be deleted is not
// reported). Lines that name one file count as one: it is deleted and told
// once. Nothing happens when the manifest does not exist. Returns the
// paths of the files it tried to delete, the manifest among them; a named
// item that is not there as a file (a link that leads nowhere among them)
// is left to the record.
QStringList DeleteManifestFiles(const FolderItem& manifest);
// Deletes those of `names` (plain file names) that are still in `folder`,
// never through a link; reports a failure as DeleteManifestFiles does.
// Returns the names whose file could not be deleted.
QStringList DeleteLeftFiles(const FolderItem& folder, const QStringList& names);
// Deletes the journals SQLite leaves beside a store in `folder` (its
// "-journal", "-wal" and "-shm" files, or links of those names, never what
// a link points to) for those of the stores vevo.sqlite and prefs.sqlite
// that `names` holds and that are gone; a store still there keeps them.
void DeleteStoreJournals(const FolderItem& folder, const QStringList& names);
// Deletes what the openings put into `folder`, as closing, an abandoned
// opening and the recovery's "Löschen" do: the manifest's files and the
// manifest as DeleteManifestFiles does, then the recorded files the
// manifest did not list, then the journals of the stores either of them
// names. Each file that cannot be deleted is told once.
void DeleteWorkingFiles(const FolderItem& manifest, const FolderItem& folder);

}  // namespace LearningSituation
