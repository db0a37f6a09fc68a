// "Extras - Optionen bearbeiten": the preferences of the open learning
// situation (number ranges, calculation surcharges, closing lines of the
// cash receipt). Every field is stored under "pref." + its control name.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QLineEdit;
class QTabWidget;
class smartSQLTextField;

class PrefEdit : public QDialog {
  Q_OBJECT
 public:
  explicit PrefEdit(QWidget* parent = nullptr);

  // "Speichern": writes every key in one transaction and closes; a failed
  // write says so and keeps the window open with what was typed.
  void save();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void load();
  smartSQLTextField* percentField(QWidget* page, const char* name, int x, int y);

  QTabWidget* tabs_ = nullptr;
  QList<QLineEdit*> fields_;  // every text-bearing control in creation order
  QList<smartSQLTextField*> percent_;
  // The stored texts of the percent fields' keys as loaded, by key (absent
  // when the key did not exist).
  QHash<QString, QString> loadedPercent_;
  QLineEdit* payableMin_ = nullptr;
};
