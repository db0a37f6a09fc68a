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

// Two folders are the same when their cleaned paths are equal as text; the
// letter case counts where the file system tells it apart (Linux), so
// "/x/ziel3" and "/x/Ziel3" are two folders there.
bool sameFolder(const FolderItem& a, const FolderItem& b);

// The outcome of moving the data folders.
enum class MoveResult {
  Moved,                  // every folder lies at the chosen place
  Failed,                 // a folder could not be copied: nothing switched, nothing lost
  NotCopied,              // an item below a folder could not be copied, or clashes (named): nothing switched, nothing lost
  Refused,                // the new place is the present one under another path, or a folder there is a link,
                          // another user's or no folder (named): nothing made, moved or switched
  InvalidFolder,          // the chosen own folder is no existing, writable folder
  InWorkingFolder,        // the chosen own folder is the working folder or lies in it; nothing moved
  StartupFile,            // the start-up file could not be written; nothing switched
  LearningSituationOpen,  // a learning situation is open; nothing moved
  SourcesLeft,            // moved and switched, but an old folder could not be removed
};

// Moves the three folders to `place` (`ownFolder`: the full path of the
// chosen folder for OwnFolder): the learning situations into the program's
// folder, into "VENTORIX" below Documents or into the own folder, the
// configuration store's folder there too (below Documents: into the
// application-data folder). A folder already there stays. For the program's
// folder nothing moves when the own learning situations lie there already;
// for the other places the shipped learning situations and the
// configuration store move only out of the program's folder.
//
// The move is all or nothing. First every folder is copied to its target
// and the copy is compared with its source, every item whatever its name
// (names that are not UTF-8 too); a file of the same name with other
// content at the target is a clash, and a file that cannot be copied or
// whose copy differs stops the move (NotCopied). Only then the place is switched:
// the start-up file (an own folder, or none for the standard places) and
// Vazizodu::customsavepath. Last the old folders are removed. When a copy,
// its check or the start-up file fails, nothing is switched, whatever this
// move created at the targets is removed again, and no source file is
// touched. The configuration store is closed only while its folder is
// copied and removed, and is open again afterwards. While a learning
// situation is open nothing moves.
//
// An own folder that nests with the working folder is refused before
// anything is written or moved (Vazizodu::DataFolderClash): opening a
// learning situation would replace its content.
//
// The data go only into folders the move makes itself, or that belong to
// the learner and are no links: "Benutzer", "Daten" and "Voreinstellungen"
// at the new place, every folder below them, and the folder that takes
// them where it lies in a folder anyone may write (a class folder of mode
// 1777). Any other, a link or a folder another user put there, stops the
// move by name before anything is made, copied or deleted (Refused), as
// does a new place that is the present one under another path (a link of
// the learner's own to it).
//
// `problem`, when given, receives German sentences naming the cause: the
// folder that failed (Failed, SourcesLeft), the item that could not be
// copied or clashes, shown by FileNames::shown (NotCopied), the folder
// that stops the move or the present folder (Refused), or the own folder
// in the working folder (InWorkingFolder), else it is emptied.
MoveResult moveTo(int place, const QString& ownFolder, QString* problem = nullptr);

}  // namespace DataFolders
