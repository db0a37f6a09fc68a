// Every step of the master-data editors that needs the main database, taken
// while the web shop holds it: the user is told once what was not done and
// why, the window shows what it showed, and the store's file keeps its bytes.
#include "AssortmentEdit.h"
#include "ClosedStoreScene.h"
#include "CompanyEdit.h"
#include "CustomerEdit.h"
#include "GenericProductSearchNew.h"
#include "OnlinePaymentTypes.h"
#include "ProductEdit.h"
#include "ProductListQuery.h"
#include "TableCells.h"
#include "TestFiles.h"
#include "product_support.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"

#include <QComboBox>
#include <QFile>
#include <QToolButton>

#include <memory>

using namespace mdtest;
using prodtest::ManualClock;
using prodtest::Shown;

namespace {

using Scene = testsupport::ClosedStoreScene;
using Case = testsupport::ClosedStoreCase<ManualClock>;

// Moves the clock by 10500 in five steps and not in one, so that work scheduled during one step
// can fall due in a later one.
void settle(ManualClock& clock) {
  for (int i = 0; i < 5; ++i) clock.advance(2100);
}

QString text(QWidget* window, const char* name) { return control<QLineEdit>(window, name)->text(); }

QPushButton* button(QWidget* window, const char* name) { return control<QPushButton>(window, name); }

QString cells(const QTableWidget* list) { return testsupport::tableCells(list); }

// Joins the texts and the current index, for example "(10) Sport/(20) Freizeit@0". An empty popup
// without a choice gives "@-1". A changed list and a changed choice therefore both change the
// string.
QString popupEntries(const QComboBox* popup) {
  QStringList out;
  for (int i = 0; i < popup->count(); ++i) out << popup->itemText(i);
  return out.join(QLatin1Char('/')) + QLatin1Char('@') + QString::number(popup->currentIndex());
}

// ---- the customer editor (the frame every small editor shares) ----

Scene customer(std::function<void(CustomerEdit&)> step) {
  // The window is built and filled while the database is open. The step is only stored and runs
  // later, after the database has been closed.
  auto w = std::make_unique<CustomerEdit>();
  w->show();
  clickRow(w->listBoxAlle(), 0);
  // The unsaved input makes a lost edit visible: if the refused step reloaded or cleared the form,
  // "Getippt" would be missing from the string that is compared.
  typeInto(control<QLineEdit>(w.get(), "EditLastName"), QStringLiteral("Getippt"));
  // Taken before the unique_ptr is moved into the scene. Moving it does not move the window, so
  // the pointer in both lambdas stays valid as long as the scene keeps the window.
  CustomerEdit* c = w.get();
  return {std::move(w), [c, step] { step(*c); },
          [c] {
            return text(c, "EditID") + '|' + text(c, "EditLastName") + '|' +
                   text(c, "EditAccountReceivable") + '|' + cells(c->listBoxAlle()) + '|' +
                   QString::number(button(c, "PushSave")->isEnabled());
          }};
}

// ---- the online payment types of the company editor ----

Scene paymentTypes(std::function<void(OnlinePaymentTypes&)> step) {
  // The scene keeps the whole company editor, while the step and the comparison work on its group
  // of payment types.
  auto w = std::make_unique<CompanyEdit>();
  w->show();
  OnlinePaymentTypes* g = w->PaymentTypes();
  clickRow(g->ListBoxAlle(), 0);
  typeInto(g->EditType(), QStringLiteral("Getippt"));
  return {std::move(w), [g, step] { step(*g); },
          [g] {
            // The order position and the list cells are included so that a refused move shows if
            // it changed the order on screen all the same.
            return g->EditID()->text() + '|' + g->EditType()->text() + '|' + g->EditOrderPos()->text() + '|' +
                   cells(g->ListBoxAlle()) + '|' + QString::number(g->PushSave1()->isEnabled());
          }};
}

// ---- the assortment structure ----

Scene assortment(std::function<void(AssortmentEdit&)> step) {
  auto w = std::make_unique<AssortmentEdit>();
  w->show();
  using L = AssortmentEdit::Level;
  // The editor opens with nothing chosen, so a division is picked here. That loads its types and
  // enables the delete button while the database can still be read.
  w->popup(L::Division)->setCurrentIndex(0);
  // Name and code are both filled because an empty one is refused with a message of its own,
  // before the closed store would come into play.
  w->nameField(L::Division)->setText(QStringLiteral("Getippt"));
  w->codeField(L::Division)->setText(QStringLiteral("77"));
  AssortmentEdit* a = w.get();
  return {std::move(w), [a, step] { step(*a); },
          [a] {
            // All three levels are compared, not just the division. A choice that fails halfway
            // would show as a changed index or as a changed list of types.
            QString s;
            for (L l : {L::Division, L::ProductType, L::ProductKind}) s += popupEntries(a->popup(l)) + '|';
            return s + a->nameField(L::Division)->text() + '|' + a->codeField(L::Division)->text();
          }};
}

// ---- the product editor and the product selector ----

void clickListRow(smartSQLListbox* list, int row) {
  // The click goes to the viewport because the table receives its mouse events there, and the
  // item's rectangle is given in viewport coordinates. The fatal check leaves this helper only.
  QTableWidgetItem* item = list->item(row, 0);
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

Scene product(ManualClock& clock, std::function<void(ProductEdit&)> step) {
  auto w = std::make_unique<ProductEdit>();
  w->show();
  w->ListBoxAlleNew->setListIndex(0);
  // Work that waits for the clock is finished after the selection and again after the typing,
  // while the database is still open. Left over, it would run during the step under test and could
  // add a second message.
  settle(clock);
  typeInto(w->EditName1, QStringLiteral("Getippt"));
  settle(clock);
  ProductEdit* p = w.get();
  return {std::move(w), [p, step] { step(*p); },
          [p] {
            return p->EditName1->text() + '|' + QString::number(p->ListBoxAlleNew->ListIndex()) + '|' +
                   QString::number(p->ListBoxAlleNew->rowCount()) + '|' +
                   QString::number(p->PushSave->isEnabled());
          }};
}

// No clock is passed in, since the scene needs no waiting before its step. The first row is chosen
// so that a later pick of row 1 is a real change.
Scene selector(std::function<void(GenericProductSearchNew&)> step) {
  auto w = std::make_unique<GenericProductSearchNew>();
  w->show();
  w->ListBoxProducts->setListIndex(0);
  GenericProductSearchNew* s = w.get();
  return {std::move(w), [s, step] { step(*s); },
          [s] {
            return QString::number(s->ListBoxProducts->ListIndex()) + '|' +
                   QString::number(s->ListBoxProducts->rowCount());
          }};
}

std::vector<Case> cases() {
  using L = AssortmentEdit::Level;
  // Each entry holds a name for the trace, the expected refusal and a function that builds the
  // scene. Nothing is built while the list is made: the windows need the database and the clock
  // that the test creates for each case.
  return {
      {"customer Speichern", MasterDataFrame::notSavedText(),
       [](ManualClock&) { return customer([](CustomerEdit& w) { click(button(&w, "PushSave")); }); }},
      {"customer Löschen", MasterDataFrame::notDeletedText(),
       [](ManualClock&) { return customer([](CustomerEdit& w) { click(button(&w, "PushDelete")); }); }},
      {"customer pick in the list", MasterDataFrame::notShownText(),
       [](ManualClock&) { return customer([](CustomerEdit& w) { clickRow(w.listBoxAlle(), 1); }); }},
      {"customer Neu", QStringLiteral("Es wurde kein neuer Kunde angelegt."),
       [](ManualClock&) { return customer([](CustomerEdit& w) { click(button(&w, "PushNew")); }); }},
      {"payment type Speichern", OnlinePaymentTypes::notSavedText(),
       [](ManualClock&) { return paymentTypes([](OnlinePaymentTypes& g) { click(g.PushSave1()); }); }},
      {"payment type Löschen", OnlinePaymentTypes::notDeletedText(),
       [](ManualClock&) { return paymentTypes([](OnlinePaymentTypes& g) { click(g.PushDelete()); }); }},
      {"payment type moved down", OnlinePaymentTypes::notMovedText(),
       [](ManualClock&) {
         // Row 0 is the chosen one, so there is a row below it to move to.
         return paymentTypes([](OnlinePaymentTypes& g) {
           QTest::mouseClick(control<QToolButton>(&g, "UpDownArrows1Down"), Qt::LeftButton);
         });
       }},
      {"payment type pick in the list", OnlinePaymentTypes::notShownText(),
       [](ManualClock&) {
         return paymentTypes([](OnlinePaymentTypes& g) { clickRow(g.ListBoxAlle(), 1); });
       }},
      {"assortment entry saved", AssortmentEdit::notSavedText(),
       [](ManualClock&) { return assortment([](AssortmentEdit& a) { click(a.saveButton(L::Division)); }); }},
      {"assortment entry deleted", AssortmentEdit::notDeletedText(),
       [](ManualClock&) {
         return assortment([](AssortmentEdit& a) { click(a.deleteButton(L::Division)); });
       }},
      {"assortment division chosen", AssortmentEdit::notChosenText(),
       [](ManualClock&) {
         // The popup has already switched to index 1 when the editor reacts. To pass, the editor
         // has to set it back to 0 after the refusal.
         return assortment([](AssortmentEdit& a) { a.popup(L::Division)->setCurrentIndex(1); });
       }},
      {"product Speichern", ProductEdit::notSavedText(),
       [](ManualClock& k) { return product(k, [](ProductEdit& p) { click(p.PushSave); }); }},
      {"product Löschen", ProductEdit::notDeletedText(),
       [](ManualClock& k) { return product(k, [](ProductEdit& p) { click(p.PushDelete); }); }},
      {"product Neu", ProductEdit::notCreatedText(),
       [](ManualClock& k) { return product(k, [](ProductEdit& p) { click(p.PushNew); }); }},
      {"product pick in the list", ProductListQuery::notShownText(),
       [](ManualClock& k) { return product(k, [](ProductEdit& p) { clickListRow(p.ListBoxAlleNew, 1); }); }},
      {"product search typed", ProductListQuery::notListedText(),
       [](ManualClock& k) {
         // The typed letter may stay in the search field, as the comparison does not read it. What
         // must stay are the listed rows and the chosen one.
         return product(k, [](ProductEdit& p) { QTest::keyClick(p.SearchField1, Qt::Key_Z); });
       }},
      {"selector search typed", ProductListQuery::notListedText(),
       [](ManualClock&) {
         return selector([](GenericProductSearchNew& s) { QTest::keyClick(s.SearchField1, Qt::Key_Z); });
       }},
      {"selector pick in the list", ProductListQuery::notShownText(),
       [](ManualClock&) {
         return selector([](GenericProductSearchNew& s) { clickListRow(s.ListBoxProducts, 1); });
       }},
  };
}

}  // namespace

TEST(MasterDataWhileTheShopHoldsTheStore, EachStepIsRefusedOnceAndTheWindowAndTheStoreStay) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // The recorder, the database and the clock are new for each case, so no message, row or
    // pending timer carries over to the next one.
    Shown shown;
    LearningSituation ls;
    ManualClock clock;
    Scene scene = c.prepare(clock);
    // A message from the preparation would be mistaken for the refusal, so the case stops here,
    // before the store is marked as held.
    ASSERT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
    const QString before = scene.shows();
    Datenbank::deinitialize();
    Datenbank::setHeldByShop(true);
    // Read after the database is closed, so that whatever closing writes is already part of the
    // reference bytes.
    const QByteArray stored = testsupport::fileBytes(ls.vevo);

    scene.step();
    // Delayed work gets its chance to run before the checks. A refusal that comes late is caught
    // this way, and so is one that is shown a second time.
    settle(clock);

    // The whole list is compared: one message, made of what was not done, an empty line and the
    // reason.
    EXPECT_EQ(shown.messages, QStringList{c.refusal + QStringLiteral("\n\n") + Datenbank::closedText()});
    EXPECT_TRUE(shown.questions.isEmpty()) << shown.questions.join('\n').toStdString();
    EXPECT_EQ(scene.shows(), before);
    EXPECT_EQ(testsupport::fileBytes(ls.vevo), stored);
    // The flag is static and must be cleared before the next case opens its database. The checks
    // above are non-fatal for that reason: a fatal one would return and leave the store held for
    // the tests that follow.
    Datenbank::setHeldByShop(false);
    scene.window->close();
    // The window is destroyed while the clock and the database fixture of this case still exist.
    scene.window.reset();
  }
}
