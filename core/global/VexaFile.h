// Copying files and folders without overwriting anything, deleting a
// folder with everything in it, and the one-call open-file dialog.
#pragma once

#include "global/FolderItem.h"

#include <QString>

namespace VexaFile {

// Copies `source` to `destination`; never overwrites and never follows a
// symbolic link.
//
// A file source is copied to the destination path unless something (a
// file, folder or link) already lies there; then the result is true and
// nothing is copied. Otherwise the result tells whether the copy succeeded.
//
// A folder source is copied INTO the destination folder: the destination is
// created when missing, then its child named like the source; if that child
// is then no folder (or is a symbolic link) the result is false. Each entry
// of the source is copied by the same rules to the entry of the same name
// in that child, sub-folders with their entries. Symbolic links among the
// source entries are skipped (logged), so nothing outside the source is
// read. An entry that cannot be read or copied ends the copy with false.
//
// Files are written through a temporary name and renamed, so a failed copy
// leaves no half-written file. Each copy is a new file of the user's, with
// the mode open(2) gives it (not the mode of the program's own copy).
bool CopyFileorFolder(const FolderItem& source, const FolderItem& destination);

// Copies the regular file `from` (not a link) to `to`, where nothing may
// lie yet: written under a temporary name beside `to` and then linked under
// its name, so that `to` is whole or absent and nothing there is replaced.
// The paths are as FileNames gives them, so a name that is not UTF-8 is
// reached too. The copy has the mode of `from` (KeepMode: a move of the
// user's own file), or the mode open(2) gives a new file (AsNewFile: a copy
// the user gets of a file of the program's). 0, or the system's error code
// (EEXIST when an item lies at `to`).
enum class Mode { KeepMode, AsNewFile };
int CopyNewFile(const QString& from, const QString& to, Mode mode = Mode::KeepMode);

// Deletes the folder and everything in it; never follows a symbolic link
// (a link is removed as the link itself) and never enters a folder on
// another file system or mount than the one that holds it (a mount point,
// a bind mount: EXDEV, it and what it holds stay). 0 when the folder is
// gone or there was nothing to delete; else the first file-system error
// code (errno).
// Without `continueOnErrors` the first failure ends the walk; with it every
// other item is still deleted and the folder itself stays.
int DeleteEntireFolder(const FolderItem& folder, bool continueOnErrors);

// Deletes one file or link (never a link's target); 0 or the errno code.
int DeleteFile(const FolderItem& file);

// Flushes a file or a folder (`folder`) to the disk: 0, or the system's
// error code (of the open, the flush, or the close after a good flush).
int SyncToDisk(const QString& path, bool folder);

// Open-file dialog "Datei auswählen" on `folderPath` with `filter` (for
// example "*.jpg"); the chosen file's name (not its path), "" on cancel.
QString selectFile(const QString& folderPath, const QString& filter);

}  // namespace VexaFile
