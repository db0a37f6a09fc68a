// The sales-agent editor: the rows of "agents" (search term, names,
// address, communication, bank data, creditor account, standard
// commission) on four tab pages above the list. A row click only shows the
// agent; "Neu" makes the form editable, and saving keeps it so.
#pragma once

#include "MasterDataFrame.h"

class QTabWidget;

class AgentsEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  explicit AgentsEdit(QWidget* parent = nullptr);

  static constexpr int kFields = 21;
  static QString matchcodeMessage();
  static QString nameMessage();

  QTabWidget* TabPanel1 = nullptr;

 protected:
  void initialize() override;
  // Search term and first name line present; then insert or update and
  // read the list again (the form stays as it is).
  void SaveRecord() override;
  // Copies the row into the form; changes no enabled state.
  void ListBoxAlle_CellClick(int row, int column) override;
  // Deletes the selected agent and reads the list again.
  void PushDelete_Action() override;
};
