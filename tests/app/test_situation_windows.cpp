// The windows of a learning situation when it ends, wired as the program
// wires them: "Schließen", the quit guard and its "Sichern" close the
// document editor (asking about its draft) and "Offene Bestellungen" first;
// an "Abbrechen" keeps the learning situation and its windows open. A table
// tries every kind of window with work in it: what it asks, what
// "Abbrechen" keeps and that "Verwerfen" stores nothing of the work.
#include "Cashier.h"
#include "CashierLogin.h"
#include "DeferredCall.h"
#include "EnhancedTabPanel.h"
#include "GenericProductSearchNew.h"
#include "Main.h"
#include "NewSituationFixture.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "OpenOrders.h"
#include "OrderEdit.h"
#include "PickingList.h"
#include "PopupEntry.h"
#include "RKDesktopExtension.h"
#include "RegisterPrinting.h"
#include "SituationWindows.h"
#include "SqlShortcuts.h"
#include "WindowPlacement.h"
#include "db/SQLiteDatabase.h"
#include "db/mSmartSQL.h"
#include "newsletter/NewsletterEdit.h"
#include "newsletter/NewsletterManagement.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>
#include <vector>

namespace {

const QString kQuestion = QStringLiteral("Nicht gespeichert");

class SituationWindowsTest : public apptest::NewSituationFixture {
 protected:
  // A number of stored rows in the open learning situation's database.
  static qint64 count(const QString& sql) {
    const auto rows = Datenbank::db()->SelectSQL(sql);
    return rows && rows->RowCount() == 1 ? rows->Value(0, 0).toLongLong() : -1;
  }
  // "Verkauf > Neuer Vorgang", "Angebot" for the third customer.
  NoteEditNew* draft() {
    run("ModuleNewNote");
    NoteEditNew* e = NoteEditNew::Current();
    if (!e) return nullptr;
    testsupport::chooseEntry(e->PopupNotetypeSel, 1);
    testsupport::chooseEntry(e->PopupCustomerSel, 3);
    return e;
  }
  int questions() const {
    int n = 0;
    for (const apptest::Dialog& d : dialogs) n += d.title == kQuestion;
    return n;
  }
  template <typename W>
  static bool stillShown(const QPointer<W>& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !w.isNull() && w->isVisible();
  }
};

TEST_F(SituationWindowsTest, SchliessenAsksForTheEditorsDraftAndAbbrechenKeepsEverything) {
  QPointer<QWidget> editor = draft();
  ASSERT_FALSE(editor.isNull());
  const qint64 notes = count(QStringLiteral("SELECT count(*) FROM notes"));

  dialogAnswers = {Platform::CancelButton};
  run("FileClose");
  EXPECT_EQ(questions(), 1);
  EXPECT_TRUE(dialogs.back().message.contains(QStringLiteral("\u201EAngebot\u201C")));
  // Nothing of the learning situation is closed.
  EXPECT_TRUE(Vazizodu::isFileOpen);
  ASSERT_TRUE(Datenbank::initialised());
  EXPECT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath(QStringLiteral("vevo.sqlite"))));
  EXPECT_TRUE(stillShown(editor));
  EXPECT_EQ(NoteEditNew::Current(), editor.data());

  // "Neu" and "Öffnen" are refused while it is open and leave the editor.
  messages.clear();
  run("FileNew");
  run("FileOpen");
  EXPECT_EQ(messages.size(), 2);
  EXPECT_TRUE(stillShown(editor));
  EXPECT_TRUE(Vazizodu::isFileOpen);

  dialogAnswers = {Platform::ActionButton};
  run("FileClose");
  EXPECT_EQ(questions(), 2);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_FALSE(stillShown(editor));
  EXPECT_EQ(NoteEditNew::Current(), nullptr);

  // The next learning situation holds no draft of the first and opens with
  // no window of it.
  run("FileNew");
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM notes")), notes);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < 0")), 0);
  EXPECT_EQ(NoteEditNew::Current(), nullptr);
}

TEST_F(SituationWindowsTest, TheDocumentManagementStaysClosedWhenItsEditorCloses) {
  // The editor's closing shows the document management again; the closing
  // of the learning situation must not leave it shown over closed stores.
  run("ModuleNoteManagement");
  QPointer<NoteManagement> management = NoteManagement::Existing();
  ASSERT_FALSE(management.isNull());
  management->PushNewNote->click();
  QPointer<NoteEditNew> editor = NoteEditNew::Current();
  ASSERT_FALSE(editor.isNull());
  testsupport::chooseEntry(editor->PopupNotetypeSel, 3);
  dialogAnswers = {Platform::ActionButton};
  run("FileClose");
  EXPECT_EQ(questions(), 1);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(stillShown(editor));
  EXPECT_FALSE(stillShown(management));
}

TEST_F(SituationWindowsTest, TheQuitGuardClosesTheWindowsFirstAndTheirAbbrechenKeepsTheProgram) {
  QPointer<QWidget> editor = draft();
  ASSERT_FALSE(editor.isNull());
  Vazizodu::isFileChanged = true;
  struct Case {
    const char* what;
    int guardAnswer;
  };
  for (const Case& c :
       {Case{"Schlie\u00DFen", Platform::ActionButton}, Case{"Sichern", Platform::AlternateButton}}) {
    SCOPED_TRACE(c.what);
    dialogs.clear();
    dialogAnswers = {c.guardAnswer, Platform::CancelButton};
    run("FileQuit");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Lernsituation offen"));
    EXPECT_EQ(dialogs[1].title, kQuestion);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Vazizodu::isFileOpen);
    EXPECT_TRUE(Vazizodu::isFileChanged);
    EXPECT_TRUE(stillShown(editor));
  }
  // The main window's close box asks the same.
  dialogs.clear();
  dialogAnswers = {Platform::ActionButton, Platform::CancelButton};
  main->close();
  EXPECT_EQ(questions(), 1);
  EXPECT_TRUE(quits.empty());
  EXPECT_TRUE(stillShown(editor));
}

TEST_F(SituationWindowsTest, EveryWindowOfTheMenusGoesWithItsLearningSituation) {
  // The document management first: while an editor is open its command
  // only brings the editor to the front.
  for (const char* command :
       {"ModuleNoteManagement", "ModuleOpenOrders", "ModuleNewOrder", "ExtrasCurrencyConverter"})
    run(command);
  QList<QPointer<QWidget>> opened;
  for (QWidget* w : SituationWindows::openWindows(main)) opened << QPointer<QWidget>(w);
  ASSERT_GE(opened.size(), 4);
  run("ModuleNewNote");
  ASSERT_NE(NoteEditNew::Current(), nullptr);
  opened << QPointer<QWidget>(NoteEditNew::Current());
  run("FileClose");
  EXPECT_EQ(questions(), 0);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  for (const QPointer<QWidget>& w : opened) EXPECT_FALSE(stillShown(w)) << w->windowTitle().toStdString();
  EXPECT_TRUE(SituationWindows::openWindows(main).isEmpty());
}

TEST_F(SituationWindowsTest, OffeneBestellungenGoesWithItsLearningSituation) {
  run("ModuleOpenOrders");
  QPointer<OpenOrders> list = OpenOrders::findOpen();
  ASSERT_FALSE(list.isNull());
  run("FileClose");
  EXPECT_FALSE(Vazizodu::isFileOpen);
  // A letter typed into a search of the closed learning situation would
  // read its closed store.
  if (stillShown(list)) QTest::keyClick(list->SearchField1, Qt::Key_A);
  EXPECT_FALSE(stillShown(list));
  EXPECT_EQ(OpenOrders::findOpen(), nullptr);
  EXPECT_EQ(questions(), 0);
}

TEST_F(SituationWindowsTest, AWindowWaitingInADialogOfItsOwnKeepsTheLearningSituationOpen) {
  run("ModuleOpenOrders");
  QPointer<OpenOrders> list = OpenOrders::findOpen();
  ASSERT_FALSE(list.isNull());
  // A dialog of the list's own, as "Wareneingang" is; the list owns it.
  auto* receipt = new QDialog(list);
  receipt->setWindowTitle(QStringLiteral("Wareneingang"));
  receipt->setWindowModality(Qt::WindowModal);
  // The program's own event loop runs the dialog's within it.
  QEventLoop programLoop;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      run("FileClose");
      receipt->reject();
    });
    receipt->exec();
    programLoop.quit();
  });
  programLoop.exec();
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_TRUE(Datenbank::initialised());
  EXPECT_TRUE(stillShown(list));
  EXPECT_TRUE(
      anyMessageContains(QStringLiteral("Das Fenster \u201EWareneingang\u201C wartet auf Ihre Eingabe.")));
  // Once the dialog is done, the closing goes on.
  run("FileClose");
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(stillShown(list));
}

// ---- every kind of window at the closing ---------------------------------

// One kind of window of the learning situation with work in it that is not
// stored, at the quit guard's "Sichern": the question it asks (or that it
// waits for its own input, for a window shown modally, or no question), what
// "Abbrechen" keeps and that "Verwerfen" stores nothing of the work.
struct WindowCase {
  const char* name;
  // Opens the window; it may wait in a loop of its own until it closes.
  std::function<void(Main&)> open;
  // The window among the open ones.
  std::function<QWidget*()> find;
  // Makes the window's unsaved work.
  std::function<void(QWidget*)> work;
  // The question's text; empty when the window asks nothing.
  QString question;
  // Shown modally: the closing is refused while it waits.
  bool waits = false;
  // The work is still in the window.
  std::function<bool(QWidget*)> kept;
  // What of the stores the work would change, as one text.
  QString stored;
};

QWidget* windowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

QWidget* modalWindow() { return QApplication::activeModalWidget(); }

// The first field of `window` a user can type into.
QLineEdit* firstField(QWidget* window) {
  for (QLineEdit* f : window->findChildren<QLineEdit*>())
    if (f->isVisibleTo(window) && f->isEnabled() && !f->isReadOnly()) return f;
  return nullptr;
}

// Typed as keys: the field takes the value only after its delay.
void typeInto(QWidget* field, const QString& text) {
  field->setFocus();
  QTest::keyClicks(field, text);
}

const QString kProbe = QStringLiteral("Probe");

// The input the work of a modal window went into, and what it showed then.
QPointer<QWidget> gTouched;
QString gTouchedValue;

QString valueOf(const QWidget* input) {
  if (auto* f = qobject_cast<const QLineEdit*>(input)) return f->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(input))
    return b->isChecked() ? QStringLiteral("an") : QStringLiteral("aus");
  return QString();
}

// Types into the first field (letters, or digits where letters are not
// taken); a window without one gets its first check box ticked.
void typeIntoFirstField(QWidget* w) {
  gTouched = nullptr;
  QLineEdit* f = firstField(w);
  // A form that opens without a row takes input after "Neu".
  if (!f) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->objectName().compare(QStringLiteral("PushNew"), Qt::CaseInsensitive) == 0 && b->isEnabled()) {
        b->click();
        break;
      }
    f = firstField(w);
  }
  if (f && qobject_cast<QAbstractSpinBox*>(f->parentWidget())) {
    // A date or time: a step up, as its arrow key does; at the top of its
    // section (the 31st of a month, say) a step down.
    const QString shown = f->text();
    QTest::keyClick(f->parentWidget(), Qt::Key_Up);
    if (f->text() == shown) QTest::keyClick(f->parentWidget(), Qt::Key_Down);
    ASSERT_NE(f->text(), shown);
    gTouched = f;
  } else if (f) {
    const QString shown = f->text();
    f->selectAll();
    typeInto(f, kProbe);
    if (f->text() == shown) typeInto(f, QStringLiteral("12"));
    ASSERT_NE(f->text(), shown);
    gTouched = f;
  } else {
    for (QCheckBox* b : w->findChildren<QCheckBox*>())
      if (b->isVisibleTo(w) && b->isEnabled()) {
        b->click();
        gTouched = b;
        break;
      }
  }
  // A window with neither waits all the same.
  if (gTouched) gTouchedValue = valueOf(gTouched);
}

bool firstFieldKept(QWidget*) { return gTouched.isNull() || valueOf(gTouched) == gTouchedValue; }

NoteEditNew* editor(QWidget* w) { return qobject_cast<NoteEditNew*>(w); }

// "Vorgangsverwaltung", invoice 5.001, "Bearbeiten".
void editStoredInvoice(Main& main) {
  main.runCommand(QStringLiteral("ModuleNoteManagement"));
  NoteManagement* m = NoteManagement::Existing();
  ASSERT_NE(m, nullptr);
  m->NotesListbox->setListIndex(m->NotesListbox->RowWithTag(4));
  m->PushEdit->click();
}

// "Neuer Artikel", the third product, quantity 3, "Artikel speichern": the
// row is stored under the document (a draft's key for a new one) at once.
void addItem(NoteEditNew* e) {
  // "Neuer Artikel" opens the product selector, which is left at
  // once; the product is then picked in its list.
  QTimer::singleShot(0, [] {
    if (QWidget* m = QApplication::activeModalWidget())
      static_cast<GenericProductSearchNew*>(m)->HideSelf();
  });
  e->PushNewItem->click();
  const auto rows = Datenbank::db()->SelectSQL(
      QStringLiteral("SELECT p.*, u.name AS unitName, p.name1 AS productName1, p.name2 AS productName2 "
                     "FROM products p LEFT JOIN units u ON u._rowid = p.unitID WHERE p._rowid = 3"));
  ASSERT_TRUE(rows.has_value());
  e->ProductSelector()->ListBoxProducts->setSelectionRowSet(
      mSmartSQL::toDictionary(smartSQLKit::QueryResultOf(*rows), QStringLiteral("_rowid")));
  DeferredCall::advance(20);
  e->EditQuantity->selectAll();
  typeInto(e->EditQuantity, QStringLiteral("3"));
  e->EditQuantity->ApplyPendingChange();
  DeferredCall::advance(20);
  // "Artikel speichern", as the other item tests press it.
  e->PushArticleSave_Action();
}

// "Neuer Vorgang" of the type with this index for the third customer.
std::function<void(Main&)> newDocument(int type) {
  return [type](Main& main) {
    main.runCommand(QStringLiteral("ModuleNewNote"));
    NoteEditNew* e = NoteEditNew::Current();
    ASSERT_NE(e, nullptr);
    testsupport::chooseEntry(e->PopupNotetypeSel, type);
    testsupport::chooseEntry(e->PopupCustomerSel, 3);
  };
}

std::function<void(Main&)> command(const char* name) {
  return [name](Main& main) { main.runCommand(QString::fromLatin1(name)); };
}

QString questionOfDocument(const QString& type) {
  return QStringLiteral("Der Vorgang \u201E") + type +
         QStringLiteral(
             "\u201C im Fenster \u201EModul Vorgangsbearbeitung\u201C ist noch nicht gespeichert.");
}

const QString kDocuments = QStringLiteral(
    "SELECT count(*) || '/' || total(totalamount) || '/' || group_concat(ifnull(ordernumber, '') || ':' || "
    "ifnull(PaymentPeriod, '') || ':' || ifnull(WarningText, ''), ';') FROM notes");
const QString kItems = QStringLiteral(
    "SELECT count(*) || '/' || total(quantity) || '/' || group_concat(noteID, ',') FROM noteitems");

// A modal window opened by its menu command, a field typed into.
WindowCase modal(const char* name, const char* cmd, const char* table) {
  return {name,
          command(cmd),
          modalWindow,
          typeIntoFirstField,
          QString(),
          true,
          firstFieldKept,
          QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)};
}

std::vector<WindowCase> windowCases() {
  return {
      {"Vorgang, Seite Kunde",
       editStoredInvoice,
       [] { return NoteEditNew::Current(); },
       [](QWidget* w) {
         auto* f = qobject_cast<QLineEdit*>(editor(w)->field(QStringLiteral("EditOrdernumber")));
         ASSERT_NE(f, nullptr);
         f->selectAll();
         typeInto(f, kProbe);
       },
       questionOfDocument(QStringLiteral("Rechnung")),
       false,
       [](QWidget* w) {
         return editor(w)->field(QStringLiteral("EditOrdernumber"))->text().contains(kProbe);
       },
       kDocuments},
      {"Vorgang, Seite Kalkulation",
       editStoredInvoice,
       [] { return NoteEditNew::Current(); },
       [](QWidget* w) {
         editor(w)->TabPanelMain->setCurrentIndex(2);
         smartSQLTextField* f = editor(w)->EditPaymentPeriod;
         f->selectAll();
         typeInto(f, QStringLiteral("45"));
       },
       questionOfDocument(QStringLiteral("Rechnung")),
       false,
       [](QWidget* w) { return editor(w)->EditPaymentPeriod->text() == QStringLiteral("45"); },
       kDocuments},
      {"Vorgang, Seite Artikel",
       newDocument(1),
       [] { return NoteEditNew::Current(); },
       [](QWidget* w) {
         NoteEditNew* e = editor(w);
         e->TabPanelMain->setCurrentIndex(1);
         addItem(e);
         ASSERT_EQ(e->ListboxItems->rowCount(), 1);
       },
       questionOfDocument(QStringLiteral("Angebot")),
       false,
       [](QWidget* w) { return editor(w)->ListboxItems->rowCount() == 1; },
       kItems},
      {"Vorgang, Seite Mahnungstext",
       newDocument(6),
       [] { return NoteEditNew::Current(); },
       [](QWidget* w) {
         NoteEditNew* e = editor(w);
         e->TabPanelMain->setCurrentIndex(3);
         typeInto(e->EditWarningText, kProbe);
       },
       questionOfDocument(QStringLiteral("Zahlungserinnerung")),
       false,
       [](QWidget* w) { return editor(w)->EditWarningText->toPlainText().contains(kProbe); },
       kDocuments},
      {"Vorgang, Kommissionierliste",
       newDocument(3),
       [] { return NoteEditNew::Current(); },
       [](QWidget* w) {
         NoteEditNew* e = editor(w);
         e->TabPanelMain->setCurrentIndex(1);
         addItem(e);
         ASSERT_EQ(e->ListboxItems->rowCount(), 1);
         // A tick on the picking-list page.
         ASSERT_NE(e->PagePanel1, nullptr);
         e->PagePanel1->setCurrentIndex(1);
         auto* list = e->PickingListPage ? e->PickingListPage->findChild<PickingList*>() : nullptr;
         ASSERT_NE(list, nullptr);
         list->CheckShowExternal->click();
       },
       questionOfDocument(QStringLiteral("Kommissionierliste")),
       false,
       [](QWidget* w) { return editor(w)->DocumentType() == 3 && editor(w)->ListboxItems->rowCount() == 1; },
       kItems},
      // The list stores every change at once.
      {"Vorgangsverwaltung",
       command("ModuleNoteManagement"),
       [] { return NoteManagement::Existing(); },
       [](QWidget* w) {
         auto* m = static_cast<NoteManagement*>(w);
         m->NotesListbox->setListIndex(m->NotesListbox->RowWithTag(4));
       },
       QString(),
       false,
       {},
       kDocuments},
      {"Offene Bestellungen, Wareneingang",
       [](Main& main) {
         main.runCommand(QStringLiteral("ModuleOpenOrders"));
         OpenOrders* list = OpenOrders::findOpen();
         ASSERT_NE(list, nullptr);
         list->OpenOrdersListbox->setListIndex(0);
         list->PushStockMovement->click();
       },
       modalWindow,
       typeIntoFirstField,
       QString(),
       true,
       firstFieldKept,
       QStringLiteral("SELECT group_concat(number || ':' || actualstock, ';') FROM products")},
      // A search typed into the list stores nothing.
      {"Offene Bestellungen",
       command("ModuleOpenOrders"),
       [] { return static_cast<QWidget*>(OpenOrders::findOpen()); },
       [](QWidget* w) { typeInto(static_cast<OpenOrders*>(w)->SearchField1, QStringLiteral("1")); },
       QString(),
       false,
       {},
       QStringLiteral("SELECT count(*) FROM orders")},
      {"Neue Bestellung",
       command("ModuleNewOrder"),
       [] { return windowTitled(QStringLiteral("Modul \u2013 Neue Bestellung")); },
       [](QWidget* w) {
         auto* e = static_cast<OrderEdit*>(w);
         smartSQLListbox* list = e->ProductSelector()->ListBoxProducts;
         list->setListIndex(list->RowWithTag(1));
         typeInto(e->EditQuantity, QStringLiteral("4"));
       },
       QStringLiteral(
           "Die Bestellung im Fenster \u201EModul \u2013 Neue Bestellung\u201C ist noch nicht gespeichert."),
       false,
       [](QWidget* w) { return static_cast<OrderEdit*>(w)->EditQuantity->text() == QStringLiteral("4"); },
       QStringLiteral("SELECT count(*) FROM orders")},
      modal("Lagerbewegungen", "ModuleStockMovement", "products"),
      modal("Kunden", "GeneralCustomer", "customers"),
      modal("Lieferanten", "GeneralSupplier", "supplier"),
      modal("Artikel", "GeneralProduct", "products"),
      modal("Unternehmen", "GeneralCompany", "cashier"),
      modal("Benutzer", "GeneralUser", "user"),
      modal("Kassen", "GeneralCashier", "cashier"),
      modal("Sortimentsstruktur", "GeneralAssortment", "divisions"),
      modal("Vertreter", "GeneralAgent", "agents"),
      modal("Aufgaben", "ExtrasTasks", "tasks"),
      modal("Einheiten", "GeneralUnit", "units"),
      modal("Steuers\u00E4tze", "GeneralTax", "tax"),
      modal("Newsletter", "ModuleNewsletter", "Newsletter"),
      // The editor of a newsletter, opened by the list's "Neu".
      {"Newsletter-Editor",
       [](Main& main) {
         QTimer::singleShot(0, [] {
           if (auto* m = qobject_cast<NewsletterManagement*>(QApplication::activeModalWidget()))
             if (auto* neu = m->findChild<QPushButton*>(QStringLiteral("AddButton"))) neu->click();
         });
         main.runCommand(QStringLiteral("ModuleNewsletter"));
       },
       []() -> QWidget* { return qobject_cast<NewsletterEdit*>(QApplication::activeModalWidget()); },
       typeIntoFirstField,
       QString(),
       true,
       firstFieldKept,
       QStringLiteral("SELECT count(*) FROM Newsletter")},
      modal("Programmzeit", "ExtrasSystemtime", "notes"),
      modal("Admin", "ExtrasAdmin", "notes"),
      modal("Optionen", "ExtrasOptions", "notes"),
      modal("Einstellungen", "ExtrasConfiguration", "notes"),
      modal("Update", "ExtrasUpdate", "notes"),
      modal("Importkalkulation", "ModuleImportCalculation", "products"),
      // A calculator: nothing of it is stored.
      {"W\u00E4hrungsrechner",
       command("ExtrasCurrencyConverter"),
       [] { return windowTitled(QStringLiteral("W\u00E4hrungsrechner")); },
       typeIntoFirstField,
       QString(),
       false,
       {},
       QStringLiteral("SELECT count(*) FROM currencies")},
      {"Vorschau",
       [](Main&) {
         const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
         ASSERT_NE(Printing::openPreview(1, day, day, QVariant(), QString(), nullptr), nullptr);
       },
       [] { return windowTitled(QStringLiteral("Vorschau")); },
       [](QWidget*) {},
       QString(),
       false,
       {},
       QStringLiteral("SELECT count(*) FROM notes")},
      // The positions of a sale not paid yet exist in the window alone.
      {"Kasse, Verkauf begonnen",
       [](Main& main) {
         QTimer::singleShot(0, [] {
           auto* login = qobject_cast<CashierLogin*>(QApplication::activeModalWidget());
           ASSERT_NE(login, nullptr);
           login->PopupCashierSel->setCurrentIndex(0);
           login->PopupUserSel->setCurrentIndex(0);
           login->EditPassword->setText(QStringLiteral("anna1234"));
           login->PushButtonLogin_Action();
         });
         main.runCommand(QStringLiteral("ModuleCashier"));
       },
       [] { return windowTitled(QStringLiteral("Kasse")); },
       [](QWidget* w) {
         QTest::keyClicks(w, QStringLiteral("2144711111018"));
         QTest::keyClicks(w, QStringLiteral("3"));
         QTest::keyClick(w, Qt::Key_Return);
         ASSERT_EQ(static_cast<Cashier*>(w)->items().count(), 1);
       },
       QStringLiteral("Der begonnene Verkauf im Fenster \u201EKasse\u201C ist noch nicht bezahlt; seine "
                      "Positionen werden nicht gespeichert."),
       false,
       [](QWidget* w) { return static_cast<Cashier*>(w)->items().count() == 1; },
       QStringLiteral("SELECT (SELECT count(*) FROM cashsales) || '/' || "
                      "(SELECT count(*) FROM cashsaleitems) || '/' || "
                      "(SELECT group_concat(actualstock) FROM products)")},
  };
}

// Opens the window of `c` as the program does, within the program's own
// event loop (a window shown modally runs its loop within it, as in the
// program), and hands it to `check` once it shows; a window opened behind a
// dialog of its own shows once that is done, so it is waited for (20 s).
// Afterwards the window and every modal window are closed. False when the
// run did not end within 30 s.
bool withOpenedWindow(const WindowCase& c, Main& main, const std::function<void(QPointer<QWidget>&)>& check) {
  bool done = false;
  QPointer<QWidget> window;
  QElapsedTimer waiting;
  waiting.start();
  QEventLoop programLoop;
  std::function<void()> body = [&] {
    window = c.find();
    if (window.isNull() && waiting.elapsed() < 20000) {
      QTimer::singleShot(10, body);
      return;
    }
    check(window);
    // A modal window ends its loop here, and one it was opened from after.
    if (!window.isNull() && window->isVisible()) window->close();
    QTimer::singleShot(0, [] {
      for (QWidget* m = QApplication::activeModalWidget(); m; m = QApplication::activeModalWidget())
        if (!m->close()) break;
    });
    done = true;
    programLoop.quit();
  };
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, body);
    c.open(main);
  });
  QTimer::singleShot(30000, &programLoop, &QEventLoop::quit);
  programLoop.exec();
  return done;
}


// "Abbrechen" at "Lernsituation geändert", whichever way the closing came:
// the windows with nothing to discard (the document management and an
// editor on a stored document, unchanged) are open as before; a window whose
// work the learner discarded first is gone, and its work with it. "OK"
// then closes them all.
TEST_F(SituationWindowsTest, AbbrechenAtTheStoresQuestionKeepsEveryWindowWithNothingToDiscard) {
  struct Ending {
    const char* name;
    std::function<void()> start;  // "Lernsituation geändert" asked once within
  };
  const std::vector<Ending> endings = {
      {"Schlie\u00DFen", [this] { run("FileClose"); }},
      {"Beenden, Schlie\u00DFen",
       [this] {
         dialogAnswers.push_front(Platform::ActionButton);
         run("FileQuit");
       }},
      {"das Schlie\u00DFfeld des Hauptfensters",
       [this] {
         dialogAnswers.push_front(Platform::ActionButton);
         main->close();
       }},
  };
  // A write the learner committed: the closing asks about the stores.
  ASSERT_TRUE(
      Datenbank::db()->ExecuteSQL(QStringLiteral("UPDATE customers SET CompanyName1 = 'Neu' WHERE _rowid = 1")));
  editStoredInvoice(*main);
  QPointer<NoteManagement> management = NoteManagement::Existing();
  QPointer<NoteEditNew> editor = NoteEditNew::Current();
  ASSERT_FALSE(management.isNull());
  ASSERT_FALSE(editor.isNull());
  const bool managementShown = management->isVisible();
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    // Beside them a window with work that "Verwerfen" discards.
    auto* discarded = new QWidget;
    discarded->setAttribute(Qt::WA_DeleteOnClose);
    discarded->setWindowTitle(QStringLiteral("Entwurf"));
    QPointer<QWidget> draftWindow(discarded);
    SituationWindows::setUnsavedWork(discarded, [] { return QStringLiteral("Der Entwurf ist nicht gespeichert."); });
    discarded->show();
    dialogs.clear();
    alerts.clear();
    dialogAnswers = {Platform::ActionButton};  // "Verwerfen"
    alertAnswers = {RKDesktopExtension::ResultCancel};
    e.start();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].text.startsWith(QString::fromUtf8("Lernsituation geändert")));
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Vazizodu::isFileOpen);
    EXPECT_TRUE(Datenbank::initialised());
    EXPECT_FALSE(stillShown(draftWindow));
    EXPECT_TRUE(stillShown(editor));
    EXPECT_EQ(NoteEditNew::Current(), editor.data());
    ASSERT_FALSE(management.isNull());
    EXPECT_EQ(management->isVisible(), managementShown);
    EXPECT_EQ(NoteManagement::Existing(), management.data());
  }
  alerts.clear();
  alertAnswers = {RKDesktopExtension::ResultOK};
  run("FileClose");
  EXPECT_EQ(alerts.size(), 1u);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(stillShown(editor));
  EXPECT_TRUE(management.isNull() || !management->isVisible());
}

class WindowTable : public SituationWindowsTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  static QString stored(const QString& sql) {
    if (!Datenbank::initialised()) return QStringLiteral("<geschlossen>");
    const auto rows = Datenbank::db()->SelectSQL(sql);
    return rows && rows->RowCount() == 1 ? rows->Value(0, 0).toString() : QStringLiteral("<Fehler>");
  }
  // The same of the database the archive holds, once "Sichern" ended the
  // learning situation.
  QString storedInArchive(const QString& archive, const QString& sql) const {
    const QString copy = path(QStringLiteral("aus-dem-Archiv.sqlite"));
    QFile::remove(copy);
    QProcess unzip;
    unzip.setStandardOutputFile(copy);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QStringLiteral("vevo.sqlite")});
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0) return QStringLiteral("<kein Archiv>");
    SQLiteDatabase db(copy);
    if (!db.Connect()) return QStringLiteral("<keine Datenbank>");
    const auto rows = db.SelectSQL(sql);
    const QString value =
        rows && rows->RowCount() == 1 ? rows->Value(0, 0).toString() : QStringLiteral("<Fehler>");
    db.Close();
    QFile::remove(copy);
    return value;
  }
  // The quit guard's "Sichern", then `answer` to the window's question.
  void quitWithSichern(int answer) {
    dialogs.clear();
    messages.clear();
    Vazizodu::isFileChanged = true;
    dialogAnswers = {Platform::AlternateButton, answer};
    run("FileQuit");
  }
  QString questionText() const {
    for (const apptest::Dialog& d : dialogs)
      if (d.title == kQuestion) return d.message;
    return QString();
  }
};

TEST_P(WindowTable, TheClosingAsksForWhatTheWindowHoldsAndVerwerfenStoresNothingOfIt) {
  const WindowCase c = windowCases()[GetParam()];
  SCOPED_TRACE(c.name);
  // The learning situation has an archive of its own, which "Sichern"
  // writes.
  const QString archive = path(QStringLiteral("Klasse.lsi"));
  saveAnswers = {archive};
  run("FileSaveAs");
  ASSERT_TRUE(QFileInfo::exists(archive));
  const QString before = stored(c.stored);
  const QByteArray archiveBefore = fileHash(archive);

  const bool done = withOpenedWindow(c, *main, [&](QPointer<QWidget>& window) {
    [&] {
      ASSERT_FALSE(window.isNull());
      c.work(window);
      if (HasFatalFailure()) return;
      // What the work stored at once (an item row of a draft).
      const QString worked = stored(c.stored);

      quitWithSichern(Platform::CancelButton);
      if (!c.waits && c.question.isEmpty()) {
        // Nothing to ask about: the window closes with the learning
        // situation, which is saved.
        EXPECT_EQ(questionText(), QString());
        EXPECT_EQ(quits.size(), 1u);
        EXPECT_FALSE(stillShown(window));
        EXPECT_NE(fileHash(archive), archiveBefore);
        EXPECT_EQ(storedInArchive(archive, c.stored), before);
        EXPECT_FALSE(Vazizodu::isFileOpen);
        return;
      }
      EXPECT_TRUE(quits.empty());
      EXPECT_TRUE(Vazizodu::isFileOpen);
      ASSERT_TRUE(Datenbank::initialised());
      if (c.waits) {
        EXPECT_EQ(questionText(), QString());
        EXPECT_TRUE(anyMessageContains(QStringLiteral("Das Fenster \u201E") + window->windowTitle() +
                                       QStringLiteral("\u201C wartet auf Ihre Eingabe.")))
            << messages.join(QLatin1Char('\n')).toStdString();
      } else {
        EXPECT_EQ(questionText(), c.question);
      }
      // "Abbrechen": everything as it was, the work still in the window.
      EXPECT_TRUE(stillShown(window));
      if (!window.isNull()) {
        EXPECT_TRUE(c.kept(window));
      }
      EXPECT_EQ(stored(c.stored), worked);
      EXPECT_EQ(fileHash(archive), archiveBefore);

      quitWithSichern(Platform::ActionButton);
      if (c.waits) {
        // Nothing closes under the window's own loop.
        EXPECT_TRUE(quits.empty());
        EXPECT_TRUE(stillShown(window));
        if (!window.isNull()) {
          EXPECT_TRUE(c.kept(window));
        }
        EXPECT_EQ(stored(c.stored), worked);
        EXPECT_EQ(fileHash(archive), archiveBefore);
        return;
      }
      // "Verwerfen": the window closes, the learning situation is saved
      // without anything of its work.
      EXPECT_EQ(questionText(), c.question);
      EXPECT_EQ(quits.size(), 1u);
      EXPECT_FALSE(stillShown(window));
      EXPECT_NE(fileHash(archive), archiveBefore);
      EXPECT_EQ(storedInArchive(archive, c.stored), before);
      EXPECT_FALSE(Vazizodu::isFileOpen);
    }();
  });
  ASSERT_TRUE(done);
}

// ---- a draft at "Lernsituation > Speichern" -------------------------------

// The item rows of documents never saved, in a store.
const QString kDraftRows = QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < -1");

// A number the SQLite file `file` answers to `sql`; -1 when it cannot.
qint64 countIn(const QString& file, const QString& sql) {
  SQLiteDatabase db(file);
  if (!db.Connect()) return -1;
  const auto rows = db.SelectSQL(sql);
  const qint64 n = rows && rows->RowCount() == 1 ? rows->Value(0, 0).toLongLong() : -1;
  db.Close();
  return n;
}

// Every row of every table of the SQLite file `file`, table by table, the
// item rows of documents never saved left out.
QStringList rowsBesideDrafts(const QString& file) {
  SQLiteDatabase db(file);
  if (!db.Connect()) return {QStringLiteral("<keine Datenbank>")};
  QStringList out;
  const auto tables = db.SelectSQL(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
  if (!tables) return {QStringLiteral("<kein Schema>")};
  for (const QVariantList& t : tables->Rows()) {
    const QString name = t.value(0).toString();
    QString sql = QStringLiteral("SELECT * FROM \"") + name + QLatin1Char('"');
    if (name == QLatin1String("noteitems")) sql += QStringLiteral(" WHERE noteID IS NULL OR noteID >= -1");
    const auto rows = db.SelectSQL(sql);
    if (!rows) return {QStringLiteral("<nicht lesbar: ") + name + QLatin1Char('>')};
    for (const QVariantList& r : rows->Rows()) {
      QStringList cells{name};
      for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
      out << cells.join(QLatin1Char('|'));
    }
  }
  db.Close();
  return out;
}

// The main database an archive holds, written to `file`.
bool databaseOf(const QString& archive, const QString& file) {
  for (const auto& [name, bytes] : testsupport::archiveEntries(archive)) {
    if (name != QLatin1String("vevo.sqlite")) continue;
    QFile::remove(file);
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
  }
  return false;
}

// The item rows of invoice 5.001 written in its editor ("Artikel löschen",
// a quantity with "Artikel speichern"), then the learning situation saved:
// the archive and the store hold the invoice as last saved. Closed without
// "Speichern", the editor leaves it so and "Schließen" asks nothing; its
// "Speichern" stores rows and totals together, and "Schließen" asks.
TEST_F(SituationWindowsTest, AStoredDocumentsItemRowsReachTheArchiveOnlyWithItsSpeichern) {
  const QString rowsOf4 = QStringLiteral("SELECT * FROM noteitems WHERE noteID = 4 ORDER BY _rowid");
  const QString totalOf4 = QStringLiteral("SELECT quote(totalamount) || '|' || quote(datest) FROM notes WHERE _rowid = 4");
  const auto storedText = [](const QString& sql) {
    const auto rows = Datenbank::db()->SelectSQL(sql);
    return rows && rows->RowCount() == 1 ? rows->Value(0, 0).toString() : QStringLiteral("<Fehler>");
  };
  struct Case {
    const char* what;
    std::function<void(NoteEditNew*)> write;
    bool speichern;
  };
  const std::vector<Case> cases = {
      {"\"Artikel l\u00F6schen\", the editor closed",
       [](NoteEditNew* e) {
         e->ListboxItems->setListIndex(0);
         e->PushArticleDelete->click();
         ASSERT_EQ(e->ListboxItems->rowCount(), 3);
       },
       false},
      {"Menge 7 with \"Artikel speichern\", the editor's \"Speichern\"",
       [](NoteEditNew* e) {
         e->ListboxItems->setListIndex(0);
         e->EditQuantity->selectAll();
         typeInto(e->EditQuantity, QStringLiteral("7"));
         e->EditQuantity->ApplyPendingChange();
         DeferredCall::advance(20);
         e->PushArticleSave_Action();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!Vazizodu::isFileOpen) run("FileNew");
    ASSERT_TRUE(Vazizodu::isFileOpen);
    const QStringList before = testsupport::typedRows(*Datenbank::db(), rowsOf4);
    ASSERT_EQ(before.size(), 4);
    const QString totalBefore = storedText(totalOf4);
    const double sumBefore =
        storedText(QStringLiteral("SELECT sum(itemgrossprice) FROM noteitems WHERE noteID = 4")).toDouble();
    editStoredInvoice(*main);
    QPointer<NoteEditNew> e = NoteEditNew::Current();
    ASSERT_FALSE(e.isNull());
    e->TabPanelMain->setCurrentIndex(1);
    c.write(e);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(e->PushSave->isEnabled());

    const QString archive = path(QStringLiteral("Klasse-%1.lsi").arg(int(c.speichern)));
    saveAnswers = {archive};
    run("FileSaveAs");
    ASSERT_TRUE(QFileInfo::exists(archive));
    const QString saved = path(QStringLiteral("aus-Klasse-%1.sqlite").arg(int(c.speichern)));
    ASSERT_TRUE(databaseOf(archive, saved));
    {
      SQLiteDatabase db(saved);
      ASSERT_TRUE(db.Connect());
      EXPECT_EQ(testsupport::typedRows(db, rowsOf4), before);
      const auto total = db.SelectSQL(totalOf4);
      ASSERT_TRUE(total && total->RowCount() == 1);
      EXPECT_EQ(total->Value(0, 0).toString(), totalBefore);
      db.Close();
    }
    EXPECT_EQ(testsupport::typedRows(*Datenbank::db(), rowsOf4), before);
    ASSERT_TRUE(stillShown(e));

    dialogs.clear();
    alerts.clear();
    if (!c.speichern) {
      e->PushAbort->click();
      EXPECT_FALSE(stillShown(e));
      EXPECT_EQ(testsupport::typedRows(*Datenbank::db(), rowsOf4), before);
      EXPECT_EQ(storedText(totalOf4), totalBefore);
      alertAnswers = {RKDesktopExtension::ResultCancel};
      run("FileClose");
      EXPECT_FALSE(Vazizodu::isFileOpen);
      EXPECT_TRUE(alerts.empty()) << (alerts.empty() ? std::string() : alerts[0].text.toStdString());
      EXPECT_EQ(questions(), 0);
      continue;
    }
    e->PushSave->click();
    EXPECT_FALSE(stillShown(e));
    const QStringList after = testsupport::typedRows(*Datenbank::db(), rowsOf4);
    EXPECT_EQ(after.size(), 4);
    EXPECT_NE(after, before);
    EXPECT_EQ(storedText(QStringLiteral("SELECT quantity FROM noteitems WHERE noteID = 4 ORDER BY Position LIMIT 1")),
              QStringLiteral("7"));
    // The total is computed from the rows stored with it: it stands to
    // their sum as the total before stood to the rows before (the
    // invoice's discount).
    const double total = storedText(QStringLiteral("SELECT totalamount FROM notes WHERE _rowid = 4")).toDouble();
    const double sum =
        storedText(QStringLiteral("SELECT sum(itemgrossprice) FROM noteitems WHERE noteID = 4")).toDouble();
    EXPECT_NE(storedText(totalOf4), totalBefore);
    EXPECT_NEAR(total, sum * totalBefore.section(QLatin1Char('|'), 0, 0).toDouble() / sumBefore, 0.01);
    alertAnswers = {RKDesktopExtension::ResultCancel};
    run("FileClose");
    EXPECT_TRUE(Vazizodu::isFileOpen);
    EXPECT_TRUE(anyAlertContains(QString::fromUtf8("Lernsituation geändert")));
    alertAnswers = {RKDesktopExtension::ResultOK};
    run("FileClose");
    EXPECT_FALSE(Vazizodu::isFileOpen);
  }
}

// A document written in "Neuer Vorgang" with an item, not saved, while the
// learning situation is saved: the archive holds none of its rows and every
// other row as stored, the editor keeps its row; once the draft is closed
// unsaved (by its own close, or "Verwerfen" at the closing's question of
// it), "Schließen" asks nothing more.
TEST_F(SituationWindowsTest, ADraftOpenAtTheSaveStaysOutOfTheArchiveAndIsNoChange) {
  struct Case {
    const char* what;
    bool editorClosedFirst;
  };
  for (const Case& c : {Case{"the editor closed", true}, Case{"Verwerfen at Schliessen", false}}) {
    SCOPED_TRACE(c.what);
    if (!Vazizodu::isFileOpen) run("FileNew");
    ASSERT_TRUE(Vazizodu::isFileOpen);
    QPointer<NoteEditNew> e = draft();
    ASSERT_FALSE(e.isNull());
    e->TabPanelMain->setCurrentIndex(1);
    addItem(e);
    ASSERT_EQ(e->ListboxItems->rowCount(), 1);
    ASSERT_EQ(count(kDraftRows), 1);

    const QString archive = path(QStringLiteral("Mit-Entwurf-%1.lsi").arg(int(c.editorClosedFirst)));
    saveAnswers = {archive};
    run("FileSave");
    ASSERT_TRUE(QFileInfo::exists(archive));
    const QString store = QDir(workingDir()).filePath(QStringLiteral("vevo.sqlite"));
    const QString saved = path(QStringLiteral("aus-dem-Archiv.sqlite"));
    ASSERT_TRUE(databaseOf(archive, saved));
    EXPECT_EQ(countIn(saved, kDraftRows), 0);
    EXPECT_EQ(rowsBesideDrafts(saved), rowsBesideDrafts(store));
    // The open editor keeps its row.
    EXPECT_EQ(count(kDraftRows), 1);
    EXPECT_EQ(e->ListboxItems->rowCount(), 1);

    dialogs.clear();
    alerts.clear();
    if (c.editorClosedFirst) {
      e->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_EQ(NoteEditNew::Current(), nullptr);
      EXPECT_EQ(count(kDraftRows), 0);
    } else {
      dialogAnswers = {Platform::ActionButton};  // "Verwerfen"
    }
    alertAnswers = {RKDesktopExtension::ResultCancel};
    run("FileClose");
    EXPECT_EQ(questions(), c.editorClosedFirst ? 0 : 1);
    EXPECT_TRUE(alerts.empty()) << (alerts.empty() ? std::string() : alerts[0].text.toStdString());
    EXPECT_FALSE(Vazizodu::isFileOpen);
    alertAnswers.clear();
    if (Vazizodu::isFileOpen) {
      alertAnswers = {RKDesktopExtension::ResultOK};
      run("FileClose");
    }
  }
}

// An archive a draft's item row went into opens without it, and closes
// without a question, also after "Neuer Vorgang" was opened and closed.
TEST_F(SituationWindowsTest, AnArchiveHoldingADraftsRowOpensWithoutItAndClosesWithoutAQuestion) {
  const QString database = path(QStringLiteral("mit-Entwurf.sqlite"));
  ASSERT_TRUE(databaseOf(templateLsi(), database));
  const qint64 items = countIn(database, QStringLiteral("SELECT count(*) FROM noteitems"));
  {
    SQLiteDatabase db(database);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO noteitems (NoteID, Position, sortposition, productID, "
                                             "Quantity) VALUES (-2, 1, 1, 3, 2)")));
    db.Close();
  }
  QFile f(database);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString archive = path(QStringLiteral("Alt-mit-Entwurf.lsi"));
  testsupport::archiveWithDatabase(templateLsi(), f.readAll(), archive);
  f.close();
  ASSERT_EQ(countIn(database, kDraftRows), 1);
  const QByteArray archiveBefore = fileHash(archive);

  run("FileClose");
  ASSERT_FALSE(Vazizodu::isFileOpen);
  openAnswers = {archive};
  run("FileOpen");
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(count(kDraftRows), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM noteitems")), items);

  run("ModuleNewNote");
  QPointer<NoteEditNew> e = NoteEditNew::Current();
  ASSERT_FALSE(e.isNull());
  e->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialogs.clear();
  alerts.clear();
  alertAnswers = {RKDesktopExtension::ResultCancel};
  run("FileClose");
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(alerts.empty()) << (alerts.empty() ? std::string() : alerts[0].text.toStdString());
  EXPECT_FALSE(Vazizodu::isFileOpen);
  alertAnswers = {RKDesktopExtension::ResultOK};
  if (Vazizodu::isFileOpen) run("FileClose");
  // The archive itself is as it was.
  EXPECT_EQ(fileHash(archive), archiveBefore);
}

// A copy of the main database that cannot be made is a failed save, told
// with its cause in German sentences: the old archive stays as it was, no
// copy is left in the folder for temporary files, the stores are open
// again and the editor keeps its draft.
TEST_F(SituationWindowsTest, ASaveWhoseCopyWithoutTheDraftFailsLeavesTheArchive) {
  const QString archive = path(QStringLiteral("Bisher.lsi"));
  saveAnswers = {archive};
  run("FileSave");
  ASSERT_TRUE(QFileInfo::exists(archive));
  const QByteArray before = fileHash(archive);
  QPointer<NoteEditNew> e = draft();
  ASSERT_FALSE(e.isNull());
  e->TabPanelMain->setCurrentIndex(1);
  addItem(e);
  ASSERT_EQ(count(kDraftRows), 1);

  // A folder whose path is longer than SQLite takes for a database file,
  // though the system takes it.
  QString deep = path(QStringLiteral("tief"));
  while (deep.size() < 600) deep += QLatin1Char('/') + QString(60, QLatin1Char('t'));
  ASSERT_TRUE(QDir().mkpath(deep));
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("temp"))));
  const QString trigger = QStringLiteral(
      "CREATE TRIGGER entwuerfe_bleiben BEFORE DELETE ON noteitems WHEN old.noteID < -1 "
      "BEGIN SELECT RAISE(ABORT, 'Entw\u00FCrfe bleiben'); END");
  const struct {
    const char* what;
    QString temp;          // the folder for temporary files
    bool refusesDeletion;  // a trigger of the store refuses to delete draft rows
    QString cause;
  } cases[] = {
      {"no folder for temporary files", path(QStringLiteral("kein-Ordner")), false,
       QString::fromUtf8("Es gibt keinen Ordner für temporäre Dateien.")},
      {"a copy SQLite cannot open", deep, false,
       QString::fromUtf8("Die Datenbankdatei lässt sich nicht öffnen (unable to open database file).")},
      {"a trigger's own words", path(QStringLiteral("temp")), true,
       QString::fromUtf8("Eine Regel der Datenbank verbietet diese Änderung. Die Datenbank meldet: "
                         "„Entwürfe bleiben“.")},
  };
  const QByteArray tmp = qgetenv("TMPDIR");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.refusesDeletion) {
      ASSERT_TRUE(Datenbank::db()->ExecuteSQL(trigger));
    }
    qputenv("TMPDIR", QFile::encodeName(c.temp));
    alerts.clear();
    messages.clear();
    EXPECT_FALSE(startup->lifecycle()->SaveLearningSituation());
    qputenv("TMPDIR", tmp);
    if (tmp.isEmpty()) qunsetenv("TMPDIR");
    QStringList told;
    for (const apptest::Alert& a : alerts) told << a.text;
    EXPECT_EQ(told,
              QStringList{QString::fromUtf8("Fehler beim Speichern des Archivs\n\nDie Datenbank vevo.sqlite "
                                            "konnte nicht ohne die Artikelzeilen nicht gespeicherter "
                                            "Vorgänge kopiert werden. ") +
                          c.cause + QString::fromUtf8("\nDie bisherige Datei Bisher.lsi ist unverändert.")});
    // Told once: no line of the save's follows.
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(fileHash(archive), before);
    EXPECT_EQ(QDir(c.temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    ASSERT_TRUE(Datenbank::initialised());
    EXPECT_EQ(count(kDraftRows), 1);
    EXPECT_EQ(e->ListboxItems->rowCount(), 1);
    if (c.refusesDeletion) {
      ASSERT_TRUE(Datenbank::db()->ExecuteSQL(QStringLiteral("DROP TRIGGER entwuerfe_bleiben")));
    }
  }
}

// ---- what the closing keeps until everything is answered and saved ------

// The row of the window table of this name.
WindowCase windowCase(const char* name) {
  for (const WindowCase& c : windowCases())
    if (qstrcmp(c.name, name) == 0) return c;
  ADD_FAILURE() << "no window " << name;
  return {};
}

// Two windows with work: "Verwerfen" at the first question and "Abbrechen"
// at the second keep both, each with its work, however the closing came;
// nothing is discarded before every window has answered. "Verwerfen" at
// both then closes them with the learning situation.
TEST_F(SituationWindowsTest, VerwerfenAtOneWindowAndAbbrechenAtTheNextKeepBothWithTheirWork) {
  const std::vector<WindowCase> cases = {windowCase("Vorgang, Seite Artikel"), windowCase("Neue Bestellung")};
  std::vector<QPointer<QWidget>> windows;
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.open);
    c.open(*main);
    if (HasFatalFailure()) return;
    QPointer<QWidget> w = c.find();
    ASSERT_FALSE(w.isNull());
    c.work(w);
    if (HasFatalFailure()) return;
    windows.push_back(w);
  }
  ASSERT_EQ(count(kDraftRows), 1);
  struct Ending {
    const char* name;
    std::deque<int> first;  // the answers before the windows' questions
    std::function<void()> start;
  };
  const std::vector<Ending> endings = {
      {"Schlie\u00DFen", {}, [this] { run("FileClose"); }},
      {"Beenden, Schlie\u00DFen", {Platform::ActionButton}, [this] { run("FileQuit"); }},
      {"Beenden, Sichern", {Platform::AlternateButton}, [this] { run("FileQuit"); }},
      {"das Schlie\u00DFfeld des Hauptfensters", {Platform::ActionButton}, [this] { main->close(); }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    dialogs.clear();
    alerts.clear();
    saveDefaults.clear();
    Vazizodu::isFileChanged = true;
    dialogAnswers = e.first;
    dialogAnswers.push_back(Platform::ActionButton);  // "Verwerfen"
    dialogAnswers.push_back(Platform::CancelButton);  // "Abbrechen"
    e.start();
    EXPECT_EQ(questions(), 2);
    EXPECT_TRUE(dialogAnswers.empty());
    EXPECT_TRUE(alerts.empty()) << (alerts.empty() ? std::string() : alerts[0].text.toStdString());
    EXPECT_TRUE(saveDefaults.isEmpty());
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Vazizodu::isFileOpen);
    ASSERT_TRUE(Datenbank::initialised());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].name);
      EXPECT_TRUE(stillShown(windows[i]));
      if (!windows[i].isNull()) {
        EXPECT_TRUE(cases[i].kept(windows[i]));
      }
    }
    EXPECT_EQ(count(kDraftRows), 1);
  }
  dialogs.clear();
  Vazizodu::isFileChanged = false;
  dialogAnswers = {Platform::ActionButton, Platform::ActionButton};
  run("FileClose");
  EXPECT_EQ(questions(), 2);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  for (const QPointer<QWidget>& w : windows) EXPECT_FALSE(stillShown(w));
}

// "Sichern" at the quit whose save saves nothing, cancelled in its file
// dialog or failed: the program stays, and so does every window, with what
// it shows.
TEST_F(SituationWindowsTest, ASichernThatSavesNothingKeepsEveryWindowWithItsWork) {
  run("ModuleNoteManagement");
  QPointer<NoteManagement> management = NoteManagement::Existing();
  ASSERT_FALSE(management.isNull());
  const int invoice = management->NotesListbox->RowWithTag(4);
  ASSERT_GE(invoice, 0);
  management->NotesListbox->setListIndex(invoice);
  run("ModuleOpenOrders");
  QPointer<OpenOrders> orders = OpenOrders::findOpen();
  ASSERT_FALSE(orders.isNull());
  typeInto(orders->SearchField1, QStringLiteral("1"));
  run("ExtrasCurrencyConverter");
  QPointer<QWidget> converter = windowTitled(QStringLiteral("W\u00E4hrungsrechner"));
  ASSERT_FALSE(converter.isNull());
  typeIntoFirstField(converter);
  ASSERT_FALSE(gTouched.isNull());
  struct Case {
    const char* what;
    std::deque<QString> chosen;  // the file dialog's answer
    QString told;
  };
  const std::vector<Case> cases = {
      {"cancelled in the file dialog", {}, QString()},
      {"failed", {path(QStringLiteral("fehlt/Klasse.lsi"))}, QStringLiteral("beim Speichern der Lernsituation")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.clear();
    messages.clear();
    alerts.clear();
    saveDefaults.clear();
    Vazizodu::isFileChanged = true;
    dialogAnswers = {Platform::AlternateButton};  // "Sichern"
    saveAnswers = c.chosen;
    run("FileQuit");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].alternate, QStringLiteral("Sichern"));
    EXPECT_EQ(saveDefaults.size(), 1);
    if (!c.told.isEmpty()) {
      // Told once, by the save's own failure.
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_TRUE(alerts[0].text.contains(c.told)) << alerts[0].text.toStdString();
      EXPECT_EQ(messages, QStringList());
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fehlt"))));
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(Vazizodu::isFileOpen);
    EXPECT_TRUE(Vazizodu::isFileChanged);
    ASSERT_TRUE(Datenbank::initialised());
    EXPECT_TRUE(stillShown(management));
    EXPECT_EQ(NoteManagement::Existing(), management.data());
    if (!management.isNull()) {
      EXPECT_EQ(management->NotesListbox->ListIndex(), invoice);
    }
    EXPECT_TRUE(stillShown(orders));
    if (!orders.isNull()) {
      EXPECT_EQ(orders->SearchField1->text(), QStringLiteral("1"));
    }
    EXPECT_TRUE(stillShown(converter));
    EXPECT_TRUE(firstFieldKept(converter));
  }
}

// The copy of the main database that a save with a draft open packs goes,
// with its folder, however the save ends: saved, or failed after the copy
// was made (the target's folder is missing). The temporary folder is left
// as it was, and the draft keeps its row.
TEST_F(SituationWindowsTest, TheCopyWithoutTheDraftGoesWithItsFolderHoweverTheSaveEnds) {
  QPointer<NoteEditNew> e = draft();
  ASSERT_FALSE(e.isNull());
  e->TabPanelMain->setCurrentIndex(1);
  addItem(e);
  ASSERT_EQ(count(kDraftRows), 1);
  const QString temp = path(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(temp));
  struct TempFolder {
    QByteArray before = qgetenv("TMPDIR");
    explicit TempFolder(const QString& folder) { qputenv("TMPDIR", QFile::encodeName(folder)); }
    ~TempFolder() {
      if (before.isEmpty()) {
        qunsetenv("TMPDIR");
      } else {
        qputenv("TMPDIR", before);
      }
    }
  } tempFolder(temp);
  ASSERT_EQ(QDir::tempPath(), temp);
  struct Case {
    const char* what;
    QString target;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"saved", path(QStringLiteral("Mit-Entwurf.lsi")), true},
      {"failed", path(QStringLiteral("fehlt/Mit-Entwurf.lsi")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.clear();
    saveAnswers = {c.target};
    EXPECT_EQ(startup->lifecycle()->SaveLearningSituationAs(), c.saved);
    EXPECT_EQ(QFileInfo::exists(c.target), c.saved);
    EXPECT_EQ(alerts.empty(), c.saved) << (alerts.empty() ? std::string() : alerts[0].text.toStdString());
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(Datenbank::initialised());
    EXPECT_EQ(count(kDraftRows), 1);
    EXPECT_EQ(e->ListboxItems->rowCount(), 1);
  }
}

// ---- every window on a small screen -----------------------------------
// A notebook of 1366 x 768 at 150 % shows 910 x 512 points. The ctest entry
// app_small_screen runs this table on an offscreen screen of that size
// (tests/app/screen-910x512.json); on another screen it is skipped.
const QSize kSmallScreen(910, 512);

class SmallScreen : public SituationWindowsTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void SetUp() override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->geometry().size() != kSmallScreen)
      GTEST_SKIP() << "runs on a screen of 910 x 512 points (ctest app_small_screen)";
    ui::WindowPlacement::fitEveryWindow();
    SituationWindowsTest::SetUp();
    // The main window as the program shows it.
    main->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (IsSkipped()) return;
    SituationWindowsTest::TearDown();
  }

  // `window` wholly on the screen, no window of its own over it, and each
  // of its enabled buttons scrolled into view (the scroll areas it stands in
  // moved as far as needed) and pressed by the mouse at its middle (a check
  // box at its box): the point is on the screen and the press reaches the
  // button. The release lands beside it, so nothing is clicked.
  static void expectEveryButtonReached(QWidget* window, const QRect& available) {
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                           << "x" << frame.height();
    // The window's own companions (the register's customer display and
    // receipt printer) stand beside it.
    for (QWidget* other : QApplication::topLevelWidgets())
      if (other->isVisible() && other != window && other->parentWidget() == window) {
        EXPECT_FALSE(other->frameGeometry().intersects(frame)) << "covered by " << other->windowTitle().toStdString();
      }
    int pressed = 0;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (qobject_cast<QToolButton*>(b) || b->window() != window || !b->isVisible() || !b->isEnabled()) continue;
      SCOPED_TRACE(b->objectName().toStdString() + " \"" + b->text().toStdString() + "\"");
      // The scroll bars settle as they show or hide: moved again then.
      for (int settle = 0; settle < 2; ++settle) {
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
          if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(b, 0, 0);
        QApplication::processEvents();
      }
      // A check box or radio button takes a press on its box.
      const bool boxed = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
      const QPoint at = b->mapTo(window, boxed ? QPoint(std::min(8, b->width() / 2), b->height() / 2)
                                               : b->rect().center());
      const QPoint global = window->mapToGlobal(at);
      EXPECT_TRUE(available.contains(global)) << "at " << global.x() << "," << global.y();
      QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
      const QWidget* hit = window->childAt(at);
      EXPECT_TRUE(b->isDown()) << "the press reached "
                               << (hit ? hit->objectName().toStdString() + " (" + hit->metaObject()->className() + ")"
                                       : std::string("nothing"));
      // Released off the button (left or right of it), inside the window.
      const QPoint off = at.x() - b->width() > 0 ? at - QPoint(b->width(), 0) : at + QPoint(b->width(), 0);
      QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, off);
      pressed += b->isDown() ? 0 : 1;
    }
    EXPECT_GT(pressed, 0);
  }
};

TEST_P(SmallScreen, EveryEnabledButtonCanBeScrolledIntoViewAndPressed) {
  const WindowCase c = windowCases()[GetParam()];
  SCOPED_TRACE(c.name);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(available.contains(main->frameGeometry()));
  const bool done = withOpenedWindow(c, *main, [&](QPointer<QWidget>& window) {
    ASSERT_FALSE(window.isNull());
    // Placed once more by its frame.
    QApplication::processEvents();
    expectEveryButtonReached(window, available);
  });
  ASSERT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, SmallScreen, ::testing::Range<std::size_t>(0, windowCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& row) {
                           std::string name;
                           for (const char ch : std::string(windowCases()[row.param].name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowTable, ::testing::Range<std::size_t>(0, windowCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& row) {
                           std::string name;
                           for (const char ch : std::string(windowCases()[row.param].name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
