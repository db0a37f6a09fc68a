// The location rule that the main database and the preference store share:
// the file in the working folder when one lies there (the working folder as
// Vazizodu finds it without asking); otherwise, while the application-
// support folder is writable, the file directly in it; otherwise
// "VENTORIX"/<subfolder> below the user's Documents folder; otherwise
// <subfolder> below the process's current folder.
#pragma once

#include "global/FolderItem.h"

#include <optional>

namespace StoreLocation {

// Chooses the file `fileName` by the rule above and logs at level 1 which
// rule decided ("Selected AppSupport/WorkingDirectory for " + what, or
// "Selected WorkingDirectory for " while the application-support folder is
// not writable; "Selected AppSupport for ", "Selected Documents for ",
// "Selected WorkingDir for "). While the application-support folder is
// writable the working folder's search writes its own trace lines before
// (Vazizodu::FoundWorkingDirectory with its trace). Never asks the user
// anything.
// The subfolders of the Documents and current-folder rules are created when
// missing (leniently). Empty when no candidate folder is writable; nothing is
// shown or logged then.
// `subfolder` is "Arbeitsdateien" or "Voreinstellungen"; `what` is
// "Database" or "Preferences".
std::optional<FolderItem> choose(const QString& fileName, const QString& subfolder, const QString& what);

// Copies `templateFile` to `target` when `target` does not exist (through a
// temporary file, so no half copy remains) and makes the copy writable for
// its owner. True when the target exists afterwards.
bool copyTemplate(const FolderItem& templateFile, const FolderItem& target);

}  // namespace StoreLocation
