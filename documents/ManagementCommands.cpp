// The menu command that opens the document management window.
#include "ManagementCommands.h"

#include "Main.h"
#include "NoteEditCalculation.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"

#include <QApplication>
#include <QWidget>

namespace {

// Closes the open print previews, the last opened first.
void closePrinterPreviews() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (qsizetype i = windows.size() - 1; i >= 0; --i) {
    QWidget* w = windows.at(i);
    if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String("PrinterPreview"))
      w->close();
  }
}

}  // namespace

void registerManagementWindows(Main& main) {
  // The editor's "Kalkulation" tab.
  NoteEditCalculation::Install();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { NoteManagement::setQuitting(true); });
  main.commands().setHandler(QStringLiteral("ModuleNoteManagement"), [] {
    closePrinterPreviews();
    NoteManagement* management = NoteManagement::Instance();
    management->RebuildList(QVariant());
    management->show();
    management->raise();
    management->activateWindow();
    return true;
  });
}
