// The life of a learning situation on the main window: new from the
// template, choose and open, save, save under a new name, close, the quit
// guard and the recovery of one that an unclean end left behind.
//
// A learning situation counts as open only after its stores opened, its
// schema was topped up and, in wholesale mode, the login succeeded; any
// failure on the way closes what was half opened and tells the user.
#pragma once

#include "LearningSituation.h"

#include "db/StoreChanges.h"
#include "global/FolderItem.h"

#include <QString>

#include <functional>

class Main;

class Lifecycle {
 public:
  // The login of wholesale mode: true when a user logged in. The default
  // shows the login window modally within the main window.
  using LoginFn = std::function<bool()>;

  explicit Lifecycle(Main& main);

  void setLogin(LoginFn login);

  // The template "basis.lsi" of the resources ("Daten", else the resources
  // folder itself); null when missing.
  static FolderItem templateArchive();

  void NewLearningSituation();
  void SelectLearningSituation();
  void OpenLearningSituation(const FolderItem& archive);
  bool SaveLearningSituation();
  bool SaveLearningSituationAs();
  bool CloseLearningSituation();
  bool notAllowed2Quit();
  void CrashedLearningSituation();
  void CopyLogoFromManifest();

  // Entries of the working folder, -1 when it does not exist (the open
  // event's recovery test).
  static int workingFolderEntryCount();
  // Whether the start would offer the recovery in `folder` once the
  // `items` (paths) are out of it, by the open event's own rule on the
  // count above, counted as the folder is once the start has completed an
  // interrupted opening in it (nothing is moved here).
  static bool recoveryOfferedWithout(const FolderItem& folder, const QStringList& items);
  // Why the working folder cannot be recovered (a pending switch, a missing
  // database); empty when it can.
  static QString incompleteWorkingFolder();

  // True when closing now would lose something: the learning situation was
  // marked changed (a window that edits it was opened, a recovery), or one
  // of its stores holds a committed write, by this program or by the shop,
  // that it did not hold when its opening or its last save ended.
  bool hasChanges() const;

 private:
  bool login();
  bool wholesaleMode() const;
  void showCompany();
  void abandonOpening(const QString& reason);
  // Closes the learning situation's windows, its stores and deletes its
  // working files; false when a window stays open (nothing else done).
  bool endLearningSituation();
  // The end of a learning situation once its windows are closed: its
  // stores closed, its working files deleted where `deleteFiles`, the main
  // window shown without it.
  void endStores(bool deleteFiles);
  // The stores could not be opened again after a save of `archive`
  // (`reopening`): the learning situation ends as "Schließen" ends one, and
  // one message tells the save's outcome with the cause. After a save that
  // wrote `archive` it says that the archive holds the work; the working
  // files go where they can, and the message says when they stay. After a
  // failed save it tells the failure: the working files are then the only
  // copy of the work and stay for the next start, which offers them, and
  // no opening replaces them before.
  void endAfterSave(const FolderItem& archive, const LearningSituation::Reopening& reopening);
  // Packs the learning situation into `archive` (`expected`: the stamp its
  // replacement was allowed for, or null). True when the save is done and
  // the learning situation stays open. False otherwise, `saved` then telling
  // whether `archive` holds the work: a failed save told its cause, and
  // when the stores did not open again after the packing endAfterSave
  // ended the learning situation.
  bool pack(const FolderItem& archive, const LearningSituation::FileStamp* expected, bool& saved);
  // Deletes the manifest's files, what the openings unpacked besides them
  // (their record) and the stores' journals, so that no file of a closed
  // learning situation is left for the recovery at the next start.
  static void deleteWorkingFiles(const FolderItem& manifest);
  void setAdminItemEnabled(bool enabled);
  // Takes the open stores' present state as the saved one (the end of an
  // opening or of a save; an editor's unsaved item rows are drafts and no
  // part of it).
  void settleStores();
  // The end of an opening or of the recovery's "Öffnen": a draft's item
  // rows left in the store deleted, then the stores settled.
  void settleOpening();
  // True when the user lets "Speichern" replace `archive` (asked when it
  // changed on disk since it was opened or last saved here, and when it is
  // gone from a folder now on another device), with `seen` the stamp it was
  // allowed for; may save under another name instead, then `savedAs` is
  // set.
  bool mayReplace(const FolderItem& archive, bool& savedAs, LearningSituation::FileStamp& seen);

  Main& main_;
  LoginFn login_;
  // The open archive as this program last read or wrote it.
  LearningSituation::FileStamp stamp_;
  // The stores as they were when the opening or the last save ended.
  StoreChanges stores_;
  // True after a failed save closed the learning situation and left its
  // work in the working folder for the next start.
  bool workKept_ = false;
};
