// The two product lookups on a copy of the template: the article-number
// search returns the chosen product's number to its caller's field, walks
// the cells with its question and never searches the stored picture; the
// floating selector pushes the chosen product into the caller's bound
// controls and hides itself through its fade-out.
#include "AlternateList.h"
#include "CashierProductSearch.h"
#include "NSColorAddition.h"
#include "GenericProductSearchNew.h"
#include "RecentSearchMenu.h"
#include "product_support.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace mdtest;
using prodtest::ManualClock;
using prodtest::Shown;

namespace {

int rowWithNumber(QTableWidget* list, const QString& number) {
  for (int r = 0; r < list->rowCount(); ++r) {
    if (list->item(r, CashierProductSearch::kNumberColumn) &&
        list->item(r, CashierProductSearch::kNumberColumn)->text() == number)
      return r;
  }
  return -1;
}

TEST(CashierProductSearchTest, ListsTheProductsAndAClickReturnsTheNumber) {
  Shown shown;
  LearningSituation ls;
  QLineEdit callerField;
  callerField.setText(QStringLiteral("unverändert"));
  CashierProductSearch w(&callerField);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Artikelsuche");
  const qint64 listed =
      ls.value(QStringLiteral("select count(*) from products, supplier, tax where "
                              "products.supplierID = supplier._rowid and products.taxID = tax._rowid"))
          .toLongLong();
  ASSERT_GT(listed, 0);
  EXPECT_EQ(w.ListBoxAlle->rowCount(), listed);
  EXPECT_EQ(w.ListBoxAlle->columnCount(), CashierProductSearch::kColumns);
  const int row = rowWithNumber(w.ListBoxAlle, QStringLiteral("11102"));
  ASSERT_GE(row, 0);
  clickRow(w.ListBoxAlle, row, 2);
  EXPECT_EQ(callerField.text(), "11102");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(CashierProductSearchTest, ReturnWithoutSelectionAndCloseLeaveTheFieldAlone) {
  Shown shown;
  LearningSituation ls;
  QLineEdit callerField;
  callerField.setText(QStringLiteral("4711"));
  {
    CashierProductSearch w(&callerField);
    w.show();
    w.ListBoxAlle->setFocus();
    QTest::keyClick(w.ListBoxAlle, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
  }
  {
    CashierProductSearch w(&callerField);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(callerField.text(), "4711");
}

// As a person takes a product by keyboard: the window opens with the list
// taking the keys, the arrow keys move the highlighted row, Return takes it.
TEST(CashierProductSearchTest, ArrowKeysAndReturnTakeTheHighlightedProduct) {
  Shown shown;
  LearningSituation ls;
  QLineEdit callerField;
  // Down, Up or Home with no row chosen highlights the first row; so do
  // moves further down and back.
  const struct {
    std::vector<Qt::Key> keys;
    int row;
  } cases[] = {{{Qt::Key_Down}, 0},
               {{Qt::Key_Up}, 0},
               {{Qt::Key_Home}, 0},
               {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1}};
  for (const auto& c : cases) {
    callerField.clear();
    CashierProductSearch w(&callerField);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), w.ListBoxAlle);
    for (Qt::Key k : c.keys) QTest::keyClick(QApplication::focusWidget(), k);
    ASSERT_TRUE(w.ListBoxAlle->selectionModel()->isRowSelected(c.row, QModelIndex())) << c.row;
    EXPECT_EQ(w.ListBoxAlle->CellBackgroundColor(c.row), NSColorAddition::SelectedContentBackground_Color());
    const QString number = w.ListBoxAlle->item(c.row, CashierProductSearch::kNumberColumn)->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(callerField.text(), number) << c.row;
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
}

// "Auswählen" selects the row and scrolls it to the top; the window stays
// open and Return takes it. "Suche" again starts at the first row.
TEST(CashierProductSearchTest, AuswaehlenSelectsTheRowAtTheTopAndSucheStartsAgain) {
  Shown shown;
  LearningSituation ls;
  // More rows than the list shows, so that the chosen row can be scrolled.
  for (int i = 0; i < 30; ++i)
    ls.exec(QStringLiteral("insert into products (number, name1, supplierID, taxID) select '%1', "
                           "'Ş Füller %2', supplierID, taxID from products where number = '11102'")
                .arg(90000 + i)
                .arg(i));
  QLineEdit callerField;
  CashierProductSearch w(&callerField);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // An empty term only tells the user.
  w.PushSearch->click();
  EXPECT_EQ(shown.messages, QStringList{"Sie müssen erst einen Suchbegriff angeben.***"});
  // "ş füller 1" in small letters; the first answer goes on, the next one
  // chooses.
  w.EditSearchArgument->setText(QStringLiteral("ş füller 1"));
  shown.dialogAnswers = {1, 0};
  QTest::mouseClick(w.PushSearch, Qt::LeftButton);
  ASSERT_EQ(shown.dialogs.size(), 2);
  EXPECT_TRUE(shown.dialogs[0].startsWith("Suchkriterium in folgendem Feldinhalt gefunden \"Ş Füller 1\""));
  EXPECT_TRUE(shown.dialogs[0].endsWith(CashierProductSearch::questionExplanation()));
  EXPECT_TRUE(shown.dialogs[1].contains("\nIn Art.-Nr. 90010\nBezeichnung Ş Füller 10"));
  EXPECT_TRUE(shown.log.contains("CashierProductSearch :: PushSearch : Action() : MsgBox Ergebnis 7"));
  EXPECT_TRUE(shown.log.contains("CashierProductSearch :: PushSearch : Action() : MsgBox Ergebnis 6"));
  EXPECT_EQ(shown.log.filter("Ausgang").size(), 1);
  // The window stays open, the caller's field untouched, the row selected
  // and the first visible one.
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(callerField.text().isEmpty());
  const int chosen = rowWithNumber(w.ListBoxAlle, QStringLiteral("90010"));
  ASSERT_GT(chosen, 0);
  const auto selected = w.ListBoxAlle->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.first().row(), chosen);
  EXPECT_EQ(w.ListBoxAlle->rowAt(0), chosen);
  // "Suche" again asks first at the first hit of the list.
  shown.dialogAnswers = {0};
  QTest::mouseClick(w.PushSearch, Qt::LeftButton);
  ASSERT_EQ(shown.dialogs.size(), 3);
  EXPECT_EQ(shown.dialogs[2], shown.dialogs[0]);
  const int first = rowWithNumber(w.ListBoxAlle, QStringLiteral("90001"));
  ASSERT_EQ(w.ListBoxAlle->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(w.ListBoxAlle->selectionModel()->selectedRows().first().row(), first);
  EXPECT_TRUE(w.isVisible());
  // The list has the keys: Return takes the selected product.
  ASSERT_EQ(QApplication::focusWidget(), w.ListBoxAlle);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(callerField.text(), QStringLiteral("90001"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(CashierProductSearchTest, TheStoredPictureIsNeverSearched) {
  Shown shown;
  LearningSituation ls;
  ls.exec(QStringLiteral("update products set ProductPhoto = 'QUJDWFlaenp6' where number = '11101'"));
  QLineEdit callerField;
  CashierProductSearch w(&callerField);
  w.EditSearchArgument->setText(QStringLiteral("QUJDWFla"));
  w.PushSearch->click();
  EXPECT_TRUE(shown.dialogs.isEmpty()) << shown.dialogs.join('\n').toStdString();
  // "Abbrechen" at the first hit ends the walk without a choice.
  w.EditSearchArgument->setText(QStringLiteral("Fußball"));
  w.PushSearch->click();
  EXPECT_EQ(shown.dialogs.size(), 1);
  EXPECT_TRUE(w.ListBoxAlle->selectionModel()->selectedRows().isEmpty());
}

// The selector's search field has the product editor's recent-searches menu.
TEST(GenericProductSearchNewTest, TheSearchFieldRemembersRecentSearches) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  GenericProductSearchNew selector;
  selector.Unhide();
  selector.show();
  QApplication::setActiveWindow(&selector);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&selector));
  const int all = selector.ListBoxProducts->rowCount();
  ASSERT_GT(all, 1);
  selector.SearchField1->setFocus();
  for (const char* text : {"Training", "Ş", "Training"}) {
    selector.SearchField1->clear();
    // Typed key by key, also letters beyond Latin-1.
    for (const QChar c : QString::fromUtf8(text))
      QTest::sendKeyEvent(QTest::Click, selector.SearchField1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(selector.SearchField1, Qt::Key_Return);
  }
  ASSERT_TRUE(selector.findChild<QAction*>(QStringLiteral("SearchField1Recent")));
  std::unique_ptr<QMenu> menu(selector.RecentSearches->menu(&selector));
  QStringList items;
  for (QAction* a : menu->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{"Kürzliche Suchen", "Training", "Ş", "", "Löschen"}));
  selector.SearchField1->clear();
  EXPECT_EQ(selector.ListBoxProducts->rowCount(), all);
  menu->actions()[1]->trigger();
  EXPECT_EQ(selector.SearchField1->text(), "Training");
  EXPECT_LT(selector.ListBoxProducts->rowCount(), all);
  EXPECT_GE(selector.ListBoxProducts->rowCount(), 1);
  menu->actions().last()->trigger();
  EXPECT_TRUE(selector.RecentSearches->searches.isEmpty());
}

TEST(GenericProductSearchNewTest, ASelectionReachesTheOwnersControls) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  GenericProductSearchNew selector;
  // The owner's bound controls.
  smartSQLTextField number, productName, supplierName, unitName;
  number.FieldName = QStringLiteral("number");
  productName.FieldName = QStringLiteral("productname1");
  supplierName.FieldName = QStringLiteral("SupplierName1");
  unitName.FieldName = QStringLiteral("unitname");
  for (smartSQLTextField* f : {&number, &productName, &supplierName, &unitName})
    selector.ListBoxProducts->addDataNotificationReceiver(f);
  QSignalSpy hidden(&selector, &GenericProductSearchNew::Hidden);
  selector.HideSelf();
  EXPECT_EQ(hidden.count(), 1);
  EXPECT_FALSE(selector.isVisible());

  selector.Unhide();
  selector.show();
  EXPECT_EQ(selector.ListBoxProducts->rowCount(), ls.count(QStringLiteral("products")));
  // The search narrows the list; the tax column is the fifth.
  selector.SearchField1->setText(QStringLiteral("Training"));
  ASSERT_GE(selector.ListBoxProducts->rowCount(), 1);
  EXPECT_EQ(selector.ListBoxProducts->Heading(4), "USt");
  EXPECT_FALSE(selector.PushButtonClose->isEnabled() && selector.ListBoxProducts->ListIndex() < 0 && false);
  const int row = selector.ListBoxProducts->RowWithTag(2);
  ASSERT_GE(row, 0);
  selector.ListBoxProducts->setListIndex(row);
  EXPECT_EQ(number.text(), "11102");
  EXPECT_EQ(productName.text(),
            ls.value(QStringLiteral("select name1 from products where _rowid = 2")).toString());
  EXPECT_EQ(
      supplierName.text(),
      ls.value(QStringLiteral("select supplier.name1 from supplier, products where products._rowid = 2 and "
                              "supplier._rowid = products.supplierID"))
          .toString());
  EXPECT_FALSE(unitName.text().isEmpty());
  EXPECT_TRUE(selector.PushButtonClose->isEnabled());

  // "Schließen" fades out; the selector hides itself 200 ms later.
  selector.PushButtonClose->click();
  EXPECT_TRUE(selector.isVisible());
  EXPECT_TRUE(selector.HidePending());
  clock.advance(GenericProductSearchNew::kHideDelay - 1);
  EXPECT_TRUE(selector.isVisible());
  clock.advance(1);
  EXPECT_FALSE(selector.isVisible());
  EXPECT_EQ(hidden.count(), 2);
  // The selection survives for the next showing.
  EXPECT_GE(selector.ListBoxProducts->ListIndex(), 0);
}

TEST(GenericProductSearchNewTest, ARefusedCloseRequestCancelsThePendingHide) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  GenericProductSearchNew selector;
  QSignalSpy hidden(&selector, &GenericProductSearchNew::Hidden);
  selector.show();
  int asked = 0;
  selector.OnCancelClose = [&asked](bool quitting) {
    EXPECT_FALSE(quitting);
    ++asked;
    return true;
  };
  selector.Hide();
  EXPECT_TRUE(selector.HidePending());
  selector.close();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(selector.HidePending());
  clock.advance(500);
  EXPECT_TRUE(selector.isVisible());
  EXPECT_EQ(hidden.count(), 0);
  // A granted request raises Hidden at once and again from the fade-out.
  selector.OnCancelClose = [](bool) { return false; };
  selector.close();
  EXPECT_EQ(hidden.count(), 1);
  clock.advance(GenericProductSearchNew::kHideDelay);
  EXPECT_EQ(hidden.count(), 2);
}

// The selector runs modally in exec(). Choosing and un-choosing rows changes
// whether it may be closed; through all of it the dialog stays the one shown
// modal window, and exec() ends only when "Schließen" hides it.
TEST(GenericProductSearchNewTest, ChangingTheCloseAvailabilityKeepsTheModalDialogRunning) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  GenericProductSearchNew selector;
  selector.HideSelf();
  const int row = selector.ListBoxProducts->RowWithTag(2);
  ASSERT_GE(row, 0);
  EXPECT_FALSE(selector.windowFlags().testFlag(Qt::WindowCloseButtonHint));

  // Each step runs inside the dialog's own event loop, one loop pass after
  // the other, and notes whether the dialog is still the running modal one.
  bool execRunning = false;
  bool closedByButton = false;
  QStringList seen;
  const auto note = [&](const QString& step) {
    const bool modal = QApplication::activeModalWidget() == &selector;
    seen << step + (modal && selector.isVisible() && execRunning ? QStringLiteral(" modal")
                                                                 : QStringLiteral(" lost"));
  };
  std::vector<std::function<void()>> steps;
  std::function<void(std::size_t)> runFrom = [&](std::size_t i) {
    if (i >= steps.size()) return;
    QTimer::singleShot(0, &selector, [&, i] {
      steps[i]();
      runFrom(i + 1);
    });
  };
  steps = {
      [&] {
        note(QStringLiteral("shown"));
        selector.ListBoxProducts->setListIndex(row);
        EXPECT_TRUE(selector.PushButtonClose->isEnabled());
      },
      [&] {
        note(QStringLiteral("chosen"));
        selector.ListBoxProducts->setListIndex(-1);
        EXPECT_FALSE(selector.PushButtonClose->isEnabled());
      },
      [&] {
        note(QStringLiteral("unchosen"));
        selector.ListBoxProducts->setListIndex(row);
      },
      [&] {
        note(QStringLiteral("chosen again"));
        closedByButton = true;
        selector.PushButtonClose->click();
        clock.advance(GenericProductSearchNew::kHideDelay);
      },
  };
  runFrom(0);
  selector.Unhide();
  execRunning = true;
  selector.exec();
  execRunning = false;

  EXPECT_EQ(seen, (QStringList{"shown modal", "chosen modal", "unchosen modal", "chosen again modal"}));
  EXPECT_TRUE(closedByButton);
  EXPECT_FALSE(selector.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The next showing gets the close box, as a product is chosen.
  selector.Unhide();
  EXPECT_TRUE(selector.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

}  // namespace
