// The cash deposit and removal dialog.
#include "CashRemovalInputDialog.h"

#include "AmountLimit.h"
#include "FieldListStyle.h"
#include "FillPopup.h"
#include "MinimalBar.h"
#include "db/Datenbank.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>

namespace {
// Collects deposits or removals in a list and stores them together. myIsInput picks the window
// title, the type list and the sign of the amounts. PushButtonEnter_Action checks the typed
// amount, adds an item to items_ and a matching row to the table, then empties the fields;
// PushButtonOk_Action passes items_ to CashRemovalInput::save and closes the dialog only when that
// succeeds. The table is for display: what is saved comes from items_.
constexpr int kWidth = 521;
constexpr int kHeight = 291;
}  // namespace

// Describes the eight columns of the item table, five of them 0% wide. PushButtonEnter_Action
// fills its cells by the same positions, so a column moved here must move there too.
FieldTable CashRemovalInputDialog::initializeItems() {
  struct Def {
    const char *width, *header, *control, *column, *type;
  };
  static const Def defs[8] = {
      {"0%", "", "", "", ""},
      {"0%", "", "", "cashremovalinputID", "I"},
      {"0%", "", "TypeID", "TypeID", "I"},
      {"30%", "Typ", "Type", "Type", "S"},
      {"55%", "Bemerkung", "Notice", "Notice", "S"},
      {"15%", "Betrag", "Amount", "Amount", "D"},
      {"0%", "", "", "DateSt", "S"},
      {"0%", "", "", "TimeSt", "S"},
  };
  FieldTable t(8, false);
  t.setTableName(QStringLiteral("items"));
  for (int i = 0; i < 8; ++i) {
    t.setCell(FieldTable::Width, i, QString::fromLatin1(defs[i].width));
    t.setCell(FieldTable::Header, i, QString::fromLatin1(defs[i].header));
    t.setCell(FieldTable::ControlName, i, QString::fromLatin1(defs[i].control));
    t.setCell(FieldTable::Column, i, QString::fromLatin1(defs[i].column));
    t.setCell(FieldTable::TypeCode, i, QString::fromLatin1(defs[i].type));
  }
  return t;
}

// The controls that follow the window size get no geometry where they are created but from the
// resizeEvent call near the end, so they must all exist by then.
CashRemovalInputDialog::CashRemovalInputDialog(const QString& userName, qint64 userId,
                                               const QString& cashierName, qint64 cashierId, bool isInput,
                                               QWidget* parent)
    : QDialog(parent),
      itemstablefields(initializeItems()),
      myCashierID(cashierId),
      myCashierName(cashierName),
      myIsInput(isInput),
      myUserID(userId),
      myUserName(userName) {
  setObjectName(QStringLiteral("CashRemovalInputDialog"));
  setWindowTitle(isInput ? QStringLiteral("Einlage") : QStringLiteral("Entnahme"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  content_ = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  QWidget* c = content_;
  // Every control in the system font at 11 points (one point is one pixel).
  QFont small = font();
  small.setPixelSize(11);
  c->setFont(small);
  auto label = [c](const char* name, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, c);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    return l;
  };
  StaticTextAmount = label("StaticTextAmount", QStringLiteral("Betrag"), QRect(20, 15, 100, 20));
  TextFieldAmount = new QLineEdit(c);
  TextFieldAmount->setObjectName(QStringLiteral("TextFieldAmount"));
  TextFieldAmount->setGeometry(132, 14, 130, 22);
  StaticText7 = label("StaticText7", Vazizodu::currencySign, QRect(264, 14, 16, 21));
  StaticText7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StaticTextType = label("StaticTextType", QStringLiteral("Typ"), QRect(20, 44, 100, 20));
  PopupMenuType = new QComboBox(c);
  PopupMenuType->setObjectName(QStringLiteral("PopupMenuType"));
  PopupMenuType->setGeometry(132, 44, 148, 20);
  StaticTextNotice = label("StaticTextNotice", QStringLiteral("Bemerkung"), QRect(292, 14, 58, 20));
  TextFieldNotice = new QPlainTextEdit(c);
  TextFieldNotice->setObjectName(QStringLiteral("TextFieldNotice"));
  // Tab moves on to the next control instead of entering a tab character in the note.
  TextFieldNotice->setTabChangesFocus(true);
  PushButtonEnter = new QPushButton(QStringLiteral("Hinzuf\u00FCgen"), c);
  PushButtonEnter->setObjectName(QStringLiteral("PushButtonEnter"));
  ListBoxItems = new QTableWidget(c);
  ListBoxItems->setObjectName(QStringLiteral("ListBoxItems"));
  ListBoxItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table instead of stepping through its cells.
  ListBoxItems->setTabKeyNavigation(false);
  ListBoxItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListBoxItems->setSelectionMode(QAbstractItemView::SingleSelection);
  Vazizodu::ListStyle(ListBoxItems, 8, itemstablefields);
  PushButtonOk = new QPushButton(QStringLiteral("Speichern"), c);
  PushButtonOk->setObjectName(QStringLiteral("PushButtonOk"));
  PushButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), c);
  PushButtonCancel->setObjectName(QStringLiteral("PushButtonCancel"));
  // Push buttons in a QDialog are auto-default unless told otherwise; without this the Enter key
  // in the amount field would press one of them.
  for (QPushButton* b : {PushButtonEnter, PushButtonOk, PushButtonCancel}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  setTabOrder(TextFieldAmount, PopupMenuType);
  setTabOrder(PopupMenuType, TextFieldNotice);
  setTabOrder(TextFieldNotice, PushButtonEnter);
  setTabOrder(PushButtonEnter, ListBoxItems);
  setTabOrder(ListBoxItems, PushButtonOk);
  setTabOrder(PushButtonOk, PushButtonCancel);
  connect(PushButtonEnter, &QPushButton::clicked, this, [this] { PushButtonEnter_Action(); });
  connect(PushButtonOk, &QPushButton::clicked, this, [this] { PushButtonOk_Action(); });
  connect(PushButtonCancel, &QPushButton::clicked, this, [this] { reject(); });

  Datenbank::FillPopup(isInput ? QStringLiteral("SELECT _rowid,type FROM cashinputtypes")
                               : QStringLiteral("SELECT _rowid,type FROM cashremovaltypes"),
                       PopupMenuType);
  // No type is preselected; an index still at -1 when the item is added becomes type id 0.
  PopupMenuType->setCurrentIndex(-1);
  // Places the controls before the first real resize; the null event skips the base class call.
  resizeEvent(nullptr);
  TextFieldAmount->setFocus();
}

void CashRemovalInputDialog::resizeEvent(QResizeEvent* event) {
  if (event) QDialog::resizeEvent(event);
  // The growth over the design size goes to the controls: a content of 621 x 391 gives dw = dh =
  // 100, so the list becomes 581 x 240 and the lower buttons move right and down by 100.
  const int dw = content_->width() - kWidth;
  const int dh = content_->height() - kHeight;
  TextFieldNotice->setGeometry(362, 14, 139 + dw, 50);
  PushButtonEnter->setGeometry(419 + dw, 74, 82, 22);
  ListBoxItems->setGeometry(20, 108, 481 + dw, 140 + dh);
  PushButtonOk->setGeometry(339 + dw, 257 + dh, 75, 22);
  PushButtonCancel->setGeometry(426 + dw, 257 + dh, 75, 22);
}

// Runs after an added item and after a refused zero amount alike, so the next entry starts in the
// amount field; items_ and the table stay as they are.
void CashRemovalInputDialog::clearEntry() {
  TextFieldAmount->clear();
  PopupMenuType->setCurrentIndex(-1);
  TextFieldNotice->clear();
  TextFieldAmount->setFocus();
}

void CashRemovalInputDialog::PushButtonEnter_Action() {
  // The item keeps the moment of this click, not that of saving.
  const QDateTime now = VexaTime::getDate();
  bool ok = false;
  const double typed = NumberFormat::parseDouble(TextFieldAmount->text(), &ok);
  // An amount the calculations cannot carry is refused with its reason.
  if (ok && !ui::acceptAmount(TextFieldAmount, typed)) {
    // clearEntry is not called here, so the amount can be corrected with the type and note still
    // in place.
    TextFieldAmount->setFocus();
    return;
  }
  // Unreadable text counts as 0 and takes the same way out as a zero or negative amount. Rounding
  // comes before the test, so 0.004 is refused as well.
  const Currency amount = Currency::fromDouble(ok ? typed : 0).roundedToCents();
  if (amount <= Currency()) {
    Platform::beep();
    clearEntry();
    return;
  }
  // No check runs on the type or the note: an item without a chosen type
  // has the type id 0 and an empty type.
  CashRemovalInput::Item item;
  item.typeId = PopupMenuType->currentIndex() < 0
                    ? 0
                    : NumberFormat::parseInteger(PopupMenuType->currentData().toString());
  item.type = PopupMenuType->currentText();
  item.notice = TextFieldNotice->toPlainText();
  // A removal of 12.50 is stored as -12.50, while cashamount_ below grows by 12.50.
  item.amount = myIsInput ? amount : -amount;
  item.dateSt = now.date().toString(QStringLiteral("yyyy-MM-dd"));
  item.timeSt = Vazizodu::FormatTime(now.time(), Vazizodu::DateStyle::Long);
  items_.push_back(item);
  cashamount_ += amount;

  // The row count is the index after the last row, so the table stays in the order of items_.
  const int row = ListBoxItems->rowCount();
  ListBoxItems->insertRow(row);
  const QString cells[8] = {QString(),   QString(),   QString::number(item.typeId),
                            item.type,   item.notice, Vazizodu::CurrencyFormat(item.amount),
                            item.dateSt, item.timeSt};
  for (int i = 0; i < 8; ++i) {
    auto* cell = new QTableWidgetItem(cells[i]);
    // Column 5 holds the amount, as in the column definitions.
    if (i == 5) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ListBoxItems->setItem(row, i, cell);
  }
  clearEntry();
}

void CashRemovalInputDialog::PushButtonOk_Action() {
  // With no items nothing is written and the dialog stays open.
  if (items_.empty()) {
    Platform::beep();
    return;
  }
  // Closed (the web shop holds the store), nothing is stored and the
  // dialog keeps its positions.
  if (!Datenbank::forAction(notSavedText(myIsInput))) return;
  // Each attempt gets a new record object built from the same values; cr still holds the last one
  // after the dialog closes.
  cr = std::make_unique<CashRemovalInput>(myIsInput, myUserName, myUserID, myCashierName, myCashierID);
  // save has already reported the error; the dialog stays open with items_ intact, so the button
  // can be pressed again.
  if (!cr->save(items_)) return;
  accept();
}
