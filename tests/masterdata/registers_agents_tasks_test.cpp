// The sales-agent and exercise-card editors on a copy of the template
// database: texts, create, change and delete, and the card pictures; and a
// look at every register editor window.
#include "AgentsEdit.h"
#include "CashierEdit.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "UserEdit.h"
#include "db/mSmartSQL.h"
#include "registers_support.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace registertest;

namespace {

TEST(AgentsEditTest, TextsAndReadOnlyBrowsing) {
  Recorder rec;
  TemplateDatabase db;
  AgentsEdit w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Stammdaten - Vertreter bearbeiten");
  EXPECT_EQ(control<QLabel>(&w, "StaticText19")->text(), "Standard-Provision");
  EXPECT_EQ(control<QLabel>(&w, "StaticText6")->text(), "Sachbearbeiter/in");
  EXPECT_EQ(w.TabPanel1->tabText(3), "Finanzbuchhaltung");
  ASSERT_EQ(w.ListBoxAlle->rowCount(), 2);
  EXPECT_EQ(w.ListBoxAlle->columnCount(), AgentsEdit::kFields);
  clickRow(w.ListBoxAlle, 0);
  EXPECT_EQ(control(&w, "EditMatchcode")->text(), "KRAMER");
  EXPECT_EQ(control(&w, "EditCommission")->text(), "5,00");
  EXPECT_EQ(control<QPlainTextEdit>(&w, "EditRemarks")->toPlainText(), "betreut Vereine und Schulen");
  EXPECT_FALSE(control(&w, "EditMatchcode")->isEnabled());
  EXPECT_FALSE(w.PushSave->isEnabled());
  EXPECT_TRUE(w.PushDelete->isEnabled());
}

TEST(AgentsEditTest, CreateChangeAndDelete) {
  Recorder rec;
  TemplateDatabase db;
  AgentsEdit w;
  w.show();
  press(w.PushNew);
  typeInto(control(&w, "EditName2"), "nur Name 2");
  press(w.PushSave);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], AgentsEdit::matchcodeMessage());
  typeInto(control(&w, "EditMatchcode"), "ALBRECHT");
  press(w.PushSave);
  EXPECT_EQ(rec.messages.last(), AgentsEdit::nameMessage());
  typeInto(control(&w, "EditName1"), "Albrecht Sport");
  typeInto(control(&w, "EditCommission"), "3,5");
  press(w.PushSave);
  EXPECT_EQ(rec.messages.size(), 2);
  EXPECT_EQ(db.count("agents"), 3);
  EXPECT_DOUBLE_EQ(db.value("select Commission from agents where Matchcode = 'ALBRECHT'").toDouble(), 3.5);
  ASSERT_EQ(w.ListBoxAlle->item(0, 1)->text(), "ALBRECHT");
  // A click on the row (form still editable after "Neu") updates it.
  clickRow(w.ListBoxAlle, 0);
  typeInto(control(&w, "EditCity"), "Musterstadt");
  press(w.PushSave);
  EXPECT_EQ(db.count("agents"), 3);
  EXPECT_EQ(db.value("select City from agents where Matchcode = 'ALBRECHT'").toString(), "Musterstadt");
  EXPECT_DOUBLE_EQ(db.value("select Commission from agents where Matchcode = 'ALBRECHT'").toDouble(), 3.5);
  clickRow(w.ListBoxAlle, 0);
  press(w.PushDelete);
  EXPECT_EQ(db.count("agents"), 2);
  EXPECT_FALSE(w.PushDelete->isEnabled());
}

TEST(TasksEditTest, ScaledSizeFitsTheWell) {
  const QSize well(TasksEdit::kWellWidth, TasksEdit::kWellHeight);
  EXPECT_EQ(TasksEdit::scaledSize(QSize(200, 100), well), QSize(132, 66));
  EXPECT_EQ(TasksEdit::scaledSize(QSize(100, 200), well), QSize(53, 106));
  EXPECT_EQ(TasksEdit::scaledSize(QSize(120, 100), well), QSize(132, 110));
  EXPECT_EQ(TasksEdit::scaledSize(QSize(0, 100), well), QSize());
}

TEST(TasksEditTest, CreateChangeDeleteAndPictures) {
  Recorder rec;
  TemplateDatabase db;
  QTemporaryDir folder;
  QImage red(200, 100, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(folder.filePath("front.jpg")));
  QFile bad(folder.filePath("broken.jpg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("no picture");
  bad.close();
  TasksEdit::setExerciseFolderLookup([&] { return std::optional<QString>(folder.path() + "/"); });
  QString chosen = "front.jpg";
  TasksEdit::setFileChooser([&](const QString&, const QString& pattern) {
    EXPECT_EQ(pattern, "*.jpg");
    return chosen;
  });
  {
    TasksEdit w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Aufgaben Bearbeiten");
    const auto radios = w.findChildren<QRadioButton*>("RadiTasktype");
    ASSERT_EQ(radios.size(), 4);
    for (QRadioButton* r : radios) {
      EXPECT_FALSE(r->isChecked());
      EXPECT_TRUE(r->isEnabled());
    }
    EXPECT_FALSE(control(&w, "EditLastTrialDateSt")->isEnabled());
    const int before = w.ListBoxAlle->rowCount();
    press(w.PushNew);
    EXPECT_TRUE(control(&w, "EditLastTrialDateSt")->isEnabled());
    press(w.PushSave);
    ASSERT_EQ(rec.messages.size(), 1);
    typeInto(control(&w, "EditMatchcode"), "KARTE1");
    w.PushButton1_Action();
    EXPECT_EQ(w.EditFileASide->text(), "front.jpg");
    ASSERT_FALSE(w.ImageWellASide->pixmap().isNull());
    control<QCheckBox>(&w, "ChecMustFlip")->setChecked(true);
    typeInto(control(&w, "EditQuestion"), "Was ist das?");
    press(w.PushSave);
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(w.ListBoxAlle->rowCount(), before + 1);
    EXPECT_EQ(db.value("select FileASide from tasks where Matchcode = 'KARTE1'").toString(), "front.jpg");
    EXPECT_TRUE(mSmartSQL::IsTrue(db.value("select MustFlip from tasks where Matchcode = 'KARTE1'")));
    EXPECT_TRUE(control(&w, "EditMatchcode")->isEnabled());
    // A broken picture is reported; the well keeps its picture.
    typeInto(w.EditFileBSide, "broken.jpg");
    EXPECT_TRUE(rec.messages.last().startsWith("Bild  konnte nicht ausgelesen werden! Dateiname:"));
    // A cancelled dialog empties the field; the well keeps its picture.
    chosen.clear();
    w.PushButton1_Action();
    EXPECT_TRUE(w.EditFileASide->text().isEmpty());
    EXPECT_FALSE(w.ImageWellASide->pixmap().isNull());
    // Change and delete.
    const int row = rowOf(w.ListBoxAlle, "KARTE1");
    clickRow(w.ListBoxAlle, row);
    EXPECT_EQ(control(&w, "EditQuestion")->text(), "Was ist das?");
    EXPECT_TRUE(control<QCheckBox>(&w, "ChecMustFlip")->isChecked());
    typeInto(control(&w, "EditComment"), "rot");
    press(w.PushSave);
    EXPECT_EQ(db.value("select Comment from tasks where Matchcode = 'KARTE1'").toString(), "rot");
    clickRow(w.ListBoxAlle, rowOf(w.ListBoxAlle, "KARTE1"));
    press(w.PushDelete);
    EXPECT_EQ(rowOf(w.ListBoxAlle, "KARTE1"), -1);
    EXPECT_FALSE(w.PushSave->isEnabled());
    EXPECT_FALSE(control(&w, "EditMatchcode")->isEnabled());
  }
  TasksEdit::setExerciseFolderLookup({});
  TasksEdit::setFileChooser({});
}

// Every window once as a picture in the temporary folder, for a look.
TEST(RegisterEditorsLook, WindowsGrab) {
  Recorder rec;
  TemplateDatabase db;
  auto grab = [](QWidget& w, const char* name) {
    w.show();
    const QPixmap shot = w.grab();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath(QStringLiteral("ventorix_%1.png").arg(QLatin1String(name))));
  };
  CashierEdit cashier;
  grab(cashier, "CashierEdit");
  TaxEdit tax;
  grab(tax, "TaxEdit");
  UserEdit user;
  grab(user, "UserEdit");
  AgentsEdit agents;
  grab(agents, "AgentsEdit");
  TasksEdit tasks;
  grab(tasks, "TasksEdit");
  for (int i = 1; i < 4; ++i) {
    tasks.TabPanel1->setCurrentIndex(i);
    grab(tasks, QStringLiteral("TasksEdit%1").arg(i).toLatin1().constData());
  }
  agents.TabPanel1->setCurrentIndex(3);
  grab(agents, "AgentsEdit3");
}

}  // namespace
