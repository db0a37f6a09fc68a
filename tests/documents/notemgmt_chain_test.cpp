// The three ways a document is saved, driven through the management window
// and the editor as a user drives them: a new document, a stored one
// edited, and the follow-ups of the whole chain (offer -> order
// confirmation -> delivery note -> invoice -> payment reminder -> dunning
// letter -> last dunning letter). Each saved row keeps its type, customer,
// addresses, clerk, item count, items and totals, and stores its dates as
// dates.
#include "DeferredCall.h"
#include "DueDate.h"
#include "EnhancedTabPanel.h"
#include "GenericProductSearchNew.h"
#include "NoteEditCalculation.h"
#include "PopupEntry.h"
#include "db/Datenbank.h"
#include "db/mSmartSQL.h"
#include "notemgmt_fixture.h"
#include "smartSQLDateControl.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// The columns a follow-up takes over from the document it continues.
const QStringList kCarried = {QStringLiteral("CustomerID"),      QStringLiteral("Number"),
                              QStringLiteral("CompanyName1"),    QStringLiteral("CompanyName2"),
                              QStringLiteral("CompanyClerk"),    QStringLiteral("CompanyStreet"),
                              QStringLiteral("CompanyPostcode"), QStringLiteral("CompanyCity"),
                              QStringLiteral("DeliveryName1"),   QStringLiteral("DeliveryClerk"),
                              QStringLiteral("DeliveryStreet"),  QStringLiteral("DeliveryPostcode"),
                              QStringLiteral("DeliveryCity"),    QStringLiteral("UserName"),
                              QStringLiteral("Itemcount"),       QStringLiteral("ProjectID"),
                              QStringLiteral("Paymentterms"),    QStringLiteral("Deliveryterms"),
                              QStringLiteral("Totalamount"),     QStringLiteral("Netamountprerebate")};

class DocumentChain : public NoteMgmtFixture {
 protected:
  void SetUp() override {
    NoteMgmtFixture::SetUp();
    DeferredCall::setManualClock(true);
    NoteEditCalculation::Install();
    answer = 7;  // no stock booking, no printing
    // The offer carries an item count and a delivery address of its own.
    ls.exec(
        QStringLiteral("UPDATE notes SET Itemcount = 4, DeliveryStreet = 'Am Sportplatz 1', "
                       "DeliveryClerk = 'Platzwart Heinz' WHERE _rowid = 1"));
  }
  void TearDown() override {
    NoteMgmtFixture::TearDown();
    NoteEditCalculation::Uninstall();
    DeferredCall::setManualClock(false);
  }

  QStringList stored(qint64 id, const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns)
      out << c + QLatin1Char('=') +
                 ls.value(QStringLiteral("SELECT %1 FROM notes WHERE _rowid = ?").arg(c), {id}).toString();
    return out;
  }
  qint64 newest() { return ls.value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong(); }
  qint64 items(qint64 id) {
    return ls.value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {id}).toLongLong();
  }
  // "Kalkulation" opened, then "Speichern" clicked; the editor closes.
  void save(NoteEditNew* e) {
    e->TabPanelMain->setCurrentIndex(2);
    EXPECT_TRUE(e->PushSave->isEnabled());
    e->PushSave->click();
    QApplication::processEvents();
  }
  // "Fortführen" on document `from` to the type `type`, continuing anyway.
  NoteEditNew* followUp(qint64 from, qint64 type) {
    NoteManagement::TypeMenuHook() = [type](QWidget*,
                                            const QList<QAction*>& actions) -> std::optional<qint64> {
      for (QAction* a : actions)
        if (a->data().toLongLong() == type && a->isEnabled()) return type;
      ADD_FAILURE() << "type " << type << " cannot follow";
      return std::nullopt;
    };
    dialogAnswer = Platform::AlternateButton;
    NoteManagement* w = window();
    w->RebuildList(from);
    select(from);
    w->PushTransfer->click();
    return w->Editor();
  }
  static void choose(smartSQLPopupMenu* popup, qint64 tag) { testsupport::chooseEntry(popup, tag); }
  static void type(smartSQLTextField* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
    f->ApplyPendingChange();
  }
  // An item row as the user adds it: the product chosen, a quantity typed.
  static void addItem(NoteEditNew* e, qint64 product, int quantity) {
    QTimer::singleShot(0, [] {
      if (QWidget* m = QApplication::activeModalWidget())
        static_cast<GenericProductSearchNew*>(m)->HideSelf();
    });
    e->PushNewItem->click();
    const auto rows = Datenbank::db()->SelectSQL(
        QStringLiteral("SELECT p.*, u.name AS unitName, p.name1 AS productName1, p.name2 AS productName2 "
                       "FROM products p LEFT JOIN units u ON u._rowid = p.unitID WHERE p._rowid = ?"),
        {product});
    ASSERT_TRUE(rows.has_value());
    e->ProductSelector()->ListBoxProducts->setSelectionRowSet(
        mSmartSQL::toDictionary(smartSQLKit::QueryResultOf(*rows), QStringLiteral("_rowid")));
    DeferredCall::advance(20);
    type(e->EditQuantity, QString::number(quantity));
    e->PushArticleSave_Action();
  }
  void expectDateForm(qint64 id) {
    static const QRegularExpression dateOnly(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    for (const char* c : {"NoteDate", "DueDate"}) {
      const QVariant v = ls.value(QStringLiteral("SELECT %1 FROM notes WHERE _rowid = ?").arg(c), {id});
      if (v.isNull()) continue;
      EXPECT_TRUE(dateOnly.match(v.toString()).hasMatch()) << c << " = " << v.toString().toStdString();
    }
  }
};

TEST_F(DocumentChain, EveryFollowUpOfTheChainKeepsWhatItCarries) {
  struct Step {
    qint64 type;
    const char* typeName;
  };
  const Step chain[] = {{2, "Auftragsbestätigung"}, {4, "Lieferschein"}, {5, "Rechnung"},
                        {6, "Zahlungserinnerung"},  {7, "Mahnung"},      {8, "Letzte Mahnung"}};
  qint64 from = 1;
  for (const Step& s : chain) {
    SCOPED_TRACE(s.typeName);
    const QStringList before = stored(from, kCarried);
    const qint64 itemsBefore = items(from);
    NoteEditNew* e = followUp(from, s.type);
    ASSERT_NE(e, nullptr);
    // A prepared follow-up is saved once something is changed in it.
    type(e->field(QStringLiteral("EditOrdernumber")), QStringLiteral("B-") + QString::number(s.type));
    save(e);
    const qint64 id = newest();
    ASSERT_GT(id, from) << "nothing was saved";
    EXPECT_EQ(ls.value(QStringLiteral("SELECT NoteTypeID FROM notes WHERE _rowid = ?"), {id}).toLongLong(),
              s.type);
    EXPECT_EQ(stored(id, kCarried), before);
    EXPECT_EQ(items(id), itemsBefore);
    EXPECT_EQ(
        ls.value(QStringLiteral("SELECT PreviousNoteNumber FROM notes WHERE _rowid = ?"), {id}).toString(),
        ls.value(QStringLiteral("SELECT Notenumber FROM notes WHERE _rowid = ?"), {from}).toString());
    expectDateForm(id);
    // The list names the type of the new row.
    NoteManagement::Instance()->RebuildList(id);
    EXPECT_EQ(selected("notetypeID").toLongLong(), s.type);
    from = id;
  }
}

// Each dunning level opens on "Kalkulation" with the invoice's "Frist" and
// a due date 14 days on; the title names the invoice number in one form,
// also after the due date is edited.
TEST_F(DocumentChain, DunningLevelsOpenOnTheCalculationWithOneNumberForm) {
  ls.exec(QStringLiteral("UPDATE notes SET PaymentPeriod = 30 WHERE _rowid = 4"));
  const struct {
    qint64 type;
    const char* title;
  } levels[] = {{6, "Zahlungserinnerung"},
                {7, "Mahnung – Rechnung Nr. 5001 vom 19.11.2026"},
                {8, "Letzte Mahnung – Rechnung Nr. 5001 vom 19.11.2026"}};
  qint64 from = 4;
  for (const auto& level : levels) {
    SCOPED_TRACE(level.type);
    NoteEditNew* e = followUp(from, level.type);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->TabPanelMain->currentIndex(), 2);
    EXPECT_EQ(e->EditPaymentPeriod->text(), QStringLiteral("30 Tage"));
    const QDate opened = e->EditDueDate->Value()->date();
    EXPECT_EQ(opened, e->EditNoteDate->Value()->date().addDays(14));
    EXPECT_EQ(e->EditWarningTitle->text(), QString::fromUtf8(level.title));
    // The user moves the due date: the letter follows it, the title keeps its form.
    e->EditDueDate->setValue(QDateTime(opened.addDays(7), QTime(0, 0)));
    EXPECT_EQ(e->EditWarningTitle->text(), QString::fromUtf8(level.title));
    if (level.type != 6) {
      EXPECT_TRUE(e->EditWarningText->toPlainText().contains(
          QStringLiteral("bis zum ") + opened.addDays(7).toString(QStringLiteral("dd.MM.yyyy"))));
    }
    save(e);
    from = newest();
    EXPECT_EQ(ls.value(QStringLiteral("SELECT WarningTitle FROM notes WHERE _rowid = ?"), {from}).toString(),
              QString::fromUtf8(level.title));
    EXPECT_EQ(
        ls.value(QStringLiteral("SELECT PaymentPeriod FROM notes WHERE _rowid = ?"), {from}).toLongLong(),
        30);
  }
}

TEST_F(DocumentChain, ANewDocumentStoresTypeCustomerAddressItemsAndDates) {
  NoteManagement* w = window();
  w->PushNewNote->click();
  NoteEditNew* e = w->Editor();
  ASSERT_NE(e, nullptr);
  choose(e->PopupNotetypeSel, 5);
  choose(e->PopupCustomerSel, 8);
  addItem(e, 1, 2);
  save(e);
  const qint64 id = newest();
  ASSERT_EQ(id, 5);
  EXPECT_EQ(stored(id, {QStringLiteral("NoteTypeID"), QStringLiteral("CustomerID")}),
            QStringList({QStringLiteral("NoteTypeID=5"), QStringLiteral("CustomerID=8")}));
  EXPECT_EQ(
      stored(id, {QStringLiteral("CompanyStreet"), QStringLiteral("CompanyCity")}),
      QStringList({QStringLiteral("CompanyStreet=") +
                       ls.value(QStringLiteral("SELECT Street FROM customers WHERE _rowid = 8")).toString(),
                   QStringLiteral("CompanyCity=") +
                       ls.value(QStringLiteral("SELECT City FROM customers WHERE _rowid = 8")).toString()}));
  EXPECT_EQ(items(id), 1);
  EXPECT_GT(ls.value(QStringLiteral("SELECT Totalamount FROM notes WHERE _rowid = ?"), {id}).toDouble(), 0.0);
  expectDateForm(id);
}

TEST_F(DocumentChain, AStoredDocumentEditedKeepsEverythingElse) {
  const QStringList before =
      stored(4, kCarried + QStringList{QStringLiteral("NoteTypeID"), QStringLiteral("NoteDate"),
                                       QStringLiteral("DueDate")});
  NoteManagement* w = window();
  select(4);
  w->PushEdit->click();
  NoteEditNew* e = w->Editor();
  ASSERT_NE(e, nullptr);
  type(e->field(QStringLiteral("EditOrdernumber")), QStringLiteral("B-77"));
  save(e);
  EXPECT_EQ(stored(4, {QStringLiteral("OrderNumber")}), QStringList{QStringLiteral("OrderNumber=B-77")});
  EXPECT_EQ(stored(4, kCarried + QStringList{QStringLiteral("NoteTypeID"), QStringLiteral("NoteDate"),
                                             QStringLiteral("DueDate")}),
            before);
  EXPECT_EQ(items(4), 4);
  EXPECT_EQ(ls.count(QStringLiteral("notes")), 4);
}

}  // namespace
