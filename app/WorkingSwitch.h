// Replacing the working folder's items by a set of unpacked files in one
// step that a crash cannot split.
//
// The new files are unpacked into a hidden folder inside the working folder
// (the same file system, also where the working folder is a mount point, so
// every move is a rename). Once they and their folder are on the disk, a
// note naming them is written and flushed: from then on the switch counts
// as made. The old items go into a second hidden folder, the new ones into
// place, and the note and both hidden folders are removed. A switch that a
// crash interrupted is completed by Resume before anything counts or opens
// the folder's files; the normal run finishes through the same code.
#pragma once

#include <QString>
#include <QStringList>

namespace WorkingSwitch {

// The name of the note of a switch under way, inside the working folder.
QString NoteName();

// True for the names of the switch's own items (the note, the folder of the
// new files, the folder of the old ones): they are no part of a learning
// situation.
bool IsOwnItem(const QString& name);
// The program writes UTF-8 names only (a learning situation's files, the
// switch's own items), so an item of the working folder whose name is not
// UTF-8 is never one of its own: it is the learner's (unzip leaves such
// names from archives made on Windows). Directly in the working folder it
// stays where it is, untouched by the switch, the count of a learning
// situation's files and the recovery; inside a folder it makes that folder
// one with contents, which nothing moves or deletes.
bool IsLearnersByName(const QString& name);
// True for the names IsOwnItem names in any letter case: a file of such a
// name would be taken for one of the switch's items, or on a disk that
// folds case take its place, and be deleted with it.
bool IsReservedName(const QString& name);

// Creates the folder for the new files inside `working` (and `working`
// itself when it is missing); returns its path. Throws IOException with the
// German message when the system refuses.
QString MakeStaging(const QString& working);

// Puts the files of `staging` (made by MakeStaging) in place of the items
// of `working`. Throws IOException when the switch could not be made: the
// folder then holds its old items again, or, when even that failed, the
// note stays and the next Resume completes the switch. Returns a German
// text when the switch was made but the old items could not be removed
// (empty otherwise).
QString Switch(const QString& working, const QString& staging);

// Completes a switch that was interrupted and removes the folders that an
// interrupted unpacking or a failed clean-up left. Returns an empty text,
// or the German message of what could not be done; then the working folder
// must not be opened (its files may be incomplete when the note remains).
// While one of those folders holds a folder with anything in it (or one of
// the learner's folders), none of them is removed and the message is the
// refusal HeldOwnFolder names.
QString Resume(const QString& working);

// True while a note of an unfinished switch lies in `working`.
bool Pending(const QString& working);

// The names of the items of `working` that count for a learning situation
// in it: every item but the switch's own, and the note while a switch is
// pending.
QStringList Entries(const QString& working);
// The same as the folder will hold them once Resume has completed a
// pending switch (the new files' names), found without moving anything;
// Entries while no switch is pending or its note cannot be read.
QStringList EntriesOnceResumed(const QString& working);

// The German message that an item of `working` is, or holds, a folder the
// program keeps the learner's files or its settings in
// (Vazizodu::OwnFolderItemClash), or is a folder with anything in it,
// naming the first; empty when none is. Switch and Resume move nothing
// aside then, and write nothing; the recovery deletes nothing. The switch's
// own hidden folders count by what they hold: an item in one of them that
// is such a folder is named by its path from the working folder
// (".Ventorix-alt-…/Notizen").
QString HeldOwnFolder(const QString& working);

// True when the item `name` of `working` is a folder itself (not a link)
// with nothing in it that the switch clears with the old items, without a
// refusal: nothing of it is lost.
bool ClearsEmptyFolder(const QString& working, const QString& name);

// Writes `names` to `file`, one percent-encoded name a line, through
// `draft` (flushed, then renamed over `file`), and flushes the folder of
// `file`: the list is there completely or as it was, and a crash leaves at
// most the draft, which the next write replaces. errno or 0.
int WriteNameList(const QString& file, const QString& draft, const QStringList& names);

// The names of a list written by WriteNameList; empty, with `read` false,
// when the file cannot be read.
QStringList ReadNameList(const QString& file, bool* read = nullptr);

}  // namespace WorkingSwitch
