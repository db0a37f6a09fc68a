// The menu command that opens the document management window.
#include "ManagementCommands.h"

#include "Main.h"
#include "NoteEditCalculation.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "PrinterPreview.h"

#include <QApplication>
#include <QWidget>

namespace {

// Closes the open print previews, the last opened first.
void closePrinterPreviews() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (qsizetype i = windows.size() - 1; i >= 0; --i) {
    QWidget* w = windows.at(i);
    if (w->isVisible() && qobject_cast<PrinterPreview*>(w)) w->close();
  }
}

}  // namespace

void registerManagementWindows(Main& main) {
  // Documents and address labels print through the print preview
  // (document form 15, address label 20), shown modally.
  NoteManagement::PrinterPreviewHook() = [](QWidget* parent, int openType) {
    PrinterPreview preview(openType, QDateTime(), QDateTime(), QVariant(), QString(), parent);
    preview.exec();
  };
  // The editor's "Kalkulation" tab.
  NoteEditCalculation::Install();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { NoteManagement::setQuitting(true); });
  main.commands().setHandler(QStringLiteral("ModuleNoteManagement"), [] {
    // While an editor is open the management stays hidden and its list
    // keeps the editor's document: the editor comes to the front instead.
    if (NoteEditNew::BringOpenToFront()) return true;
    closePrinterPreviews();
    NoteManagement* management = NoteManagement::Instance();
    management->RebuildList(QVariant());
    management->show();
    management->raise();
    management->activateWindow();
    return true;
  });
}
