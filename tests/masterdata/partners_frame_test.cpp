// The list-and-form frame through a small member window on the units table:
// opening, new, save, row click, update, delete and a refused check.
#include "MasterDataFrame.h"
#include "masterdata_support.h"

#include <QLineEdit>

using namespace mdtest;

namespace {

using K = MasterDataFrame::Kind;

const MasterDataFrame::ControlDesign kDesign[] = {
    {K::Group, "GroupBox1", "Probe", 10, 10, 300, 100, "", 0, 0},
    {K::Text, "editName", "", 20, 40, 200, 22, "GroupBox1", 0, 0},
    {K::Text, "EditID", "", 20, 70, 80, 22, "GroupBox1", 0,
     MasterDataFrame::Hidden | MasterDataFrame::Disabled},
    {K::Button, "PushNew", "Neu", 20, 120, 90, 22, "", 0, 0},
    {K::Button, "PushDelete", "L\u00F6schen", 115, 120, 90, 22, "", 0, 0},
    {K::Button, "PushSave", "Speichern", 210, 120, 90, 22, "", 0, MasterDataFrame::DefaultButton},
    {K::List, "ListBoxAlle", "", 10, 150, 300, 100, "", 0, 0},
    {K::Button, "PushButton4", "Schlie\u00DFen", 210, 260, 90, 22, "", 0, MasterDataFrame::CancelButton},
};

// A member with one field and one check ("x" is refused).
class ProbeEdit : public MasterDataFrame {
 public:
  ProbeEdit() : MasterDataFrame(nullptr, QStringLiteral("Probe"), QSize(320, 290), false, 2) {
    build(kDesign);
    openWindow();
  }
  QLineEdit* name() const { return controlAs<QLineEdit>(QStringLiteral("EditName")); }
  QLineEdit* id() const { return controlAs<QLineEdit>(QStringLiteral("EditID")); }

 protected:
  void initialize() override {
    tablename = QStringLiteral("units");
    tableorder = QStringLiteral("name");
    const char* controls[] = {"EditID", "EditName"};
    for (int i = 0; i < 2; ++i) {
      tablefields.setCell(FieldTable::ControlName, i, QString::fromLatin1(controls[i]));
      tablefields.setCell(FieldTable::Column, i, i ? QStringLiteral("Name") : QStringLiteral("_rowid"));
      tablefields.setCell(FieldTable::TypeCode, i, QStringLiteral("S"));
    }
    tablefields.setCell(FieldTable::Width, 1, QStringLiteral("100%"));
    tablefields.setCell(FieldTable::Header, 1, QStringLiteral("Bezeichnung"));
  }
  void SaveRecord() override {
    if (name()->text() == QLatin1String("x")) {
      failCheck(QStringLiteral("nein"), name());
      return;
    }
    WriteRecord();
  }
};

}  // namespace

TEST(PartnersFrame, EmptyTableOpensBrowsing) {
  LearningSituation stores;
  Recorder rec;
  stores.exec(QStringLiteral("delete from units"));
  ProbeEdit w;
  w.show();
  EXPECT_EQ(w.listBoxAlle()->rowCount(), 0);
  EXPECT_EQ(w.listBoxAlle()->horizontalHeaderItem(1)->text(), QStringLiteral("Bezeichnung"));
  EXPECT_TRUE(w.listBoxAlle()->isColumnHidden(0));
  EXPECT_FALSE(w.name()->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_FALSE(w.pushDelete()->isEnabled());
  EXPECT_TRUE(w.pushNew()->isEnabled());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(PartnersFrame, NewSaveClickUpdateDelete) {
  LearningSituation stores;
  Recorder rec;
  // Units that nothing uses: the frame deletes at once.
  for (const char* sql : {"delete from units", "update products set unitID = NULL",
                          "update noteitems set unitID = NULL", "update orders set unitID = NULL"})
    stores.exec(QString::fromLatin1(sql));
  ProbeEdit w;
  w.show();

  // New row, inserted: browsing with an empty, disabled form.
  click(w.pushNew());
  EXPECT_TRUE(w.name()->isEnabled());
  EXPECT_TRUE(w.pushSave()->isEnabled());
  QTest::keyClicks(w.name(), QStringLiteral("Karton"));
  click(w.pushSave());
  EXPECT_EQ(stores.count(QStringLiteral("units")), 1);
  ASSERT_EQ(w.listBoxAlle()->rowCount(), 1);
  EXPECT_TRUE(w.listBoxAlle()->selectedItems().isEmpty());
  EXPECT_TRUE(w.name()->text().isEmpty());
  EXPECT_FALSE(w.name()->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());

  // Row click, change, update: the form keeps the saved values, disabled.
  clickRow(w.listBoxAlle(), 0);
  EXPECT_EQ(w.name()->text(), QStringLiteral("Karton"));
  EXPECT_FALSE(w.id()->text().isEmpty());
  EXPECT_TRUE(w.pushDelete()->isEnabled());
  w.name()->setText(QStringLiteral("Kiste"));
  click(w.pushSave());
  EXPECT_EQ(stores.value(QStringLiteral("select name from units")).toString(), QStringLiteral("Kiste"));
  EXPECT_EQ(w.name()->text(), QStringLiteral("Kiste"));
  EXPECT_FALSE(w.name()->isEnabled());

  // A refused check keeps form, enabling and list.
  clickRow(w.listBoxAlle(), 0);
  w.name()->setText(QStringLiteral("x"));
  click(w.pushSave());
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("nein")});
  EXPECT_EQ(rec.icons.value(0), 3);
  EXPECT_TRUE(w.name()->isEnabled());
  EXPECT_EQ(w.focusWidget(), w.name());
  EXPECT_EQ(stores.value(QStringLiteral("select name from units")).toString(), QStringLiteral("Kiste"));

  // "Neu" with the row still selected: the form shows no record, so
  // "Löschen" deletes nothing and says why.
  click(w.pushNew());
  rec.clear();
  click(w.pushDelete());
  EXPECT_EQ(rec.messages, QStringList{MasterDataFrame::noneShownText()});
  EXPECT_EQ(stores.count(QStringLiteral("units")), 1);

  // The row clicked again: "Löschen" deletes it.
  clickRow(w.listBoxAlle(), 0);
  click(w.pushDelete());
  EXPECT_EQ(stores.count(QStringLiteral("units")), 0);
  EXPECT_EQ(w.listBoxAlle()->rowCount(), 0);
  EXPECT_FALSE(w.pushDelete()->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());
}

TEST(PartnersFrame, EscapePressesTheCancelButtonAndWritesNothing) {
  LearningSituation stores;
  Recorder rec;
  const qint64 before = stores.count(QStringLiteral("units"));
  ProbeEdit w;
  w.show();
  click(w.pushNew());
  QTest::keyClicks(w.name(), QStringLiteral("offen"));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(stores.count(QStringLiteral("units")), before);
}
