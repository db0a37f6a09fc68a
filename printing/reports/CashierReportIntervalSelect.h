// "Auswertungszeitraum auswählen": the dialog before every sales report. The
// user picks the interval (both dates, the start date only, or none, by the
// report's mode), previews or prints, and for the promotional-goods report
// limits it to one product. The dates live in the program-wide report
// interval, so the next report opens with the interval chosen last; they
// are stored whenever the dialog closes, whatever closed it.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CashierReportIntervalSelect : public QDialog {
  Q_OBJECT
 public:
  // mode 1: start and end date; 2: start date only; 3: no date. Any other
  // mode is announced ("Unbekannter QuestWhat Typ") and works as mode 1.
  explicit CashierReportIntervalSelect(int mode, QWidget* parent = nullptr);

  // What the user chose: 0 cancel, 1 preview, 2 print.
  int getActionType() const { return ActionType; }
  QDateTime getStartDate() const { return d1; }
  QDateTime getEndDate() const { return d2; }
  // "Alle" or "Art. " and an article number.
  QString getFilter() const { return filter; }

  // Shows the product filter ("Begrenzen auf") and clears the article field.
  void showProductFilter();

  // The pickers into the global interval (only the visible ones).
  void ReadValue();
  // The global interval into the pickers and into d1, d2.
  void SetValue();

  QLabel* StaticMessage = nullptr;
  QLabel* StaticStart = nullptr;
  QDateEdit* StartDateControl = nullptr;
  QLabel* StaticEnd = nullptr;
  QDateEdit* EndDateControl = nullptr;
  QLabel* StaticShow = nullptr;
  QPushButton* SelectPopup = nullptr;
  QLineEdit* ProductNumber = nullptr;
  QPushButton* CancelPushButton = nullptr;
  QPushButton* PrintPushButton = nullptr;
  QPushButton* PreviewPushButton = nullptr;

  // The filter menu's choice, for tests: "Alle", "Artikel" or empty (the
  // menu dismissed). Without it the menu pops up under the button.
  static void setMenuChoice(std::function<QString()> choose);
  // Runs the filter button's action.
  void SelectPopup_Action();

 protected:
  void done(int result) override;

 private:
  int ActionType = 0;
  QDateTime d1;
  QDateTime d2;
  QString filter = QStringLiteral("Alle");
};
