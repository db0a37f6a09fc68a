// The company editor's online payment types: listing, saving, deleting with
// renumbering in one transaction, and moving a type up or down.
#include "AlternateList.h"
#include "CompanyEdit.h"
#include "ListStyle.h"
#include "OnlinePaymentTypes.h"
#include "masterdata_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using mdtest::LearningSituation;
using mdtest::Recorder;

namespace {

// Runs the payment type group inside a real company window and checks the database table and the
// visible list side by side. open() fills the table first and builds the window afterwards,
// because the list is read while the window is constructed; group then points into that window and
// has to be fetched again for each new one. Tests act through click() and the group's handlers,
// then compare table(), which reads the rows as "Type|OrderPos", with listed(), which reads the
// list's cells. The window is declared last and so is destroyed before the stores it works on.
class PaymentTypes : public ::testing::Test {
 protected:
  Recorder rec;
  LearningSituation ls;
  std::unique_ptr<CompanyEdit> window;
  OnlinePaymentTypes* group = nullptr;

  // The table holds "A" 0, "B" 1, "C" 2 (keys 11, 12, 13) unless a test
  // passes other rows; the window opens on it.
  void open(const QString& rows = QStringLiteral("(11,'A',0),(12,'B',1),(13,'C',2)")) {
    ls.exec(QStringLiteral("delete from onlinepaymenttypes"));
    // An empty string leaves the table without rows, which the test for new types needs to see the
    // first position given.
    if (!rows.isEmpty())
      ls.exec(QStringLiteral("insert into onlinepaymenttypes (_rowid, Type, OrderPos) values ") + rows);
    window = std::make_unique<CompanyEdit>();
    window->show();
    group = window->PaymentTypes();
  }
  void TearDown() override {
    if (window) window->close();
  }
  QStringList table() {
    // Type breaks ties between equal positions, so the result has a fixed order.
    return ls.column(QStringLiteral("select Type, OrderPos from onlinepaymenttypes order by OrderPos, Type"));
  }
  QStringList listed() {
    QStringList out;
    for (int r = 0; r < group->ListBoxAlle()->rowCount(); ++r)
      out << group->ListBoxAlle()->item(r, 1)->text();
    return out;
  }
  // Selecting a row from code sends no cell click, so the click handler is called as well, in the
  // order a mouse click would cause.
  void click(int row) {
    group->ListBoxAlle()->selectRow(row);
    group->ListBoxAlle_CellClick(row);
  }
};

}  // namespace

TEST_F(PaymentTypes, OpeningListsTheTypesInPositionOrder) {
  // Keys and positions run in different orders, so a list sorted by key would begin with
  // "Rechnung" and fail.
  open(QStringLiteral("(11,'Rechnung',1),(12,'Vorkasse',0),(13,'PayPal',2)"));
  EXPECT_EQ(listed(), (QStringList{"Vorkasse", "Rechnung", "PayPal"}));
  EXPECT_FALSE(group->PushSave1()->isEnabled());
  EXPECT_FALSE(group->PushDelete()->isEnabled());
  EXPECT_TRUE(group->EditType()->isEnabled());
  EXPECT_EQ(group->ListBoxAlle()->horizontalHeaderItem(1)->text(), QStringLiteral("Zahlungsverfahren"));
}

TEST_F(PaymentTypes, DeletingRenumbersTheLaterRowsWithoutAQuestion) {
  open();
  click(0);
  EXPECT_TRUE(group->PushDelete()->isEnabled());
  group->PushDelete()->click();
  // "A" at 0 is gone and the rows behind it each move down by one: B from 1 to 0, C from 2 to 1.
  EXPECT_EQ(table(), (QStringList{"B|0", "C|1"}));
  EXPECT_EQ(listed(), (QStringList{"B", "C"}));
  EXPECT_FALSE(group->PushDelete()->isEnabled());
  EXPECT_FALSE(group->PushSave1()->isEnabled());
  EXPECT_TRUE(group->EditID()->text().isEmpty());
  EXPECT_TRUE(group->EditOrderPos()->text().isEmpty());
  EXPECT_TRUE(rec.questions.isEmpty());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();

  // The last row: no other position changes.
  click(1);
  group->PushDelete_Action();
  EXPECT_EQ(table(), (QStringList{"B|0"}));
}

TEST_F(PaymentTypes, AFailedDeleteRollsTheRenumberingBack) {
  open();
  // The trigger makes just the deletion of "A" fail. In SQLite, ABORT undoes the failing statement
  // but leaves the transaction open, so the positions are restored only if the code rolls back
  // itself.
  ls.exec(
      QStringLiteral("CREATE TRIGGER keep_a BEFORE DELETE ON onlinepaymenttypes WHEN OLD.Type = 'A' "
                     "BEGIN SELECT RAISE(ABORT, 'A bleibt'); END"));
  click(0);
  group->PushDelete_Action();
  EXPECT_EQ(table(), (QStringList{"A|0", "B|1", "C|2"}));
  EXPECT_EQ(listed(), (QStringList{"A", "B", "C"}));
  ASSERT_FALSE(rec.messages.isEmpty());
  EXPECT_TRUE(rec.messages.join('|').contains(QStringLiteral("A bleibt")))
      << rec.messages.join('|').toStdString();
  // A transaction left open would take in the statements of later actions.
  EXPECT_FALSE(Datenbank::db()->InTransaction());
}

TEST_F(PaymentTypes, NewTypesComeLastAndEditsKeepTheirPosition) {
  open(QString());
  // "New" comes first because it unlocks the form; saving locks it again but leaves the saved type
  // visible.
  group->PushNew_Action();
  EXPECT_TRUE(group->PushSave1()->isEnabled());
  group->EditType()->setText(QStringLiteral("Vorkasse"));
  group->PushSave1_Action();
  EXPECT_EQ(table(), (QStringList{"Vorkasse|0"}));
  EXPECT_FALSE(group->PushSave1()->isEnabled());
  EXPECT_FALSE(group->EditType()->isEnabled());
  EXPECT_EQ(group->EditType()->text(), QStringLiteral("Vorkasse"));

  // Each round starts with "New" again, otherwise there would be no fresh record to save. The last
  // name holds both kinds of quotes, which would break an SQL text put together without care.
  for (const char* name : {"Rechnung", "Nachnahme", "Kredit'karte \"Gold\""}) {
    group->PushNew_Action();
    group->EditType()->setText(QString::fromUtf8(name));
    group->PushSave1_Action();
  }
  EXPECT_EQ(table(), (QStringList{"Vorkasse|0", "Rechnung|1", "Nachnahme|2", "Kredit'karte \"Gold\"|3"}));

  // Row 1 is "Rechnung". Saving it must change that row and keep position 1, not append a fifth
  // one at the end.
  click(1);
  group->EditType()->setText(QStringLiteral("Rechnung (30 Tage)"));
  group->PushSave1_Action();
  EXPECT_EQ(table(),
            (QStringList{"Vorkasse|0", "Rechnung (30 Tage)|1", "Nachnahme|2", "Kredit'karte \"Gold\"|3"}));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST_F(PaymentTypes, AnEmptyDesignationIsRefusedAndBlanksAreSaved) {
  open();
  group->PushNew_Action();
  group->SaveRecord();
  EXPECT_EQ(rec.messages, QStringList{OnlinePaymentTypes::emptyTypeText()});
  EXPECT_EQ(rec.icons, QList<int>{3});
  // After the refusal the form stays ready to save, so the designation can be filled in without
  // pressing "New" again.
  EXPECT_TRUE(group->PushSave1()->isEnabled());
  EXPECT_EQ(table().size(), 3);

  // Only a text of length zero is refused; two blanks count as a designation and give the fourth
  // row.
  group->EditType()->setText(QStringLiteral("  "));
  group->SaveRecord();
  EXPECT_EQ(table().size(), 4);
}

TEST_F(PaymentTypes, ArrowsSwapNeighboursAndKeepTheTypeSelected) {
  open();
  click(2);
  // C moves from 2 to 1 and B takes the 2. The key shown stays 13: the rows exchange their
  // positions, not their keys.
  group->UpDownArrows1_Up();
  EXPECT_EQ(listed(), (QStringList{"A", "C", "B"}));
  EXPECT_EQ(table(), (QStringList{"A|0", "C|1", "B|2"}));
  EXPECT_EQ(group->EditOrderPos()->text(), QStringLiteral("1"));
  EXPECT_EQ(group->EditID()->text(), QStringLiteral("13"));
  EXPECT_TRUE(group->PushSave1()->isEnabled());
  EXPECT_TRUE(group->PushDelete()->isEnabled());
  EXPECT_TRUE(group->UpDownArrows1()->isEnabled());

  group->UpDownArrows1_Up();
  EXPECT_EQ(table(), (QStringList{"C|0", "A|1", "B|2"}));
  group->UpDownArrows1_Up();  // the first row: nothing
  EXPECT_EQ(table(), (QStringList{"C|0", "A|1", "B|2"}));

  group->UpDownArrows1_Down();
  EXPECT_EQ(table(), (QStringList{"A|0", "C|1", "B|2"}));
  group->UpDownArrows1_Down();
  group->UpDownArrows1_Down();  // the last row: nothing
  EXPECT_EQ(table(), (QStringList{"A|0", "B|1", "C|2"}));

  // A keyboard selection after a click: the selected row's own position counts.
  click(0);
  group->ListBoxAlle()->selectRow(2);
  group->UpDownArrows1_Up();
  EXPECT_EQ(table(), (QStringList{"A|0", "C|1", "B|2"}));

  // No selection: the arrows do nothing.
  group->ListBoxAlle()->clearSelection();
  EXPECT_TRUE(group->EditOrderPos()->text().isEmpty());
  EXPECT_FALSE(group->UpDownArrows1()->isEnabled());
  // Called directly, past the disabled control, so the handler itself has to cope with a missing
  // selection.
  group->UpDownArrows1_Down();
  EXPECT_EQ(table(), (QStringList{"A|0", "C|1", "B|2"}));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

// After a move by the arrow buttons the list marks the moved type and the
// form shows it: "Löschen" deletes it and "Speichern" saves it, also where
// the arrow keys had moved the mark away from the row clicked.
TEST_F(PaymentTypes, TheMovedTypeIsTheOneDeletedOrSaved) {
  struct Case {
    const char* what;
    // Runs after open(), because the steps use the window and group of that round.
    std::function<void()> choose;  // the type to move is marked
    const char* arrow;             // the arrow button pressed
    const char* shown;             // the moved type, as the form shows it
    bool remove;                   // "Löschen" rather than "Speichern"
    QStringList stored;            // the rows afterwards
  };
  const std::vector<Case> cases = {
      {"C nach oben, Löschen", [this] { click(2); }, "UpDownArrows1Up", "C", true, {"A|0", "B|1"}},
      {"A nach unten, Speichern",
       [this] { click(0); },
       "UpDownArrows1Down",
       "A",
       false,
       {"B|0", "A neu|1", "C|2"}},
      {"A geklickt, C mit den Pfeiltasten markiert, nach oben, Löschen",
       [this] {
         click(0);
         group->ListBoxAlle()->selectRow(2);
       },
       "UpDownArrows1Up",
       "C",
       true,
       {"A|0", "B|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages are cleared and the old window is closed first, so each case starts on fresh rows
    // and is judged by its own messages.
    rec.clear();
    if (window) window->close();
    open();
    c.choose();
    auto* arrow = group->findChild<QToolButton*>(QString::fromLatin1(c.arrow));
    ASSERT_NE(arrow, nullptr);
    // A click on the real button is used because its effect on the selection and the form is what
    // is tested; calling the handler would leave out that path.
    arrow->click();

    const int marked = Vazizodu::SelectedRow(group->ListBoxAlle());
    ASSERT_GE(marked, 0);
    EXPECT_EQ(group->ListBoxAlle()->item(marked, 1)->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(group->EditType()->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(group->PushDelete()->isEnabled());
    if (c.remove) {
      group->PushDelete()->click();
    } else {
      // In the case without deletion A has moved to position 1, so saving must give "A neu|1"
      // between B and C. Had the form kept another record, a different row would carry the new
      // name.
      ASSERT_TRUE(group->PushSave1()->isEnabled());
      ASSERT_TRUE(group->EditType()->isEnabled());
      group->EditType()->setText(QString::fromUtf8(c.shown) + QStringLiteral(" neu"));
      group->PushSave1()->click();
    }
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(table(), c.stored);
    EXPECT_EQ(listed().size(), c.stored.size());
  }
}

// Nothing checks or repairs the numbering: positions shared by the two
// defaults that came back beside rows holding them already, and a gap,
// stay as they are when the window opens.
TEST_F(PaymentTypes, SharedPositionsStayAsTheyAreWhenTheWindowOpens) {
  // Ordered by key, since rows with equal positions have no fixed order when sorted by OrderPos.
  const QString stored =
      QStringLiteral("select Type || '|' || OrderPos from onlinepaymenttypes order by _rowid");
  ls.exec(QStringLiteral("delete from onlinepaymenttypes"));
  ls.exec(QStringLiteral(
      "insert into onlinepaymenttypes (_rowid, Type, OrderPos) values "
      "(11,'Lastschrift',0),(12,'PayPal',1),(13,'Bar',5),(14,'Vorkasse',0),(15,'Rechnung',1)"));
  const QStringList before = ls.column(stored);
  // A write to OrderPos would fail with this text and show up as a message, even if it wrote the
  // same value again and the comparison could not see it.
  ls.exec(
      QStringLiteral("CREATE TRIGGER no_pos_change BEFORE UPDATE OF OrderPos ON onlinepaymenttypes "
                     "BEGIN SELECT RAISE(ABORT, 'unerwartet'); END"));
  window = std::make_unique<CompanyEdit>();
  group = window->PaymentTypes();
  EXPECT_EQ(listed().size(), 5);
  // "Bar" at 5 is the one row with a position of its own; the order within the shared positions 0
  // and 1 is left unchecked.
  EXPECT_EQ(listed().last(), QStringLiteral("Bar"));
  EXPECT_EQ(ls.column(stored), before);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST_F(PaymentTypes, DensePositionsAreNotRewrittenAtOpening) {
  ls.exec(QStringLiteral("delete from onlinepaymenttypes"));
  ls.exec(
      QStringLiteral("insert into onlinepaymenttypes (_rowid, Type, OrderPos) values (11,'A',0),(12,'B',1)"));
  // Comparing the rows could not reveal a rewrite of 0 and 1 with the same numbers, but the
  // trigger fires on it.
  ls.exec(
      QStringLiteral("CREATE TRIGGER no_pos_change BEFORE UPDATE OF OrderPos ON onlinepaymenttypes "
                     "BEGIN SELECT RAISE(ABORT, 'unerwartet'); END"));
  window = std::make_unique<CompanyEdit>();
  group = window->PaymentTypes();
  EXPECT_EQ(listed(), (QStringList{"A", "B"}));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}
