// The menu command handlers that open the master-data editors.
#include "MasterDataCommands.h"

#include "AgentsEdit.h"
#include "AssortmentEdit.h"
#include "CashierEdit.h"
#include "CompanyEdit.h"
#include "CustomerEdit.h"
#include "Main.h"
#include "ProductEdit.h"
#include "SupplierEdit.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "UnitEdit.h"
#include "UserEdit.h"

namespace {

enum class Shown { Sheet, Movable };

// Opens a fresh `Editor` over `main` and waits until it closes; the window
// is gone when the handler returns.
template <typename Editor>
void open(Main& main, const char* command, Shown shown) {
  main.commands().setHandler(QString::fromLatin1(command), [&main, shown] {
    {
      Editor editor(&main);
      editor.setWindowModality(shown == Shown::Sheet ? Qt::WindowModal : Qt::ApplicationModal);
      editor.exec();
    }
    if (shown == Shown::Sheet) {
      // An editor may have replaced the logo of the learning situation;
      // loading it repaints the header band.
      main.CopyLogoFromManifest();
    }
    return false;
  });
}

}  // namespace

void registerMasterDataEditors(Main& main) {
  open<CompanyEdit>(main, "GeneralCompany", Shown::Sheet);
  open<UserEdit>(main, "GeneralUser", Shown::Sheet);
  open<CashierEdit>(main, "GeneralCashier", Shown::Sheet);
  open<AssortmentEdit>(main, "GeneralAssortment", Shown::Sheet);
  open<ProductEdit>(main, "GeneralProduct", Shown::Sheet);
  open<SupplierEdit>(main, "GeneralSupplier", Shown::Sheet);
  open<CustomerEdit>(main, "GeneralCustomer", Shown::Sheet);
  open<TaxEdit>(main, "GeneralTax", Shown::Sheet);
  open<UnitEdit>(main, "GeneralUnit", Shown::Sheet);
  open<AgentsEdit>(main, "GeneralAgent", Shown::Movable);
  open<TasksEdit>(main, "ExtrasTasks", Shown::Movable);
}
