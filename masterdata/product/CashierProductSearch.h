// "Artikelsuche": the small modal product lookup of the windows in which an
// article number is typed by hand (the cash register, its return dialog,
// stock movements, the report interval dialog, the document wizard).
//
// Contract with a caller: create the window with the caller's article-number
// field, show it modally (exec), then read the field. It holds the article
// number (products.number) of the product the user took, or is unchanged
// when the user closed the window without taking one. The window writes
// nothing else and returns nothing else.
#pragma once

#include <QDialog>
#include <QPointer>

class AlternateList;
class QLabel;
class QLineEdit;
class QPushButton;

class CashierProductSearch : public QDialog {
  Q_OBJECT
 public:
  // `productNumber` is the caller's field (not owned; may go away first).
  explicit CashierProductSearch(QLineEdit* productNumber, QWidget* parent = nullptr);

  // List columns of the product list query.
  static constexpr int kColumns = 40;
  static constexpr int kNumberColumn = 6;
  static constexpr int kNameColumn = 2;

  // The explanation of the search question.
  static QString questionExplanation();

  AlternateList* ListBoxAlle = nullptr;
  QLabel* StaticText1 = nullptr;
  QLineEdit* EditSearchArgument = nullptr;
  QPushButton* PushSearch = nullptr;
  QPushButton* PushButtonClose = nullptr;

  // Fills the list with every product (supplier and tax rate joined).
  void ReadAll();
  // "Suche": walks the cells row by row from the first one and asks at each
  // hit; "Auswählen" selects that row and scrolls it to the top.
  void PushSearch_Action();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Writes the article number of `row` into the caller's field and closes.
  void take(int row);
  // Columns the search passes over (the stored picture).
  bool searchable(int column) const;

  QPointer<QLineEdit> productNumber;
  int photoColumn_ = -1;
};
