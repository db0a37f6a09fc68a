// The document management window: its list, search, sort, button states,
// new, edit and delete.
#include "NoteEditNew.h"
#include "NoteManagementRules.h"
#include "notemgmt_fixture.h"

#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include "smartSQLPopupMenu.h"

namespace {

using Fixture = NoteMgmtFixture;

TEST_F(Fixture, ListShowsTheDealWithTypeNamesInDesignOrder) {
  NoteManagement* w = window();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Modul - Vorgangsverwaltung"));
  EXPECT_EQ(rows(), (QList<qint64>{1, 2, 3, 4}));
  smartSQLListbox* list = w->NotesListbox;
  QStringList headers;
  // The first six columns are the visible ones; rows and columns count from 0, so row 3 below is
  // document 4.
  for (int c = 0; c < 6; ++c) headers << list->Heading(c);
  EXPECT_EQ(headers, (QStringList{"Projekt", "Nummer", "Typ", "Datum", "Name", "Betrag"}));
  EXPECT_EQ(list->CellText(3, 2), QStringLiteral("Rechnung"));
  EXPECT_EQ(list->CellText(3, 3), QStringLiteral("19.11.2026"));
  EXPECT_EQ(list->CellText(3, 5), QStringLiteral("858,80 €"));
  // The hidden columns carry their raw values.
  const int corporate = list->ColumnPosition(QStringLiteral("CorporateName"));
  // Hidden columns come after the six visible ones. They are found by field name, have width 0 and
  // still answer their value through the cell's tag.
  ASSERT_GE(corporate, 6);
  EXPECT_EQ(list->CellTag(0, corporate).toString(), QStringLiteral("TSV Musterstadt 1899 e.V."));
  EXPECT_EQ(list->columnWidth(corporate), 0);
}

TEST_F(Fixture, SearchFiltersTypeNameCompanyAndNumberAsBoundValues) {
  NoteManagement* w = window();
  struct Case {
    const char* text;
    QList<qint64> rows;
  };
  // Blanks around the text are dropped and case is ignored. "200" is found only in 2001, while
  // "00" is in 1001, 2001, 4001 and 5001. The characters % and _ keep their LIKE meaning, so
  // "Liefer_chein" finds the delivery note. The quote stays part of the searched text and matches
  // nothing.
  const Case cases[] = {
      {"", {1, 2, 3, 4}},
      {"   ", {1, 2, 3, 4}},
      {"rech", {4}},
      {"  RECHNUNG  ", {4}},
      {"200", {2}},
      {"00", {1, 2, 3, 4}},
      {"musterstadt", {1, 2, 3, 4}},
      {"Auftrag%", {2}},
      {"Liefer_chein", {3}},
      {"x' OR 1=1 --", {}},
      {"Nichts", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    w->SearchField1->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(rows(), c.rows);
    // A new search drops the selection, even if the text finds the same rows as before.
    EXPECT_EQ(w->NotesListbox->ListIndex(), -1);
  }
  EXPECT_EQ(ls.count(QStringLiteral("notes")), 4);
}

TEST_F(Fixture, HeaderClickSortsByThatColumnAndKeepsItAcrossRebuilds) {
  NoteManagement* w = window();
  smartSQLListbox* list = w->NotesListbox;
  const int number = list->ColumnPosition(QStringLiteral("notenumber"));
  // Emits the header's signal directly, without a mouse. The first click sorts upwards, which
  // looks like the design order here; only the second, which turns the order round, shows that
  // sorting took place.
  list->horizontalHeader()->sectionClicked(number);
  EXPECT_EQ(rows(), (QList<qint64>{1, 2, 3, 4}));
  list->horizontalHeader()->sectionClicked(number);
  EXPECT_EQ(rows(), (QList<qint64>{4, 3, 2, 1}));
  // An empty value names no row to select; the chosen sort must survive the rebuild.
  w->RebuildList(QVariant());
  EXPECT_EQ(rows(), (QList<qint64>{4, 3, 2, 1}));
  // A sort field that is not a list field never reaches the statement.
  const NoteRules::Statement s =
      NoteRules::ListQuery(QString(), QStringLiteral("notedate; DROP TABLE notes"), false);
  // The unknown field is replaced by the default order of project, date and row id, which keeps
  // the order fixed for equal dates.
  EXPECT_FALSE(s.sql.contains(QStringLiteral("DROP")));
  EXPECT_TRUE(s.sql.endsWith(QStringLiteral("ORDER BY notes.projectID, notes.notedate, notes._rowid")));
}

TEST_F(Fixture, ButtonsFollowTheSelectionAndThePrintCaptionTheType) {
  ls.exec(
      QStringLiteral("INSERT INTO notes (_rowid, projectID, notenumber, notetypeID, CompanyName1) "
                     "VALUES (9, 7, 35001, 35, 'Webkunde')"));
  NoteManagement* w = window();
  // Reads the five states afresh at each call, in the order delete, edit, print, transfer and
  // label menu.
  const auto states = [w] {
    return QList<bool>{w->PushDelete->isEnabled(), w->PushEdit->isEnabled(), w->PushPrint->isEnabled(),
                       w->PushTransfer->isEnabled(), w->VersandetikettMenu->menuAction()->isEnabled()};
  };
  EXPECT_EQ(states(), (QList<bool>{false, false, false, false, false}));
  EXPECT_TRUE(w->PushNewNote->isEnabled());
  EXPECT_TRUE(w->PushAbort->isEnabled());
  EXPECT_EQ(w->PushPrint->text(), QStringLiteral("Drucken"));
  select(9);
  EXPECT_EQ(states(), (QList<bool>{true, true, true, true, true}));
  EXPECT_EQ(w->PushPrint->text(), QStringLiteral("E-Mail"));
  EXPECT_EQ(selected("CompanyName1").toString(), QStringLiteral("Webkunde"));
  select(4);
  EXPECT_EQ(w->PushPrint->text(), QStringLiteral("Drucken"));
  select(9);
  w->NotesListbox->setListIndex(-1);
  EXPECT_EQ(states(), (QList<bool>{false, false, false, false, false}));
  // Without a selection the caption stays as it was; it changes only when a document is selected.
  EXPECT_EQ(w->PushPrint->text(), QStringLiteral("E-Mail"));
  // A type missing from the type table is listed with an empty type.
  ls.exec(QStringLiteral("INSERT INTO notes (_rowid, projectID, notetypeID) VALUES (10, 8, 99)"));
  w->RebuildList(10);
  // The unknown type 99 must not drop the row from the list, so the type name cannot be a
  // condition for listing it. The caption falls back from "E-Mail" to "Drucken".
  EXPECT_EQ(w->NotesListbox->ListIndex(), w->NotesListbox->RowWithTag(10));
  EXPECT_EQ(w->PushPrint->text(), QStringLiteral("Drucken"));
}

TEST_F(Fixture, CloseBoxEscapeAndSchliessenOnlyHide) {
  NoteManagement* w = window();
  w->SearchField1->setText(QStringLiteral("rech"));
  w->PushAbort->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(NoteManagement::Existing(), w);
  w->show();
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  w->show();
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(NoteManagement::Instance(), w);
  // The search text is still there because the window was hidden and not built anew.
  EXPECT_EQ(w->SearchField1->text(), QStringLiteral("rech"));
}

TEST_F(Fixture, NextProjectNumberIsOneAboveTheHighestOrOneForNone) {
  EXPECT_EQ(NoteRules::NextProjectNumber(ls.db()), 2);
  // Raises a document in the middle, so the highest number counts and not that of the last row: 41
  // gives 42.
  ls.exec(QStringLiteral("UPDATE notes SET projectID = 41 WHERE _rowid = 2"));
  EXPECT_EQ(NoteRules::NextProjectNumber(ls.db()), 42);
  // With no rows there is no highest number, and counting starts at 1.
  ls.exec(QStringLiteral("DELETE FROM notes"));
  EXPECT_EQ(NoteRules::NextProjectNumber(ls.db()), 1);
}

TEST_F(Fixture, NewDocumentIsPreparedWithTheNextProjectAndTheEditorOpens) {
  NoteManagement* w = window();
  w->PushNewNote->click();
  EXPECT_FALSE(w->isVisible());
  ASSERT_NE(w->Editor(), nullptr);
  EXPECT_EQ(selected("_rowid").toLongLong(), -1);
  // The template's documents are in project 1, so the new one gets 2.
  EXPECT_EQ(selected("projectID").toLongLong(), 2);
  EXPECT_TRUE(selected("noteDate").toDateTime().isValid());
  // The management window needs this callback to learn that the editor was closed.
  EXPECT_TRUE(static_cast<bool>(w->Editor()->CloseHandleDelegate()));
}

TEST_F(Fixture, EditOpensTheSelectedDocumentAndNothingWithoutSelection) {
  NoteManagement* w = window();
  // Called directly because the button is disabled without a selection; the method itself has to
  // return quietly.
  w->EditCurrentNote();
  EXPECT_EQ(w->Editor(), nullptr);
  EXPECT_TRUE(messages.isEmpty());
  select(4);
  w->PushEdit->click();
  ASSERT_NE(w->Editor(), nullptr);
  EXPECT_FALSE(w->isVisible());
  // The type of a stored document is fixed in the editor.
  EXPECT_FALSE(w->Editor()->PopupNotetypeSel->isEnabled());
  EXPECT_EQ(selected("_rowid").toLongLong(), 4);
}

TEST_F(Fixture, DeleteAsksAndRemovesExactlyTheDocumentAndItsItems) {
  NoteManagement* w = window();
  // With nothing selected there must be no question at all.
  w->DeleteCurrentNote();
  EXPECT_TRUE(messages.isEmpty());

  select(2);
  // The message hook answers with this number: 7 declines, 6 agrees. Until it is 6, both tables
  // keep their rows.
  answer = 7;  // No
  w->PushDelete->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Datensatz löschen?\n\nWollen Sie wirklich")));
  EXPECT_EQ(ls.count(QStringLiteral("notes")), 4);
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), 17);

  answer = 6;
  w->PushDelete->click();
  EXPECT_EQ(rows(), (QList<qint64>{1, 3, 4}));
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from noteitems where noteID = 2")).toLongLong(), 0);
  // 17 rows less the four of document 2; the items of the other documents stay.
  EXPECT_EQ(ls.count(QStringLiteral("noteitems")), 13);
  // The row that moved up is selected; deleting the last selects the new last.
  EXPECT_EQ(w->NotesListbox->RowTag(w->NotesListbox->ListIndex()).toLongLong(), 3);
  select(4);
  w->PushDelete->click();
  EXPECT_EQ(w->NotesListbox->RowTag(w->NotesListbox->ListIndex()).toLongLong(), 3);
}

TEST_F(Fixture, DeleteIsOneTransaction) {
  // The document row refuses to go: its items stay as well.
  ls.exec(QStringLiteral(
      "CREATE TRIGGER keep BEFORE DELETE ON notes BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
  NoteManagement* w = window();
  select(3);
  w->PushDelete->click();
  // The default answer 6 agrees to the question, so the first message is the question and the
  // second the error.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Fehler ")));
  EXPECT_TRUE(messages[1].contains(QStringLiteral(" beim Löschen des Datensatzes\n\ngesperrt")));
  EXPECT_EQ(ls.count(QStringLiteral("notes")), 4);
  // The four items are there although the failure lies in the notes table: had their deletion been
  // committed on its own, a document without items would remain.
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from noteitems where noteID = 3")).toLongLong(), 4);
  EXPECT_EQ(rows(), (QList<qint64>{1, 2, 3, 4}));
}

}  // namespace
