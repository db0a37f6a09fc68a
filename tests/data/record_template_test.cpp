// The record engine on a copy of the template main database with the
// global field maps: every mapped column exists and lists, and a
// document's items go through the real note-item table.
#include "Note.h"
#include "PreSave.h"
#include "RecordEngine.h"
#include "global/VazizoduFieldTables.h"
#include "record_support.h"
#include "TestPaths.h"

#include <QFile>

using namespace recordtest;

namespace {

// A copy of the build's template vevo.sqlite, opened through Datenbank.
struct TemplateDatabase {
  // The destructor body runs before members are destroyed, so the connection is closed before
  // QTemporaryDir removes the folder with the database file in it.
  QTemporaryDir tmp;
  // Stays false when the template is absent, cannot be copied or does not open; a test has to
  // check it before its first query and skip itself.
  bool ready = false;

  TemplateDatabase() {
    const QString source = testpaths::share(QStringLiteral("vevo.sqlite"));
    const QString path = tmp.filePath(QStringLiteral("vevo.sqlite"));
    // Returning here still leaves a fully constructed object, so the destructor runs and calls
    // deinitialize() although nothing was opened.
    if (!QFile::exists(source) || !QFile::copy(source, path)) return;
    // QFile::copy carries the source's permissions over, so a read-only template would give a copy
    // that the document test could not write to.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // initializeA() takes no path, so the file has to be set before it is called.
    Datenbank::setMainAppDir(FolderItem(path));
    Datenbank::initializeA();
    ready = Datenbank::initialised();
  }
  ~TemplateDatabase() {
    Datenbank::deinitialize();
    // The setting is global to Datenbank; without the reset it would go on naming a file in a
    // removed folder.
    Datenbank::setMainAppDir(FolderItem());
  }
};

}  // namespace

TEST(RecordTemplate, GlobalMapsListTheirTablesWithoutComplaint) {
  TemplateDatabase db;
  if (!db.ready) GTEST_SKIP() << "template database not built";
  Recorder rec;
  // The field maps are globals that these calls fill, so they have to run before the maps are
  // handed to ReadAll.
  Vazizodu::initializeCustomer(QStringLiteral("true"));
  Vazizodu::initializeNotes();
  Vazizodu::initializeProducts();
  // One list takes all three results in turn, so a row count speaks only for the listing just
  // before it.
  QTableWidget list;
  ASSERT_TRUE(Datenbank::ReadAll(Vazizodu::customertablename, Vazizodu::customertableorder,
                                 Vazizodu::kCustomerFieldCount, Vazizodu::customertablefields, nullptr,
                                 &list));
  EXPECT_GT(list.rowCount(), 0);
  ASSERT_TRUE(Datenbank::ReadAll(Vazizodu::notetablename, Vazizodu::notetableorder, Vazizodu::kNoteFieldCount,
                                 Vazizodu::notetablefields, nullptr, &list));
  // Products are listed with a complete select statement, so unlike the two calls above no table
  // name, order or field count is passed.
  ASSERT_TRUE(
      Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, nullptr, &list));
  EXPECT_GT(list.rowCount(), 0);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(RecordTemplate, DocumentWithItemsThroughTheRealTables) {
  TemplateDatabase db;
  if (!db.ready) GTEST_SKIP() << "template database not built";
  Recorder rec;
  Vazizodu::initializeNotes();
  Vazizodu::initializeNoteItems();
  FieldTable& header = Vazizodu::notetablefields;
  // header refers to the global map, so values an earlier user left in its pre-save buffer would
  // otherwise be stored with this document.
  Datenbank::PreClearFields(Vazizodu::kNoteFieldCount, header);
  header.setPreSaveValueOf(QStringLiteral("EditNoteNumber"), QStringLiteral("4711"));

  Note note;
  for (int r = 0; r < 2; ++r) {
    // Gives the texts "100" and "101"; the differing last digit lets the check on item 1 below
    // prove that the rows come back in order.
    note.setItem(r, 2, QStringLiteral("10") + QString::number(r));
    // The dot groups thousands here: the text is stored as 1234 and comes back without the dot.
    note.setItem(r, 3, QStringLiteral("1.234"));
    note.setItem(r, 6, QStringLiteral("19,99"));
    note.setItem(r, 21, QStringLiteral("Ja"));
    note.setItem(r, 22, QString::number(r + 1));
  }
  ASSERT_TRUE(note.SaveDocument(Vazizodu::notetablename, Vazizodu::kNoteFieldCount, header));
  // SaveDocument puts the new document's key into NoteID; the loading and deleting below depend on
  // it.
  ASSERT_GT(note.NoteID, 0);

  // A second Note starts without items, so what it returns was read from the database and not left
  // over from the first one.
  Note loaded;
  ASSERT_TRUE(loaded.LoadItems(note.NoteID));
  ASSERT_EQ(loaded.Itemcount(), 2);
  EXPECT_EQ(loaded.GetNoteItemField(1, QStringLiteral("EditNumber"), 30, Vazizodu::noteitemstablefields),
            "101");
  EXPECT_EQ(loaded.GetNoteItemField(0, QStringLiteral("EditQuantity"), 30, Vazizodu::noteitemstablefields),
            "1234");
  EXPECT_EQ(
      loaded.GetNoteItemField(0, QStringLiteral("EditNetSellingPrice"), 30, Vazizodu::noteitemstablefields),
      "19,99");
  EXPECT_EQ(loaded.GetNoteItemField(0, QStringLiteral("EditStatisticalrelevant"), 30,
                                    Vazizodu::noteitemstablefields),
            "Ja");

  ASSERT_TRUE(loaded.DeleteItems(note.NoteID));
  EXPECT_FALSE(loaded.LoadItems(note.NoteID));
  // The recorder has run since before the save, so comparing the whole list also proves that
  // saving, loading and deleting showed no message.
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("*** Zum Vorgang wurden keine Items in der Datenbank gefunden")});
}
