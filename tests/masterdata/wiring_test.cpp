// The Stammdaten commands (and the two commands without a menu entry) open a
// fresh editor over the main window, mark the learning situation as changed
// and answer false; nothing of an editor outlives its window.
#include "Main.h"
#include "MasterDataCommands.h"
#include "ModalWindow.h"
#include "masterdata_support.h"

#include <QDialog>

using mdtest::LearningSituation;
using mdtest::Recorder;

TEST(MasterDataWiring, CommandsOpenTheirEditors) {
  Recorder rec;
  LearningSituation ls;
  Main main;
  // The callback below counts into this local by reference, and the sum is compared only after the
  // loop.
  int marks = 0;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  main.setMarkChanged([&marks] { ++marks; });
  // Must come before the loop, which looks up each command's handler in this same Main.
  registerMasterDataEditors(main);

  struct Case {
    const char* command;
    const char* window;  // class name
    // Left empty where the title is not compared, as for CompanyEdit and AssortmentEdit.
    QString title;
    // Window modal for nine editors, application modal for AgentsEdit and TasksEdit.
    Qt::WindowModality modality;
  };
  const Case cases[] = {
      {"GeneralCompany", "CompanyEdit", QString(), Qt::WindowModal},
      {"GeneralUser", "UserEdit", QStringLiteral("Stammdaten - Benutzerdaten bearbeiten"), Qt::WindowModal},
      {"GeneralCashier", "CashierEdit", QStringLiteral("Stammdaten - Kassen bearbeiten"), Qt::WindowModal},
      {"GeneralAssortment", "AssortmentEdit", QString(), Qt::WindowModal},
      {"GeneralProduct", "ProductEdit", QStringLiteral("Stammdaten - Artikeldaten bearbeiten"),
       Qt::WindowModal},
      {"GeneralSupplier", "SupplierEdit", QStringLiteral("Stammdaten - Lieferantendaten bearbeiten"),
       Qt::WindowModal},
      {"GeneralCustomer", "CustomerEdit", QStringLiteral("Stammdaten - Kundendaten bearbeiten"),
       Qt::WindowModal},
      {"GeneralTax", "TaxEdit", QStringLiteral("Stammdaten - Steuersätze bearbeiten"), Qt::WindowModal},
      {"GeneralUnit", "UnitEdit", QStringLiteral("Stammdaten - Einheiten bearbeiten"), Qt::WindowModal},
      {"GeneralAgent", "AgentsEdit", QStringLiteral("Stammdaten - Vertreter bearbeiten"),
       Qt::ApplicationModal},
      {"ExtrasTasks", "TasksEdit", QStringLiteral("Aufgaben Bearbeiten"), Qt::ApplicationModal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A command without a handler ends the whole test here, before anything is run for it.
    ASSERT_TRUE(main.commands().hasHandler(QString::fromLatin1(c.command)));
    const ModalWindowSeen seen =
        runAndCloseModal(&main, [&] { return main.runCommand(QString::fromLatin1(c.command)); });
    EXPECT_FALSE(seen.returned);
    // Compared by class name, so the test needs no editor's header.
    EXPECT_EQ(seen.className, QString::fromLatin1(c.window));
    if (!c.title.isEmpty()) {
      EXPECT_EQ(seen.title, c.title);
    }
    EXPECT_TRUE(seen.overOwner);
    EXPECT_EQ(seen.modality, c.modality);
    // findChildren searches the whole object tree, so even a hidden dialog still parented below
    // the main window fails here, under the command that left it.
    EXPECT_TRUE(main.findChildren<QDialog*>().isEmpty());
  }
  // One mark per command: the eleven cases must add up to 11.
  EXPECT_EQ(marks, static_cast<int>(std::size(cases)));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}
