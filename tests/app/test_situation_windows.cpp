// The windows of a learning situation when it ends, wired as the program
// wires them: "Schließen", the quit guard and its "Sichern" close the
// document editor (asking about its draft) and "Offene Bestellungen" first;
// an "Abbrechen" keeps the learning situation and its windows open.
#include "AppTestSupport.h"
#include "Main.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "OpenOrders.h"
#include "PopupEntry.h"
#include "SituationWindows.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using apptest::AppFixture;

const QString kQuestion = QStringLiteral("Nicht gespeichert");

class SituationWindowsTest : public AppFixture {
 protected:
  std::unique_ptr<Startup> startup;
  Main* main = nullptr;

  void SetUp() override {
    AppFixture::SetUp();
    startup = std::make_unique<Startup>(startupOptions());
    ASSERT_TRUE(startup->Event_Open());
    main = startup->MainWindow();
    ASSERT_NE(main, nullptr);
    run("FileNew");
    ASSERT_TRUE(Vazizodu::isFileOpen);
  }
  void TearDown() override {
    delete NoteEditNew::Current();
    NoteManagement::Release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startup->Event_Close();
    startup.reset();
    AppFixture::TearDown();
  }
  void run(const char* command) { main->runCommand(QString::fromLatin1(command)); }
  // A number of stored rows in the open learning situation's database.
  static qint64 count(const QString& sql) {
    const auto rows = Datenbank::db()->SelectSQL(sql);
    return rows && rows->RowCount() == 1 ? rows->Value(0, 0).toLongLong() : -1;
  }
  // "Verkauf > Neuer Vorgang", "Angebot" for the third customer.
  NoteEditNew* draft() {
    run("ModuleNewNote");
    NoteEditNew* e = NoteEditNew::Current();
    if (!e) return nullptr;
    testsupport::chooseEntry(e->PopupNotetypeSel, 1);
    testsupport::chooseEntry(e->PopupCustomerSel, 3);
    return e;
  }
  int questions() const {
    int n = 0;
    for (const apptest::Dialog& d : dialogs) n += d.title == kQuestion;
    return n;
  }
  template <typename W>
  static bool stillShown(const QPointer<W>& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !w.isNull() && w->isVisible();
  }
};

TEST_F(SituationWindowsTest, SchliessenAsksForTheEditorsDraftAndAbbrechenKeepsEverything) {
  QPointer<QWidget> editor = draft();
  ASSERT_FALSE(editor.isNull());
  const qint64 notes = count(QStringLiteral("SELECT count(*) FROM notes"));

  dialogAnswers = {Platform::CancelButton};
  run("FileClose");
  EXPECT_EQ(questions(), 1);
  EXPECT_TRUE(dialogs.back().message.contains(QStringLiteral("\u201EAngebot\u201C")));
  // Nothing of the learning situation is closed.
  EXPECT_TRUE(Vazizodu::isFileOpen);
  ASSERT_TRUE(Datenbank::initialised());
  EXPECT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath(QStringLiteral("vevo.sqlite"))));
  EXPECT_TRUE(stillShown(editor));
  EXPECT_EQ(NoteEditNew::Current(), editor.data());

  // "Neu" and "Öffnen" are refused while it is open and leave the editor.
  messages.clear();
  run("FileNew");
  run("FileOpen");
  EXPECT_EQ(messages.size(), 2);
  EXPECT_TRUE(stillShown(editor));
  EXPECT_TRUE(Vazizodu::isFileOpen);

  dialogAnswers = {Platform::ActionButton};
  run("FileClose");
  EXPECT_EQ(questions(), 2);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_FALSE(stillShown(editor));
  EXPECT_EQ(NoteEditNew::Current(), nullptr);

  // The next learning situation holds no draft of the first and opens with
  // no window of it.
  run("FileNew");
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM notes")), notes);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < 0")), 0);
  EXPECT_EQ(NoteEditNew::Current(), nullptr);
}

TEST_F(SituationWindowsTest, TheDocumentManagementStaysClosedWhenItsEditorCloses) {
  // The editor's closing shows the document management again; the closing
  // of the learning situation must not leave it shown over closed stores.
  run("ModuleNoteManagement");
  QPointer<NoteManagement> management = NoteManagement::Existing();
  ASSERT_FALSE(management.isNull());
  management->PushNewNote->click();
  QPointer<NoteEditNew> editor = NoteEditNew::Current();
  ASSERT_FALSE(editor.isNull());
  testsupport::chooseEntry(editor->PopupNotetypeSel, 3);
  dialogAnswers = {Platform::ActionButton};
  run("FileClose");
  EXPECT_EQ(questions(), 1);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(stillShown(editor));
  EXPECT_FALSE(stillShown(management));
}

TEST_F(SituationWindowsTest, TheQuitGuardClosesTheWindowsFirstAndTheirAbbrechenKeepsTheProgram) {
  QPointer<QWidget> editor = draft();
  ASSERT_FALSE(editor.isNull());
  Vazizodu::isFileChanged = true;
  struct Case {
    const char* what;
    int guardAnswer;
  };
  for (const Case& c :
       {Case{"Schlie\u00DFen", Platform::ActionButton}, Case{"Sichern", Platform::AlternateButton}}) {
    SCOPED_TRACE(c.what);
    dialogs.clear();
    dialogAnswers = {c.guardAnswer, Platform::CancelButton};
    run("FileQuit");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Lernsituation offen"));
    EXPECT_EQ(dialogs[1].title, kQuestion);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Vazizodu::isFileOpen);
    EXPECT_TRUE(Vazizodu::isFileChanged);
    EXPECT_TRUE(stillShown(editor));
  }
  // The main window's close box asks the same.
  dialogs.clear();
  dialogAnswers = {Platform::ActionButton, Platform::CancelButton};
  main->close();
  EXPECT_EQ(questions(), 1);
  EXPECT_TRUE(quits.empty());
  EXPECT_TRUE(stillShown(editor));
}

TEST_F(SituationWindowsTest, EveryWindowOfTheMenusGoesWithItsLearningSituation) {
  for (const char* command : {"ModuleNewNote", "ModuleNoteManagement", "ModuleOpenOrders", "ModuleNewOrder",
                              "ExtrasCurrencyConverter"})
    run(command);
  QList<QPointer<QWidget>> opened;
  for (QWidget* w : SituationWindows::openWindows(main)) opened << QPointer<QWidget>(w);
  ASSERT_GE(opened.size(), 5);
  run("FileClose");
  EXPECT_EQ(questions(), 0);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  for (const QPointer<QWidget>& w : opened) EXPECT_FALSE(stillShown(w)) << w->windowTitle().toStdString();
  EXPECT_TRUE(SituationWindows::openWindows(main).isEmpty());
}

TEST_F(SituationWindowsTest, OffeneBestellungenGoesWithItsLearningSituation) {
  run("ModuleOpenOrders");
  QPointer<OpenOrders> list = OpenOrders::findOpen();
  ASSERT_FALSE(list.isNull());
  run("FileClose");
  EXPECT_FALSE(Vazizodu::isFileOpen);
  // A letter typed into a search of the closed learning situation would
  // read its closed store.
  if (stillShown(list)) QTest::keyClick(list->SearchField1, Qt::Key_A);
  EXPECT_FALSE(stillShown(list));
  EXPECT_EQ(OpenOrders::findOpen(), nullptr);
  EXPECT_EQ(questions(), 0);
}

TEST_F(SituationWindowsTest, AWindowWaitingInADialogOfItsOwnKeepsTheLearningSituationOpen) {
  run("ModuleOpenOrders");
  QPointer<OpenOrders> list = OpenOrders::findOpen();
  ASSERT_FALSE(list.isNull());
  // A dialog of the list's own, as "Wareneingang" is; the list owns it.
  auto* receipt = new QDialog(list);
  receipt->setWindowTitle(QStringLiteral("Wareneingang"));
  receipt->setWindowModality(Qt::WindowModal);
  // The program's own event loop runs the dialog's within it.
  QEventLoop programLoop;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      run("FileClose");
      receipt->reject();
    });
    receipt->exec();
    programLoop.quit();
  });
  programLoop.exec();
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_TRUE(Datenbank::initialised());
  EXPECT_TRUE(stillShown(list));
  EXPECT_TRUE(
      anyMessageContains(QStringLiteral("Das Fenster \u201EWareneingang\u201C wartet auf Ihre Eingabe.")));
  // Once the dialog is done, the closing goes on.
  run("FileClose");
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(stillShown(list));
}

}  // namespace
