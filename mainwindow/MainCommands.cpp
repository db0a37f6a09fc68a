// The main window's menu commands, the report dispatch and the printing of a
// new purchase order.
#include "About.h"
#include "HeaderBand.h"
#include "Main.h"
#include "MenuTable.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QApplication>
#include <QWidget>

namespace {

const QString kFileOpenTitle = QStringLiteral("Lernsituation offen");
const QString kNoFileTitle = QStringLiteral("Keine Lernsituation offen");

// Save-as and any other name end in the last text. The umlauts are written as escapes, so they do
// not depend on the encoding of the source file.
QString guardText(const QString& name) {
  if (name == QLatin1String("FileNew")) {
    return QStringLiteral(
        "Es ist bereits eine Lernsituation ge\u00F6ffnet. Bitte schliessen Sie diese, bevor eine neue "
        "Lernsituation bearbeitet werden soll.");
  }
  if (name == QLatin1String("FileOpen")) {
    return QStringLiteral(
        "Es ist bereits eine Lernsituation ge\u00F6ffnet. Bitte schlie\u00DFen Sie diese, bevor eine andere "
        "Lernsituation ge\u00F6ffnet werden soll.");
  }
  if (name == QLatin1String("FileSave")) {
    return QStringLiteral(
        "Es ist keine Lernsituation ge\u00F6ffnet. Bitte \u00F6ffnen Sie eine Lernsituation, bevor diese "
        "gespeichert werden soll.");
  }
  return QStringLiteral(
      "Es ist keine Lernsituation ge\u00F6ffnet. Bitte \u00F6ffnen Sie eine Lernsituation bevor diese "
      "gespeichert werden soll.");
}

}  // namespace

void Main::showNotice(const QString& title, const QString& text) {
  Platform::message(title + QStringLiteral("\n\n") + text);
}

// The result is not a success flag. New, open, save, close, report and administration return false
// even after running; quit returns true when it was cancelled; window commands and a registered
// About handler pass on the handler's own result.
bool Main::runCommand(const QString& name) {
  using MenuTable::CommandKind;
  const MenuTable::Command* c = MenuTable::command(name);
  if (!c) return false;
  // The open state is checked here as well as in the menu enabling, so a call by name meets the
  // same rule even if the menu entry was not up to date.
  const MenuEnablingState state = stateProvider_ ? stateProvider_() : MenuEnablingState{};

  switch (c->kind) {
    case CommandKind::NewOrOpen:
      if (state.fileOpen) {
        showNotice(kFileOpenTitle, guardText(name));
        return false;
      }
      commands_.run(name);
      return false;

    case CommandKind::SaveOrSaveAs:
      if (!state.fileOpen) {
        showNotice(kNoFileTitle, guardText(name));
        return false;
      }
      commands_.run(name);
      return false;

    case CommandKind::Close:
      commands_.run(name);
      return false;

    case CommandKind::Quit: {
      // Without a guard, quitting is allowed.
      const bool cancel = quitGuard_ ? quitGuard_() : false;
      if (!cancel) {
        // The guard has asked: closing the window does not ask again.
        quitting_ = true;
        // close() runs closeEvent before it returns, so quitting_ has to be set beforehand.
        close();
      }
      return cancel;
    }

    case CommandKind::Report:
      PrintReports(c->reportKind);
      return false;

    case CommandKind::About:
      // A registered handler replaces the built-in dialog. The braces below give that dialog its
      // own scope, since C++ does not let the later case labels jump past its initialisation.
      if (commands_.hasHandler(name)) return commands_.run(name);
      {
        About about(this);
        about.exec();
      }
      return false;

    case CommandKind::Admin:
      if (!commands_.hasHandler(name)) {
        commands_.run(name);  // the notice
        return false;
      }
      // Marked before the handler runs, so the situation counts as changed whatever is done in the
      // administration window.
      markChanged();
      commands_.run(name);
      // The administration window may have replaced the logo file.
      CopyLogoFromManifest();
      header_->update();
      return false;

    case CommandKind::Window:
      // A window that cannot open yet marks nothing as changed.
      if (!commands_.hasHandler(name)) return commands_.run(name);
      // The table decides per entry whether opening its window counts as a change.
      if (c->marksChanged) markChanged();
      return commands_.run(name);
  }
  return false;
}

QStringList Main::unsetHooks() const {
  QStringList unset;
  for (const MenuTable::Command& c : MenuTable::commands()) {
    // Quit, report and about entries are left out because runCommand serves them without a
    // registered handler.
    const bool needsHandler =
        c.kind == MenuTable::CommandKind::Window || c.kind == MenuTable::CommandKind::NewOrOpen ||
        c.kind == MenuTable::CommandKind::SaveOrSaveAs || c.kind == MenuTable::CommandKind::Close ||
        c.kind == MenuTable::CommandKind::Admin;
    // The plus binds tighter than the stream operator, so the prefix and the name enter the list
    // as one string.
    if (needsHandler && !commands_.hasHandler(QString::fromUtf8(c.name)))
      unset << QStringLiteral("Befehl ") + QString::fromUtf8(c.name);
  }
  if (!reportServices_.askInterval) unset << QStringLiteral("Berichte.askInterval");
  if (!reportServices_.openPreview) unset << QStringLiteral("Berichte.openPreview");
  if (!reportServices_.choosePrinter) unset << QStringLiteral("Berichte.choosePrinter");
  if (!maintenance_.copier) unset << QStringLiteral("Wartung.copier");
  return unset;
}

void Main::setReportServices(ReportDispatch::Services services) { reportServices_ = std::move(services); }

void Main::PrintReports(int kind) {
  using namespace ReportDispatch;
  if (!reportServices_.askInterval) {
    VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: Berichte.askInterval"));
    return;
  }
  // Comes after the hook check, so an unconnected dialog marks nothing, but before the question,
  // so a cancelled dialog still leaves the mark.
  markChanged();

  const bool filter = hasProductFilter(kind);
  const Choice choice = reportServices_.askInterval(dialogMode(kind), filter);
  // A filter text returned for a kind without a product filter is discarded here.
  const QString filterText = filter ? choice.filter : QString();

  // Action 1 opens the preview and action 2 prints; any other value produces no output.
  if (choice.actionType == 1) {
    if (!reportServices_.openPreview) {
      VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: Berichte.openPreview"));
      return;
    }
    reportServices_.openPreview(
        PreviewRequest{kind, choice.startDate, choice.endDate, QVariant(), filterText});
  } else if (choice.actionType == 2) {
    if (!reportServices_.choosePrinter) {
      VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: Berichte.choosePrinter"));
      return;
    }
    std::unique_ptr<Printer> printer = reportServices_.choosePrinter();
    if (!printer) return;  // cancelled in the printer dialog
    // Checked after the printer has been chosen, so a kind without a routine, such as 10, still
    // shows the printer dialog before the notice, and nothing is drawn.
    const Routine r = routine(kind);
    if (r == Routine::None) {
      Platform::message(QStringLiteral("Print-Implementation fehlt!"));
      return;
    }
    printer->draw(r, choice.startDate, choice.endDate, filterText, 1.0, 1.0);
    // Releasing the printer hands the page over as one print job.
  }
}

void Main::setOrderServices(OrderServices services) { orderServices_ = std::move(services); }

void Main::HandleNewOrder(qint64 rowId) {
  // The preview's two dates only fill its arguments.
  const QDateTime now = VexaTime::getDate();
  markChanged();
  VexaSystem::DebugLog(2, QStringLiteral("OrderEdit.PushSave ::  Action :: Druckdialog wird aufgerufen "));
  // A question dialog: the question as its explanation, "Ja" and "Nein"
  // (also the cancel key).
  constexpr int kQuestionIcon = 3;
  const int answer =
      Platform::messageDialog(kQuestionIcon, QStringLiteral("Bestellung gespeichert"), QString(),
                              QStringLiteral("M\u00F6chten Sie die Bestellung jetzt ausdrucken?"),
                              QStringLiteral("Ja"), QString(), QStringLiteral("Nein"));
  if (answer == Platform::ActionButton) {
    // The order is loaded first, so its fields are in place when the preview opens.
    if (orderServices_.loadOrderForPrint) orderServices_.loadOrderForPrint(rowId);
    if (reportServices_.openPreview) {
      reportServices_.openPreview(ReportDispatch::PreviewRequest{ReportDispatch::kPurchaseOrderOpenType, now,
                                                                 now, QVariant::fromValue(rowId), QString()});
    } else {
      VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: Berichte.openPreview"));
    }
  }
  // Stands outside the question, because the new order belongs in the list whether or not it is
  // printed.
  if (orderServices_.refreshOpenOrders) orderServices_.refreshOpenOrders();
}

std::function<void(qint64)> Main::newOrderHandler() {
  // The flag is shared, so copies of the returned function count as one handler, while another
  // call of newOrderHandler gets a fresh flag. The QPointer turns null with the window, and a late
  // call then does nothing.
  auto done = std::make_shared<bool>(false);
  QPointer<Main> self(this);
  return [self, done](qint64 rowId) {
    if (*done || !self) return;
    *done = true;
    // The flag is already set at this point, so a second call arriving while the question dialog
    // is open is ignored.
    self->HandleNewOrder(rowId);
  };
}

void Main::ClosePrinterPreview() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  // The index is signed so that it can reach -1; an empty list starts there and skips the loop.
  // The list is a copy, so closing windows does not shift the entries.
  for (qsizetype i = windows.size() - 1; i >= 0; --i) {
    QWidget* w = windows.at(i);
    if (!w->isVisible()) continue;
    // inherits() compares the class name through Qt's meta-object, so the class need not be
    // included here.
    if (w->inherits("PrinterPreview") || w->objectName() == QLatin1String("PrinterPreview")) w->close();
  }
}
