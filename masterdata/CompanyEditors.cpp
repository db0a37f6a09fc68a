// The menu handlers of the company and assortment editors.
#include "CompanyEditors.h"

#include "AssortmentEdit.h"
#include "CompanyEdit.h"
#include "Main.h"

void registerCompanyEditors(Main& main) {
  Main* window = &main;
  main.commands().setHandler(QStringLiteral("GeneralCompany"), [window] {
    CompanyEdit editor(window);
    editor.exec();
    return false;
  });
  main.commands().setHandler(QStringLiteral("GeneralAssortment"), [window] {
    AssortmentEdit editor(window);
    editor.exec();
    return false;
  });
}
