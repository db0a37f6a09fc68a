// Folder and file helpers of the desktop program: deleting a folder with
// everything in it, and the one-call open-file dialog.
#pragma once

#include "global/FolderItem.h"

#include <QString>

namespace VexaFile {

// Deletes the folder and everything in it; never follows a symbolic link
// (a link is removed as the link itself). 0 when the folder is gone or there
// was nothing to delete; else the first file-system error code (errno).
// Without `continueOnErrors` the first failure ends the walk; with it every
// other item is still deleted and the folder itself stays.
int DeleteEntireFolder(const FolderItem& folder, bool continueOnErrors);

// Deletes one file or link (never a link's target); 0 or the errno code.
int DeleteFile(const FolderItem& file);

// Open-file dialog "Datei auswählen" on `folderPath` with `filter` (for
// example "*.jpg"); the chosen file's name (not its path), "" on cancel.
QString selectFile(const QString& folderPath, const QString& filter);

}  // namespace VexaFile
