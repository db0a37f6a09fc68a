// Tab and Shift+Tab leave a list in the document windows: the editor's item
// tab and picking-list page, the document management and the two e-mail
// windows. The focus goes on to the next control of the window's tab order,
// or back to the one before; the arrow keys move within the list.
#include "DocumentSeams.h"
#include "EnhancedTabPanel.h"
#include "ExportPreviewWindow.h"
#include "ListFocus.h"
#include "OrderConfirmationWindow.h"
#include "OutstandingDeliveryMail.h"
#include "notemgmt_fixture.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <type_traits>

namespace {

using ListTabKeys = NoteMgmtFixture;

// Runs the check with the window open as the user has it.
using WithWindow = std::function<void(const std::function<void(QWidget*)>&)>;

struct ListTabCase {
  const char* window;
  WithWindow with;
  const char* list;
  const char* next;      // the control Tab goes to from the list
  const char* previous;  // the control Shift+Tab goes back to
};

// The wiring of the windows built beside the editor (the picking-list page
// among them), as the program installs it at start-up, for one test: the
// hooks the other tests find are put back afterwards.
class InstalledSeams {
 public:
  InstalledSeams() { DocumentSeams::install(); }
  ~InstalledSeams() {
    NoteEditNew::PickingListPageBuilder() = builder_;
    NoteManagement::WizardPageHook() = wizard_;
    ExportPreviewWindow::PrintHook() = print_;
    ExportPreviewWindow::PdfHook() = pdf_;
  }
  InstalledSeams(const InstalledSeams&) = delete;
  InstalledSeams& operator=(const InstalledSeams&) = delete;

 private:
  std::remove_reference_t<decltype(NoteEditNew::PickingListPageBuilder())> builder_ =
      NoteEditNew::PickingListPageBuilder();
  std::remove_reference_t<decltype(NoteManagement::WizardPageHook())> wizard_ =
      NoteManagement::WizardPageHook();
  std::remove_reference_t<decltype(ExportPreviewWindow::PrintHook())> print_ =
      ExportPreviewWindow::PrintHook();
  std::remove_reference_t<decltype(ExportPreviewWindow::PdfHook())> pdf_ = ExportPreviewWindow::PdfHook();
};

void clickFirstRow(QTableWidget* list) {
  QTableWidgetItem* item = nullptr;
  for (int c = 0; c < list->columnCount() && !item; ++c)
    if (!list->isColumnHidden(c) && list->columnWidth(c) > 0) item = list->item(0, c);
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The stored document `id` in the editor, as "Bearbeiten" opens it.
NoteEditNew* editStored(qint64 id) {
  NoteManagement* m = NoteManagement::Instance();
  m->RebuildList(id);
  m->EditCurrentNote();
  NoteEditNew* e = NoteEditNew::Current();
  if (e) e->show();
  return e;
}

void checkTheListIsLeft(QWidget* window, const ListTabCase& c) {
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* list = window->findChild<QTableWidget*>(QString::fromLatin1(c.list));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  ASSERT_GT(list->rowCount(), 0);

  testsupport::expectTabLeaves(list, c.next, c.previous);
}

}  // namespace

TEST_F(ListTabKeys, TabAndShiftTabLeaveTheListInTheWindowsOrder) {
  const InstalledSeams seams;
  storeShippingNotice();
  // A picking list with one item.
  ls.exec(
      QStringLiteral("INSERT INTO notes (_rowid, notetypeID, notenumber, notedate, customerID, projectID) "
                     "VALUES (60, 3, 3000, '2026-12-01', 1, 1)"));
  ls.exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) "
                     "VALUES (60, 1, 1, 1, 1)"));
  const std::vector<ListTabCase> cases = {
      // The item tab with a row clicked: quantity, item type, text, "?", "Neuer Artikel",
      // "Artikel löschen", "Artikel speichern" (off until the row is changed), the list;
      // then the buttons along the foot.
      {"NoteEditNew, Artikel",
       [](const auto& check) {
         NoteEditNew* e = editStored(4);
         ASSERT_NE(e, nullptr);
         e->TabPanelMain->setCurrentIndex(1);
         clickFirstRow(e->ListboxItems);
         check(e);
         delete e;
       },
       "ListboxItems", "PushBackward", "PushArticleDelete"},
      // The picking-list page: "externe Lager anzeigen", the list, "Drucken …".
      {"NoteEditNew, Kommissionierliste",
       [](const auto& check) {
         NoteEditNew* e = editStored(60);
         ASSERT_NE(e, nullptr);
         ASSERT_EQ(e->PagePanel1->currentIndex(), 1);
         check(e);
         delete e;
       },
       "ListboxCommisioning", "PushPrintCommission1", "CheckShowExternal"},
      // "Schließen", "Neu", "Fortführen", "Löschen", "Bearbeiten", "Drucken", the list,
      // the search field.
      {"NoteManagement",
       [this](const auto& check) {
         NoteManagement* w = window();
         select(4);
         check(w);
       },
       "NotesListbox", "SearchField1", "PushPrint"},
      // The e-mail windows in design order: the list, "Versenden", the header
      // fields, the body.
      {"OutstandingDeliveryMail",
       [this](const auto& check) {
         smartSQLListbox orders;
         showOrders(orders);
         OutstandingDeliveryMail mail(&orders);
         mail.show();
         check(&mail);
       },
       "Listbox1", "PushButton1", "TextArea1"},
      {"OrderConfirmationWindow",
       [this](const auto& check) {
         NoteManagement* w = window();
         select(21);
         bool shown = false;
         QTimer::singleShot(0, [&] {
           auto* mail = qobject_cast<OrderConfirmationWindow*>(QApplication::activeModalWidget());
           if (!mail) return;
           shown = true;
           check(mail);
           mail->close();
         });
         w->PushPrint->click();
         EXPECT_TRUE(shown);
       },
       "Listbox1", "PushButton1", "EditBetreff"},
  };
  for (const ListTabCase& c : cases) {
    SCOPED_TRACE(c.window);
    c.with([&c](QWidget* window) { checkTheListIsLeft(window, c); });
  }
}

// The document management's list entered by Tab with no document chosen:
// the first Down, Up, Home or Page Up takes the first document, loaded as a
// click loads it ("Bearbeiten" opens).
TEST_F(ListTabKeys, TheFirstKeyTakesTheFirstDocument) {
  for (const Qt::Key key : testsupport::firstRowKeys()) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    NoteManagement* w = window();
    w->NotesListbox->setListIndex(-1);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_GT(w->NotesListbox->rowCount(), 1);
    ASSERT_FALSE(w->PushEdit->isEnabled());

    testsupport::expectKeyTakesFirstRow(w->NotesListbox, key);
    EXPECT_EQ(selected("_rowid").toLongLong(), w->NotesListbox->RowTag(0).toLongLong());
    EXPECT_TRUE(w->PushEdit->isEnabled());
  }
}

// The body of the delivery reminder takes no Tab as text: Tab goes on to
// the next control of the window, the text stays as it was.
TEST_F(ListTabKeys, TabLeavesTheMailBody) {
  smartSQLListbox orders;
  showOrders(orders);
  OutstandingDeliveryMail mail(&orders);
  mail.show();
  QApplication::setActiveWindow(&mail);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mail));
  auto* body = mail.findChild<QTextEdit*>(QStringLiteral("TextArea1"));
  ASSERT_NE(body, nullptr);
  const QString before = body->toPlainText();
  body->setFocus(Qt::TabFocusReason);
  QTest::keyClick(body, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), body);
  EXPECT_EQ(body->toPlainText(), before);
}
