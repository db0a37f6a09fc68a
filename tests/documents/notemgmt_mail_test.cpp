// The two simulated e-mail windows, filled from the template's data: the
// delivery reminder for a purchase order of the open-order list, and the
// shipping notice of the deal's documents turned into a web-shop deal.
#include "OrderConfirmationWindow.h"
#include "OutstandingDeliveryMail.h"
#include "notemgmt_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

using Fixture = NoteMgmtFixture;

// Flattens the table to one string per row, cells joined with bars, so that a test can compare a
// whole list with one literal. A cell without an item counts as empty text and keeps its place:
// the shipping row reads "1|Versandkosten||4,90 €", with nothing in its third column.
QStringList tableRows(const QTableWidget* t) {
  QStringList out;
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// The open-order list as the purchasing window holds it: ORDERS, keyed by
// the internal order number, with order `number` selected.
std::unique_ptr<smartSQLListbox> ordersList(testsupport::LearningSituation& ls, const QString& number) {
  auto list = std::make_unique<smartSQLListbox>();
  list->TableName = QStringLiteral("ORDERS");
  list->idName = QStringLiteral("OrderNumberInternal");
  list->OnGetDatabase = [] { return Datenbank::db(); };
  const auto rows = ls.db().SelectSQL(QStringLiteral("SELECT OrderNumberInternal, name1 FROM ORDERS"));
  // An empty number passes -1, which leaves the list without a selection (ListIndex() is -1); the
  // error test below depends on that. Otherwise the text is turned into the key, so "10001"
  // selects order 10001.
  list->ShowRowset(*rows, number.isEmpty() ? -1 : number.toLongLong());
  return list;
}

TEST_F(Fixture, DeliveryReminderShowsTheSelectedOrder) {
  const auto list = ordersList(ls, QStringLiteral("10001"));
  // Stops here if order 10001 was not found, since the mail takes its texts from the selected row.
  ASSERT_GE(list->ListIndex(), 0);
  OutstandingDeliveryMail mail(list.get());
  EXPECT_EQ(mail.windowTitle(), QStringLiteral("Neue E-Mail"));
  EXPECT_EQ(mail.EditAn->text(), QStringLiteral("vertrieb@fitform.example"));
  EXPECT_EQ(mail.EditVon->text(), QStringLiteral("info@freiraum-sport.example"));
  EXPECT_EQ(mail.EditBetreff->text(), QStringLiteral("Lieferzeit für Bestellung 10001 vom 26.11.2026"));
  EXPECT_EQ(tableRows(mail.Listbox1), QStringList{QStringLiteral("30|Isotonisches Getränkepulver|5 Tage|0")});
  EXPECT_TRUE(mail.TextArea1->toPlainText().isEmpty());
  EXPECT_EQ(mail.PushButton1->text(), QStringLiteral("Versenden"));
  EXPECT_EQ(mail.PushButton1->toolTip(),
            QStringLiteral("Dieser Knopf schließt das Fenster. Es wird keine E-Mail versandt."));
  EXPECT_TRUE(mail.PushButton1->isDefault());
  EXPECT_TRUE(mail.EditAn->isReadOnly());
  EXPECT_EQ(mail.size(), QSize(600, 502));
  // Resizing widens the fields and the list, moves the button.
  mail.setAttribute(Qt::WA_DontShowOnScreen);
  mail.setModal(false);
  // The window must be shown before it is resized: Qt holds back the resize event of a hidden
  // widget until it is shown, so the positions checked below would still be those of the 600 x 502
  // window.
  mail.show();
  mail.resize(800, 602);
  EXPECT_EQ(mail.EditAn->width(), 716);
  // At a window width of 800 the list leaves 20 pixels over, while LineMBS4 below spans the whole
  // 800.
  EXPECT_EQ(mail.Listbox1->width(), 780);
  EXPECT_EQ(mail.TextArea1->height(), 403);
  EXPECT_EQ(mail.PushButton1->pos(), QPoint(695, 575));
  EXPECT_EQ(mail.LineMBS1->width(), 580);
  EXPECT_EQ(mail.LineMBS4->width(), 800);
}

TEST_F(Fixture, DeliveryReminderWithoutEmailAndNothingSupplied) {
  // Makes the order a row with gaps: no address and no supplied quantity. The expectations below
  // want an empty recipient field, a supplied quantity of "0" and no message, so NULL must neither
  // stop the window nor show up as text.
  ls.exec(
      QStringLiteral("UPDATE ORDERS SET SupplierEmail = NULL, SuppliedQuantity = NULL, "
                     "orderDate = '2026-11-27', deliverytime = '1' WHERE OrderNumberInternal = 10002"));
  const auto list = ordersList(ls, QStringLiteral("10002"));
  OutstandingDeliveryMail mail(list.get());
  EXPECT_TRUE(mail.EditAn->text().isEmpty());
  EXPECT_EQ(mail.EditBetreff->text(), QStringLiteral("Lieferzeit für Bestellung 10002 vom 27.11.2026"));
  EXPECT_EQ(tableRows(mail.Listbox1), QStringList{QStringLiteral("40|Tischtennisbälle|1 Tage|0")});
  EXPECT_TRUE(messages.isEmpty());
}

// ShowFor has to report a missing selection itself and return. Were it to open the window modally,
// the call would block, so a timer is armed beforehand that notes the window and closes it,
// turning a hang into a failed expectation.
TEST_F(Fixture, DeliveryReminderWithoutSelectionShowsTheErrorAndNoWindow) {
  const auto list = ordersList(ls, QString());
  ASSERT_EQ(list->ListIndex(), -1);
  bool windowShown = false;
  QTimer closer;  // dies with the test, also when it never fired
  closer.setSingleShot(true);
  // The lambda writes to windowShown by reference. closer is declared after that variable and is
  // therefore destroyed first, so the timer cannot fire on a dead local.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      windowShown = true;
      w->close();
    }
  });
  closer.start(0);
  OutstandingDeliveryMail::ShowFor(list.get(), nullptr);
  EXPECT_FALSE(windowShown);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Fehler 1 beim Anzeigen des E-Mail-Editors\n\n")));
  // No controller at all.
  messages.clear();
  // A null list ends in the same error as a list without a selection, not in a crash.
  OutstandingDeliveryMail::ShowFor(nullptr, nullptr);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Fehler 1 beim Anzeigen des E-Mail-Editors")));
}

// The template's invoice 5001 copied as the shipping notice of a web-shop
// deal: order 4711 (type 30) and its shipping notice (type 35) in project 9.
struct ShippingDeal {
  explicit ShippingDeal(testsupport::LearningSituation& ls) {
    // Row 20 is the order. It alone carries the number W-4711, and its date has a time part, which
    // the mail's subject must drop. It gets no items of its own.
    ls.exec(QStringLiteral(
        "INSERT INTO notes (_rowid, projectID, notenumber, notetypeID, notedate, CompanyName1, CompanyName3, "
        "CorporateName, CorporateClient, CustomerID, shippingcosts, totalamount, OrderNumber) "
        "SELECT 20, 9, 30001, 30, '2026-12-01 18:22:10', CompanyName1, CompanyName3, CorporateName, "
        "CorporateClient, CustomerID, 0, totalamount, 'W-4711' FROM notes WHERE _rowid = 4"));
    // Row 21 is the notice. It shares project 9 and the customer with the order but has its own
    // date and shipping costs of 4.9. CorporateClient is 'false' and the name fields are replaced,
    // so the mail greets "Herr Berger" although the copied invoice belongs to a club.
    ls.exec(QStringLiteral(
        "INSERT INTO notes (_rowid, projectID, notenumber, notetypeID, notedate, CompanyName1, CompanyName3, "
        "CorporateName, CorporateClient, CustomerID, shippingcosts, totalamount) "
        "SELECT 21, 9, 35001, 35, '2026-12-03', 'Berger', 'Herr', CorporateName, 'false', CustomerID, 4.9, "
        "totalamount FROM notes WHERE _rowid = 4"));
    ls.exec(QStringLiteral(
        "INSERT INTO noteitems (noteID, position, quantity, productname1, grosssellingprice, itemgrossprice, "
        "sortposition) SELECT 21, position, quantity, productname1, grosssellingprice, itemgrossprice, "
        "sortposition "
        "FROM noteitems WHERE noteID = 4"));
  }
};

// What the mail showed, copied out while it was open. The defaults double as the sign that no mail
// came: all texts stay empty and managementHidden stays false.
struct MailSeen {
  QString an, von, betreff, anrede, datum, unterschrift;
  QStringList rows;
  bool managementHidden = false;
};

MailSeen printAndReadMail(NoteManagement* w) {
  MailSeen seen;
  // Queued before the click, because the click does not return while the modal mail is open. The
  // mail's own event loop runs this lambda, which reads the fields and then presses the button
  // that lets the click below return.
  QTimer::singleShot(0, [&] {
    auto* mail = qobject_cast<OrderConfirmationWindow*>(QApplication::activeModalWidget());
    // Also covers a timer that fires late: if no mail opened, the lambda may run after this
    // function has returned, when `seen` no longer exists, and it must leave before touching it.
    if (!mail) return;
    seen.an = mail->EditAn->text();
    seen.von = mail->EditVon->text();
    seen.betreff = mail->EditBetreff->text();
    seen.anrede = mail->LabelAnrede->text();
    seen.datum = mail->LabelDate->text();
    seen.unterschrift = mail->LabelUnterschrift->text();
    seen.rows = tableRows(mail->Listbox1);
    // Has to be read while the mail is up, since the management window is visible again
    // afterwards.
    seen.managementHidden = !w->isVisible();
    mail->PushButton1->click();
  });
  w->PushPrint->click();
  return seen;
}

TEST_F(Fixture, ShippingNoticeMailFromTheDeal) {
  ShippingDeal deal(ls);
  NoteManagement* w = window();
  select(21);
  ASSERT_EQ(w->PushPrint->text(), QStringLiteral("E-Mail"));
  const MailSeen seen = printAndReadMail(w);
  EXPECT_EQ(seen.an, QStringLiteral("fussball@tsv-musterstadt.example"));
  EXPECT_EQ(seen.von, QStringLiteral("info@freiraum-sport.example"));
  // Number and date in the subject come from the order (row 20), whereas the date label below
  // shows the notice's own date, 03.12.2026.
  EXPECT_EQ(seen.betreff, QStringLiteral("Onlinebestellung W-4711 vom 01.12.2026"));
  EXPECT_EQ(seen.anrede, QStringLiteral("Sehr geehrter Herr Berger,"));
  EXPECT_EQ(seen.datum, QStringLiteral("03.12.2026"));
  EXPECT_EQ(seen.unterschrift, QStringLiteral("FreiRaum Sport & Freizeit GmbH"));
  // The four item amounts add up to 904,00 €; with the 4,90 € shipping that makes the total of
  // 908,90 €. Shipping and total are extra rows after the items, and the total row has no
  // quantity.
  EXPECT_EQ(seen.rows, (QStringList{
                           QStringLiteral("10|Fußball „Match Pro“|34,99 €|349,90 €"),
                           QStringLiteral("20|Fußball „Training“|16,99 €|339,80 €"),
                           QStringLiteral("4|Torwarthandschuhe „Grip“|29,95 €|119,80 €"),
                           QStringLiteral("5|Proteinriegel Schoko|18,90 €|94,50 €"),
                           QStringLiteral("1|Versandkosten||4,90 €"),
                           QStringLiteral("|Gesamtpreis||908,90 €"),
                       }));
  EXPECT_TRUE(seen.managementHidden);
  EXPECT_TRUE(w->isVisible());
  // The note shared through this static pointer for printing must be released once the mail is
  // closed.
  EXPECT_EQ(Vazizodu::dummyNote, nullptr);
}

TEST_F(Fixture, ShippingNoticeRecipientAndSubjectWithIdsAboveOneThousand) {
  ShippingDeal deal(ls);
  // Moves the customer to a four-digit key, and the two updates below move both notes along, so
  // all links stay intact and the mail must look the same as before. An id formatted for display
  // on its way into a query, such as 1.234 for 1234, would find no row.
  ls.exec(QStringLiteral("UPDATE customers SET _rowid = 1234 WHERE _rowid = 8"));
  ls.exec(QStringLiteral("UPDATE notes SET CustomerID = 1234 WHERE _rowid IN (20, 21)"));
  ls.exec(QStringLiteral("UPDATE notes SET projectID = 2048 WHERE _rowid IN (20, 21)"));
  NoteManagement* w = window();
  select(21);
  const MailSeen seen = printAndReadMail(w);
  EXPECT_EQ(seen.an, QStringLiteral("fussball@tsv-musterstadt.example"));
  EXPECT_EQ(seen.betreff, QStringLiteral("Onlinebestellung W-4711 vom 01.12.2026"));
}

// A shipping notice or web-shop order without a date that can be read is
// an error: it is shown as such, no mail opens and the document management
// stays on the screen.
TEST_F(Fixture, AShippingNoticeOrOrderWithoutAReadableDateIsAnError) {
  const struct {
    qint64 note;
    const char* date;  // nullptr: no date stored
    const char* told;
  } cases[] = {
      {20, nullptr, "Exception 0: Die Onlinebestellung W-4711 hat kein Datum."},
      {20, "bald", "Exception 0: Die Onlinebestellung W-4711 hat kein lesbares Datum: \u201Ebald\u201C."},
      {21, nullptr, "Exception 0: Die Versandmitteilung hat kein Datum."},
      {21, "bald", "Exception 0: Die Versandmitteilung hat kein lesbares Datum: \u201Ebald\u201C."},
  };
  ShippingDeal deal(ls);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.note) + " " + (c.date ? c.date : "NULL"));
    // Both dates are restored before each case breaks one of them. Otherwise the order's
    // unreadable date from the second case would still be there when the notice's date is tested,
    // and the wrong error could be reported.
    ls.exec(QStringLiteral("UPDATE notes SET notedate = '2026-12-01 18:22:10' WHERE _rowid = 20"));
    ls.exec(QStringLiteral("UPDATE notes SET notedate = '2026-12-03' WHERE _rowid = 21"));
    // A default QVariant binds as SQL NULL, so the nullptr cases store no date at all instead of
    // an empty text.
    ls.exec(QStringLiteral("UPDATE notes SET notedate = ? WHERE _rowid = ?"),
            {c.date ? QVariant(QString::fromLatin1(c.date)) : QVariant(), c.note});
    NoteManagement* w = window();
    w->NotesListbox->setListIndex(-1);  // the document is read again
    select(21);
    // Cleared after the selection, so that only messages caused by printing are counted.
    messages.clear();
    const MailSeen seen = printAndReadMail(w);
    QApplication::processEvents();  // the reader's timer, when no mail opened
    EXPECT_TRUE(seen.betreff.isEmpty() && seen.datum.isEmpty())
        << "a mail was shown: " << seen.betreff.toStdString() << " | " << seen.datum.toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), QString::fromUtf8(c.told));
    // Other messages may come before the error, but the exception itself must be reported once and
    // must be the last one.
    EXPECT_EQ(messages.filter(QStringLiteral("Exception")).size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(w->isVisible());
  }
}

TEST(OrderConfirmationSalutation, Table) {
  struct Row {
    bool corporate;
    const char* corporateName;
    const char* name;
    const char* word;
    const char* expected;
  };
  // The rule these rows pin down: "Herr" in any case gives "geehrter", everything else "geehrte",
  // and the word is repeated as written. A company's name replaces the person's name; a company
  // without a name gets the general greeting, whatever the person is called. An empty word leaves
  // no double space behind.
  const Row rows[] = {
      {false, "", "Berger", "Herr", "Sehr geehrter Herr Berger,"},
      {false, "", "Berger", "HERR", "Sehr geehrter HERR Berger,"},
      {false, "", "Acar", "Frau", "Sehr geehrte Frau Acar,"},
      {false, "", "Acar", "", "Sehr geehrte Acar,"},
      {true, "", "Acar", "Herr", "Sehr geehrte Damen und Herren,"},
      {true, "TSV Musterstadt", "Acar", "Herr", "Sehr geehrter Herr TSV Musterstadt,"},
      {true, "TSV Musterstadt", "Acar", "", "Sehr geehrte TSV Musterstadt,"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(OrderConfirmationWindow::Salutation(r.corporate, QString::fromUtf8(r.corporateName),
                                                  QString::fromUtf8(r.name), QString::fromUtf8(r.word)),
              QString::fromUtf8(r.expected));
  }
}

}  // namespace
