// The unit editor through its window on a copy of the template database.
#include "UnitEdit.h"
#include "masterdata_support.h"

#include <QLineEdit>

using namespace mdtest;

namespace {

// Checks the unit editor through its widgets, from the names in the design to a unit that is
// created, renamed and deleted. Each test sets up the database copy, then the recorder, then the
// window, and compares the window with counts queried from the units table. This helper returns
// the name field that the input tests type into and check for focus.
QLineEdit* nameOf(const UnitEdit& w) { return w.controlAs<QLineEdit>(QStringLiteral("EditName")); }

}  // namespace

TEST(PartnersUnit, DesignNamesAndTexts) {
  LearningSituation stores;
  Recorder rec;
  UnitEdit w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Stammdaten - Einheiten bearbeiten"));
  for (const char* name : {"GroupBox1", "StaticText2", "EditName", "EditID", "PushNew", "PushDelete",
                           "PushSave", "ListBoxAlle", "PushButton4"})
    EXPECT_NE(w.control(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(w.listBoxAlle()->columnCount(), 2);
  EXPECT_EQ(w.listBoxAlle()->horizontalHeaderItem(1)->text(), QStringLiteral("Bezeichnung"));
  EXPECT_EQ(w.listBoxAlle()->rowCount(), stores.count(QStringLiteral("units")));
  EXPECT_TRUE(w.pushSave()->isDefault());
}

TEST(PartnersUnit, EmptyNameBeepsAndStoresNothing) {
  LearningSituation stores;
  Recorder rec;
  // Taken before the editor exists, so the later comparison shows that the refused save added no
  // row.
  const qint64 before = stores.count(QStringLiteral("units"));
  UnitEdit w;
  w.show();
  click(w.pushNew());
  click(w.pushSave());
  EXPECT_EQ(rec.beeps, 1);
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("*** Bitte geben Sie eine Bezeichnung f\u00FCr die Einheit an")});
  EXPECT_EQ(rec.icons.value(0), 3);
  EXPECT_EQ(stores.count(QStringLiteral("units")), before);
  // The refused save must leave the form open with the cursor in the name field, so that the user
  // can type on at once.
  EXPECT_TRUE(nameOf(w)->isEnabled());
  EXPECT_EQ(w.focusWidget(), nameOf(w));
}

TEST(PartnersUnit, CreateChangeDelete) {
  LearningSituation stores;
  Recorder rec;
  const qint64 before = stores.count(QStringLiteral("units"));
  UnitEdit w;
  w.show();

  click(w.pushNew());
  // Three blanks count as a name: the check refuses empty text but does not trim, and the blanks
  // are stored unchanged, as the query below confirms.
  QTest::keyClicks(nameOf(w), QStringLiteral("   "));
  click(w.pushSave());
  EXPECT_EQ(stores.count(QStringLiteral("units")), before + 1);
  EXPECT_EQ(stores.value(QStringLiteral("select count(*) from units where name = '   '")).toInt(), 1);

  const int row = rowOf(w.listBoxAlle(), QStringLiteral("   "), 1);
  // A missing row is reported as -1, which must not be passed on to the click.
  ASSERT_GE(row, 0);
  clickRow(w.listBoxAlle(), row);
  nameOf(w)->setText(QStringLiteral("Palette"));
  click(w.pushSave());
  EXPECT_EQ(stores.value(QStringLiteral("select count(*) from units where name = 'Palette'")).toInt(), 1);

  const int changed = rowOf(w.listBoxAlle(), QStringLiteral("Palette"), 1);
  ASSERT_GE(changed, 0);
  clickRow(w.listBoxAlle(), changed);
  click(w.pushDelete());
  EXPECT_EQ(stores.count(QStringLiteral("units")), before);
  // The list has to drop the deleted unit as well, not just the table.
  EXPECT_EQ(rowOf(w.listBoxAlle(), QStringLiteral("Palette"), 1), -1);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}
