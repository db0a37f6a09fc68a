// Where the user's data lives, without any window: the start-up file
// VENTORIX_conf.json beside the executable, access to the configuration
// store (set up by the program at start), and moving the three data folders
// (own learning situations "Benutzer", shipped ones "Daten", the
// configuration store's "Voreinstellungen") to a chosen place.
#pragma once

#include "global/FolderItem.h"

#include <QString>

#include <functional>
#include <optional>

namespace DataFolders {

// The configuration store as this library sees it; the program installs
// its store at start, tests a stand-in.
struct ConfigStore {
  std::function<bool(const QString& key)> exists;
  std::function<QString(const QString& key)> get;
  std::function<void(const QString& key, const QString& value)> set;
  std::function<void()> close;
  std::function<void()> open;
  std::function<bool()> isOpen;
};
void setConfigStore(ConfigStore store);
const ConfigStore& configStore();

// The data places of the configuration window's popup.
enum Place { ProgramFolder = 0, Documents = 1, OwnFolder = 2 };

// VENTORIX_conf.json in the executable's folder.
QString startupFilePath();

// The "customFolder" of the start-up file: nullopt when there is no file,
// "" when the member is empty. `failed` becomes true when the file cannot
// be read, is no JSON object or has no text member "customFolder".
std::optional<QString> readCustomFolder(bool* failed);

// Replaces the start-up file by {"customFolder": path} through a temporary
// file. False when it cannot be written (the old file then stays).
bool writeCustomFolder(const QString& path);

// Two folders are the same when their paths are equal ignoring letter case.
bool sameFolder(const FolderItem& a, const FolderItem& b);

// Moves `folder` into `target` (it keeps its name). A folder already there
// stays and counts as moved. The source is deleted only after every file
// of it is found in the target with the same content: where the target
// already held a different file of the same name, nothing is deleted and
// the answer is false.
bool moveInto(const FolderItem& folder, const FolderItem& target);

// The outcome of moving the data folders.
enum class MoveResult {
  Moved,                  // every folder lies at the chosen place
  Failed,                 // something could not be moved (nothing is lost)
  InvalidFolder,          // the chosen own folder is no existing, writable folder
  StartupFile,            // the start-up file could not be written; nothing moved
  LearningSituationOpen,  // a learning situation is open; nothing moved
};

// Moves the three folders to `place` (`ownFolder`: the full path of the
// chosen folder for OwnFolder): the learning situations into the program's
// folder, into "VENTORIX" below Documents or into the own folder, the
// configuration store's folder there too (below Documents: into the
// application-data folder). The configuration store is closed only while
// its folder moves and is open again afterwards. Choosing the program
// folder or Documents clears the start-up file's own folder and
// Vazizodu::customsavepath; choosing an own folder writes it there first.
// While a learning situation is open nothing moves.
MoveResult moveTo(int place, const QString& ownFolder);

}  // namespace DataFolders
