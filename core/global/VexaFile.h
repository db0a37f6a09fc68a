// Copying files and folders without overwriting anything.
#pragma once

#include "global/FolderItem.h"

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
// leaves no half-written file.
bool CopyFileorFolder(const FolderItem& source, const FolderItem& destination);

}  // namespace VexaFile
