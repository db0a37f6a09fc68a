// "Extras - Einstellungen": the settings of the installation (the cash
// register's simulated devices) and the place of the user's data folders.
// A sheet of the main window; "Speichern" stores the switches and the
// chosen row, then moves the data folders to the chosen place (an own
// folder is the one the caption of "Verzeichnis ändern …" names as a path,
// so after opening it must be chosen again).
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

class ConfigEdit : public QDialog {
  Q_OBJECT
 public:
  explicit ConfigEdit(QWidget* parent = nullptr);

  // "Speichern": the switches, then the data place; closes the window.
  void save();
  // "Verzeichnis ändern …": asks for the own data folder.
  void chooseFolder();

 private:
  void load();
  void placeChanged();

  QComboBox* place_ = nullptr;
  QPushButton* folderButton_ = nullptr;
  QList<QCheckBox*> checks_;
};
