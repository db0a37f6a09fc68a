// The global module: the application's folders (this header), and, through
// the headers included at the end, the state of the open learning
// situation, the field tables, conversions and formatting, text layout,
// sample bank data and the end of stray web-shop server processes.
//
// The folder functions keep no result: every call searches its candidate
// places again, creates what is missing, writes its trace lines (debug log
// level 1) and, when no candidate can be used, shows a German message and
// ends the program (Platform::endProgram, a non-zero exit status, also
// before the event loop runs). Only a test's hook returns from that end; the
// function then returns a null folder item and does nothing further.
#pragma once

#include "global/FolderItem.h"

#include <QString>
#include <QStringList>

namespace Vazizodu {

// --- Module properties of the folders -------------------------------------

// The data folder chosen by the user (start-up file key "customFolder",
// getcustomsavepath(), the configuration window); null when none. When set
// and existing, the configuration folder, the own learning situations and
// the template folder lie below it.
extern FolderItem customsavepath;

// The base folder the user picked when no default place of the working
// folder was writable; replaces the application-data folder as the working
// folder's base and Documents as the template folder's base. Set only by
// WorkingDirectory(); null at start.
extern FolderItem mUsertemplateDirectoy;

// Native path of a working folder given from outside (the web-shop server
// takes it from its command line); empty in the desktop program.
extern QString mMainAppWorkingDirPath;

// True after the first successful template copy of the run.
extern bool hascopiedTemplates;

// --- Folders ---------------------------------------------------------------

// The folder given from outside (mMainAppWorkingDirPath), or null when that
// is empty. Tests and logs nothing.
FolderItem MainAppWorkingDirPath();

// The working folder "Arbeitsdateien" of the open learning situation: in the
// chosen base or the application-data folder when writable (created and
// hidden when missing), else in the folder that holds the program; when
// neither is writable the user is asked for a writable folder, else the
// program ends; a pick whose "Arbeitsdateien" nests with the learner's
// folders (WorkingFolderClash) is told and the folder dialog comes again.
// Null only after a fatal end (see above).
FolderItem WorkingDirectory();

// The working folder where WorkingDirectory() finds it at this moment, for
// a caller that holds the application-data folder `support` already
// (Pathkit::AppSupport()) or only its path (Pathkit::AppSupportPath()): the
// same places in the same order, but nothing is asked, created, shown or
// ended (the web-shop server's own search, when set, answers as it does
// there). A missing `support` that could be made counts as made, as the
// search makes it. Null when WorkingDirectory() would have to ask the user
// or end the program. With `trace` the search writes WorkingDirectory()'s
// trace lines for what it looks at ("Vazizodu.WorkingDirectory enter",
// "Trying AppSupport: " + the base, "WorkingDir in AppSupport exists" …);
// without it none.
FolderItem FoundWorkingDirectory(const FolderItem& support, bool trace = false);

// --- The working folder and the learner's folders -------------------------
//
// One rule keeps the working folder, whose content every opening of a
// learning situation replaces, apart from the folders the program keeps the
// learner's files and its settings in, whichever of them is settled first:
// none of those folders is the working folder or lies in it, and the
// working folder lies in none of the three the program fills ("Benutzer",
// "Daten", "Voreinstellungen"). It may lie beside them in the folder that
// holds them (the data folder, "VENTORIX"), as it lies beside
// "Voreinstellungen" in the application-data folder. "Lies in" is
// FolderItem::liesWithin: as the file system sees it, and, below a part
// that does not exist yet, by the names, their letter case not counted.
//
// The learner's folders are the data folder with its three while one is in
// use, and always the standard places: "VENTORIX" below Documents and below
// the chosen base with their "Benutzer" and "Daten", "Voreinstellungen" in
// the application-data folder, and the three in the program's folder. Each
// is looked at by its path: nothing is made, asked or shown.

// Why the working folder `working` cannot be used: a German sentence naming
// it and the learner's folder it nests with; empty when it nests with none.
QString WorkingFolderClash(const FolderItem& working);

// Why `data` cannot be the data folder: it or one of its three nests with
// the working folder (found as FoundWorkingDirectory() finds it from the
// application-data folder's path, so a failure to make that folder is not
// told again). Empty when none does, and while the working folder is not
// known yet: the folder then picked for it is held against the data folder
// (WorkingFolderClash).
QString DataFolderClash(const FolderItem& data);

// True when `folder` is the working folder or lies in it (found as
// DataFolderClash() finds it); false while the working folder is not known.
bool LiesInWorkingFolder(const FolderItem& folder);

// Why the item `item` of the working folder must not be moved aside or
// deleted: it is, or holds, one of the learner's folders, or it is a folder
// laid out as the program lays out its own: named "Benutzer", "Daten",
// "Voreinstellungen" or "VENTORIX", or holding a folder of such a name (a
// data folder of an earlier run). The item and that folder named for the
// user ("„…/docs“ mit „…/VENTORIX“ (…)"), empty otherwise. A link is the
// link itself: moving or deleting it leaves its target alone.
QString OwnFolderItemClash(const FolderItem& item);

// The German sentence that says why a folder that is the working folder or
// lies in it is refused, naming it.
QString InWorkingDirectoryReason(const FolderItem& folder);

// The program's own folders that `folder` holds as a data folder holds
// them ("Benutzer", "Daten", "Voreinstellungen", in this order; folders
// only), each named for the user with what it is for:
// „Benutzer“ (eigene Lernsituationen). Empty when it holds none.
QStringList OwnFoldersIn(const FolderItem& folder);

// The web-shop server finds its working folder by a search of its own (it
// asks and shows nothing); once set, WorkingDirectory() is that search.
// Null restores the search above.
void setWorkingDirectorySearch(FolderItem (*search)());

// What a working folder holds that is no part of a learning situation's
// files, each item as its path (the application's own rule, which knows the
// manifest and the switch's items); "Verzeichnis wählen" refuses a pick
// whose "Arbeitsdateien" holds any. Null: nothing is looked at.
void setForeignWorkingItems(QStringList (*find)(const FolderItem& working));

// Whether the next start offers the recovery of a learning situation that
// was not closed in `working` once the `foreign` items (paths) are out of
// it (the application's own rule, the one its start follows). Then the
// refusal of such a pick tells that way to the recovery and that another
// pick leaves the unsaved data behind. Null: it tells neither.
void setRecoveryWithout(bool (*offered)(const FolderItem& working, const QStringList& foreign));

// The configuration folder "Voreinstellungen": in the data folder, in the
// application-data folder or in the folder that holds the program. Null only
// after a fatal end.
FolderItem ConfigDirectory();

// The folder "Benutzer" of the user's own learning situations: in the data
// folder, in "VENTORIX" below Documents or in the folder that holds the
// program. A "VENTORIX" below Documents that nests with the working folder
// (Documents a link into it) is not used; when no other place is writable
// the program ends with a message that says so. Null only after a fatal end.
FolderItem LearningSituationDirectory();

// Asks for the data folder ("Speicherpfad auswählen") until the user picks
// an existing writable folder that does not nest with the working folder
// (it becomes customsavepath) or cancels (customsavepath keeps its value). A
// read-only pick and one that nests (DataFolderClash) are answered with a
// message and the dialog again.
void getcustomsavepath();

// The template folder "Daten" (data folder, "VENTORIX" below the chosen base
// or Documents, or the folder that holds the program), filled once per run
// from the resources' "Daten"; a "VENTORIX" that nests with the working
// folder is passed over. Null when no candidate can be used (silent) or
// after a fatal end. With `failure`, a failure to fill the folder ends
// nothing: its German text (without the end's words) is put there and the
// result is null (a save, which keeps the learner's work open).
FolderItem TemplateDirectory(QString* failure = nullptr);

// Copies the resources' "Daten" into `target` once per run (never
// overwriting). Shows the German message and ends the program when the
// resources hold no "Daten" or the copy fails. Returns false exactly when it
// ended the program, or, with `failure`, when it put the failure's German
// text there instead.
bool CopyFilesToTemplateDir(const FolderItem& target, QString* failure = nullptr);

// Restores the folder properties to their start values (tests).
void resetFolderState();

}  // namespace Vazizodu

#include "global/VazizoduBank.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduLayout.h"
#include "global/VazizoduServer.h"
#include "global/VazizoduState.h"
