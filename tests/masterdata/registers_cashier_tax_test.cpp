// The cash-register and tax-rate editors on a copy of the template database:
// create, change and delete through the window, the save checks, and the
// reading of typed rates.
#include "CashierEdit.h"
#include "TaxEdit.h"
#include "masterdata_support.h"

#include <QApplication>
#include <QLabel>

using namespace mdtest;

namespace {

TEST(CashierEditTest, OpensWithTheTemplateRegistersInKeyOrder) {
  Recorder rec;
  LearningSituation db;
  CashierEdit w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Stammdaten - Kassen bearbeiten");
  ASSERT_EQ(w.listBoxAlle()->rowCount(), 2);
  EXPECT_EQ(w.listBoxAlle()->item(0, 1)->text(), "1. Sport und Fitness");
  EXPECT_EQ(w.listBoxAlle()->item(0, 3)->text(), "450,00");
  EXPECT_EQ(w.listBoxAlle()->horizontalHeaderItem(3)->text(), "Verkaufsfläche m²");
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_FALSE(w.pushDelete()->isEnabled());
  EXPECT_FALSE(w.EditLocation->isEnabled());
  EXPECT_TRUE(rec.messages.isEmpty());
  // The title has the program's font at its own size, the other controls
  // the small one.
  auto* title = w.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font().pixelSize(), QApplication::font().pixelSize());
  EXPECT_EQ(title->font().family(), QApplication::font().family());
  EXPECT_EQ(w.EditLocation->font().pixelSize(), 11);
}

// A register deleted behind the window: clicking its row fills nothing and
// says so, the list is read again; saving a form whose row went is a
// failed save that says so.
TEST(CashierEditTest, ARegisterDeletedElsewhereNeitherOpensNorSaves) {
  Recorder rec;
  LearningSituation db;
  CashierEdit w;
  w.show();
  ASSERT_EQ(w.listBoxAlle()->rowCount(), 2);
  db.exec("delete from cashier where _rowid = 2");
  clickRow(w.listBoxAlle(), 1);
  EXPECT_TRUE(w.EditLocation->text().isEmpty());
  EXPECT_FALSE(w.EditLocation->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_EQ(w.listBoxAlle()->rowCount(), 1);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Der Datensatz ist nicht mehr vorhanden"))
      << rec.messages[0].toStdString();

  // The form of row 1 open while row 1 goes too.
  clickRow(w.listBoxAlle(), 0);
  EXPECT_FALSE(w.EditLocation->text().isEmpty());
  db.exec("delete from cashier");
  typeInto(w.EditType, "Hauptkasse");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 2);
  EXPECT_EQ(rec.messages[1],
            "Der Datensatz ist nicht mehr vorhanden; er wurde inzwischen gelöscht. Es wurde "
            "nichts gespeichert.");
  EXPECT_EQ(db.count("cashier"), 0);
  EXPECT_EQ(w.EditType->text(), "Hauptkasse");  // nothing typed is lost
}

TEST(CashierEditTest, CreateChangeAndDelete) {
  Recorder rec;
  LearningSituation db;
  CashierEdit w;
  w.show();
  // A new register without a location is refused.
  click(w.pushNew());
  typeInto(w.EditType, "Expresskasse");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], CashierEdit::locationMessage());
  EXPECT_EQ(db.count("cashier"), 2);
  EXPECT_TRUE((w.focusWidget() == w.EditLocation));
  // With a location and a German sales area it is stored and listed last.
  typeInto(w.EditLocation, "0. Eingang");
  typeInto(w.EditSQM, "1.250,5");
  click(w.pushSave());
  EXPECT_EQ(rec.messages.size(), 1);
  ASSERT_EQ(w.listBoxAlle()->rowCount(), 3);
  EXPECT_EQ(w.listBoxAlle()->item(2, 1)->text(), "0. Eingang");
  EXPECT_EQ(w.listBoxAlle()->item(2, 3)->text(), "1.250,50");
  EXPECT_DOUBLE_EQ(db.value("select SQM from cashier where location = '0. Eingang'").toDouble(), 1250.5);
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_TRUE(w.EditLocation->text().isEmpty());
  // A click loads the row; saving it unchanged keeps the number.
  clickRow(w.listBoxAlle(), 2);
  EXPECT_EQ(w.EditSQM->text(), "1.250,50");
  EXPECT_TRUE(w.pushSave()->isEnabled());
  typeInto(w.EditType, "Nebenkasse 2");
  click(w.pushSave());
  EXPECT_EQ(db.value("select Type from cashier where location = '0. Eingang'").toString(), "Nebenkasse 2");
  EXPECT_DOUBLE_EQ(db.value("select SQM from cashier where location = '0. Eingang'").toDouble(), 1250.5);
  EXPECT_EQ(db.count("cashier"), 3);
  // Letters are refused with a message; nothing is stored and the form
  // keeps what was typed, open for the correction.
  clickRow(w.listBoxAlle(), 2);
  typeInto(w.EditSQM, "viel");
  typeInto(w.EditType, "Nebenkasse 3");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 2);
  EXPECT_TRUE(rec.messages[1].contains("„viel“ im Feld Verkaufsfläche m² ist"))
      << rec.messages[1].toStdString();
  EXPECT_DOUBLE_EQ(db.value("select SQM from cashier where location = '0. Eingang'").toDouble(), 1250.5);
  EXPECT_EQ(db.value("select Type from cashier where location = '0. Eingang'").toString(), "Nebenkasse 2");
  EXPECT_EQ(w.EditSQM->text(), "viel");
  EXPECT_TRUE(w.EditSQM->isEnabled());
  EXPECT_TRUE(w.pushSave()->isEnabled());
  // Delete without a question.
  clickRow(w.listBoxAlle(), 2);
  EXPECT_TRUE(w.pushDelete()->isEnabled());
  click(w.pushDelete());
  EXPECT_EQ(db.count("cashier"), 2);
  EXPECT_EQ(w.listBoxAlle()->rowCount(), 2);
  EXPECT_FALSE(w.pushDelete()->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_EQ(rec.messages.size(), 2);
}

TEST(TaxEditTest, ReadRateTakesCommaAndPoint) {
  struct Case {
    const char* text;
    double rate;
  };
  const Case cases[] = {{"7,5", 7.5}, {"7.5", 7.5},        {"19", 19},   {"7,125", 7.125}, {"abc", 0},
                        {"0", 0},     {"1.250,5", 1250.5}, {"100", 100}, {"-3", -3},       {" 16.0 ", 16}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TaxEdit::readRate(c.text), c.rate) << c.text;
  EXPECT_EQ(TaxEdit::storableRate("7.5"), "7,5");
  EXPECT_EQ(TaxEdit::storableRate("1.250,5"), "1.250,5");
}

TEST(TaxEditTest, RatesWithCommaAndPointAreStoredAsSevenAndAHalf) {
  for (const char* typed : {"7,5", "7.5"}) {
    Recorder rec;
    LearningSituation db;
    TaxEdit w;
    w.show();
    const qint64 before = db.count("tax");
    click(w.pushNew());
    typeInto(w.EditType, "USt halb");
    typeInto(w.EditAmount, typed);
    click(w.pushSave());
    EXPECT_TRUE(rec.messages.isEmpty()) << typed;
    EXPECT_EQ(db.count("tax"), before + 1);
    EXPECT_DOUBLE_EQ(db.value("select amount from tax where type = 'USt halb'").toDouble(), 7.5) << typed;
    const int row = rowOf(w.listBoxAlle(), "USt halb");
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.listBoxAlle()->item(row, 2)->text(), "7,50") << typed;
  }
}

TEST(TaxEditTest, ChecksInOrderAndRange) {
  Recorder rec;
  LearningSituation db;
  TaxEdit w;
  w.show();
  const qint64 before = db.count("tax");
  click(w.pushNew());
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Bitte geben Sie eine Bezeichnung an"));
  typeInto(w.EditType, "Test");
  click(w.pushSave());
  EXPECT_EQ(rec.messages.last(), "Bitte geben Sie den Prozentanteil des Steuersatzes an. (z.B. 16.0)");
  for (const char* bad : {"0", "-1", "100,01", "abc"}) {
    typeInto(w.EditAmount, bad);
    click(w.pushSave());
    EXPECT_EQ(rec.messages.last(), "Bitte geben Sie einen Prozentwert zwischen 0,0% und 100,0% ein.") << bad;
    EXPECT_EQ(rec.icons.last(), 0);
    EXPECT_TRUE((w.focusWidget() == w.EditAmount));
  }
  EXPECT_EQ(db.count("tax"), before);
  typeInto(w.EditAmount, "100");
  click(w.pushSave());
  EXPECT_EQ(db.count("tax"), before + 1);
}

TEST(TaxEditTest, ChangeAndDeleteARate) {
  Recorder rec;
  LearningSituation db;
  TaxEdit w;
  w.show();
  int row = rowOf(w.listBoxAlle(), "USt vermindert");
  ASSERT_GE(row, 0);
  clickRow(w.listBoxAlle(), row);
  EXPECT_EQ(w.EditAmount->text(), "7,00");
  typeInto(w.EditAmount, "5.5");
  click(w.pushSave());
  EXPECT_DOUBLE_EQ(db.value("select amount from tax where _rowid = 2").toDouble(), 5.5);
  EXPECT_EQ(w.EditAmount->text(), "5,5");
  EXPECT_FALSE(w.EditAmount->isEnabled());
  // Products still carry the rate: it stays.
  row = rowOf(w.listBoxAlle(), "USt vermindert");
  clickRow(w.listBoxAlle(), row);
  click(w.pushDelete());
  EXPECT_EQ(db.value("select count(*) from tax where _rowid = 2").toInt(), 1);
  EXPECT_GE(rowOf(w.listBoxAlle(), "USt vermindert"), 0);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Der Steuersatz wird noch von ")) << rec.messages[0].toStdString();
  // Once no row uses it, it goes.
  db.exec("update products set taxid = 1 where taxid = 2");
  db.exec("update noteitems set TaxID = 1 where TaxID = 2");
  db.exec("update orders set taxID = 1 where taxID = 2");
  rec.clear();
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "USt vermindert"));
  click(w.pushDelete());
  EXPECT_EQ(db.value("select count(*) from tax where _rowid = 2").toInt(), 0);
  EXPECT_EQ(rowOf(w.listBoxAlle(), "USt vermindert"), -1);
  EXPECT_TRUE(rec.messages.isEmpty());
}

}  // namespace
