// Printing from the document management window (document form, address
// label, picking list, shipping notice), the print question after a new
// document, and the driver of the three wizard pages.
#include "DocumentSeams.h"
#include "NoteEditNew.h"
#include "PreSave.h"
#include "notemgmt_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

using Fixture = NoteMgmtFixture;

// Looks up the display text stored under a control's name, for example "19.11.2026" for
// EditNoteDate. The preview hook calls it during printing to see what the form would receive.
QString preSaved(const char* name) {
  return Datenbank::GetPreSavedField(QLatin1String(name), 79, Vazizodu::notetablefields);
}

// A snapshot of one preview call. The values are copied inside the hook because the shared note is
// gone once printing returns. managementVisible starts as true, the opposite of what the form test
// expects.
struct PreviewCall {
  int openType = 0;
  bool managementVisible = true;
  qint64 noteId = 0;
  int items = 0;
  QString type;
  QString company;
  QString corporate;
  QString date;
};

std::vector<PreviewCall>& recordPreviews() {
  // Static, so the hook can fill it without capturing anything and the returned reference stays
  // valid. Every test that calls this function starts with an empty list.
  static std::vector<PreviewCall> calls;
  calls.clear();
  NoteManagement::PrinterPreviewHook() = [](QWidget* parent, int openType) {
    PreviewCall c;
    c.openType = openType;
    c.managementVisible = parent->isVisible();
    c.noteId = Vazizodu::dummyNote ? Vazizodu::dummyNote->NoteID : 0;
    // -1 means that no note was set, as distinct from a note with zero items.
    c.items = Vazizodu::dummyNote ? Vazizodu::dummyNote->Itemcount() : -1;
    c.type = preSaved("EditNoteTypeID");
    c.company = preSaved("EditCompanyName1");
    c.corporate = preSaved("CheckCorporateClient");
    c.date = preSaved("EditNoteDate");
    calls.push_back(c);
  };
  return calls;
}

TEST_F(Fixture, DocumentFormGetsThePreSavedDisplayTextsAndItems) {
  auto& calls = recordPreviews();
  NoteManagement* w = window();
  select(4);
  w->PushPrint->click();
  ASSERT_EQ(calls.size(), 1u);
  // The hook tells the two forms apart by this number: 15 arrives for the document form and 20 for
  // the address label.
  EXPECT_EQ(calls[0].openType, 15);
  EXPECT_FALSE(calls[0].managementVisible);
  EXPECT_EQ(calls[0].noteId, 4);
  EXPECT_EQ(calls[0].items, 4);
  EXPECT_EQ(calls[0].type, QStringLiteral("5"));
  EXPECT_EQ(calls[0].company, QStringLiteral("TSV Musterstadt 1899 e.V."));
  // The form receives display texts, not stored values, so a ticked check box arrives as a check
  // mark.
  EXPECT_EQ(calls[0].corporate, QStringLiteral("✔"));
  EXPECT_EQ(calls[0].date, QStringLiteral("19.11.2026"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Vazizodu::dummyNote, nullptr);
  EXPECT_TRUE(log.contains(QStringLiteral("(NoteManagement.PushPrint()) Items Geladen")));
  // The document must still be selected after printing, since the label printed next acts on the
  // current selection.
  EXPECT_EQ(w->NotesListbox->RowTag(w->NotesListbox->ListIndex()).toLongLong(), 4);

  // The address label of the same document, from the window's menu.
  w->VersandetikettDrucken->trigger();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].openType, 20);
}

TEST_F(Fixture, NothingSelectedPrintsNothing) {
  auto& calls = recordPreviews();
  NoteManagement* w = window();
  w->PrintCurrentNote();
  w->PrintAddressSticker();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Fixture, DocumentWithoutItemsShowsBothMessagesAndNoWindow) {
  auto& calls = recordPreviews();
  // Removes only the items; the document itself stays in the list and can be selected.
  ls.exec(QStringLiteral("DELETE FROM noteitems WHERE noteID = 2"));
  NoteManagement* w = window();
  select(2);
  w->PushPrint->click();
  w->PrintAddressSticker();
  EXPECT_TRUE(calls.empty());
  // Two messages for each of the two attempts, first the print button and then the address label.
  ASSERT_EQ(messages.size(), 4);
  EXPECT_EQ(messages[0], QStringLiteral("*** Zum Vorgang wurden keine Items in der Datenbank gefunden"));
  EXPECT_EQ(messages[1], QStringLiteral("(NoteManagement.PushPrint()) Ladefehler der Items "));
  EXPECT_TRUE(log.contains(QStringLiteral("(NoteManagement.PushPrint()) Ladefehler Items")));
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Fixture, PickingListOpensTheEditorInsteadOfThePreview) {
  auto& calls = recordPreviews();
  ls.exec(QStringLiteral("UPDATE notes SET notetypeID = 3 WHERE _rowid = 3"));
  NoteManagement* w = window();
  select(3);
  w->PushPrint->click();
  EXPECT_TRUE(calls.empty());
  ASSERT_NE(w->Editor(), nullptr);
  // Removes the editor directly instead of leaving it through its own button, so the test has to
  // show the window itself before it goes on.
  delete w->Editor();
  w->show();
  w->PrintAddressSticker();
  ASSERT_EQ(calls.size(), 1u);
  // Only the print button treats a picking list differently; its address label still goes through
  // the preview.
  EXPECT_EQ(calls[0].openType, 20);
}

// An unset preview hook is a start-up error, never a notice to the user.
TEST_F(Fixture, WithoutPrintingNothingIsShown) {
  NoteManagement* w = window();
  select(4);
  w->PushPrint->click();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Fixture, PrintQuestionActsOnTheSavedDocumentAlsoWhenTheSearchHidesIt) {
  auto& calls = recordPreviews();
  NoteManagement* w = window();
  // Sets a search that hides document 4 and then selects document 1, so printing the current row
  // without clearing the search would print the wrong document.
  w->SearchField1->setText(QStringLiteral("Angebot"));
  select(1);
  // The reply the fixture gives to the next question: 6 is Yes, 7 is No.
  answer = 6;
  w->ShowManagementAndPrint(4);
  QApplication::processEvents();
  ASSERT_EQ(messages, QStringList{QStringLiteral("Möchten Sie den neuen Vorgang ausdrucken?")});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].noteId, 4);
  EXPECT_TRUE(w->SearchField1->text().isEmpty());

  // Closed without saving: no question.
  messages.clear();
  // A null id stands for an editor closed without saving, so there is nothing to ask about.
  w->ShowManagementAndPrint(QVariant());
  QApplication::processEvents();
  EXPECT_TRUE(messages.isEmpty());

  // Answer No: nothing is printed.
  answer = 7;
  w->ShowManagementAndPrint(2);
  QApplication::processEvents();
  // The list was not cleared in between; the one call is still that of the Yes answer.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Fixture, ShippingNoticeAsksForTheMail) {
  ls.exec(QStringLiteral("UPDATE notes SET notetypeID = 35 WHERE _rowid = 4"));
  NoteManagement* w = window();
  // Answering No keeps the modal mail from opening, which would block the test.
  answer = 7;
  w->ShowManagementAndPrint(4);
  QApplication::processEvents();
  EXPECT_EQ(messages,
            QStringList{QStringLiteral("Soll die Versandmitteilung als E-Mail verschickt werden?")});
  EXPECT_EQ(w->PushPrint->text(), QStringLiteral("E-Mail"));
}

// Fake wizard pages: each pass records the page and moves on by a script.
TEST_F(Fixture, ProcessNoteDrivesThePagesUntilOneEndsIt) {
  // The driver starts on page 1, and each pass leaves the next page in note.Page. With {2, 1, 2,
  // 0} it shows 1, follows the script to 2, 1 and 2, and stops at 0. A 7 ends the run as well, and
  // the page is then reset to 0.
  struct Case {
    const char* what;
    std::vector<int> next;  // the page each pass sets
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"Abbrechen on the header page", {0}, {1}},
      {"Weiter, Zurück, Weiter, Abbrechen", {2, 1, 2, 0}, {1, 2, 1, 2}},
      {"through to Speichern", {2, 3, 0}, {1, 2, 3}},
      {"Zurück from the closing page", {2, 3, 2, 3, 0}, {1, 2, 3, 2, 3}},
      {"a page value out of range ends", {7}, {1}},
  };
  NoteManagement* w = window();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ProcessNote leaves the document buttons disabled. Dropping the selection and selecting again
    // enables them, so each case can check that they are turned off anew.
    w->NotesListbox->setListIndex(-1);
    select(4);
    ASSERT_TRUE(w->PushEdit->isEnabled());
    std::vector<int> shown;
    std::size_t pass = 0;
    bool flagSeen = false;
    QPoint at;
    NoteManagement::WizardPageHook() = [&](QWidget*, const QPoint& topLeft, int page, Note& note, bool flag) {
      shown.push_back(page);
      flagSeen = flag;
      at = topLeft;
      // Past the end of the script the page becomes 0, so a driver that runs on too long stops and
      // fails the comparison of pages instead of looping forever.
      note.Page = pass < c.next.size() ? c.next[pass] : 0;
      ++pass;
    };
    Note note;
    w->ProcessNote(note, true);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(note.Page, 0);
    EXPECT_TRUE(flagSeen);
    EXPECT_EQ(at, w->pos());
    EXPECT_FALSE(w->PushEdit->isEnabled());
    EXPECT_FALSE(w->PushDelete->isEnabled());
    EXPECT_FALSE(w->PushPrint->isEnabled());
    EXPECT_FALSE(w->PushTransfer->isEnabled());
    // Only the actions that need a document are disabled; creating a new one and leaving remain
    // possible.
    EXPECT_TRUE(w->PushNewNote->isEnabled());
    EXPECT_TRUE(w->PushAbort->isEnabled());
  }
}

// The installed seam runs the real wizard: its header page opens modally at
// the window's corner, and "Abbrechen" there ends the driver.
TEST_F(Fixture, ProcessNoteShowsTheRealHeaderPage) {
  DocumentSeams::install();
  NoteManagement* w = window();
  QString title;
  QPoint at;
  // Queued first because ProcessNote blocks while the real page is open; the page's event loop
  // runs the lambda, and its click on PushAbort lets the driver return.
  QTimer::singleShot(0, [&] {
    QWidget* page = QApplication::activeModalWidget();
    ASSERT_NE(page, nullptr);
    title = page->windowTitle();
    at = page->pos();
    auto* abort = page->findChild<QPushButton*>(QStringLiteral("PushAbort"));
    ASSERT_NE(abort, nullptr);
    abort->click();
  });
  Note note;
  w->ProcessNote(note, false);
  EXPECT_EQ(title, QStringLiteral("Modul Vorgangsbearbeitung - Kopf"));
  EXPECT_EQ(at, w->pos());
  EXPECT_EQ(note.Page, 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
