// The user editor: the rows of "user" (name and password) in the
// list-and-form frame, with the printed user list behind "Drucken".
// Passwords: the list never holds one, the masked field never shows a stored
// one; a field left as loaded keeps the stored hash, a typed password is
// checked and stored hashed.
#pragma once

#include "MasterDataFrame.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPagedPaintDevice;

class UserEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  explicit UserEdit(QWidget* parent = nullptr);

  static constexpr int kFields = 3;
  static constexpr int kMinPasswordLength = 4;

  // Where "Drucken" prints: the default opens the print dialog and answers
  // its printer, or null when it is cancelled. Tests install their own
  // device (a PDF writer); an empty function restores the dialog.
  using PrintTarget = std::function<std::unique_ptr<QPagedPaintDevice>()>;
  static void setPrintTarget(PrintTarget target);

  // Prints the names of the list (column 1) under the group's caption.
  void PushButtonPrint_Action();

  // The names the list shows, in list order.
  QStringList listedNames() const;

  QLineEdit* EditName = nullptr;
  QLineEdit* EditPassword = nullptr;
  QPushButton* PushButtonPrint = nullptr;

 protected:
  void initialize() override;
  // Name present; a new or typed password of at least 4 characters; the
  // name not listed for another user (trimmed, case ignored); then the write.
  void SaveRecord() override;
  void ListBoxAlle_CellClick(int row, int column) override;
  void PushNew_Action() override;

 private:
  // Inserts or updates the row; false after a database failure (shown).
  bool writeUser();
  bool passwordTyped_ = false;
};
