/*
 * Lets the user choose a report's interval and whether to preview or print it. The constructor
 * lays out the window, hides the pickers the mode does not need and fills the rest from the
 * program-wide interval; after that each picker change goes into d1 or d2. Each button sets
 * ActionType and closes through done(), which writes the visible dates back to the program-wide
 * interval. A caller that wants the product filter calls showProductFilter before exec, and reads
 * the getters afterwards.
 */
#include "CashierReportIntervalSelect.h"

#include "CashierProductSearch.h"
#include "DateTyping.h"
#include "global/VazizoduState.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

// Holds the replacement for the filter menu, shared by all dialogs. It is empty until
// setMenuChoice fills it, and setting an empty function brings the menu back.
std::function<QString()>& menuChoice() {
  static std::function<QString()> choose;
  return choose;
}

// Changes the day and keeps the time: day 1 at 08:30 moved to day 5 becomes day 5 at 08:30. An
// invalid base has no time to keep, so the result starts at midnight.
QDateTime withDate(const QDateTime& base, const QDate& day) {
  QDateTime t = base.isValid() ? base : QDateTime(day, QTime(0, 0));
  t.setDate(day);
  return t;
}

}  // namespace

void CashierReportIntervalSelect::setMenuChoice(std::function<QString()> choose) {
  menuChoice() = std::move(choose);
}

CashierReportIntervalSelect::CashierReportIntervalSelect(int mode, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Auswertungszeitraum auswählen"));
  setFixedSize(287, 179);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The design's size 11 counts in pixels, like every position of the
  // window (one point of the layout is one pixel).
  QFont small = font();
  small.setPixelSize(11);
  const auto label = [&](const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, this);
    l->setGeometry(x, y, w, h);
    l->setFont(small);
    return l;
  };
  const auto picker = [&](int x, int y) {
    auto* d = new ui::DateEdit(this);
    d->setGeometry(x, y, 109, 23);
    return d;
  };
  const auto button = [&](const QString& text, int x, int y, int w, int h) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(x, y, w, h);
    b->setFont(small);
    // A focused auto-default button would take over the Enter key. With this off, Enter stays with
    // the preview button, the only one made default.
    b->setAutoDefault(false);
    return b;
  };
  StaticMessage = label(QStringLiteral("Bitte wählen Sie den Auswertungszeitraum aus"), 0, 14, 287, 20);
  StaticMessage->setAlignment(Qt::AlignCenter);
  StaticStart = label(QStringLiteral("Startdatum"), 20, 46, 74, 20);
  StartDateControl = picker(158, 46);
  StaticEnd = label(QStringLiteral("Enddatum"), 20, 81, 74, 20);
  EndDateControl = picker(158, 78);
  StaticShow = label(QStringLiteral("Begrenzen auf"), 20, 113, 89, 20);
  StaticShow->hide();
  SelectPopup = new QPushButton(QStringLiteral("Alle"), this);
  SelectPopup->setGeometry(113, 112, 154, 20);
  SelectPopup->setAutoDefault(false);
  SelectPopup->hide();
  // Only the carrier of the article number the product lookup writes.
  ProductNumber = new QLineEdit(this);
  ProductNumber->setGeometry(227, -98, 80, 22);
  ProductNumber->hide();
  CancelPushButton = button(QStringLiteral("Abbruch"), 20, 145, 69, 22);
  PrintPushButton = button(QStringLiteral("Drucken"), 112, 145, 69, 22);
  PreviewPushButton = button(QStringLiteral("Vorschau"), 193, 145, 74, 22);
  PreviewPushButton->setDefault(true);

  switch (mode) {
    case 1:
      break;
    case 2:
      // Hiding a picker does more than change the look: ReadValue skips hidden pickers, so in this
      // mode the stored end date stays as it was.
      StaticEnd->hide();
      EndDateControl->hide();
      break;
    case 3:
      StaticStart->hide();
      StartDateControl->hide();
      StaticEnd->hide();
      EndDateControl->hide();
      StaticMessage->setText(QStringLiteral("Bitte wählen Sie die Anzeigeart"));
      break;
    default:
      VexaSystem::DebugLog(
          QStringLiteral("(CashierReportIntervallSelect.Constructor) Unbekannter QuestWhat Wert = ") +
          QString::number(mode));
      Platform::message(QStringLiteral("Unbekannter QuestWhat Typ"));
      break;
  }
  ActionType = 0;
  // Runs before the pickers are connected, so filling them does not trigger the handlers below.
  SetValue();

  connect(StartDateControl, &QDateEdit::dateChanged, this, [this](const QDate& d) { d1 = withDate(d1, d); });
  connect(EndDateControl, &QDateEdit::dateChanged, this, [this](const QDate& d) { d2 = withDate(d2, d); });
  connect(PrintPushButton, &QPushButton::clicked, this, [this] {
    ReadValue();
    ActionType = 2;
    accept();
  });
  connect(PreviewPushButton, &QPushButton::clicked, this, [this] {
    ReadValue();
    ActionType = 1;
    accept();
  });
  connect(CancelPushButton, &QPushButton::clicked, this, [this] {
    ActionType = 0;
    reject();
  });
  connect(SelectPopup, &QPushButton::clicked, this, &CashierReportIntervalSelect::SelectPopup_Action);
}

// Leaves the caption and `filter` alone, so a new dialog answers "Alle" until the user picks
// something.
void CashierReportIntervalSelect::showProductFilter() {
  StaticShow->show();
  SelectPopup->show();
  ProductNumber->clear();
}

void CashierReportIntervalSelect::SetValue() {
  const QDateTime start = Vazizodu::reportStartDate;
  const QDateTime end = Vazizodu::reportEndDate;
  EndDateControl->setDate(end.date());
  StartDateControl->setDate(start.date());
  // Set last, so that d1 and d2 carry the stored values with their time of day even if the
  // pickers' change signals have just written to them.
  d1 = start;
  d2 = end;
}

void CashierReportIntervalSelect::ReadValue() {
  // isHidden is true only for a picker that was hidden on purpose. A test for visibility would
  // also fail while the dialog itself is not on screen, and the dates would be lost.
  if (!EndDateControl->isHidden())
    Vazizodu::reportEndDate = withDate(Vazizodu::reportEndDate, EndDateControl->date());
  if (!StartDateControl->isHidden())
    Vazizodu::reportStartDate = withDate(Vazizodu::reportStartDate, StartDateControl->date());
}

// accept and reject both end here, and Escape and the close box go through reject, so this one
// override catches them all. Cancelling therefore keeps changed dates too.
void CashierReportIntervalSelect::done(int result) {
  // Every way of closing (the buttons, Escape, the close box) stores the
  // visible dates; only the two action buttons set an action.
  ReadValue();
  QDialog::done(result);
}

void CashierReportIntervalSelect::SelectPopup_Action() {
  const QString caption = SelectPopup->text();
  QString choice;
  if (menuChoice()) {
    choice = menuChoice()();
  } else {
    QMenu menu(this);
    for (const QString& entry : {QStringLiteral("Alle"), QStringLiteral("Artikel")}) {
      QAction* a = menu.addAction(entry);
      a->setCheckable(true);
      // With a caption such as "Art. 12" neither entry is ticked.
      a->setChecked(entry == caption);
    }
    // A dismissed menu returns null and `choice` stays empty, so neither branch below runs and the
    // caption remains.
    if (QAction* picked = menu.exec(SelectPopup->mapToGlobal(QPoint(0, SelectPopup->height()))))
      choice = picked->text();
  }
  if (choice == QStringLiteral("Artikel")) {
    CashierProductSearch search(ProductNumber, this);
    search.setWindowModality(Qt::WindowModal);
    search.exec();
    // The search dialog writes its result into ProductNumber. An empty field counts as no article:
    // the user is told, and the limit returns to "Alle".
    if (ProductNumber->text().isEmpty()) {
      Platform::messageRK(QStringLiteral("Bitte einen Artikel auswählen"), 1, 2, QString());
      SelectPopup->setText(QStringLiteral("Alle"));
    } else {
      SelectPopup->setText(QStringLiteral("Art. ") + ProductNumber->text());
    }
  } else if (choice == QStringLiteral("Alle")) {
    SelectPopup->setText(QStringLiteral("Alle"));
  }
  // The caption is the filter, prefix included, so a change to its wording also changes what the
  // report receives.
  filter = SelectPopup->text();
}
