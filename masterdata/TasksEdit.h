// The exercise-card editor: the rows of "tasks" (search term, task group,
// question and answers, front and back picture files, flags and trial
// counts) on four tab pages above the list. The card pictures are files in
// the exercise folder of the configuration "config.editexercisefolder";
// the database holds their bare names.
#pragma once

#include "MasterDataFrame.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTabWidget;

class TasksEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  explicit TasksEdit(QWidget* parent = nullptr);

  static constexpr int kFields = 22;
  static constexpr int kWellWidth = 132;
  static constexpr int kWellHeight = 106;

  // The exercise folder text ("config.editexercisefolder"), nullopt when
  // the configuration has no such key. Without a lookup installed there is
  // no folder and the picture functions stay idle.
  using FolderLookup = std::function<std::optional<QString>()>;
  static void setExerciseFolderLookup(FolderLookup lookup);
  // The front side's / back side's "File" button: the open-file dialog on
  // the exercise folder for "*.jpg"; the chosen name (empty when cancelled)
  // goes into the side's file field.
  void PushButton1_Action();
  void PushButton2_Action();

  QTabWidget* TabPanel1 = nullptr;
  QLineEdit* EditFileASide = nullptr;
  QLineEdit* EditFileBSide = nullptr;
  QLabel* ImageWellASide = nullptr;
  QLabel* ImageWellBSide = nullptr;

 protected:
  void initialize() override;
  // Search term present; insert or update; the list is read again and the
  // form stays editable.
  void SaveRecord() override;

 private:
  void chooseFile(QLineEdit* field);
  // Draws the exercise folder's file `fileName` into `well` when it exists.
  void showPicture(const QString& fileName, QLabel* well);
};
