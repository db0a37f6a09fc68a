// The document editor through its window: opening through the document
// management, type and numbering, customer, due date, the dunning tab and
// texts, the save checks, saving with the stock booking, closing.
#include "DocumentCommands.h"
#include "DocumentSeams.h"
#include "DueDate.h"
#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "FixedClock.h"
#include "Main.h"
#include "ManagementCommands.h"
#include "NoteDraft.h"
#include "PickingList.h"
#include "noteedit_support.h"
#include "smartSQLCombobox.h"
#include "smartSQLDateControl.h"
#include "smartSQLTextArea.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

namespace noteedit {
namespace {

using WindowTest = EditorTest;

TEST_F(WindowTest, NewDocumentOpensOnTheCustomerTabWithTheProgramDate) {
  const FixedClock clock(QDateTime(QDate(2026, 11, 20), QTime(23, 59, 59)));
  NoteEditNew* e = openNew();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->windowTitle(), QStringLiteral("Modul Vorgangsbearbeitung"));
  EXPECT_EQ(e->PopupNotetypeSel->ListIndex(), -1);
  EXPECT_EQ(e->PopupCustomerSel->ListIndex(), -1);
  EXPECT_FALSE(e->PopupCustomerSel->isEnabled());
  EXPECT_FALSE(e->PushForward->isEnabled());
  EXPECT_TRUE(e->PushSave->isEnabled());  // opened from the menu command
  EXPECT_EQ(e->field(QStringLiteral("EditOrdernumber2"))->text(), QStringLiteral("-1"));
  EXPECT_EQ(e->field(QStringLiteral("EditProjectID"))->smartSQLValue().toLongLong(), 2);
  ASSERT_TRUE(e->EditNoteDate->Value().has_value());
  EXPECT_EQ(e->EditNoteDate->Value()->date(), QDate(2026, 11, 20));
  EXPECT_EQ(e->TabPanelMain->count(), 4);
  EXPECT_TRUE(e->TabPanelMain->isTabVisible(3));
}

// The four navigation buttons along the window's foot, each 103 x 20.
TEST_F(WindowTest, TheNavigationButtonsStandAlongTheFootAt103By20) {
  NoteEditNew* e = openNew();
  ASSERT_NE(e, nullptr);
  const struct {
    QPushButton* button;
    QRect place;
  } cases[] = {{e->PushBackward, QRect(10, 425, 103, 20)},
               {e->PushForward, QRect(118, 425, 103, 20)},
               {e->PushSave, QRect(227, 425, 103, 20)},
               {e->PushAbort, QRect(677, 425, 103, 20)}};
  for (const auto& c : cases) EXPECT_EQ(c.button->geometry(), c.place) << c.button->objectName().toStdString();
}

TEST_F(WindowTest, ChoosingATypeSetsCaptionsAndProposesTheNextNumber) {
  NoteEditNew* e = openNew();
  choose(e->PopupNotetypeSel, 5);
  EXPECT_EQ(e->labelText(QStringLiteral("StaticNoteDate")), QStringLiteral("Rechnungsdatum"));
  EXPECT_EQ(e->labelText(QStringLiteral("StaticNoteNumber")), QStringLiteral("Rechnungsnummer"));
  EXPECT_EQ(e->EditNotenumber->smartSQLValue().toLongLong(), 5002);
  EXPECT_TRUE(e->PopupCustomerSel->isEnabled());
  // The first credit note of the learning situation: the range minimum.
  choose(e->PopupNotetypeSel, 15);
  EXPECT_EQ(e->labelText(QStringLiteral("StaticNoteNumber")), QStringLiteral("Gutschriftsnummer"));
  EXPECT_EQ(e->EditNotenumber->smartSQLValue().toLongLong(),
            std::max<qint64>(1, PrefDoc::get(QStringLiteral("pref.EditCreditNoteMin")).toLongLong()));
}

// A number range whose minimum is missing from the preferences is told,
// and the proposal counts on from the highest stored number.
TEST_F(WindowTest, AMissingRangeMinimumIsToldAndTheHighestNumberCountsOn) {
  PrefDoc::db()->ExecuteSQL(
      QStringLiteral("delete from preferences where lower(name) = 'pref.editinvoicemin'"));
  ls.reopenPrefs();
  NoteEditNew* e = openNew();
  rec.messages.clear();
  choose(e->PopupNotetypeSel, 5);
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Diese Voreinstellung existiert nicht :pref.EditInvoiceMin")});
  EXPECT_EQ(e->EditNotenumber->smartSQLValue().toLongLong(), 5002);
}

// "Mahnungstext" goes with the user's first change of the type to anything
// but the picking list, and nothing brings it back in that window.
TEST_F(WindowTest, TheFirstTypeChangeButThePickingListRemovesTheDunningTab) {
  const struct {
    std::vector<qint64> types;
    bool kept;
  } cases[] = {{{3}, true}, {{5}, false}, {{3, 5, 3}, false}, {{6}, false}, {{3, 7}, false}};
  for (const auto& c : cases) {
    NoteEditNew* e = openNew();
    for (const qint64 type : c.types) choose(e->PopupNotetypeSel, type);
    EXPECT_EQ(e->TabPanelMain->isTabVisible(3), c.kept) << c.types.back();
    delete e;
  }
}

// A stored invoice keeps the tab (its type popup is locked); entering it
// tells that only dunning levels have a letter and goes back to "Kalkulation".
TEST_F(WindowTest, TheDunningTabOfAStoredInvoiceRefusesWithKeineMahnstufe) {
  exec(
      QStringLiteral("INSERT INTO notes (_rowid, notetypeID, notenumber, notedate, customerID, projectID) "
                     "VALUES (51, 5, 5010, '2026-12-01', 1, 1)"));
  exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) "
                     "VALUES (51, 1, 1, 1, 1)"));
  NoteEditNew* e = openStored(51);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->TabPanelMain->isTabVisible(3));
  e->TabPanelMain->setCurrentIndex(3);
  ASSERT_FALSE(rec.messages.isEmpty());
  EXPECT_TRUE(rec.messages.last().startsWith(QStringLiteral("Keine Mahnstufe")))
      << rec.messages.last().toStdString();
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 2);
}

// In the editor the dunning letter's "<rmddate>" is the date of the
// document it follows (LastNoteDate).
TEST_F(WindowTest, TheDunningLetterNamesTheDateOfTheDocumentItFollows) {
  storeDunningLetter();  // LastNoteDate 26.11.2026, no RemindDate
  NoteEditNew* e = openStored(50);
  ASSERT_NE(e, nullptr);
  e->EditDueDate->setValue(QDateTime(QDate(2026, 12, 22), QTime(0, 0)));
  EXPECT_TRUE(e->EditWarningText->toPlainText().contains(QStringLiteral("Zahlungserinnerung vom 26.11.2026")))
      << e->EditWarningText->toPlainText().toStdString();
}

TEST_F(WindowTest, ChoosingACustomerCopiesTheAddressAndEnablesForward) {
  NoteEditNew* e = openNew();
  choose(e->PopupNotetypeSel, 1);
  choose(e->PopupCustomerSel, 1);
  // "Kd-Nr." shows the whole number grouped.
  EXPECT_EQ(e->field(QStringLiteral("EditNumber"))->text(), QStringLiteral("10.001"));
  EXPECT_EQ(e->field(QStringLiteral("EditLastname"))->text(), QStringLiteral("Hinrichsen"));
  EXPECT_EQ(e->labelText(QStringLiteral("StaticName2")), QStringLiteral("Vorname"));
  EXPECT_FALSE(e->control(QStringLiteral("EditSalesTaxID"))->isVisibleTo(e));
  EXPECT_TRUE(e->PushForward->isEnabled());
}

TEST_F(WindowTest, TheDueDateFollowsThePeriodAndSkipsTheHolidays) {
  NoteEditNew* e = newDocument(5, 1);
  e->EditNoteDate->setValue(QDateTime(QDate(2024, 12, 11), QTime(9, 0)));
  EXPECT_EQ(e->EditDueDate->Value()->date(), QDate(2024, 12, 27));
  type(e->EditPaymentPeriod, QStringLiteral("30"));
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("30 Tage"));
  EXPECT_EQ(e->EditPaymentPeriod->smartSQLValue().toLongLong(), 30);
  EXPECT_EQ(e->EditDueDate->Value()->date(), QDate(2025, 1, 10));
}

// "Frist" shows its days followed by " Tage", also while it holds no number
// (" Tage"), and keeps the word when it is entered: the digits typed before
// it are the period, taken when the field is left.
TEST_F(WindowTest, ThePeriodShowsTageAlsoEmptyAndKeepsItWhenEntered) {
  NoteEditNew* e = newDocument(5, 1);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral(" Tage"));
  e->EditNoteDate->setValue(QDateTime(QDate(2024, 12, 11), QTime(9, 0)));
  e->TabPanelMain->setCurrentIndex(2);
  e->show();
  e->activateWindow();
  QApplication::setActiveWindow(e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  e->EditPaymentPeriod->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), e->EditPaymentPeriod);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral(" Tage"));
  QWindow* w = e->windowHandle();
  QTest::keyClick(w, Qt::Key_Home);
  QTest::keyClick(w, Qt::Key_2);
  QTest::keyClick(w, Qt::Key_1);
  QTest::keyClick(w, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), e->EditPaymentPeriod);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("21 Tage"));
  EXPECT_TRUE(e->EditPaymentPeriod->InvalidInputText().isEmpty());
  EXPECT_EQ(e->EditPaymentPeriod->smartSQLValue().toLongLong(), 21);
  EXPECT_EQ(e->EditDueDate->Value()->date(), DueDate::Compute(QDate(2024, 12, 11), 21));
  // Entered again: the word stays.
  e->EditPaymentPeriod->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), e->EditPaymentPeriod);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("21 Tage"));
}

// The quantity takes the focus two seconds after the product selector hides;
// a user who clicked into the text in that time keeps typing there, and no
// key lands in the quantity.
TEST_F(WindowTest, TheQuantityTakesTheFocusLaterOnlyWhenTheUserDidNotMoveOn) {
  NoteEditNew* e = newDocument(5, 1);
  e->PushForward->click();
  e->show();
  // The editor is the active window again once the selector has gone.
  const auto activate = [e] {
    e->activateWindow();
    QApplication::setActiveWindow(e);
    return QTest::qWaitForWindowActive(e);
  };

  newItem(e);
  chooseProduct(e, 1);
  ASSERT_TRUE(activate());
  e->EditText->setFocus();
  DeferredCall::advance(2000);
  EXPECT_EQ(QApplication::focusWidget(), e->EditQuantity) << "no input: the late move happens";
  e->PushArticleSave_Action();
  DeferredCall::advance(smartSQLTextField::kChangeDelay);

  newItem(e);
  chooseProduct(e, 1);
  ASSERT_TRUE(activate());
  const QString quantity = e->EditQuantity->text();
  QTest::mouseClick(e->EditText->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(QApplication::focusWidget(), e->EditText);
  QTest::keyClick(e->windowHandle(), Qt::Key_A);
  QTest::keyClick(e->windowHandle(), Qt::Key_B);
  DeferredCall::advance(1500);
  QTest::keyClick(e->windowHandle(), Qt::Key_C);
  DeferredCall::advance(2000);
  EXPECT_EQ(QApplication::focusWidget(), e->EditText);
  EXPECT_TRUE(e->EditText->toPlainText().endsWith(QStringLiteral("abc"))) << e->EditText->toPlainText().toStdString();
  EXPECT_EQ(e->EditQuantity->text(), quantity);
}

// Opened by "Neu" of the document management (not by the menu command),
// "Speichern" follows the fields bound to the document: enabled by a
// change, disabled again when nothing is changed any more; a changed item
// field keeps it enabled when a header change is undone.
TEST_F(WindowTest, SpeichernFollowsTheChangedFieldsOfTheDocument) {
  // Typed over what the field holds (nothing typed: emptied).
  const auto retype = [](smartSQLTextField* f, const QString& text) {
    if (!text.isEmpty()) return type(f, text);
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Backspace);
    f->ApplyPendingChange();
  };
  NoteManagement::Instance()->CreateNewNote(true);
  NoteEditNew* e = NoteEditNew::Current();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->PushSave->isEnabled());
  type(e->field(QStringLiteral("EditOrdernumber")), QStringLiteral("B-1"));
  EXPECT_TRUE(e->PushSave->isEnabled());
  delete e;

  e = openStored(4);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->PushSave->isEnabled());
  smartSQLTextField* order = e->field(QStringLiteral("EditOrdernumber"));
  const QString stored = order->text();
  type(order, QStringLiteral("B-2"));
  EXPECT_TRUE(e->PushSave->isEnabled());
  retype(order, stored);
  EXPECT_FALSE(e->PushSave->isEnabled());
  e->ListboxItems->selectRow(0);
  DeferredCall::advance(20);
  type(e->EditQuantity, QStringLiteral("9"));
  EXPECT_TRUE(e->PushSave->isEnabled());
  type(order, QStringLiteral("B-3"));
  retype(order, stored);
  EXPECT_TRUE(e->PushSave->isEnabled());
}

// The line sum follows the quantity without counting as a changed field:
// "Artikel speichern" waits until "Menge" is left.
TEST_F(WindowTest, ArtikelSpeichernWaitsUntilTheQuantityIsLeft) {
  NoteEditNew* e = newDocument(5, 1);
  e->PushForward->click();
  e->show();
  newItem(e);
  chooseProduct(e, 1);
  e->activateWindow();
  QApplication::setActiveWindow(e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  e->EditQuantity->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), e->EditQuantity);
  QWindow* w = e->windowHandle();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_3);
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  DeferredCall::advance(20);
  ASSERT_EQ(QApplication::focusWidget(), e->EditQuantity);
  EXPECT_EQ(e->EditQuantity->smartSQLValue().toLongLong(), 3);
  const Currency price = Currency::fromDouble(e->EditListPrice->smartSQLValue().toDouble());
  ASSERT_GT(price.raw(), 0);
  EXPECT_EQ(Currency::fromDouble(e->EditItemNetPrice->smartSQLValue().toDouble()), price * std::int64_t{3});
  EXPECT_FALSE(e->PushArticleSave->isEnabled());
  QTest::keyClick(w, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), e->EditQuantity);
  EXPECT_TRUE(e->PushArticleSave->isEnabled());
}

// "Frist" typed as a person does, with a pause in the middle: everything in
// the field selected, "1", longer than the change delay, "9". While the user
// is in the field it keeps the digits as typed (no " Tage" put back under
// the hands, the cursor where it was), the due date already follows each
// taken period; leaving shows "19 Tage".
TEST_F(WindowTest, APauseWhileTypingThePeriodLeavesTheTypedDigits) {
  NoteEditNew* e = newDocument(5, 1);
  e->EditNoteDate->setValue(QDateTime(QDate(2024, 12, 11), QTime(9, 0)));
  addItem(e, 1, 1);
  DeferredCall::advance(smartSQLTextField::kChangeDelay);  // the item's own late steps
  for (int i = 0; i < 2 && e->TabPanelMain->currentIndex() < 2; ++i) e->PushForward->click();
  ASSERT_EQ(e->TabPanelMain->currentIndex(), 2);
  e->show();
  e->activateWindow();
  QApplication::setActiveWindow(e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  e->EditPaymentPeriod->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), e->EditPaymentPeriod);
  QWindow* w = e->windowHandle();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_1);
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("1"));
  EXPECT_EQ(e->EditPaymentPeriod->cursorPosition(), 1);
  EXPECT_EQ(e->EditPaymentPeriod->smartSQLValue().toLongLong(), 1);
  EXPECT_EQ(e->EditDueDate->Value()->date(), QDate(2024, 12, 12));
  QTest::keyClick(w, Qt::Key_9);
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("19"));
  EXPECT_EQ(e->EditPaymentPeriod->smartSQLValue().toLongLong(), 19);
  EXPECT_EQ(e->EditDueDate->Value()->date(), QDate(2024, 12, 30));
  EXPECT_TRUE(e->EditPaymentPeriod->InvalidInputText().isEmpty());
  QTest::keyClick(w, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), e->EditPaymentPeriod);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("19 Tage"));
  EXPECT_EQ(e->EditPaymentPeriod->smartSQLValue().toLongLong(), 19);
  EXPECT_EQ(e->EditDueDate->Value()->date(), QDate(2024, 12, 30));
}

// "Vorgangsdatum" as a person edits it: everything selected, the date typed
// in full, Tab. The typed date is taken (not only the month and year), the
// due date follows it, and a date typed as it was stored stays the stored
// value unchanged.
TEST_F(WindowTest, ADateTypedInFullIsTakenByTheDocumentDate) {
  exec(QStringLiteral("UPDATE notes SET notedate = '2026-11-19 09:30:00' WHERE _rowid = 4"));
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  e->show();
  QApplication::setActiveWindow(e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  const auto typeDate = [e](const QString& keys) {
    e->EditNoteDate->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, e->EditNoteDate);
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, keys);
    QTest::keyClick(focused, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), e->EditNoteDate);
  };
  typeDate(QStringLiteral("01.03.2024"));
  ASSERT_TRUE(e->EditNoteDate->Value().has_value());
  EXPECT_EQ(e->EditNoteDate->Value()->date(), QDate(2024, 3, 1));
  EXPECT_EQ(e->EditNoteDate->text(), QStringLiteral("01.03.2024"));
  EXPECT_TRUE(e->EditNoteDate->isDirty());
  EXPECT_EQ(e->EditNoteDate->smartSQLValue().toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
  // Typed back as stored: the stored text itself goes back.
  typeDate(QStringLiteral("19.11.2026"));
  EXPECT_FALSE(e->EditNoteDate->isDirty());
  EXPECT_EQ(e->EditNoteDate->smartSQLValue(), QVariant(QStringLiteral("2026-11-19 09:30:00")));
}

TEST_F(WindowTest, AStoredInvoiceKeepsItsDueDate) {
  exec(QStringLiteral("UPDATE notes SET DueDate = '2026-12-24', PaymentPeriod = 30 WHERE _rowid = 4"));
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EditDueDate->Value()->date(), QDate(2026, 12, 24));
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("30 Tage"));
  // The unchanged period handled again, as leaving the field does: the
  // stored due date stays, nothing to save.
  e->EditPaymentPeriod->HandleChange();
  EXPECT_EQ(e->EditDueDate->Value()->date(), QDate(2026, 12, 24));
  EXPECT_FALSE(e->EditDueDate->isDirty());
  EXPECT_EQ(e->EditNotenumber->text(), QStringLiteral("5.001"));
  EXPECT_FALSE(e->PopupNotetypeSel->isEnabled());
  EXPECT_FALSE(e->EditDueDate->isHidden());
  EXPECT_EQ(e->ListboxItems->rowCount(), 4);
}

TEST_F(WindowTest, AStoredDunningLetterIsShownUnchanged) {
  exec(QStringLiteral(
      "INSERT INTO notes (_rowid, notetypeID, notenumber, notedate, customerID, projectID, DueDate, "
      "WarningTitle, WarningText, InvoiceNr, InvoiceDate) VALUES (50, 7, 7001, '2026-12-01', 8, 1, "
      "'2026-12-15', 'Mein Titel', 'Mein eigener Brief', 5001, '2026-11-19')"));
  NoteEditNew* e = openStored(50);
  EXPECT_EQ(e->EditWarningTitle->text(), QStringLiteral("Mein Titel"));
  EXPECT_EQ(e->EditWarningText->toPlainText(), QStringLiteral("Mein eigener Brief"));
  // A due date the user changes composes the letter anew.
  e->EditDueDate->setValue(QDateTime(QDate(2026, 12, 22), QTime(0, 0)));
  EXPECT_TRUE(
      e->EditWarningTitle->text().startsWith(QStringLiteral("Mahnung – Rechnung Nr. 5001 vom 19.11.2026")))
      << e->EditWarningTitle->text().toStdString();
  EXPECT_TRUE(e->EditWarningText->toPlainText().contains(QStringLiteral("bis zum 22.12.2026")));
}

// A "Mahnung" continued from a payment reminder with "Fortführen", its due
// date edited as a person does: everything selected, the date typed in full
// (with or without its points), Tab on to "Frist", the time passing. The
// typed date stays (entering and leaving the unchanged period gives no new
// due date), fills the letter and is stored with it.
TEST_F(WindowTest, ADueDateTypedInFullInAFollowUpStaysFillsTheLetterAndIsStored) {
  const FixedClock clock(QDateTime(QDate(2026, 11, 2), QTime(9, 30, 0)));
  exec(QStringLiteral(
      "INSERT INTO notes (_rowid, notetypeID, notenumber, notedate, customerID, Number, projectID, DueDate, "
      "PaymentPeriod, InvoiceNr, InvoiceDate) VALUES (50, 6, 6001, '2026-10-30', 8, (SELECT Number FROM "
      "customers WHERE _rowid = 8), 1, '2026-11-13', 14, 5001, '2026-10-16')"));
  exec(QStringLiteral(
      "INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES (50, 1, 1, 1, 1)"));
  NoteManagement::TypeMenuHook() = [](QWidget*, const QList<QAction*>&) { return std::optional<qint64>(7); };
  NoteManagement* m = NoteManagement::Instance();
  m->show();
  m->RebuildList(50);
  m->PushTransfer->click();
  NoteEditNew* e = NoteEditNew::Current();
  ASSERT_NE(e, nullptr);
  e->show();
  QApplication::setActiveWindow(e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  ASSERT_EQ(e->TabPanelMain->currentIndex(), 2);
  EXPECT_EQ(e->EditDueDate->text(), QStringLiteral("16.11.2026"));
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("14 Tage"));
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"20.11.2026", "20.11.2026"}, {"23112026", "23.11.2026"}};
  for (const auto& c : cases) {
    e->EditDueDate->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), e->EditDueDate);
    // Through the window, as the platform delivers keys.
    QWindow* w = e->windowHandle();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : QString::fromLatin1(c.typed))
      QTest::keyClick(w, ch == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + ch.digitValue()));
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e->EditPaymentPeriod) << c.typed;
    DeferredCall::advance(smartSQLTextField::kChangeDelay);
    e->TabPanelMain->setCurrentIndex(3);
    EXPECT_EQ(e->EditDueDate->text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("14 Tage")) << c.typed;
    EXPECT_TRUE(
        e->EditWarningText->toPlainText().contains(QStringLiteral("bis zum ") + QString::fromLatin1(c.shown)))
        << c.typed << ": " << e->EditWarningText->toPlainText().toStdString();
    e->TabPanelMain->setCurrentIndex(2);
  }
  rec.answer = 7;  // no print
  const qint64 last = value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong();
  e->PushSave_Action();
  EXPECT_EQ(value(QStringLiteral("SELECT notetypeID || '|' || DueDate || '|' || PaymentPeriod FROM notes "
                                 "WHERE _rowid > ?"),
                  {last})
                .toString(),
            QStringLiteral("7|2026-11-23|14"));
  EXPECT_TRUE(value(QStringLiteral("SELECT WarningText FROM notes WHERE _rowid > ?"), {last})
                  .toString()
                  .contains(QStringLiteral("bis zum 23.11.2026")));
}

TEST_F(WindowTest, SaveChecksInTheirOrder) {
  NoteEditNew* e = openNew();
  e->PushSave_Action();
  EXPECT_EQ(e->ErrorProvider1->Message(e->PopupCustomerSel), QStringLiteral("Bitte einen Kunden auswählen"));
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 0);
  choose(e->PopupNotetypeSel, 5);
  choose(e->PopupCustomerSel, 1);
  e->PushSave_Action();
  EXPECT_EQ(e->ErrorProvider1->Message(e->PushShowList), QStringLiteral("Bitte Artikel hinzufügen"));
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 1);
  addItem(e, 1, 2);
  ASSERT_EQ(e->ListboxItems->rowCount(), 1);
  e->EditDueDate->setValue(e->EditNoteDate->Value());
  e->PushSave_Action();
  EXPECT_EQ(e->ErrorProvider1->Message(e->EditDueDate),
            QStringLiteral("Fälligkeitsdatum ist älter als Vorgangsdatum"));
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 2);
  EXPECT_EQ(NoteEditNew::Current(), e);
  const qint64 notes = ls.count(QStringLiteral("notes"));
  e->EditDueDate->setValue(e->EditNoteDate->Value()->addDays(1));
  QPointer<NoteEditNew> alive(e);
  e->PushSave_Action();
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes + 1);
  const QVariant id = value(QStringLiteral("SELECT max(_rowid) FROM notes"));
  EXPECT_EQ(
      value(QStringLiteral("SELECT notetypeID || '|' || notenumber || '|' || customerID FROM notes WHERE "
                           "_rowid = ?"),
            {id})
          .toString(),
      QStringLiteral("5|5002|1"));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {id}).toInt(), 1);
  QApplication::processEvents();
}

// The customer check reads the document's customer number: a stored
// document whose customer has since been deleted saves again (and keeps its
// customer id), a customer whose number is text is taken, the number 0 is
// no customer. "Kd-Nr." shows a whole number grouped and a text as stored;
// the save writes the number as stored.
TEST_F(WindowTest, TheCustomerCheckReadsTheCustomerNumber) {
  exec(QStringLiteral(
      "INSERT INTO notes (_rowid, notetypeID, notenumber, notedate, customerID, Number, projectID, "
      "CompanyName1) VALUES (52, 1, 1010, '2026-12-01', 99, '10099', 1, 'Gelöscht GmbH')"));
  exec(QStringLiteral(
      "INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES (52, 1, 1, 1, 1)"));
  {
    NoteEditNew* e = openStored(52);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->PopupCustomerSel->ListIndex(), -1);
    EXPECT_EQ(e->field(QStringLiteral("EditNumber"))->text(), QStringLiteral("10.099"));
    type(e->field(QStringLiteral("EditOrdernumber")), QStringLiteral("B-52"));
    QPointer<NoteEditNew> alive(e);
    e->PushSave_Action();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << "the editor stays open";
    EXPECT_EQ(value(QStringLiteral("SELECT ordernumber || '|' || customerID || '|' || Number || '|' || "
                                   "CompanyName1 FROM notes WHERE _rowid = 52"))
                  .toString(),
              QStringLiteral("B-52|99|10099|Gelöscht GmbH"));
    if (alive) delete alive.data();
  }
  const struct {
    const char* number;
    const char* shown;
    bool saved;
  } cases[] = {{"K-7", "K-7", true}, {"10001", "10.001", true}, {"0", "0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    exec(QStringLiteral("UPDATE customers SET Number = ? WHERE _rowid = 1"), {QString::fromLatin1(c.number)});
    NoteEditNew* e = newDocument(1, 1);
    addItem(e, 1, 1);
    ASSERT_EQ(e->field(QStringLiteral("EditNumber"))->text(), QString::fromLatin1(c.shown));
    const qint64 notes = ls.count(QStringLiteral("notes"));
    QPointer<NoteEditNew> alive(e);
    e->PushSave_Action();
    QApplication::processEvents();
    EXPECT_EQ(ls.count(QStringLiteral("notes")), notes + (c.saved ? 1 : 0));
    if (c.saved) {
      EXPECT_EQ(value(QStringLiteral("SELECT Number FROM notes ORDER BY _rowid DESC LIMIT 1")).toString(),
                QString::fromLatin1(c.number));
    }
    if (!c.saved) {
      ASSERT_FALSE(alive.isNull());
      EXPECT_EQ(e->ErrorProvider1->Message(e->PopupCustomerSel), QStringLiteral("Bitte einen Kunden auswählen"));
      EXPECT_EQ(e->TabPanelMain->currentIndex(), 0);
    }
    if (alive) delete alive.data();
  }
}

// A product chosen but no item saved: the mark stands to the left of
// "Artikel speichern".
TEST_F(WindowTest, TheMissingItemMarkStandsLeftOfArtikelSpeichern) {
  NoteEditNew* e = newDocument(5, 1);
  newItem(e);
  chooseProduct(e, 1);
  ASSERT_FALSE(e->EditProductNumber->text().isEmpty());
  e->PushSave_Action();
  EXPECT_EQ(e->ErrorProvider1->Message(e->PushArticleSave), QStringLiteral("Bitte Artikel hinzufügen"));
  const QLabel* mark = e->ErrorProvider1->Mark(e->PushArticleSave);
  ASSERT_NE(mark, nullptr);
  EXPECT_LT(mark->geometry().right(), e->PushArticleSave->x());
  EXPECT_GE(mark->x(), 0);
}

// Closing a new document whose draft rows cannot be deleted tells so.
TEST_F(WindowTest, AFailedDraftDeleteOnClosingIsTold) {
  NoteEditNew* e = newDocument(1, 2);
  addItem(e, 1, 1);
  const qint64 draft = e->ItemOwner();
  ASSERT_LT(draft, -1);
  exec(QStringLiteral(
      "CREATE TRIGGER keep BEFORE DELETE ON noteitems BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
  rec.messages.clear();
  e->PushAbort->click();
  QApplication::processEvents();
  ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(rec.messages.first().startsWith(
      QStringLiteral("Die Artikelzeilen des nicht gespeicherten Vorgangs konnten nicht gelöscht werden.")));
  EXPECT_TRUE(rec.messages.first().contains(QStringLiteral("gesperrt")));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {draft}).toInt(), 1);
  exec(QStringLiteral("DROP TRIGGER keep"));
}

// While the web shop holds the store, "Speichern" and "Schließen" (button
// or Escape) of a new document are each refused with one message, and the
// editor keeps the document and its draft rows; after the shop the same
// editor saves it, or closing it takes the draft rows along.
TEST_F(WindowTest, WhileTheShopHoldsTheStoreTheDraftIsNeitherLostNorLeftBehind) {
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "saved after the shop" : "closed after the shop");
    NoteEditNew* e = newDocument(1, 2);
    addItem(e, 1, 2);
    const qint64 draft = e->ItemOwner();
    ASSERT_LT(draft, -1);
    const qint64 notes = ls.count(QStringLiteral("notes"));
    const QStringList items = ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid"));
    QPointer<NoteEditNew> alive(e);
    Datenbank::deinitialize();
    Datenbank::setHeldByShop(true);

    rec.messages.clear();
    e->PushSave_Action();
    e->PushAbort->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(e, &escape);
    QApplication::processEvents();
    const QString why = Datenbank::closedText();
    const QString notClosed = QStringLiteral(
        "Der Vorgang wird nicht geschlossen: seine Artikelzeilen k\u00F6nnen erst wieder gel\u00F6scht "
        "werden, wenn VENTORIX mit der Datenbank arbeitet.\n\n") + why;
    EXPECT_EQ(rec.messages, (QStringList{QStringLiteral("Der Vorgang wurde nicht gespeichert.\n\n") + why,
                                         notClosed, notClosed}));
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->ListboxItems->rowCount(), 1);

    // "Rückkehr zu VENTORIX": the store as it was, the editor goes on.
    Datenbank::setHeldByShop(false);
    Datenbank::initializeA();
    EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
    EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid")), items);
    rec.messages.clear();
    if (save) {
      e->PushSave_Action();
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(ls.count(QStringLiteral("notes")), notes + 1);
      const qint64 id = value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong();
      EXPECT_EQ(value(QStringLiteral("SELECT quantity FROM noteitems WHERE noteID = ?"), {id}).toInt(), 2);
    } else {
      e->PushAbort->click();
      EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!alive.isNull()) delete e;
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < 0")).toInt(), 0);
  }
}

// A store closed without the shop (not opened again after it) does not
// keep a draft's editor open: the learning situation could not be closed
// at all.
TEST_F(WindowTest, AStoreClosedWithoutTheShopDoesNotKeepTheEditorOpen) {
  NoteEditNew* e = newDocument(1, 2);
  addItem(e, 1, 2);
  ASSERT_LT(e->ItemOwner(), -1);
  QPointer<NoteEditNew> alive(e);
  Datenbank::deinitialize();
  rec.messages.clear();
  e->PushAbort->click();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull() || !e->isVisible());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  if (!alive.isNull()) delete e;
  Datenbank::initializeA();
}

// On "Kalkulation" the Tab key starts with the payment terms, then the
// rebate, the shipping costs and the cash discount.
TEST_F(CalcEditorTest, TheCalculationTabOrderStartsWithThePaymentTerms) {
  NoteEditNew* e = newDocument(5, 1);
  addItem(e, 1, 1);
  e->show();
  QApplication::setActiveWindow(e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  e->TabPanelMain->setCurrentIndex(2);
  ASSERT_EQ(e->TabPanelMain->currentIndex(), 2);
  QWidget* terms = e->TabPanelMain->widget(2)->findChild<QWidget*>(QStringLiteral("EditPaymentTerms"));
  ASSERT_NE(terms, nullptr);
  terms->setFocus();
  const auto named = [] {
    QWidget* w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty()) w = w->parentWidget();
    return w ? w->objectName() : QString();
  };
  QStringList visited{named()};
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << named();
  }
  EXPECT_EQ(visited,
            (QStringList{"EditPaymentTerms", "EditRebate", "EditShippingCosts", "EditCashDiscount"}));
}

// "Artikel löschen" whose renumbering the database refuses tells
// "Fehler beim Sortieren des Artikels" with the database's message.
TEST_F(WindowTest, ARefusedRenumberingAfterADeleteIsToldAsSuch) {
  NoteEditNew* e = newDocument(1, 2);
  addItem(e, 1, 1);
  addItem(e, 2, 1);
  ASSERT_EQ(e->ListboxItems->rowCount(), 2);
  exec(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE UPDATE ON noteitems BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
  e->ListboxItems->selectRow(0);
  DeferredCall::advance(20);
  rec.messages.clear();
  e->PushArticleDelete_Action();
  exec(QStringLiteral("DROP TRIGGER refuse"));
  ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(rec.messages.first().startsWith(QStringLiteral("Fehler beim Sortieren des Artikels\n\n")));
  EXPECT_TRUE(rec.messages.first().contains(QStringLiteral("gesperrt")));
  EXPECT_EQ(
      value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {e->ItemOwner()}).toInt(), 2);
}

// A quantity whose amount leaves what the program carries is refused as it
// is typed: one message, the field back to the row's value, nothing stored.
// The largest quantity that still fits is taken. Product 1 of the template
// sells at 34,99 €: 28.579.594 pieces make 999.999.994,06 €, the last amount
// below 999.999.999,9999 €; 28.579.595 pieces make 1.000.000.029,05 €.
TEST_F(WindowTest, AQuantityBeyondTheAmountLimitIsRefusedWhenTyped) {
  NoteEditNew* e = newDocument(5, 1);
  newItem(e);
  chooseProduct(e, 1);
  ASSERT_EQ(e->field(QStringLiteral("EditGrossSellingPrice"))->smartSQLValue().toDouble(), 34.99);
  ASSERT_LE(e->EditListPrice->smartSQLValue().toDouble(), 34.99);
  const qint64 largest = 28579594;
  const qint64 items = ls.count(QStringLiteral("noteitems"));
  for (const qint64 refused : {largest + 1, qint64{999999999999999}}) {
    rec.messages.clear();
    type(e->EditQuantity, QString::number(refused));
    ASSERT_EQ(rec.messages.size(), 1) << refused;
    EXPECT_TRUE(rec.messages.first().startsWith(QStringLiteral("Die Menge ist zu groß."))) << refused;
    EXPECT_EQ(e->EditQuantity->text(), QString()) << refused;
    EXPECT_EQ(e->EditItemNetPrice->text(), QString()) << refused;
    e->PushArticleSave_Action();
    EXPECT_EQ(ls.count(QStringLiteral("noteitems")), items) << refused;
  }
  rec.messages.clear();
  type(e->EditQuantity, QString::number(largest));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  e->PushArticleSave_Action();
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), items + 1);
  EXPECT_EQ(value(QStringLiteral("SELECT quantity FROM noteitems ORDER BY _rowid DESC LIMIT 1")).toLongLong(),
            largest);
}

// While the web shop holds the store, every action of the editor and of
// the document management that needs it is refused with one message that
// says what was not done: nothing is stored, and the windows keep their
// rows, their item fields and their choices.
TEST_F(WindowTest, WhileTheShopHoldsTheStoreEachActionSaysWhatWasNotDone) {
  NoteManagement* m = NoteManagement::Instance();
  m->show();
  m->RebuildList(4);
  ASSERT_EQ(m->NotesListbox->RowTag(m->NotesListbox->ListIndex()).toLongLong(), 4);
  const int listed = m->NotesListbox->rowCount();
  NoteEditNew* e = newDocument(1, 2);
  addItem(e, 1, 1);
  addItem(e, 2, 1);
  ASSERT_EQ(e->ListboxItems->rowCount(), 2);
  e->ListboxItems->selectRow(1);
  DeferredCall::advance(20);
  const QString quantity = e->EditQuantity->text();
  const QStringList notes = ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid"));
  const QStringList items = ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid"));
  Datenbank::deinitialize();
  Datenbank::setHeldByShop(true);
  const QString why = Datenbank::closedText();
  const struct {
    const char* what;
    std::function<void()> act;
    QString refusal;
  } cases[] = {
      {"Artikel speichern", [e] { e->PushArticleSave_Action(); },
       QStringLiteral("Der Artikel wurde nicht gespeichert.")},
      {"Artikel l\u00F6schen", [e] { e->PushArticleDelete_Action(); },
       QStringLiteral("Der Artikel wurde nicht gel\u00F6scht.")},
      {"Position verschieben", [e] { e->PositionArrows_Down(); },
       QStringLiteral("Die Reihenfolge der Artikel wurde nicht ge\u00E4ndert.")},
      {"Neuer Artikel", [e] { e->PushNewItem_Action(); },
       QStringLiteral("Es wurde kein neuer Artikel begonnen.")},
      {"Vorgangsart", [e] { choose(e->PopupNotetypeSel, 3); },
       QStringLiteral("F\u00FCr den Vorgang wurde keine Nummer vorgeschlagen.")},
      {"Kunde", [e] { choose(e->PopupCustomerSel, 1); },
       QStringLiteral("Der Kunde wurde nicht in den Vorgang \u00FCbernommen.")},
      {"Liste der Vorg\u00E4nge", [m] { m->RebuildList(4); },
       QStringLiteral("Die Liste der Vorg\u00E4nge bleibt, wie sie ist.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec.messages.clear();
    c.act();
    QApplication::processEvents();
    EXPECT_EQ(rec.messages, QStringList{c.refusal + QStringLiteral("\n\n") + why});
    EXPECT_EQ(NoteEditNew::Current(), e);
    EXPECT_EQ(e->ListboxItems->rowCount(), 2);
    EXPECT_EQ(m->NotesListbox->rowCount(), listed);
  }
  EXPECT_EQ(e->EditQuantity->text(), quantity);
  Datenbank::setHeldByShop(false);
  Datenbank::initializeA();
  EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid")), notes);
  EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid")), items);

  // The management's own operations, once no editor is open (while one is
  // open they only bring it to the front).
  e->close();
  ASSERT_EQ(NoteEditNew::Current(), nullptr);
  m->RebuildList(4);
  const QStringList notesLeft = ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid"));
  const QStringList itemsLeft = ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid"));
  Datenbank::deinitialize();
  Datenbank::setHeldByShop(true);
  const struct {
    const char* what;
    std::function<void()> act;
    QString refusal;
  } management[] = {
      {"Neu", [m] { m->CreateNewNote(true); }, QStringLiteral("Es wurde kein neuer Vorgang angelegt.")},
      {"Fortf\u00FChren", [m] { m->PushTransfer_Action(); },
       QStringLiteral("Der Vorgang wurde nicht fortgef\u00FChrt.")},
      {"L\u00F6schen", [m] { m->DeleteCurrentNote(); },
       QStringLiteral("Der Vorgang wurde nicht gel\u00F6scht.")},
  };
  for (const auto& c : management) {
    SCOPED_TRACE(c.what);
    rec.messages.clear();
    c.act();
    QApplication::processEvents();
    EXPECT_EQ(rec.messages, QStringList{c.refusal + QStringLiteral("\n\n") + why});
    EXPECT_EQ(NoteEditNew::Current(), nullptr);
    EXPECT_EQ(m->NotesListbox->rowCount(), listed);
  }
  Datenbank::setHeldByShop(false);
  Datenbank::initializeA();
  EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid")), notesLeft);
  EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid")), itemsLeft);
}

TEST_F(WindowTest, APickingListNeedsNoItems) {
  NoteEditNew* e = newDocument(3, 1);
  const qint64 notes = ls.count(QStringLiteral("notes"));
  e->PushSave_Action();
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes + 1);
}

// "Kommissionierliste" chosen in a new document's type popup shows the
// picking-list page at once; back on "Kalkulation", "Weiter >" leads to it.
TEST_F(WindowTest, APickingListChosenFromTheTypePopupShowsItsPageAndForwardLeadsThere) {
  NoteEditNew* e = openNew();
  choose(e->PopupNotetypeSel, 3);
  EXPECT_EQ(e->PagePanel1->currentIndex(), 1);
  EXPECT_TRUE(e->PushBackward->isEnabled());
  EXPECT_TRUE(e->PushSave->isEnabled());
  EXPECT_FALSE(e->PushForward->isEnabled());
  // "Speichern" there without a customer shows its mark on the tabs.
  e->PushSave_Action();
  EXPECT_EQ(e->PagePanel1->currentIndex(), 0);
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 0);
  EXPECT_EQ(e->ErrorProvider1->Message(e->PopupCustomerSel), QStringLiteral("Bitte einen Kunden auswählen"));
  e->PagePanel1->setCurrentIndex(1);
  e->PushBackward->click();
  EXPECT_EQ(e->PagePanel1->currentIndex(), 0);
  choose(e->PopupCustomerSel, 1);
  e->TabPanelMain->setCurrentIndex(1);
  addItem(e, 1, 2);
  e->PushForward->click();
  ASSERT_EQ(e->TabPanelMain->currentIndex(), 2);
  EXPECT_TRUE(e->PushForward->isEnabled());
  e->PushForward->click();
  EXPECT_EQ(e->PagePanel1->currentIndex(), 1);
  EXPECT_FALSE(e->PushForward->isEnabled());
  // Any other type on "Kalkulation" leaves "Weiter >" off; a dunning level on.
  e->PushBackward->click();
  ASSERT_EQ(e->TabPanelMain->currentIndex(), 2);
  const struct {
    qint64 type;
    bool forward;
  } cases[] = {{4, false}, {1, false}, {6, true}, {3, true}};
  for (const auto& c : cases) {
    e->TabPanelMain->setCurrentIndex(0);
    choose(e->PopupNotetypeSel, c.type);
    e->PushBackward->click();  // from the picking-list page, if it came up
    e->TabPanelMain->setCurrentIndex(2);
    ASSERT_EQ(e->TabPanelMain->currentIndex(), 2) << c.type;
    EXPECT_EQ(e->PushForward->isEnabled(), c.forward) << c.type;
  }
}

// The printed title reads the stored number, not its display form "3.000".
TEST_F(WindowTest, AStoredPickingListFromNumber1000OnKeepsItsNumberInTheTitle) {
  DocumentSeams::install();
  exec(
      QStringLiteral("INSERT INTO notes (_rowid, notetypeID, notenumber, notedate, customerID, projectID, "
                     "deliveryterms) VALUES (60, 3, 3000, '2026-12-01', 1, 1, 'frei Haus, Rampe 3')"));
  exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) "
                     "VALUES (60, 1, 1, 1, 1)"));
  NoteEditNew* e = openStored(60);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->PagePanel1->currentIndex(), 1);
  auto* page = e->findChild<PickingList*>();
  ASSERT_NE(page, nullptr);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("k.pdf"));
  ASSERT_TRUE(page->exportPdf(file));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("Kommissionierliste 3000"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("frei Haus, Rampe 3"))) << out.toStdString();
}

// The delivery terms on "Kalkulation": shown, typed, stored as typed and
// offered again in the next document.
TEST_F(WindowTest, TheDeliveryTermsAreShownTypedAndStored) {
  storeDunningLetter();
  exec(QStringLiteral("UPDATE notes SET deliveryterms = 'ab Werk' WHERE _rowid = 50"));
  NoteEditNew* e = newDocument(5, 1);
  auto* terms = e->findChild<smartSQLCombobox*>(QStringLiteral("EditTerms"));
  ASSERT_NE(terms, nullptr);
  auto* caption = e->findChild<QLabel*>(QStringLiteral("StaticText23"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("Lieferbedingungen"));
  EXPECT_EQ(terms->parentWidget(), e->TabPanelMain->widget(2));
  EXPECT_EQ(caption->parentWidget(), e->TabPanelMain->widget(2));
  EXPECT_TRUE(terms->isEditable());
  EXPECT_EQ(terms->currentText(), QString());
  EXPECT_GE(terms->findText(QStringLiteral("ab Werk")), 0);
  addItem(e, 1, 1);
  terms->setFocus();
  terms->lineEdit()->selectAll();
  const QString typed = QStringLiteral("frei Haus – Łódź, 王府井 ✓");
  QTest::keyClicks(terms->lineEdit(), QStringLiteral("frei Haus "));
  terms->lineEdit()->insert(typed.mid(10));
  e->PushSave_Action();
  const qint64 id = value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong();
  EXPECT_EQ(value(QStringLiteral("SELECT deliveryterms FROM notes WHERE _rowid = ?"), {id}).toString(),
            typed);
  delete NoteEditNew::Current();
  NoteEditNew* again = openStored(id);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->findChild<smartSQLCombobox*>(QStringLiteral("EditTerms"))->currentText(), typed);
}

TEST_F(WindowTest, DeliveryNoteBooksStockAndNamesProductsBelowMinimum) {
  NoteEditNew* e = newDocument(4, 1);
  addItem(e, 1, 30);  // 38 -> 8, minimum 15
  addItem(e, 2, 1);   // 64 -> 63
  rec.answers = {6};
  e->PushSave_Action();
  EXPECT_EQ(rec.questions.value(0),
            QStringLiteral("Möchten Sie die gelieferten Positionen automatisch im Lager abbuchen lassen?"));
  EXPECT_EQ(stock(1), 8);
  EXPECT_EQ(stock(2), 63);
  ASSERT_FALSE(rec.messages.isEmpty());
  EXPECT_EQ(rec.messages.last(),
            QStringLiteral("Mindestbestand unterschritten bei\n\n11101 Fußball „Match Pro“"));
}

TEST_F(WindowTest, CreditNoteAddsStockBack) {
  NoteEditNew* e = newDocument(15, 1);
  addItem(e, 3, 4);
  rec.answers = {6};
  e->PushSave_Action();
  EXPECT_EQ(stock(3), 26);
}

TEST_F(WindowTest, AFailedBookingKeepsStockDocumentAndWindow) {
  NoteEditNew* e = newDocument(4, 1);
  addItem(e, 2, 1);
  addItem(e, 1, 2);
  exec(
      QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF actualstock ON products WHEN NEW._rowid = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'Lager gesperrt'); END"));
  const qint64 notes = ls.count(QStringLiteral("notes"));
  rec.answers = {6};
  e->PushSave_Action();
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
  EXPECT_EQ(stock(2), 64);
  EXPECT_EQ(NoteEditNew::Current(), e);
  EXPECT_FALSE(e->RowidToShow.isValid());
  ASSERT_FALSE(rec.messages.isEmpty());
  EXPECT_TRUE(rec.messages.last().contains(QStringLiteral("Lager gesperrt")));
  EXPECT_EQ(e->ListboxItems->rowCount(), 2);
}

// A product deleted after its item was written: "Ja" books the other items,
// the document is saved with all its items and closes, and nothing is told.
TEST_F(WindowTest, AnItemWhoseProductIsGoneBooksNothingAndTheDocumentSaves) {
  NoteEditNew* e = newDocument(4, 1);
  addItem(e, 2, 1);
  addItem(e, 1, 30);
  exec(QStringLiteral("DELETE FROM products WHERE _rowid = 1"));
  const QString others = QStringLiteral("SELECT * FROM products WHERE _rowid <> 2 ORDER BY _rowid");
  const QStringList before = ls.column(others);
  const qint64 notes = ls.count(QStringLiteral("notes"));
  QPointer<NoteEditNew> alive(e);
  rec.answers = {6};
  e->PushSave_Action();
  QApplication::processEvents();
  EXPECT_EQ(rec.questions.size(), 1);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes + 1);
  const qint64 id = value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong();
  EXPECT_EQ(ls.column(QStringLiteral("SELECT productid, quantity FROM noteitems WHERE noteID = ? "
                                     "ORDER BY Position"),
                      {id}),
            (QStringList{QStringLiteral("2|1"), QStringLiteral("1|30")}));
  EXPECT_EQ(stock(2), 63);
  EXPECT_EQ(ls.column(others), before);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

TEST_F(WindowTest, EscapeClosesLikeSchliessenAndNeverSaves) {
  NoteEditNew* e = newDocument(1, 1);
  addItem(e, 1, 1);
  const qint64 notes = ls.count(QStringLiteral("notes"));
  QPointer<NoteEditNew> alive(e);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(e, &escape);
  QApplication::processEvents();
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
  // The draft's item rows went with the editor; nothing else was touched.
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < 0")).toInt(), 0);
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), 17);
}

// "Neu" in the document management: closing the editor shows the list
// again, rebuilt with another selection, before the editor is gone; the
// rows of the editor's own draft go all the same, and no other rows.
TEST_F(WindowTest, ClosingANewDocumentFromTheListDeletesItsOwnDraftRows) {
  NoteManagement* m = NoteManagement::Instance();
  m->show();
  m->RebuildList(4);
  ASSERT_EQ(m->NotesListbox->RowTag(m->NotesListbox->ListIndex()).toLongLong(), 4);
  const QStringList stored = ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid"));
  m->CreateNewNote(true);
  NoteEditNew* e = NoteEditNew::Current();
  ASSERT_NE(e, nullptr);
  choose(e->PopupNotetypeSel, 1);
  choose(e->PopupCustomerSel, 2);
  addItem(e, 1, 1);
  const qint64 draft = e->ItemOwner();
  ASSERT_LT(draft, -1);
  ASSERT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {draft}).toInt(), 1);
  QPointer<NoteEditNew> alive(e);
  e->PushAbort->click();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < 0")).toInt(), 0);
  EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid")), stored);
}

TEST_F(WindowTest, TheCloseCallbackGetsTheSavedId) {
  NoteManagement* m = NoteManagement::Instance();
  m->CreateNewNote(true);
  NoteEditNew* e = NoteEditNew::Current();
  choose(e->PopupNotetypeSel, 1);
  choose(e->PopupCustomerSel, 2);
  addItem(e, 1, 1);
  e->PushSave_Action();
  QApplication::processEvents();
  EXPECT_TRUE(m->isVisible());
  const qint64 id = value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong();
  EXPECT_EQ(m->NotesListbox->RowTag(m->NotesListbox->ListIndex()).toLongLong(), id);
}

TEST_F(WindowTest, NewDocumentCommandOpensOneEditorAtATime) {
  Main main;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  registerDocumentWindows(main);
  EXPECT_FALSE(main.runCommand(QStringLiteral("ModuleNewNote")));
  NoteEditNew* first = NoteEditNew::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  addItem(first, 1, 1);
  const qint64 owner = first->ItemOwner();
  // "Neu" again brings the open editor to the front and keeps its rows.
  EXPECT_FALSE(main.runCommand(QStringLiteral("ModuleNewNote")));
  EXPECT_EQ(NoteEditNew::Current(), first);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {owner}).toInt(), 1);
}

// While an editor holds a document with an item changed (invoice 5.001,
// document 4, or a new offer's draft), nothing shows the document
// management or moves its document: the menu commands and each of the
// management's operations bring the editor to the front, change nothing and
// show no type menu. Its "Speichern" then stores the document with the
// change, and no other document is added or changed.
TEST_F(WindowTest, WhileAnEditorIsOpenNothingShowsTheManagementOrTakesItsDocument) {
  const QString rows =
      QStringLiteral("SELECT productid, quantity FROM noteitems WHERE noteID = ? ORDER BY Position");
  Main main;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  registerManagementWindows(main);
  registerDocumentWindows(main);
  struct CalculationGone {
    ~CalculationGone() { NoteEditCalculation::Uninstall(); }
  } calculationGone;
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "the stored invoice" : "a new offer");
    ASSERT_TRUE(main.runCommand(QStringLiteral("ModuleNoteManagement")));
    NoteManagement* m = NoteManagement::Existing();
    ASSERT_NE(m, nullptr);
    m->RebuildList(4);
    const auto shown = [m] { return NoteDraft::ItemOwner(m->NotesListbox->SelectionRowSet()); };
    if (stored) {
      m->PushEdit->click();
    } else {
      m->PushNewNote->click();
    }
    NoteEditNew* e = NoteEditNew::Current();
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(m->isVisible());
    if (stored) {
      e->TabPanelMain->setCurrentIndex(1);
      e->ListboxItems->setListIndex(0);
      DeferredCall::advance(20);
      ASSERT_EQ(e->EditProductNumber->text(), QStringLiteral("11101"));
      type(e->EditQuantity, QStringLiteral("2"));
      DeferredCall::advance(20);
      e->PushArticleSave_Action();
    } else {
      choose(e->PopupNotetypeSel, 1);
      choose(e->PopupCustomerSel, 1);
      addItem(e, 1, 2);
    }
    const qint64 key = e->ItemOwner();
    const qint64 document = stored ? 4 : key;
    const int itemRows = stored ? 4 : 1;
    ASSERT_EQ(shown(), document);
    ASSERT_EQ(ls.column(rows, {key}).value(0), QStringLiteral("1|2"));
    const QStringList notes = ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid"));
    const QStringList items = ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid"));
    rec.answer = 6;  // "Ja" to a question, should one come
    int typeMenus = 0;
    NoteManagement::TypeMenuHook() = [&typeMenus](QWidget*, const QList<QAction*>&) -> std::optional<qint64> {
      ++typeMenus;
      return 6;
    };
    const struct {
      const char* what;
      std::function<void()> act;
    } ways[] = {
        {"Vorgangsverwaltung", [&main] { main.runCommand(QStringLiteral("ModuleNoteManagement")); }},
        {"Neuer Vorgang", [&main] { main.runCommand(QStringLiteral("ModuleNewNote")); }},
        {"Neu", [m] { m->CreateNewNote(true); }},
        {"Bearbeiten of the invoice", [m] { m->EditNoteById(4); }},
        {"Bearbeiten of the offer", [m] { m->EditNoteById(1); }},
        {"Bearbeiten", [m] { m->EditCurrentNote(); }},
        {"Fortf\u00FChren", [m] { m->PushTransfer_Action(); }},
        {"Fortf\u00FChren to a Zahlungserinnerung",
         [m] { m->TransferTo(6, QStringLiteral("Zahlungserinnerung")); }},
        {"L\u00F6schen", [m] { m->DeleteCurrentNote(); }},
    };
    for (const auto& way : ways) {
      SCOPED_TRACE(way.what);
      rec.messages.clear();
      rec.questions.clear();
      typeMenus = 0;
      way.act();
      QApplication::processEvents();
      EXPECT_EQ(NoteEditNew::Current(), e);
      EXPECT_TRUE(e->isVisible());
      EXPECT_FALSE(m->isVisible());
      EXPECT_EQ(shown(), document);
      EXPECT_EQ(e->ItemOwner(), key);
      EXPECT_EQ(e->ListboxItems->rowCount(), itemRows);
      EXPECT_EQ(typeMenus, 0);
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(rec.questions.isEmpty()) << rec.questions.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid")), notes);
      EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid")), items);
    }

    const QStringList others =
        ls.column(QStringLiteral("SELECT * FROM notes WHERE _rowid <> 4 ORDER BY _rowid"));
    const QStringList otherItems = ls.column(
        QStringLiteral("SELECT * FROM noteitems WHERE noteID NOT IN (4, ?) ORDER BY _rowid"), {key});
    const qint64 last = value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong();
    rec.answer = 7;  // no print after the new document's save
    e->PushSave_Action();
    QApplication::processEvents();
    EXPECT_EQ(NoteEditNew::Current(), nullptr);
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
    const qint64 saved = stored ? 4 : last + 1;
    EXPECT_EQ(ls.column(rows, {saved}).value(0), QStringLiteral("1|2"));
    EXPECT_EQ(ls.count(QStringLiteral("notes")), notes.size() + (stored ? 0 : 1));
    if (stored)
      EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM notes WHERE _rowid <> 4 ORDER BY _rowid")), others);
    else
      EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM notes WHERE _rowid <> ? ORDER BY _rowid"), {saved}),
                notes);
    EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM noteitems WHERE noteID NOT IN (4, ?) ORDER BY _rowid"),
                        {saved}),
              otherItems);
    // The totals follow the rows saved.
    EXPECT_EQ(
        value(QStringLiteral("SELECT round(Netamountprerebate, 2) = round((SELECT sum(itemnetprice) FROM "
                             "noteitems WHERE noteID = ?), 2) FROM notes WHERE _rowid = ?"),
              {saved, saved})
            .toInt(),
        1);
    EXPECT_TRUE(m->isVisible());  // the editor's close brings it back
    NoteManagement::TypeMenuHook() = {};
  }
}

// Should the list under a new document's editor come to show another
// document (as a second editor's opening once made it), the editor's
// "Speichern" stores nothing: its draft's rows belong to the new document
// it was opened for, not to the header it now shows.
TEST_F(WindowTest, ANewDocumentsRowsAreNeverSavedUnderTheDocumentTheListNowShows) {
  Main main;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  registerManagementWindows(main);
  registerDocumentWindows(main);
  struct CalculationGone {
    ~CalculationGone() { NoteEditCalculation::Uninstall(); }
  } calculationGone;
  ASSERT_TRUE(main.runCommand(QStringLiteral("ModuleNoteManagement")));
  NoteManagement* m = NoteManagement::Existing();
  ASSERT_NE(m, nullptr);
  m->RebuildList(4);
  m->PushNewNote->click();
  NoteEditNew* e = NoteEditNew::Current();
  ASSERT_NE(e, nullptr);
  choose(e->PopupNotetypeSel, 1);
  choose(e->PopupCustomerSel, 1);
  addItem(e, 1, 2);
  const QStringList notes = ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid"));
  const QStringList items = ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid"));
  // Under the editor, the list's selection moves to invoice 5.001.
  m->RebuildList(4);
  ASSERT_EQ(NoteDraft::ItemOwner(m->NotesListbox->SelectionRowSet()), 4);
  rec.messages.clear();
  rec.answer = 7;  // no print, should a save go through
  e->PushSave_Action();
  QApplication::processEvents();
  ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Der Vorgang wurde nicht gespeichert.")))
      << rec.messages[0].toStdString();
  EXPECT_EQ(NoteEditNew::Current(), e);
  EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM notes ORDER BY _rowid")), notes);
  EXPECT_EQ(ls.column(QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid")), items);
}

TEST_F(WindowTest, TheSystemModeChoosesBetweenAddressCaptionsAndUserName) {
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("TRUE"));
  NoteEditNew* e = openNew();
  EXPECT_TRUE(e->control(QStringLiteral("StaticSalutation"))->isHidden());
  EXPECT_TRUE(e->control(QStringLiteral("StaticLastname"))->isHidden());
  EXPECT_FALSE(e->control(QStringLiteral("EditUserName"))->isHidden());
  delete e;
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("false"));
  e = openNew();
  EXPECT_FALSE(e->control(QStringLiteral("StaticSalutation"))->isHidden());
  EXPECT_TRUE(e->control(QStringLiteral("EditUserName"))->isHidden());
}

// In retail mode the caption "Nachname" of the corporate name comes only
// with its field, for a company customer; for a private one (and before a
// customer is chosen) it would lie over the street's caption "Straße".
TEST_F(WindowTest, InRetailModeTheCorporateCaptionComesOnlyWithItsField) {
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("false"));
  NoteEditNew* e = openNew();
  e->show();
  QApplication::processEvents();
  QWidget* caption = e->control(QStringLiteral("StaticCorporateName"));
  QWidget* street = e->control(QStringLiteral("StaticCompanyStreet"));
  auto expectApart = [&](const char* when, bool company) {
    SCOPED_TRACE(when);
    EXPECT_EQ(caption->isVisible(), company);
    EXPECT_EQ(e->control(QStringLiteral("EditCorporateName"))->isVisible(), company);
    EXPECT_TRUE(street->isVisible());
    if (caption->isVisible()) {
      EXPECT_FALSE(caption->geometry().intersects(street->geometry()));
    }
  };
  expectApart("new document", false);
  choose(e->PopupCustomerSel, 8);
  expectApart("company customer", true);
  choose(e->PopupCustomerSel, 1);
  expectApart("private customer", false);
}

TEST_F(WindowTest, ACompanyCustomerGetsTheCompanyLayout) {
  NoteEditNew* e = newDocument(1, 8);
  EXPECT_EQ(e->labelText(QStringLiteral("StaticLastname")), QStringLiteral("Firma"));
  EXPECT_EQ(e->labelText(QStringLiteral("StaticName2")), QStringLiteral("Sachbearbeiter/in"));
  EXPECT_FALSE(e->control(QStringLiteral("EditCorporateName"))->isHidden());
  EXPECT_FALSE(e->control(QStringLiteral("EditSalesTaxID"))->isHidden());
  choose(e->PopupCustomerSel, 1);
  EXPECT_EQ(e->labelText(QStringLiteral("StaticLastname")), QStringLiteral("Nachname"));
  EXPECT_TRUE(e->control(QStringLiteral("EditCorporateName"))->isHidden());
}

TEST_F(WindowTest, TheTabsRefuseWithoutTypeCustomerOrItems) {
  NoteEditNew* e = openNew();
  e->TabPanelMain->setCurrentIndex(1);
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 0);
  EXPECT_EQ(e->ErrorProvider1->Message(e->PopupNotetypeSel),
            QStringLiteral("Bitte wählen Sie zunächst einen Vorgangstypen."));
  choose(e->PopupNotetypeSel, 5);
  e->TabPanelMain->setCurrentIndex(2);
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 0);
  EXPECT_EQ(e->ErrorProvider1->Message(e->PopupCustomerSel),
            QStringLiteral("Bitte wählen Sie zunächst einen Kunden aus."));
  choose(e->PopupCustomerSel, 1);
  e->PushForward->click();
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 1);
  e->TabPanelMain->setCurrentIndex(2);
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 1);
  EXPECT_EQ(e->ErrorProvider1->Message(e->PushShowList),
            QStringLiteral("Bitte nehmen Sie zur Weiterbearbeitung mindestens einen Artikel auf."));
  addItem(e, 1, 1);
  e->PushForward->click();
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 2);
  EXPECT_TRUE(e->PushForward->isEnabled());  // an invoice
  e->PushBackward->click();
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 1);
}

}  // namespace
}  // namespace noteedit
