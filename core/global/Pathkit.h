// The platform's special folders: application data, resources, Documents,
// the folder that holds the program and the current folder.
//
// Application data is QStandardPaths::GenericDataLocation plus the fixed
// identifier "com.quartzline.ventorix", shared by both programs. Resources
// are found relative to the executable (bin/../share/ventorix). Tests point
// any of these elsewhere with the overrides.
#pragma once

#include "global/FolderItem.h"

namespace Pathkit {

inline constexpr const char* kBundleIdentifier = "com.quartzline.ventorix";

// The per-user application-data folder of the program, created when missing.
// Logs "App support: " + path at level 1. A failed creation shows the German
// message and returns the folder item all the same. Returns a null item when
// the platform knows no application-data folder.
FolderItem AppSupport();

// The same folder as AppSupport() names it, for a caller that only looks
// at its path: nothing is created, logged or shown, whether it exists or
// not. A null item when the platform knows none.
FolderItem AppSupportPath();

// The resources folder (share/ventorix beside bin/). No failure of its own.
FolderItem Resources();

// The user's Documents folder, created when missing (a failed creation
// leaves it missing); a null item when the platform names none.
FolderItem Documents();

// The same folder as Documents() names it, for a caller that only looks at
// its path: nothing is created or logged. A null item when the platform
// names none.
FolderItem DocumentsPath();

// Why the folders the environment names for the user's files cannot be
// used: the home folder (HOME) or the data folder (XDG_DATA_HOME, where
// set) whose path holds bytes that are no UTF-8, named with them shown as
// \xFC. Qt takes such a path with those bytes replaced by U+FFFD, so the
// program's folders and files would go into a new folder of another name
// beside it. Empty when both can be used. Reads the environment only: it
// makes, logs and shows nothing, whatever the overrides.
QString UnusableHomeText();

// The folder that holds the running program (bin/).
FolderItem ApplicationFolder();

// The process's current folder.
FolderItem CurrentFolder();

// Test hooks: a non-empty path replaces the platform's answer; an empty one
// restores it.
void setAppSupportOverride(const QString& path);
void setResourcesOverride(const QString& path);
void setDocumentsOverride(const QString& path);
void setApplicationFolderOverride(const QString& path);

}  // namespace Pathkit
