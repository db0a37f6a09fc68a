// The document editor when its learning situation closes: what it holds
// unsaved is asked about, "Abbrechen" keeps it open with its draft, and
// "Verwerfen" closes it and removes the draft's rows. A stored document's
// item rows change only at its editor's "Speichern": the editor writes a
// copy of them, which every other closing removes.
#include "SituationWindows.h"
#include "SqlShortcuts.h"
#include "noteedit_support.h"
#include "smartSQLSave.h"
#include "smartSQLTextField.h"

#include <QPushButton>
#include <QTest>
#include <QSpinBox>

namespace noteedit {
namespace {

struct Asked {
  QString title, message, action, cancel;
};

class SituationTest : public EditorTest {
 protected:
  std::vector<Asked> asked;
  std::deque<int> replies;

  void SetUp() override {
    EditorTest::SetUp();
    // The closing's question is a message dialog; the fixture's recorder
    // keeps the other messages.
    Platform::Hooks h;
    h.message = [this](const QString& t) { rec.messages << t; };
    h.messageRK = [this](const QString& t, int buttons, int, const QString&) {
      if (buttons == 1) {
        rec.messages << t;
        return 1;
      }
      rec.questions << t;
      return rec.answer;
    };
    h.messageDialog = [this](int, const QString& title, const QString& message, const QString&,
                             const QString& action, const QString&, const QString& cancel) {
      asked.push_back({title, message, action, cancel});
      if (replies.empty()) return int(Platform::CancelButton);
      const int r = replies.front();
      replies.pop_front();
      return r;
    };
    Platform::install(h);
  }
  qint64 draftItems() {
    return value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < -1")).toLongLong();
  }
};

TEST_F(SituationTest, ADraftIsAskedAboutAndAbbrechenKeepsTheEditorWithIt) {
  NoteEditNew* e = newDocument(1, 3);
  addItem(e, 2, 2);
  ASSERT_EQ(draftItems(), 1);
  const qint64 notes = value(QStringLiteral("SELECT count(*) FROM notes")).toLongLong();

  EXPECT_FALSE(SituationWindows::mayCloseAll(nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, QStringLiteral("Nicht gespeichert"));
  EXPECT_EQ(asked[0].message,
            QStringLiteral(
                "Der Vorgang \u201EAngebot\u201C im Fenster \u201EModul Vorgangsbearbeitung\u201C ist noch "
                "nicht gespeichert."));
  EXPECT_EQ(asked[0].action, QStringLiteral("Verwerfen"));
  EXPECT_EQ(asked[0].cancel, QStringLiteral("Abbrechen"));
  // Kept: the window, its draft and what it shows.
  EXPECT_EQ(NoteEditNew::Current(), e);
  EXPECT_TRUE(e->isVisible());
  EXPECT_TRUE(e->PushSave->isEnabled());
  EXPECT_EQ(e->ListboxItems->rowCount(), 1);
  EXPECT_EQ(draftItems(), 1);

  replies = {Platform::ActionButton};
  EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
  EXPECT_TRUE(SituationWindows::closeAll(nullptr));
  EXPECT_EQ(NoteEditNew::Current(), nullptr);
  EXPECT_EQ(draftItems(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM notes")).toLongLong(), notes);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('\n')).toStdString();
}

// Items added before a type or a customer is chosen are work too.
TEST_F(SituationTest, ItemsOfANewDocumentWithoutATypeAreAskedAbout) {
  NoteEditNew* e = openNew();
  ASSERT_NE(e, nullptr);
  addItem(e, 2, 2);
  ASSERT_EQ(draftItems(), 1);

  EXPECT_FALSE(SituationWindows::mayCloseAll(nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message,
            QStringLiteral("Der Vorgang im Fenster \u201EModul Vorgangsbearbeitung\u201C ist noch nicht "
                           "gespeichert."));
  EXPECT_EQ(draftItems(), 1);
  EXPECT_EQ(e->ListboxItems->rowCount(), 1);

  replies = {Platform::ActionButton};
  EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
  EXPECT_TRUE(SituationWindows::closeAll(nullptr));
  EXPECT_EQ(draftItems(), 0);
}

TEST_F(SituationTest, AnEditorWithNothingToStoreClosesWithoutAQuestion) {
  struct Case {
    const char* what;
    std::function<NoteEditNew*()> open;
  };
  const std::vector<Case> cases = {
      {"a new document without a type", [this] { return openNew(); }},
      {"a stored document as it was opened", [this] { return openStored(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    NoteEditNew* e = c.open();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(SituationWindows::closeAll(nullptr));
    EXPECT_EQ(NoteEditNew::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Every column of every item row of a document, as stored, with the
// storage class of each value.
QStringList storedItems(testsupport::LearningSituation& ls, qint64 note) {
  return testsupport::typedRows(ls.db(), QStringLiteral("SELECT * FROM noteitems WHERE noteID = ? ORDER BY _rowid"),
                                {note});
}

// "Bearbeiten" on invoice 5.001 (document 4), the item rows changed with
// the item buttons, then the editor closed without "Speichern": the
// document's rows never changed, every column as stored, under a document
// row that did not change, and the editor's copy is gone.
TEST_F(SituationTest, AStoredDocumentsItemRowsChangeOnlyAtItsSpeichern) {
  const QStringList before = storedItems(ls, 4);
  ASSERT_EQ(before.size(), 4);
  const QString note = value(QStringLiteral("SELECT quote(totalamount) || '|' || quote(datest) FROM notes "
                                            "WHERE _rowid = 4"))
                           .toString();
  const qint64 allItems = value(QStringLiteral("SELECT count(*) FROM noteitems")).toLongLong();
  const qint64 stock3 = stock(3);
  struct Change {
    const char* what;
    std::function<void(NoteEditNew*)> make;
    int rowsAfter;
  };
  const std::vector<Change> changes = {
      {"\"Neuer Artikel\" 11103, quantity 3, \"Artikel speichern\"",
       [this](NoteEditNew* e) { addItem(e, 3, 3); }, 5},
      {"the first row deleted",
       [](NoteEditNew* e) {
         e->ListboxItems->setListIndex(0);
         e->PushArticleDelete->click();
       },
       3},
      {"the first row moved down",
       [](NoteEditNew* e) {
         e->ListboxItems->setListIndex(0);
         e->PositionArrows->stepUp();
       },
       4},
      {"a quantity changed and saved",
       [this](NoteEditNew* e) {
         e->ListboxItems->setListIndex(1);
         type(e->EditQuantity, QStringLiteral("7"));
         DeferredCall::advance(20);
         e->PushArticleSave_Action();
       },
       4},
      {"an item added, another deleted and one moved",
       [this](NoteEditNew* e) {
         addItem(e, 3, 3);
         e->ListboxItems->setListIndex(0);
         e->PushArticleDelete->click();
         e->ListboxItems->setListIndex(0);
         e->PositionArrows->stepUp();
       },
       4},
  };
  struct Closing {
    const char* what;
    std::function<void(NoteEditNew*)> close;
  };
  const std::vector<Closing> closings = {
      {"the closing's \"Verwerfen\"",
       [this](NoteEditNew*) {
         replies = {Platform::ActionButton};
         EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
         EXPECT_TRUE(SituationWindows::closeAll(nullptr));
       }},
      {"the editor's \"Schlie\u00DFen\"", [](NoteEditNew* e) { e->PushAbort->click(); }},
      {"Escape", [](NoteEditNew* e) { QTest::keyClick(e, Qt::Key_Escape); }},
  };
  for (const Closing& closing : closings) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(closing.what) + ", " + change.what);
      asked.clear();
      NoteEditNew* e = openStored(4);
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->ListboxItems->rowCount(), 4);
      const QStringList opened = storedItems(ls, e->ItemOwner());
      change.make(e);
      // The editor shows what it wrote, the document is as saved.
      ASSERT_EQ(e->ListboxItems->rowCount(), change.rowsAfter);
      ASSERT_NE(storedItems(ls, e->ItemOwner()), opened);
      EXPECT_EQ(storedItems(ls, 4), before);
      closing.close(e);
      EXPECT_EQ(NoteEditNew::Current(), nullptr);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(storedItems(ls, 4), before);
      EXPECT_EQ(value(QStringLiteral("SELECT quote(totalamount) || '|' || quote(datest) FROM notes WHERE "
                                     "_rowid = 4"))
                    .toString(),
                note);
      EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems")).toLongLong(), allItems);
      EXPECT_EQ(draftItems(), 0);
      EXPECT_EQ(stock(3), stock3);
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// The question names the stored document as the reproduction shows it,
// and "Speichern" keeps what the items became.
TEST_F(SituationTest, AStoredDocumentsItemsAreAskedAboutAndSpeichernKeepsThem) {
  // The totals come from the calculation tab, as the program installs it.
  NoteEditCalculation::Install();
  struct Uninstall {
    ~Uninstall() { NoteEditCalculation::Uninstall(); }
  } uninstall;
  const double totalBefore =
      value(QStringLiteral("SELECT totalamount FROM notes WHERE _rowid = 4")).toDouble();
  const double sumBefore =
      value(QStringLiteral("SELECT sum(itemgrossprice) FROM noteitems WHERE noteID = 4")).toDouble();
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->PushSave->isEnabled());
  addItem(e, 3, 3);
  // The row is written; "Speichern" is what keeps it.
  EXPECT_TRUE(e->PushSave->isEnabled());
  EXPECT_FALSE(SituationWindows::mayCloseAll(nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(
      asked[0].message,
      QStringLiteral("Der Vorgang \u201ERechnung\u201C im Fenster \u201EModul Vorgangsbearbeitung\u201C "
                     "ist noch nicht gespeichert."));
  EXPECT_EQ(storedItems(ls, 4).size(), 4);

  e->PushSave->click();
  EXPECT_EQ(NoteEditNew::Current(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = 4")).toLongLong(), 5);
  // The total was computed with the new row: it stands to the sum of the
  // rows as it stood before (the invoice's discount).
  const double total = value(QStringLiteral("SELECT totalamount FROM notes WHERE _rowid = 4")).toDouble();
  const double sum =
      value(QStringLiteral("SELECT sum(itemgrossprice) FROM noteitems WHERE noteID = 4")).toDouble();
  EXPECT_NE(total, totalBefore);
  EXPECT_NEAR(total, sum * totalBefore / sumBefore, 0.01);
}

// A write of the item rows alone ("Artikel löschen" on a stored row, a
// move with the arrows), which changes no field of the editor, makes
// "Speichern" usable and is asked about at the closing; "Verwerfen" keeps
// the document's rows as they are.
TEST_F(SituationTest, AnItemOnlyWriteEnablesSpeichernAndIsAskedAbout) {
  const QStringList before = storedItems(ls, 4);
  struct Write {
    const char* what;
    std::function<void(NoteEditNew*)> make;
  };
  const std::vector<Write> writes = {
      {"\"Artikel l\u00F6schen\" on the first row",
       [](NoteEditNew* e) {
         e->ListboxItems->setListIndex(0);
         e->PushArticleDelete->click();
       }},
      {"the first row moved down with the arrows",
       [](NoteEditNew* e) {
         e->ListboxItems->setListIndex(0);
         e->PositionArrows->stepUp();
       }},
      // A field of the document changed and changed back afterwards: the
      // fields are as stored again, the item rows are not.
      {"\"Artikel l\u00F6schen\", then a field typed and typed back",
       [](NoteEditNew* e) {
         e->ListboxItems->setListIndex(0);
         e->PushArticleDelete->click();
         smartSQLTextField* f = e->field(QStringLiteral("EditOrdernumber"));
         ASSERT_NE(f, nullptr);
         f->setFocus();
         f->end(false);
         QTest::keyClick(f, Qt::Key_X);
         smartSQLSave::ApplyPendingChanges(e);
         ASSERT_TRUE(e->PushSave->isEnabled());
         QTest::keyClick(f, Qt::Key_Backspace);
         smartSQLSave::ApplyPendingChanges(e);
         ASSERT_TRUE(e->DocumentList()->DirtyControls().isEmpty());
       }},
  };
  for (const Write& write : writes) {
    SCOPED_TRACE(write.what);
    asked.clear();
    NoteEditNew* e = openStored(4);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->PushSave->isEnabled());
    write.make(e);
    EXPECT_EQ(storedItems(ls, 4), before);
    EXPECT_TRUE(e->PushSave->isEnabled());
    EXPECT_FALSE(SituationWindows::mayCloseAll(nullptr));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Nicht gespeichert"));
    EXPECT_EQ(
        asked[0].message,
        QStringLiteral("Der Vorgang \u201ERechnung\u201C im Fenster \u201EModul Vorgangsbearbeitung\u201C "
                       "ist noch nicht gespeichert."));
    EXPECT_EQ(NoteEditNew::Current(), e);

    replies = {Platform::ActionButton};
    EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
    EXPECT_TRUE(SituationWindows::closeAll(nullptr));
    EXPECT_EQ(NoteEditNew::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(storedItems(ls, 4), before);
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('\n')).toStdString();
  }
}

// A copy that cannot be deleted when the editor closes (the store refuses)
// is told once, with the store's own cause; the document keeps its rows as
// saved and the editor closes, its copy left to the next clean-up of
// drafts (no archive and no change check sees it).
TEST_F(SituationTest, ACopyThatCannotBeDeletedIsToldAndTheDocumentStaysAsSaved) {
  const QStringList before = storedItems(ls, 4);
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  addItem(e, 3, 3);
  exec(
      QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON noteitems WHEN OLD.noteID < -1 BEGIN SELECT "
                     "RAISE(ABORT, 'Zeilen gesperrt'); END"));
  e->PushAbort->click();
  EXPECT_EQ(NoteEditNew::Current(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(
      QStringLiteral("Die nicht gespeicherten Artikelzeilen des Vorgangs konnten nicht gel\u00F6scht werden.")))
      << rec.messages[0].toStdString();
  EXPECT_TRUE(rec.messages[0].contains(QStringLiteral("Zeilen gesperrt")));
  EXPECT_EQ(storedItems(ls, 4), before);
  EXPECT_EQ(draftItems(), 5);

  // The next "Bearbeiten" clears what the editor left.
  exec(QStringLiteral("DROP TRIGGER keep"));
  rec.messages.clear();
  e = openStored(4);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(draftItems(), 4);
  EXPECT_EQ(e->ListboxItems->rowCount(), 4);
  e->PushAbort->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(draftItems(), 0);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace noteedit
