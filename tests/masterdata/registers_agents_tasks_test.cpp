// The sales-agent and exercise-card editors on a copy of the template
// database: texts, create, change and delete, and the card pictures; and a
// look at every register editor window.
#include "AgentsEdit.h"
#include "CashierEdit.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "TestPictures.h"
#include "UserEdit.h"
#include "db/mSmartSQL.h"
#include "grab_support.h"
#include "masterdata_support.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace mdtest;

namespace {

// Drives the agent and exercise-card windows as a user would and compares what they show with what
// the database then holds. Each test sets up the Recorder and the LearningSituation before it
// builds a window, so the window is destroyed first when the scope ends. Steps within a test build
// on one another: a row saved early is clicked, changed and deleted later, and the recorded
// messages add up, so an unchanged count proves a silent save. The last test opens five register
// editors, grabs them as pictures and checks their labels and sizes.
TEST(AgentsEditTest, TextsAndReadOnlyBrowsing) {
  Recorder rec;
  LearningSituation db;
  AgentsEdit w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Stammdaten - Vertreter bearbeiten");
  EXPECT_EQ(control<QLabel>(&w, "StaticText19")->text(), "Standard-Provision");
  EXPECT_EQ(control<QLabel>(&w, "StaticText6")->text(), "Sachbearbeiter/in");
  EXPECT_EQ(w.TabPanel1->tabText(3), "Finanzbuchhaltung");
  ASSERT_EQ(w.listBoxAlle()->rowCount(), 2);
  EXPECT_EQ(w.listBoxAlle()->columnCount(), AgentsEdit::kFields);
  clickRow(w.listBoxAlle(), 0);
  EXPECT_EQ(control(&w, "EditMatchcode")->text(), "KRAMER");
  EXPECT_EQ(control(&w, "EditCommission")->text(), "5,00");
  EXPECT_EQ(control<QPlainTextEdit>(&w, "EditRemarks")->toPlainText(), "betreut Vereine und Schulen");
  // Without "Neu" before it, a click on a row fills the fields but leaves them and Save locked;
  // only Delete becomes available.
  EXPECT_FALSE(control(&w, "EditMatchcode")->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_TRUE(w.pushDelete()->isEnabled());
}

TEST(AgentsEditTest, CreateChangeAndDelete) {
  Recorder rec;
  LearningSituation db;
  AgentsEdit w;
  w.show();
  click(w.pushNew());
  // Name 2 does not count as a name. The matchcode is checked first, so its message comes now and
  // the name message only after the matchcode has been filled in.
  typeInto(control(&w, "EditName2"), "nur Name 2");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], AgentsEdit::matchcodeMessage());
  typeInto(control(&w, "EditMatchcode"), "ALBRECHT");
  click(w.pushSave());
  EXPECT_EQ(rec.messages.last(), AgentsEdit::nameMessage());
  typeInto(control(&w, "EditName1"), "Albrecht Sport");
  // Typed with a decimal comma; the table must hold the number 3.5.
  typeInto(control(&w, "EditCommission"), "3,5");
  click(w.pushSave());
  // Still the two messages of the refused saves, so the successful save was silent.
  EXPECT_EQ(rec.messages.size(), 2);
  EXPECT_EQ(db.count("agents"), 3);
  EXPECT_DOUBLE_EQ(db.value("select Commission from agents where Matchcode = 'ALBRECHT'").toDouble(), 3.5);
  // The new agent is listed ahead of the template's rows, so the list does not follow the order of
  // creation. The steps below click row 0 and rely on this.
  ASSERT_EQ(w.listBoxAlle()->item(0, 1)->text(), "ALBRECHT");
  // A click on the row (form still editable after "Neu") updates it.
  clickRow(w.listBoxAlle(), 0);
  typeInto(control(&w, "EditCity"), "Musterstadt");
  click(w.pushSave());
  // Still three rows: the save changed the clicked agent and did not add a fourth.
  EXPECT_EQ(db.count("agents"), 3);
  EXPECT_EQ(db.value("select City from agents where Matchcode = 'ALBRECHT'").toString(), "Musterstadt");
  // The commission was loaded into the form as text and saved again untouched; it must survive
  // that round trip.
  EXPECT_DOUBLE_EQ(db.value("select Commission from agents where Matchcode = 'ALBRECHT'").toDouble(), 3.5);
  clickRow(w.listBoxAlle(), 0);
  click(w.pushDelete());
  EXPECT_EQ(db.count("agents"), 2);
  EXPECT_FALSE(w.pushDelete()->isEnabled());
}

TEST(TasksEditTest, CreateChangeDeleteAndPictures) {
  Recorder rec;
  LearningSituation db;
  QTemporaryDir folder;
  ASSERT_TRUE(testsupport::writePicture(folder.filePath("front.jpg"), 200, 100));
  // Has the name of a picture but plain text as content, so it exists and still cannot be read as
  // an image.
  ASSERT_TRUE(testsupport::writeFile(folder.filePath("broken.jpg"), "no picture"));
  // The lookup is set on the class, not on one window, and refers to the local folder. The inner
  // block therefore ends the window's life before the lookup is removed at the end of the test.
  TasksEdit::setExerciseFolderLookup([&] { return std::optional<QString>(folder.path() + "/"); });
  rec.chosenFile = folder.filePath("front.jpg");
  {
    TasksEdit w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Aufgaben Bearbeiten");
    // The four radio buttons share one object name, so they are fetched as a list and not singly
    // through control().
    const auto radios = w.findChildren<QRadioButton*>("RadiTasktype");
    ASSERT_EQ(radios.size(), 4);
    for (QRadioButton* r : radios) {
      EXPECT_FALSE(r->isChecked());
      EXPECT_TRUE(r->isEnabled());
    }
    EXPECT_FALSE(control(&w, "EditLastTrialDateSt")->isEnabled());
    const int before = w.listBoxAlle()->rowCount();
    click(w.pushNew());
    EXPECT_TRUE(control(&w, "EditLastTrialDateSt")->isEnabled());
    click(w.pushSave());
    // The empty card was refused with one message. The later check for a count of 1 shows that the
    // complete card is saved without another.
    ASSERT_EQ(rec.messages.size(), 1);
    typeInto(control(&w, "EditMatchcode"), "KARTE1");
    w.PushButton1_Action();
    // The recorded entry joins the dialog's title, start folder and filter with bars. The start
    // folder is the one from the lookup, with its closing slash.
    EXPECT_EQ(rec.fileDialogs, QStringList{"Datei auswählen|" + folder.path() + "/|(*.jpg)"});
    // The field takes the bare file name without the folder, and that is also what the table
    // stores below.
    EXPECT_EQ(w.EditFileASide->text(), "front.jpg");
    ASSERT_FALSE(w.ImageWellASide->pixmap().isNull());
    control<QCheckBox>(&w, "ChecMustFlip")->setChecked(true);
    typeInto(control(&w, "EditQuestion"), "Was ist das?");
    click(w.pushSave());
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(w.listBoxAlle()->rowCount(), before + 1);
    EXPECT_EQ(db.value("select FileASide from tasks where Matchcode = 'KARTE1'").toString(), "front.jpg");
    EXPECT_TRUE(mSmartSQL::IsTrue(db.value("select MustFlip from tasks where Matchcode = 'KARTE1'")));
    // The form stays open after this save, so the next steps can go on typing without pressing
    // "Neu" again.
    EXPECT_TRUE(control(&w, "EditMatchcode")->isEnabled());
    // A broken picture is reported; the well keeps its picture.
    typeInto(w.EditFileBSide, "broken.jpg");
    // Typing the name is enough to have the picture read; no save is needed. The two spaces after
    // "Bild" belong to the expected text.
    EXPECT_TRUE(rec.messages.last().startsWith("Bild  konnte nicht ausgelesen werden! Dateiname:"));
    // A cancelled dialog empties the field; the well keeps its picture.
    rec.chosenFile.clear();
    w.PushButton1_Action();
    EXPECT_TRUE(w.EditFileASide->text().isEmpty());
    EXPECT_FALSE(w.ImageWellASide->pixmap().isNull());
    // Change and delete.
    const int row = rowOf(w.listBoxAlle(), "KARTE1");
    clickRow(w.listBoxAlle(), row);
    EXPECT_EQ(control(&w, "EditQuestion")->text(), "Was ist das?");
    EXPECT_TRUE(control<QCheckBox>(&w, "ChecMustFlip")->isChecked());
    typeInto(control(&w, "EditComment"), "rot");
    click(w.pushSave());
    EXPECT_EQ(db.value("select Comment from tasks where Matchcode = 'KARTE1'").toString(), "rot");
    // Looked up again instead of reusing row, so the test does not depend on the save keeping the
    // list's order.
    clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "KARTE1"));
    click(w.pushDelete());
    EXPECT_EQ(rowOf(w.listBoxAlle(), "KARTE1"), -1);
    EXPECT_FALSE(w.pushSave()->isEnabled());
    EXPECT_FALSE(control(&w, "EditMatchcode")->isEnabled());
  }
  // Left in place, the lookup would refer to a folder variable that no longer exists once this
  // test returns.
  TasksEdit::setExerciseFolderLookup({});
}

// Every window once as a picture, every tab page, no label cut off; the
// resizable cash-register window also enlarged.
TEST(RegisterEditorsLook, WindowsGrabWithoutCutLabels) {
  Recorder rec;
  LearningSituation db;
  auto look = [](QWidget& w, const char* stem) {
    grabtest::grabAll(w, QString::fromLatin1(stem));
    EXPECT_TRUE(grabtest::cutLabels(w).isEmpty())
        << stem << ": " << grabtest::cutLabels(w).join(", ").toStdString();
  };
  CashierEdit cashier;
  look(cashier, "ventorix_cashieredit");
  // Enlarged: the group and the list follow the width, the list the
  // height, "Schließen" stays in the bottom right corner.
  const QSize before = cashier.size();
  cashier.resize(before + QSize(200, 150));
  // Gives the event loop a turn, so that pending resize events are handled before the sizes are
  // read.
  QTest::qWait(0);
  EXPECT_TRUE(
      cashier.grab().save(grabtest::grabDir().filePath(QStringLiteral("ventorix_cashieredit_large.png"))));
  // The group takes the whole 200 pixels of extra width: 522 becomes 722. The list below it
  // likewise takes all 150 of height, from 204 to 354.
  EXPECT_EQ(cashier.control(QStringLiteral("GroupBox1"))->width(), 522 + 200);
  EXPECT_EQ(cashier.listBoxAlle()->height(), 204 + 150);
  const QWidget* close = cashier.pushClose();
  // QRect::right() is the last column inside the button, one less than x plus width, hence the
  // extra 1. The expected gap is 562 - 452 - 90 = 20 pixels here and 407 - 375 - 22 = 10 at the
  // bottom.
  EXPECT_EQ(close->parentWidget()->width() - close->geometry().right() - 1, 562 - 452 - 90);
  EXPECT_EQ(close->parentWidget()->height() - close->geometry().bottom() - 1, 407 - 375 - 22);
  TaxEdit tax;
  look(tax, "ventorix_taxedit");
  // Equal minimum and maximum sizes mean that the user cannot resize this window, unlike the
  // cash-register one.
  EXPECT_EQ(tax.minimumSize(), tax.maximumSize());
  UserEdit user;
  look(user, "ventorix_useredit");
  AgentsEdit agents;
  look(agents, "ventorix_agentsedit");
  TasksEdit tasks;
  look(tasks, "ventorix_tasksedit");
}

}  // namespace
