// "Währungsrechner": converts a typed amount between two currencies of the
// open learning situation's table `currencies`. A free window; every use of
// the menu item opens another one. Reads the database, never writes it.
#pragma once

#include <QDialog>

class MaskedField;
class QComboBox;
class QLineEdit;
class QPushButton;

class CurrencyConverter : public QDialog {
  Q_OBJECT
 public:
  explicit CurrencyConverter(QWidget* parent = nullptr);

  // Reads the amount and both chosen currencies and shows the result.
  void Calc();
  // What the user is told when a conversion finds the store closed (the
  // web shop holds it).
  static QString notConvertedText() { return QStringLiteral("Der Betrag wurde nicht umgerechnet."); }

 private:
  MaskedField* editSource_ = nullptr;
  QLineEdit* editDest_ = nullptr;
  QComboBox* source_ = nullptr;
  QComboBox* destination_ = nullptr;
  QPushButton* close_ = nullptr;
};
