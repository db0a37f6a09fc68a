// The main window's hidden maintenance controls: SQL dump and load areas,
// quick exit and the copy of a day's cash sales.
#include "Main.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void Main::setMaintenanceServices(MaintenanceServices services) { maintenance_ = std::move(services); }

void Main::setMaintenanceVisible(bool visible) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{editSQLDump_, pushSQLDump_, editSQLLoad_, pushSQLLoad_, pushQuickExit_,
                                       pushCopyDay2_, editCopyDate_, editCopyFactor_, editCopy2Date_}) {
    w->setVisible(visible);
  }
}

void Main::PushSQLDump_Action() {
  editSQLDump_->clear();
  const QString dump = maintenance_.sqlDump ? maintenance_.sqlDump() : QString();
  editSQLDump_->setPlainText(dump);
  editSQLDump_->selectAll();
  Platform::message(QStringLiteral("Datenbankdump erstellt"));
}

// Loading SQL text into the database is not offered: the button stays
// disabled, and the action neither loads nor claims a load, and keeps what
// was typed.
void Main::PushSQLLoad_Action() {}

void Main::PushQuickExit_Action() {
  if (maintenance_.clearLearningSituationFlags) maintenance_.clearLearningSituationFlags();
  close();
}

void Main::PushCopyDay2_Action() {
  VexaSystem::DebugLog(QStringLiteral("Copy2Date Start"));
  const CashSalesCopy::ParseResult parsed =
      CashSalesCopy::parse(editCopyDate_->text(), editCopyFactor_->text(), editCopy2Date_->text());
  if (!parsed.ok) {
    Platform::message(parsed.message);
    return;
  }
  if (!maintenance_.copier) {
    VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: Wartung.copier"));
    return;
  }
  const CashSalesCopy::Outcome outcome = maintenance_.copier->copyDay(parsed.request);
  if (!outcome.ok) {
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + outcome.error);
  }
}
