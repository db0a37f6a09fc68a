// The menu command handlers of the partner and unit editors.
#include "PartnerEditors.h"

#include "CustomerEdit.h"
#include "Main.h"
#include "SupplierEdit.h"
#include "UnitEdit.h"

#include <memory>

// Opens the unit, customer and supplier editors from menu commands, with a new editor per call
// that dies when its modal run ends.
void runEditorModal(QDialog* editor) {
  std::unique_ptr<QDialog> owned(editor);
  // With delete-on-close set, closing would already delete the dialog and `owned` would delete it
  // a second time.
  owned->setAttribute(Qt::WA_DeleteOnClose, false);
  owned->setWindowModality(Qt::WindowModal);
  owned->exec();
}

void registerPartnerEditors(Main& main) {
  Main* m = &main;
  main.commands().setHandler(QStringLiteral("GeneralUnit"), [m] {
    runEditorModal(new UnitEdit(m));
    return false;
  });
  main.commands().setHandler(QStringLiteral("GeneralCustomer"), [m] {
    runEditorModal(new CustomerEdit(m));
    return false;
  });
  main.commands().setHandler(QStringLiteral("GeneralSupplier"), [m] {
    runEditorModal(new SupplierEdit(m));
    return false;
  });
}
