// The supplier editor: the suppliers of the learning situation (table
// "supplier", 23 fields) on four tab pages, with the list of all suppliers.
#pragma once

#include "MasterDataFrame.h"

class SupplierEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  static constexpr int kFieldCount = 23;
  // Builds and opens the window ("Stammdaten - Lieferantendaten bearbeiten").
  explicit SupplierEdit(QWidget* parent = nullptr);

 protected:
  void initialize() override;
  // Search term and first name line must not be empty; then insert or
  // update and read the list again. The form stays enabled.
  void SaveRecord() override;
  // Deletes the selected supplier and reads the list again; the form stays
  // enabled.
  void PushDelete_Action() override;
};
