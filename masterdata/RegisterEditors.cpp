// The command handlers that open the register, tax, user, agent and
// exercise-card editors.
#include "RegisterEditors.h"

#include "AgentsEdit.h"
#include "CashierEdit.h"
#include "Main.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "UserEdit.h"

namespace {
// Shows a fresh editor modally over `main` and waits until it closes.
template <typename Editor>
MenuCommands::Handler opener(Main& main, bool sheet) {
  return [&main, sheet] {
    Editor editor(&main);
    editor.setWindowModality(sheet ? Qt::WindowModal : Qt::ApplicationModal);
    editor.exec();
    return true;
  };
}
}  // namespace

void registerRegisterEditors(Main& main) {
  main.commands().setHandler(QStringLiteral("GeneralCashier"), opener<CashierEdit>(main, true));
  main.commands().setHandler(QStringLiteral("GeneralTax"), opener<TaxEdit>(main, true));
  main.commands().setHandler(QStringLiteral("GeneralUser"), opener<UserEdit>(main, true));
  main.commands().setHandler(QStringLiteral("GeneralAgent"), opener<AgentsEdit>(main, false));
  main.commands().setHandler(QStringLiteral("ExtrasTasks"), opener<TasksEdit>(main, false));
}
