// The supplier editor through its window on a copy of the template database.
#include "SupplierEdit.h"
#include "masterdata_support.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace mdtest;

namespace {

// Drives the supplier editor with simulated clicks and typing, then checks the window and the rows
// it stored. Each test builds the database copy first, the message recorder second and the editor
// last, so the editor is destroyed before the things it works with. This helper fetches a line
// edit by its design name, while stored values are read back by SQL rather than from the list.
QLineEdit* field(const SupplierEdit& w, const char* name) {
  return w.controlAs<QLineEdit>(QString::fromLatin1(name));
}

}  // namespace

TEST(PartnersSupplier, OpensWithTheListAndALockedForm) {
  LearningSituation stores;
  Recorder rec;
  SupplierEdit w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Stammdaten - Lieferantendaten bearbeiten"));
  EXPECT_EQ(w.listBoxAlle()->columnCount(), 23);
  // The expected row count is queried instead of written down, so suppliers can be added to the
  // template without touching this test.
  EXPECT_EQ(w.listBoxAlle()->rowCount(), stores.count(QStringLiteral("supplier")));
  EXPECT_FALSE(w.listBoxAlle()->isColumnHidden(1));
  EXPECT_TRUE(w.listBoxAlle()->isColumnHidden(3));
  EXPECT_FALSE(field(w, "EditMatchcode")->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_EQ(w.controlAs<QTabWidget>(QStringLiteral("TabPanel1"))->count(), 4);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(PartnersSupplier, ChecksInOrder) {
  LearningSituation stores;
  Recorder rec;
  SupplierEdit w;
  w.show();
  click(w.pushNew());
  click(w.pushSave());
  // A fatal check, because the next line reads the first message and would run past the end of an
  // empty list.
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Bitte geben Sie einen eindeutigen Suchbegriff")));
  EXPECT_EQ(w.focusWidget(), field(w, "EditMatchcode"));
  // One blank is enough to pass the search-term check, so the second save gets as far as the name
  // check. That fixes the order of the two checks.
  field(w, "EditMatchcode")->setText(QStringLiteral(" "));
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 2);
  EXPECT_EQ(rec.messages[1],
            QStringLiteral("Bitte geben Sie mind. einen Namen f\u00FCr den Lieferanten im Feld an."));
  EXPECT_EQ(w.focusWidget(), field(w, "EditName1"));
}

TEST(PartnersSupplier, CreateChangeDelete) {
  LearningSituation stores;
  Recorder rec;
  const qint64 before = stores.count(QStringLiteral("supplier"));
  SupplierEdit w;
  w.show();
  click(w.pushNew());
  QTest::keyClicks(field(w, "EditMatchcode"), QStringLiteral("AAA-Test"));
  QTest::keyClicks(field(w, "EditName1"), QStringLiteral("Testlieferant GmbH"));
  field(w, "EditTelefax")->setText(QStringLiteral("0123 9"));
  field(w, "EditBankIBAN")->setText(QStringLiteral("DE00"));
  click(w.pushSave());
  EXPECT_EQ(stores.count(QStringLiteral("supplier")), before + 1);
  EXPECT_EQ(
      stores.value(QStringLiteral("select Telefax from supplier where Matchcode = 'AAA-Test'")).toString(),
      QStringLiteral("0123 9"));
  // After a create the form is emptied but stays unlocked for the next entry. After a change,
  // further down, the form keeps showing the saved supplier.
  EXPECT_TRUE(field(w, "EditMatchcode")->text().isEmpty());
  EXPECT_TRUE(field(w, "EditMatchcode")->isEnabled());

  const int row = rowOf(w.listBoxAlle(), QStringLiteral("AAA-Test"), 1);
  ASSERT_EQ(row, 0);  // sorted by the search term
  clickRow(w.listBoxAlle(), row);
  EXPECT_EQ(field(w, "EditBankIBAN")->text(), QStringLiteral("DE00"));
  field(w, "EditCity")->setText(QStringLiteral("Neustadt"));
  click(w.pushSave());
  EXPECT_EQ(stores.value(QStringLiteral("select City from supplier where Matchcode = 'AAA-Test'")).toString(),
            QStringLiteral("Neustadt"));
  EXPECT_EQ(field(w, "EditCity")->text(), QStringLiteral("Neustadt"));

  // The row is looked up again after the save, so the test does not depend on the list having kept
  // its order or selection.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), QStringLiteral("AAA-Test"), 1));
  click(w.pushDelete());
  EXPECT_EQ(stores.count(QStringLiteral("supplier")), before);
  // The button must lock itself once the supplier it applied to is gone.
  EXPECT_FALSE(w.pushDelete()->isEnabled());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}
