// The main window's command that opens the import price calculator.
#include "ImportCalculationCommand.h"

#include "ImportCalculation.h"
#include "Main.h"

void registerImportCalculation(Main& main) {
  main.commands().setHandler(QStringLiteral("ModuleImportCalculation"), [&main] {
    ImportCalculation window(&main);
    window.exec();
    return false;
  });
}
