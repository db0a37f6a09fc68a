// The steps of the extras that need the main database, taken while the web
// shop holds it: the user is told once what was not done and why, the window
// shows what it showed, and the store's file keeps its bytes.
#include "ClosedStoreScene.h"
#include "CurrencyConverter.h"
#include "TableCells.h"
#include "TestFiles.h"
#include "admin/AdminWindow.h"
#include "newsletter_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

using extest::child;

namespace {

using Scene = testsupport::ClosedStoreScene;
using Case = testsupport::ClosedStoreCase<nltest::Fixture>;

QString cells(const QTableWidget* list) { return testsupport::tableCells(list); }

// Gives one character per name, in the order of the list: "101" means that the second widget is
// disabled. A plain string can be joined with the other parts of a scene's snapshot and compared
// as a whole.
QString enabled(QWidget* w, std::initializer_list<const char*> names) {
  QString s;
  for (const char* name : names) s += child<QWidget>(w, QString::fromLatin1(name))->isEnabled() ? '1' : '0';
  return s;
}

template <class W>
W* childOf(QWidget* w, const char* name) {
  return child<W>(w, QString::fromLatin1(name));
}

// The newsletter editor with a subject and a text typed (and, with `saved`,
// saved on the open store).
Scene editor(bool saved, std::function<void(NewsletterEdit&)> step) {
  // Runs while the store is still open, because the test closes it only after the scene is
  // prepared. The click on SaveButton depends on that.
  auto w = std::make_unique<NewsletterEdit>();
  w->show();
  childOf<QLineEdit>(w.get(), "SubjectField")->setText(QStringLiteral("Winter"));
  childOf<QPlainTextEdit>(w.get(), "ContentArea")->setPlainText(QStringLiteral("Getippt"));
  if (saved) childOf<QPushButton>(w.get(), "SaveButton")->click();
  // Taken before the window is moved into the scene. Moving a unique_ptr leaves the object where
  // it is, so both lambdas can use the pointer for as long as the scene owns the window.
  NewsletterEdit* e = w.get();
  return {std::move(w), [e, step] { step(*e); },
          [e] {
            // The id and the sent flag are part of the snapshot, so a step that changed one of
            // them is noticed even if the visible text stays.
            return childOf<QLineEdit>(e, "SubjectField")->text() + '|' +
                   childOf<QPlainTextEdit>(e, "ContentArea")->toPlainText() + '|' +
                   enabled(e, {"SaveButton", "SendButton", "SubjectField", "ContentArea"}) + '|' +
                   QString::number(e->NewsletterID()) + '|' + QString::number(e->hasSent());
          }};
}

// The newsletter list with its unsent newsletter (the second row) selected.
Scene management(std::function<void(NewsletterManagement&)> step) {
  auto w = std::make_unique<NewsletterManagement>();
  w->show();
  // The selection must exist before the store closes, since the steps act on the selected
  // newsletter and the button states belong to the snapshot.
  childOf<QTableWidget>(w.get(), "NewsletterList")->selectRow(1);
  NewsletterManagement* m = w.get();
  return {std::move(w), [m, step] { step(*m); },
          [m] {
            return cells(childOf<QTableWidget>(m, "NewsletterList")) + '|' +
                   enabled(m, {"DeleteButton", "PrintButton", "SendButton"});
          }};
}

// Each entry holds a name for the trace, the refusal text expected and a function that builds the
// scene. Windows are created inside that function, so they come into being only once their own
// fixture exists.
std::vector<Case> cases() {
  return {
      {"currency converted", CurrencyConverter::notConvertedText(),
       [](nltest::Fixture&) {
         auto w = std::make_unique<CurrencyConverter>();
         w->show();
         auto* source = childOf<QComboBox>(w.get(), "PopupSourceCurrency");
         auto* target = childOf<QComboBox>(w.get(), "PopupDestinationCurrency");
         childOf<QLineEdit>(w.get(), "EditSource")->setText(QStringLiteral("100"));
         // Both popups start on row 0 so that the step is a real change: a combo box does not
         // signal when it is set to the row it already shows.
         source->setCurrentIndex(0);
         target->setCurrentIndex(0);
         QWidget* c = w.get();
         return Scene{std::move(w), [target] { target->setCurrentIndex(1); },
                      [c] {
                        return childOf<QLineEdit>(c, "EditSource")->text() + '|' +
                               childOf<QLineEdit>(c, "EditDest")->text();
                      }};
       }},
      {"admin copy run started", AdminWindow::notCopiedText(),
       [](nltest::Fixture& f) {
         // The database place stays unset, so the window is not handed a connection that would
         // remain open while the shop holds the store.
         AdminWindow::Places places;
         places.workingFolder = f.ls.tmp.filePath(QStringLiteral("work"));
         QDir().mkpath(places.workingFolder);
         places.manifest = QDir(places.workingFolder).filePath(QStringLiteral("manifest.txt"));
         auto w = std::make_unique<AdminWindow>(nullptr, places);
         w->show();
         // Setting a target date enables the start button. A click on a disabled button does
         // nothing, and no refusal would appear.
         childOf<QDateEdit>(w.get(), "DateControl1")->setDate(QDate(2027, 12, 6));
         AdminWindow* a = w.get();
         return Scene{std::move(w), [a] { childOf<QPushButton>(a, "DateButton")->click(); },
                      [a] {
                        // The running state and the progress bar are included to show that no run
                        // began behind the message.
                        return enabled(a, {"DatePopup", "DateControl1", "DateButton"}) + '|' +
                               QString::number(childOf<QProgressBar>(a, "ProgressBar1")->isVisible()) + '|' +
                               QString::number(a->running());
                      }};
       }},
      {"newsletter saved", NewsletterEdit::notSavedText(),
       [](nltest::Fixture&) {
         return editor(false, [](NewsletterEdit& e) { childOf<QPushButton>(&e, "SaveButton")->click(); });
       }},
      {"newsletter sent from the editor", NewsletterEdit::notSentText(),
       [](nltest::Fixture&) {
         // Saved beforehand, so the newsletter is already in the store when sending is refused.
         return editor(true, [](NewsletterEdit& e) { childOf<QPushButton>(&e, "SendButton")->click(); });
       }},
      {"newsletter deleted from the list", NewsletterEdit::notDeletedText(),
       [](nltest::Fixture&) {
         return management(
             [](NewsletterManagement& m) { childOf<QPushButton>(&m, "DeleteButton")->click(); });
       }},
      {"newsletter sent from the list", NewsletterEdit::notSentText(),
       [](nltest::Fixture&) {
         return management([](NewsletterManagement& m) { childOf<QPushButton>(&m, "SendButton")->click(); });
       }},
      {"newsletter printed from the list", NewsletterEdit::notPrintedText(),
       [](nltest::Fixture&) {
         return management([](NewsletterManagement& m) { childOf<QPushButton>(&m, "PrintButton")->click(); });
       }},
  };
}

}  // namespace

TEST(ExtrasWhileTheShopHoldsTheStore, EachStepIsRefusedOnceAndTheWindowAndTheStoreStay) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Declared before the scene and therefore destroyed after it; the window never outlives the
    // fixture it works with.
    nltest::Fixture f;
    Scene scene = c.prepare(f);
    // The refusal check compares the whole list of messages, so one left over from the preparation
    // would distort it.
    ASSERT_TRUE(f.messages.isEmpty()) << f.messages.join('\n').toStdString();
    const QString before = scene.shows();
    Datenbank::deinitialize();
    Datenbank::setHeldByShop(true);
    // Read after closing, so that anything written while the store closes belongs to the reference
    // and is not blamed on the step.
    const QByteArray stored = testsupport::fileBytes(f.ls.vevo);

    scene.step();

    // Comparing the complete list covers both the wording and the count: a second box, or none,
    // fails as well.
    EXPECT_EQ(f.messages, QStringList{c.refusal + QStringLiteral("\n\n") + Datenbank::closedText()});
    EXPECT_TRUE(f.questions.empty());
    EXPECT_TRUE(f.printed.empty());
    EXPECT_EQ(scene.shows(), before);
    EXPECT_EQ(testsupport::fileBytes(f.ls.vevo), stored);
    // The flag is global. It is cleared before the window closes and before the next pass sets up
    // a fixture that needs the store.
    Datenbank::setHeldByShop(false);
    scene.window->close();
    scene.window.reset();
  }
}

// A tick in the recipients' boxes while the shop holds the store: told once,
// and the list and the recipients stay empty (a newsletter never goes to the
// addresses of an earlier selection); the typed text stays.
TEST(ExtrasWhileTheShopHoldsTheStore, ARecipientFilterIsRefusedOnceAndLeavesNoRecipients) {
  nltest::Fixture f;
  NewsletterEdit w;
  w.show();
  childOf<QLineEdit>(&w, "SubjectField")->setText(QStringLiteral("Winter"));
  // Without recipients at the start, the empty list expected below would prove nothing.
  ASSERT_FALSE(w.recipients().isEmpty());
  Datenbank::deinitialize();
  Datenbank::setHeldByShop(true);
  f.messages.clear();

  // Several boxes can share this object name, so the first one found is used. Its click triggers
  // the new selection that the closed store cannot serve.
  w.findChildren<QCheckBox*>(QStringLiteral("AttributesCheck")).front()->click();

  EXPECT_EQ(f.messages, QStringList{NewsletterEdit::notSelectedText() + QStringLiteral("\n\n") +
                                    Datenbank::closedText()});
  EXPECT_TRUE(w.recipients().isEmpty());
  EXPECT_EQ(childOf<QTableWidget>(&w, "CustomerList")->rowCount(), 0);
  EXPECT_EQ(childOf<QLineEdit>(&w, "SubjectField")->text(), QStringLiteral("Winter"));
  // Cleared while the window and the fixture still exist, as both are destroyed at the end of this
  // block.
  Datenbank::setHeldByShop(false);
}
