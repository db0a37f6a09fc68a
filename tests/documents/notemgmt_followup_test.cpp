// Follow-up documents: which types may follow which, the question about an
// existing document of the chosen type in the deal, the prepared row, the
// items copied under the new document's own key, the dunning texts and the
// due-date rule.
#include "DueDate.h"
#include "FixedClock.h"
#include "NoteDraft.h"
#include "NoteEditNew.h"
#include "EnhancedTabPanel.h"
#include "NoteManagementRules.h"
#include "smartSQLDateControl.h"
#include "smartSQLTextField.h"
#include "global/VexaTime.h"
#include "notemgmt_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using Fixture = NoteMgmtFixture;

// The enabled items of the type menu for every standard type.
TEST_F(Fixture, FollowUpEnablingByTypeTable) {
  // Lists, for a type, the types that may not follow it. Type 10 is off in every row. The others
  // open step by step: 5 leaves 6 and 11 free, 6 leaves 7, 7 leaves 8, and 4 leaves 11.
  struct Row {
    qint64 type;
    QList<qint64> disabled;
  };
  const Row table[] = {
      {1, {6, 7, 8, 10, 11}},  {2, {6, 7, 8, 10, 11}},  {3, {6, 7, 8, 10, 11}},  {4, {6, 7, 8, 10}},
      {5, {7, 8, 10}},         {6, {6, 8, 10, 11}},     {7, {6, 7, 10, 11}},     {8, {6, 7, 8, 10, 11}},
      {10, {6, 7, 8, 10, 11}}, {11, {6, 7, 8, 10, 11}}, {12, {6, 7, 8, 10, 11}}, {15, {6, 7, 8, 10, 11}},
      {20, {6, 7, 8, 10, 11}}, {30, {6, 7, 8, 10, 11}}, {35, {6, 7, 8, 10, 11}},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.type);
    const auto choices = NoteRules::FollowUpTypes(ls.db(), r.type);
    // One choice per standard type, as many as the table has rows; types that may not follow are
    // still listed, only disabled.
    ASSERT_EQ(choices.size(), 15u);
    // Collected in menu order and compared as a list, so the order of the choices counts too.
    QList<qint64> disabled;
    int checked = 0;
    for (const auto& c : choices) {
      if (!c.enabled) disabled << c.sindex;
      if (c.checked) {
        // The mark stands for the current type and does not depend on its being enabled: in the
        // menu of type 6, item 6 is both checked and disabled.
        ++checked;
        EXPECT_EQ(c.sindex, r.type);
      }
    }
    EXPECT_EQ(disabled, r.disabled);
    EXPECT_EQ(checked, 1);
  }
  // Names are compared without regard to case; other names are free.
  EXPECT_TRUE(NoteRules::FollowUpDisabled(QStringLiteral("MAHNUNG"), 5));
  // The whole name is compared, not its beginning, so "Mahnung 2" is free although "Mahnung" is
  // barred after an invoice.
  EXPECT_FALSE(NoteRules::FollowUpDisabled(QStringLiteral("Mahnung 2"), 5));
}

// What the replaced type menu answers and what it was shown. A pick of 0 stands for a dismissed
// menu; other values are returned as the chosen type.
struct MenuChoice {
  qint64 pick;
  QStringList seen;  // text:enabled:checked of each item
};

// Replaces the popup, which would otherwise wait for a user. The hook keeps a reference, so the
// choice must live as long as the test clicks; the fixture's teardown removes the hook. Items of a
// later click are appended to those already seen.
void chooseFromMenu(MenuChoice& choice) {
  NoteManagement::TypeMenuHook() = [&choice](QWidget*,
                                             const QList<QAction*>& items) -> std::optional<qint64> {
    for (QAction* a : items)
      choice.seen << QStringLiteral("%1:%2:%3").arg(a->text()).arg(a->isEnabled()).arg(a->isChecked());
    if (choice.pick == 0) return std::nullopt;
    return choice.pick;
  };
}

TEST_F(Fixture, DismissedMenuChangesNothing) {
  MenuChoice choice{0, {}};
  chooseFromMenu(choice);
  NoteManagement* w = window();
  select(4);
  w->PushTransfer->click();
  // The current type is enabled and checked (1:1); the dunning letter is neither (0:0), because
  // type 7 is barred after type 5.
  EXPECT_TRUE(choice.seen.contains(QStringLiteral("Rechnung:1:1")));
  EXPECT_TRUE(choice.seen.contains(QStringLiteral("Mahnung:0:0")));
  EXPECT_TRUE(dialogs.isEmpty());
  EXPECT_EQ(w->Editor(), nullptr);
  // The template holds 17 item rows: 5 for document 1 and 4 each for documents 2, 3 and 4. A copy
  // under whatever key would raise the count.
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), 17);
}

TEST_F(Fixture, ExistingDocumentOfTheTypeAsksThreeWays) {
  // Type 2 is picked from offer 1, whose project already holds order confirmation 2, so the
  // question must come. The three answers are tried one after the other on the same window, which
  // is why the editor is removed and the selection set again in between.
  MenuChoice choice{2, {}};
  chooseFromMenu(choice);
  NoteManagement* w = window();

  // Cancel: nothing changes.
  select(1);
  dialogAnswer = Platform::CancelButton;
  w->PushTransfer->click();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0], QStringLiteral("Vorgang bereits vorhanden|Ein Vorgang Auftragsbestätigung zu dieser "
                                       "Projektnummer ist bereits vorhanden.\nWie wollen Sie fortfahren?|"
                                       "Bearbeiten|Trotzdem fortführen|Abbrechen"));
  EXPECT_EQ(w->Editor(), nullptr);
  EXPECT_EQ(selected("_rowid").toLongLong(), 1);
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), 17);

  // "Bearbeiten": the existing document opens, also when a search hides it.
  w->SearchField1->setText(QStringLiteral("Angebot"));
  // Changing the search text leaves no row selected, so the offer has to be selected again before
  // the button can work on it.
  select(1);
  dialogAnswer = Platform::ActionButton;
  w->PushTransfer->click();
  ASSERT_NE(w->Editor(), nullptr);
  // The selection has moved from the offer to the existing order confirmation, although "Angebot"
  // does not match it.
  EXPECT_EQ(selected("_rowid").toLongLong(), 2);
  // The editor works on a copy of the document's rows; the stored rows stay.
  EXPECT_EQ(ls.value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID > 0")).toLongLong(), 17);
  // Deleting the editor must take its working copy along: this count includes negative keys and is
  // back at 17.
  delete w->Editor();
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), 17);

  // "Trotzdem fortführen": a second order confirmation is prepared.
  w->show();
  select(1);
  dialogAnswer = Platform::AlternateButton;
  w->PushTransfer->click();
  ASSERT_NE(w->Editor(), nullptr);
  // A row id of -1 marks the prepared document that is not stored yet. Its type is the chosen one
  // and its previous number is that of the offer, not of the existing confirmation 2001.
  EXPECT_EQ(selected("_rowid").toLongLong(), -1);
  EXPECT_EQ(selected("notetypeID").toLongLong(), 2);
  EXPECT_EQ(selected("PreviousNoteNumber").toLongLong(), 1001);
  // The items hang on a key of their own, not on the row id -1 that a prepared document carries.
  // The five rows found under it match the offer's five items; the existing confirmation has four.
  const qint64 key = NoteDraft::ItemOwner(w->NotesListbox->SelectionRowSet());
  EXPECT_LT(key, -1);
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from noteitems where noteID = ?"), {key}).toLongLong(),
            5);
}

TEST_F(Fixture, ProjectZeroNeverAsks) {
  // Puts the four documents into project 0, so an order confirmation with the same project number
  // does exist. Zero must still not count as a shared deal, and the follow-up opens without a
  // question.
  ls.exec(QStringLiteral("UPDATE notes SET projectID = 0"));
  MenuChoice choice{2, {}};
  chooseFromMenu(choice);
  NoteManagement* w = window();
  select(1);
  w->PushTransfer->click();
  EXPECT_TRUE(dialogs.isEmpty());
  EXPECT_NE(w->Editor(), nullptr);
}

TEST_F(Fixture, InvoiceToReminderCopiesItemsUnderItsOwnKeyWithDunningText) {
  // The last second of the day: the note date must still be 25 November and the due date 9
  // December, with no slip into the next day.
  const FixedClock clock(QDateTime(QDate(2026, 11, 25), QTime(23, 59, 59)));
  MenuChoice choice{6, {}};
  chooseFromMenu(choice);
  // The invoice was written with 30 days to pay.
  ls.exec(QStringLiteral("UPDATE notes SET PaymentPeriod = 30 WHERE _rowid = 4"));
  NoteManagement* w = window();
  select(4);
  // Taken before the click and ordered by row id, so that the copies can be compared as a list and
  // their order is checked as well. Key and stamps are left out because they differ in a copy.
  const QStringList before = ls.column(QStringLiteral(
      "select position, productname1, quantity, itemnetprice, itemgrossprice, sortposition from noteitems "
      "where noteID = 4 order by _rowid"));
  w->PushTransfer->click();
  ASSERT_NE(w->Editor(), nullptr);
  EXPECT_FALSE(w->isVisible());

  // The prepared row.
  EXPECT_EQ(selected("_rowid").toLongLong(), -1);
  EXPECT_EQ(selected("notetypeID").toLongLong(), 6);
  EXPECT_EQ(selected("InvoiceNr").toLongLong(), 5001);
  EXPECT_EQ(NoteRules::DateText(selected("InvoiceDate")), QStringLiteral("19.11.2026"));
  EXPECT_EQ(NoteRules::DateText(selected("LastNoteDate")), QStringLiteral("19.11.2026"));
  // The invoice's due date is carried over as stored, 14 days after 19 November. It is not worked
  // out again from the period just set to 30, which would give 19 December.
  EXPECT_EQ(NoteRules::DateText(selected("LastDueDate")), QStringLiteral("03.12.2026"));
  EXPECT_EQ(selected("PreviousNoteNumber").toLongLong(), 5001);
  EXPECT_EQ(selected("projectID").toLongLong(), 1);
  EXPECT_EQ(selected("WasProcessed").toString(), QStringLiteral("false"));
  const QDate today(2026, 11, 25);
  EXPECT_EQ(selected("noteDate").toDateTime().date(), today);
  const QDate due = today.addDays(14);
  EXPECT_EQ(selected("DueDate").toString(), due.toString(Qt::ISODate));
  // The period is kept but does not set the reminder's due date: 25 November plus 30 days would be
  // 25 December, while the row holds 9 December.
  EXPECT_EQ(selected("PaymentPeriod").toLongLong(), 30);  // the invoice's
  EXPECT_EQ(selected("WarningTitle").toString(), QStringLiteral("Zahlungserinnerung"));
  EXPECT_TRUE(
      selected("WarningText")
          .toString()
          .startsWith(QStringLiteral(
              "unsere Rechnung Nr. 5001 vom 19.11.2026, fällig am 03.12.2026, ist noch nicht beglichen")));

  // The editor opens on "Kalkulation": the due date with the "Frist" that gives it.
  NoteEditNew* e = w->Editor();
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 2);
  EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("30 Tage"));
  // Stops the test on an empty date field, since the next line reads through the optional.
  ASSERT_TRUE(e->EditDueDate->Value().has_value());
  EXPECT_EQ(e->EditDueDate->Value()->date(), due);
  EXPECT_TRUE(e->EditDueDate->isVisible());

  // The items: copies under the draft key, the originals untouched.
  const qint64 key = NoteDraft::ItemOwner(w->NotesListbox->SelectionRowSet());
  EXPECT_LT(key, -1);
  EXPECT_EQ(ls.column(QStringLiteral("select position, productname1, quantity, itemnetprice, itemgrossprice, "
                                     "sortposition from noteitems where noteID = ? order by _rowid"),
                      {key}),
            before);
  EXPECT_EQ(ls.column(QStringLiteral("select position, productname1, quantity, itemnetprice, itemgrossprice, "
                                     "sortposition from noteitems where noteID = 4 order by _rowid")),
            before);
  // In LIKE an underscore stands for exactly one character, so this checks the shape of the stamp,
  // date and time in 19 characters, and not its value. The separate time column has to stay null
  // in the four copies.
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from noteitems where noteID = ? and timest is null and "
                                    "datest like '____-__-__ __:__:__'"),
                     {key})
                .toLongLong(),
            4);
  // The stored invoice is unchanged.
  EXPECT_EQ(ls.value(QStringLiteral("select notetypeID from notes where _rowid = 4")).toLongLong(), 5);
}

TEST_F(Fixture, FailedCopyRollsBackAndKeepsTheOriginalSelected) {
  // Lets the copy fail on one product. ABORT undoes only the failing statement, so rows written by
  // earlier statements disappear only if the whole copy is rolled back. The text 'voll' must reach
  // the user in the message.
  ls.exec(QStringLiteral(
      "CREATE TRIGGER nocopy BEFORE INSERT ON noteitems WHEN NEW.productname1 = 'Proteinriegel "
      "Schoko' BEGIN SELECT RAISE(ABORT, 'voll'); END"));
  MenuChoice choice{6, {}};
  chooseFromMenu(choice);
  NoteManagement* w = window();
  select(4);
  w->PushTransfer->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral(
      " bei der Vorbereitung der Datensätze in NoteManagement.PushTransfer.Action: \n\nvoll")));
  EXPECT_EQ(w->Editor(), nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), 17);
  // The prepared row must be given up too: the selected row set is the stored invoice again, with
  // its own id and type, and the list still marks document 4.
  EXPECT_EQ(selected("_rowid").toLongLong(), 4);
  EXPECT_EQ(selected("notetypeID").toLongLong(), 5);
  EXPECT_EQ(w->NotesListbox->RowTag(w->NotesListbox->ListIndex()).toLongLong(), 4);
}

TEST_F(Fixture, EachFollowUpCopiesUnderItsOwnKey) {
  // The copies' stamps name the real moment (system clock), not the day
  // the program time plays on.
  const FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
  // Moves the program time 400 days ahead, from 2 March 2026 to 6 April 2027, so that a stamp
  // taken from the wrong clock shows.
  VexaTime::offset = 400.0 * 86400;
  MenuChoice choice{11, {}};
  chooseFromMenu(choice);
  NoteManagement* w = window();
  select(3);
  w->PushTransfer->click();
  const qint64 first = NoteDraft::ItemOwner(w->NotesListbox->SelectionRowSet());
  EXPECT_LT(first, -1);
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from noteitems where noteID = ?"), {first}).toLongLong(),
            4);
  // "distinct" reduces the four copies to one line if they share a stamp, so this proves both that
  // they agree and that they carry the system clock's time.
  EXPECT_EQ(ls.column(QStringLiteral("select distinct datest from noteitems where noteID = ?"), {first}),
            QStringList{QStringLiteral("2026-03-02 10:00:00")});
  ASSERT_NE(w->Editor(), nullptr);
  w->Editor()->close();
  // Lets work queued by the closing editor run before the window is used again.
  QApplication::processEvents();
  w->show();
  // The selection was on the prepared row, so the list is built anew with delivery note 3 selected
  // as the source of the second follow-up.
  w->RebuildList(3);
  w->PushTransfer->click();
  const qint64 second = NoteDraft::ItemOwner(w->NotesListbox->SelectionRowSet());
  EXPECT_LT(second, -1);
  // Four again, not eight: the second copy must not land on top of rows still held under the same
  // key.
  EXPECT_EQ(
      ls.value(QStringLiteral("select count(*) from noteitems where noteID = ?"), {second}).toLongLong(), 4);
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from noteitems where noteID = 3")).toLongLong(), 4);
  // Items under -1 would belong to whichever unsaved document carries that row id, so none may be
  // stored there.
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from noteitems where noteID = -1")).toLongLong(), 0);
}

// Item rows below -1 that no editor holds any more (a crash's, or a copy
// whose delete failed) stay until the next clean-up; "Fortführen" deletes
// none. Its draft takes a key no row holds, so the follow-up lists exactly
// the rows it continues.
TEST_F(Fixture, AFollowUpTakesAKeyNoLeftoverRowHolds) {
  // Two rows as an interrupted edit would leave them, with quantities 99 and 98 that are easy to
  // tell from those of the invoice.
  ls.exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES "
                     "(-2, 1, 1, 99, 1), (-3, 1, 2, 98, 1)"));
  const QStringList leftovers =
      ls.column(QStringLiteral("select * from noteitems where noteID < -1 order by _rowid"));
  // The new key has to lie below the lowest one in use. With -2 and -3 taken, -3 or higher would
  // mix the draft with leftovers.
  const qint64 fresh = NoteDraft::NewKey(ls.db());
  EXPECT_LT(fresh, -3);
  MenuChoice choice{6, {}};
  chooseFromMenu(choice);
  NoteManagement* w = window();
  select(4);
  w->PushTransfer->click();
  ASSERT_NE(w->Editor(), nullptr);
  const qint64 key = NoteDraft::ItemOwner(w->NotesListbox->SelectionRowSet());
  EXPECT_LT(key, -3);
  const QString rows =
      QStringLiteral("select productid, quantity from noteitems where noteID = ? order by Position");
  // Compares product and quantity with document 4 row by row; a leftover under the draft's key
  // would add a line here.
  EXPECT_EQ(ls.column(rows, {key}), ls.column(rows, {qint64{4}}));
  // The editor's list must show the same four items, so it has to read by the draft key and not by
  // a general "below zero".
  EXPECT_EQ(w->Editor()->ListboxItems->rowCount(), 4);
  EXPECT_EQ(
      ls.column(QStringLiteral("select * from noteitems where noteID < -1 and noteID <> ? order by _rowid"),
                {key}),
      leftovers);
}

// "Fortführen" to a picking list opens on its page: "Weiter >" leads
// nowhere from there and is off; back on "Kalkulation" it leads there.
TEST_F(Fixture, OnThePickingListPageOfAFollowUpWeiterIsOff) {
  NoteManagement* w = window();
  select(2);
  // Called directly, so neither the type menu nor a hook for it is needed.
  w->TransferTo(3, QStringLiteral("Kommissionierliste"));
  NoteEditNew* e = w->Editor();
  ASSERT_NE(e, nullptr);
  // Page 1 holds the picking list and page 0 the tabs. Stepping back must land on tab 2, from
  // where forward leads to page 1 again.
  EXPECT_EQ(e->PagePanel1->currentIndex(), 1);
  EXPECT_FALSE(e->PushForward->isEnabled());
  EXPECT_TRUE(e->PushBackward->isEnabled());
  e->PushBackward->click();
  ASSERT_EQ(e->PagePanel1->currentIndex(), 0);
  EXPECT_EQ(e->TabPanelMain->currentIndex(), 2);
  EXPECT_TRUE(e->PushForward->isEnabled());
  e->PushForward->click();
  EXPECT_EQ(e->PagePanel1->currentIndex(), 1);
  EXPECT_FALSE(e->PushForward->isEnabled());
}

TEST(NoteRulesFollowUp, OpeningTabAndPrintOfferByType) {
  // A tab of -1 means that the type asks for no particular tab. Tab and print offer are
  // independent: the picking list opens on tab 2 but offers no print, while an invoice has no tab
  // and does offer it. The lower-case "mahnung" shows that case is ignored.
  const struct {
    const char* type;
    int tab;
    bool offerPrint;
  } cases[] = {{"Kommissionierliste", 2, false}, {"Zahlungserinnerung", 2, true}, {"mahnung", 2, true},
               {"Letzte Mahnung", 2, true},      {"Rechnung", -1, true},          {"Lieferschein", -1, true},
               {"Storno", -1, true}};
  for (const auto& c : cases) {
    const NoteRules::FollowUpOpening o = NoteRules::OpeningFor(QString::fromUtf8(c.type));
    EXPECT_EQ(o.tab, c.tab) << c.type;
    EXPECT_EQ(o.offerPrint, c.offerPrint) << c.type;
  }
}

TEST(NoteRulesFollowUp, DunningLevelsAreDuePlainFourteenDaysOnAndKeepThePeriod) {
  const QDate friday(2026, 11, 27);    // plus 14 days is a Friday again
  const QDate saturday(2026, 11, 28);  // plus 14 days is a Saturday, and stays one
  const QDate december(2026, 12, 12);  // plus 14 days is the second Christmas holiday
  const struct {
    const char* type;
    QDate today;
    QString due;
  } cases[] = {{"Zahlungserinnerung", friday, QStringLiteral("2026-12-11")},
               {"Mahnung", saturday, QStringLiteral("2026-12-12")},
               {"Letzte Mahnung", december, QStringLiteral("2026-12-26")}};
  for (const auto& c : cases) {
    // A fresh row for each case, because PrepareDunning writes into the row it is given.
    auto row = std::make_shared<cDictionary>();
    row->SetValue(QStringLiteral("PaymentPeriod"), qint64(30));
    // An earlier due date that has to be replaced, in contrast to the period, which must survive.
    row->SetValue(QStringLiteral("DueDate"), QStringLiteral("2026-11-30"));
    row->SetValue(QStringLiteral("InvoiceNr"), qint64(5003));
    row->SetValue(QStringLiteral("InvoiceDate"), QStringLiteral("2026-10-30"));
    ASSERT_TRUE(NoteRules::PrepareDunning(row, QString::fromUtf8(c.type), c.today)) << c.type;
    EXPECT_EQ(row->Value(QStringLiteral("PaymentPeriod")).toLongLong(), 30) << c.type;
    EXPECT_EQ(row->Value(QStringLiteral("DueDate")).toString(), c.due) << c.type;
    // Title and text are searched together because the number does not stand in the same place for
    // each level: the title of a reminder is only "Zahlungserinnerung", while that of a "Mahnung"
    // names the invoice.
    const QString letter =
        row->Value(QStringLiteral("WarningTitle")).toString() + row->Value(QStringLiteral("WarningText")).toString();
    EXPECT_TRUE(letter.contains(QStringLiteral("Nr. 5003 vom 30.10.2026"))) << c.type;
  }
  // Other types keep their period and due date.
  auto row = std::make_shared<cDictionary>();
  row->SetValue(QStringLiteral("PaymentPeriod"), qint64(30));
  EXPECT_FALSE(NoteRules::PrepareDunning(row, QStringLiteral("Rechnung"), friday));
  EXPECT_EQ(row->Value(QStringLiteral("PaymentPeriod")).toLongLong(), 30);
  // The key itself must be missing; an empty due date written into the row would also be a change.
  EXPECT_FALSE(row->HasKey(QStringLiteral("DueDate")));
}

TEST(NoteRulesDunning, TheInvoiceNumberStandsAsStored) {
  // Stored as a number, as text, or as the text a grouped field shows: always "5003".
  for (const QVariant& nr : {QVariant(qint64(5003)), QVariant(QStringLiteral("5003")), QVariant(5003.0)}) {
    // The three forms have to give the same title, so a double must show neither decimals nor a
    // thousands separator: 5003.0 becomes "5003", not "5.003".
    auto row = std::make_shared<cDictionary>();
    row->SetValue(QStringLiteral("InvoiceNr"), nr);
    row->SetValue(QStringLiteral("InvoiceDate"), QStringLiteral("2026-10-30"));
    const auto title = NoteRules::DunningFor(QStringLiteral("Mahnung"), row, QDate(2026, 12, 11));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->title, QString::fromUtf8("Mahnung – Rechnung Nr. 5003 vom 30.10.2026")) << nr.toString().toStdString();
  }
}

TEST(NoteRulesDunning, TextsWithTheirPlaceholders) {
  auto row = std::make_shared<cDictionary>();
  row->SetValue(QStringLiteral("InvoiceNr"), qint64(5001));
  row->SetValue(QStringLiteral("InvoiceDate"), QStringLiteral("2026-11-19"));
  row->SetValue(QStringLiteral("LastDueDate"), QStringLiteral("2026-12-03"));
  // A date with a time among dates stored as ISO text: both forms must come out as a plain German
  // date, here "10.12.2026" without the 09:00.
  row->SetValue(QStringLiteral("RemindDate"), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
  row->SetValue(QStringLiteral("WarningDate"), QStringLiteral("2026-12-28"));
  // Must appear with thousands point, decimal comma and two decimals, as "1.858,80 €".
  row->SetValue(QStringLiteral("totalamount"), 1858.8);
  // The last day to pay, handed in by the caller and not read from the row; it fills the "bis zum"
  // place of the letters.
  const QDate final(2027, 1, 11);

  const auto mahnung = NoteRules::DunningFor(QStringLiteral("mahnung"), row, final);
  ASSERT_TRUE(mahnung.has_value());
  EXPECT_EQ(mahnung->title, QString::fromUtf8("Mahnung – Rechnung Nr. 5001 vom 19.11.2026"));
  EXPECT_TRUE(mahnung->text.startsWith(QStringLiteral(
      "leider haben Sie auf unsere Zahlungserinnerung vom 10.12.2026 nicht reagiert. Wir bitten Sie daher "
      "dringend, "
      "den fälligen Betrag von 1.858,80 € bis zum 11.01.2027 auf unser Konto zu überweisen.\n\nFalls")));
  EXPECT_TRUE(mahnung->text.endsWith(QStringLiteral("\nAnlage\nRechnung")));
  // The count of line breaks pins the layout of the letter between the checked beginning and end.
  EXPECT_EQ(mahnung->text.count(QLatin1Char('\n')), 8);

  // The last level refers to both earlier letters, the reminder of 10 December and the warning of
  // 28 December, so it needs both dates from the row.
  const auto last = NoteRules::DunningFor(QStringLiteral("Letzte Mahnung"), row, final);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->title, QString::fromUtf8("Letzte Mahnung – Rechnung Nr. 5001 vom 19.11.2026"));
  EXPECT_TRUE(
      last->text.startsWith(QStringLiteral("obwohl wir Sie bereits am 10.12.2026 und am 28.12.2026 "
                                           "schriftlich gemahnt hatten")));
  EXPECT_TRUE(
      last->text.contains(QStringLiteral("Betrag von 1.858,80 € bis zum 11.01.2027 auf unser Konto zu "
                                         "überweisen. \n")));
  EXPECT_EQ(last->text.count(QLatin1Char('\n')), 10);

  // Empty values leave empty places; other types have no text.
  const auto empty =
      NoteRules::DunningFor(QStringLiteral("Zahlungserinnerung"), std::make_shared<cDictionary>(), QDate());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->text.startsWith(QStringLiteral("unsere Rechnung Nr.  vom , fällig am , ist")));
  // The row is fully filled here, so the missing result comes from the type alone.
  EXPECT_FALSE(NoteRules::DunningFor(QStringLiteral("Rechnung"), row, final).has_value());
}

}  // namespace
