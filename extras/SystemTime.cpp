// The program-time window.
#include "SystemTime.h"

#include "DateTyping.h"
#include "DialogKeys.h"
#include "MinimalBar.h"
#include "ProgramClock.h"
#include "WindowFrame.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

SystemTime::SystemTime(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SystemTime"));
  setWindowTitle(QStringLiteral("Programmzeit"));
  // Both buttons set the clock and end the sheet; nothing else ends it, so
  // the clock is never left as it was (no close box, and Escape does
  // nothing: neither button is the cancel button).
  ui::frameWithoutButtons(this);
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(341, 216));
  setFixedSize(size());

  auto* prompt = new QLabel(QStringLiteral("Bitte geben Sie die lokale Programmzeit ein:"), c);
  prompt->setObjectName(QStringLiteral("StaticText2"));
  prompt->setGeometry(0, 14, 341, 20);
  prompt->setAlignment(Qt::AlignCenter);

  // The pickers show the system clock, also while an offset is in force.
  const QDateTime shown = ProgramClock::systemShown();
  date_ = new ui::DateEdit(shown.date(), c);
  date_->setObjectName(QStringLiteral("DateControl1"));
  date_->setGeometry(69, 46, 105, 23);
  time_ = new ui::TimeEdit(shown.time(), c);
  time_->setObjectName(QStringLiteral("TimeControl1"));
  time_->setGeometry(186, 46, 85, 23);

  auto* note = new QLabel(
      QStringLiteral(
          "Bitte beachten Sie, dass diese Funktion in Systemen, die durch die Finanzbeh\u00F6rden "
          "zugelassen werden, nicht statthaft ist, da damit erhebliche Manipulationen m\u00F6glich "
          "sind. Diese Funktion dient lediglich p\u00E4dagogischen Zwecken."),
      c);
  note->setObjectName(QStringLiteral("StaticText1"));
  note->setGeometry(20, 86, 301, 86);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont small = note->font();
  small.setPixelSize(11);
  note->setFont(small);

  auto* reset = new QPushButton(QStringLiteral("Zur\u00FCcksetzen"), c);
  reset->setObjectName(QStringLiteral("PushButton2"));
  reset->setGeometry(20, 174, 113, 22);
  auto* set = new QPushButton(QStringLiteral("Datum && Zeit setzen"), c);
  set->setObjectName(QStringLiteral("PushButton1"));
  set->setGeometry(168, 174, 153, 22);
  for (QPushButton* b : {reset, set}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(set, &QPushButton::clicked, this, &SystemTime::setClock);
  connect(reset, &QPushButton::clicked, this, &SystemTime::resetClock);
  // The window has no cancel button: Escape does nothing (keyPressEvent).
}

void SystemTime::keyPressEvent(QKeyEvent* event) {
  if (ui::escapePressesCancel(event, nullptr)) return;
  QDialog::keyPressEvent(event);
}

void SystemTime::setClock() {
  const QDateTime now = VexaTime::systemDate();
  const QDateTime chosen(date_->date(), time_->time());
  // Untouched pickers still set the clock: it then lags the system clock by
  // the seconds the window was open.
  if (!chosen.isValid() || !ProgramClock::set(chosen, now)) {
    Platform::message(QStringLiteral("Bitte geben Sie das Datum und die Zeit im richtigen Format ein."));
    return;
  }
  accept();
}

void SystemTime::resetClock() {
  ProgramClock::reset();
  accept();
}
