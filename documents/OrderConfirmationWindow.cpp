// The simulated order-confirmation e-mail: see OrderConfirmationWindow.h.
#include "OrderConfirmationWindow.h"

#include "CalculateInvoice.h"
#include "Note.h"
#include "PreSave.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduState.h"
#include "smartSQLControl.h"
#include "zip/Exceptions.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

// Fills a mail-like window from the pre-saved field values, the note in Vazizodu::dummyNote and
// the database. The constructor first lays out labels and list with placeholder texts, then writes
// salutation, signature, item rows with a running total, recipient, subject and date into them.
// preSaved and preSavedWhole fetch the fields, and dateOf turns a date into text or throws. The
// fields and the note must therefore be in place before the window is built.
constexpr int kNoteFields = 79;

QString preSaved(const char* name) {
  return Datenbank::GetPreSavedField(QLatin1String(name), kNoteFields, Vazizodu::notetablefields);
}

// A pre-saved whole number, also with grouping points ("1.234").
qint64 preSavedWhole(const char* name) {
  // Matches only the leading run of digits and points, with an optional minus, so text after the
  // number does not disturb the parsing: "1.234 x" passes on "1.234".
  static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9][0-9.]*"));
  const QRegularExpressionMatch m = number.match(preSaved(name));
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qint64 n = NumberFormat::parseInteger(m.captured(0).trimmed(), &ok);
  // Text without a readable number gives 0, and the queries for customer and project then run with
  // that id.
  return ok ? n : 0;
}

QString amount(const Currency& value) { return Vazizodu::CurrencyText(value); }

// A stored or pre-saved date as the window shows it. A date that is absent
// or cannot be read stops the building: `whose` names the document
// ("Die Onlinebestellung W-4711").
QString dateOf(const QVariant& value, const QString& whose) {
  // A valid date-time value needs no parsing; everything else goes through its text below.
  if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
    return Vazizodu::FormatDate(value.toDateTime().date());
  const QString text = value.isNull() ? QString() : value.toString().trimmed();
  const QDateTime d = Vazizodu::toDate(text);
  // Empty and unreadable dates get different messages, and the unreadable text is quoted so that
  // the faulty entry can be found.
  if (!d.isValid())
    throw NilObjectException(whose + (text.isEmpty() ? QStringLiteral(" hat kein Datum.")
                                                     : QStringLiteral(" hat kein lesbares Datum: \u201E") +
                                                           text + QStringLiteral("\u201C.")));
  return Vazizodu::FormatDate(d.date());
}

}  // namespace

QString OrderConfirmationWindow::Salutation(bool corporate, const QString& corporateName, const QString& name,
                                            const QString& salutationWord) {
  QString n = name;
  QString w = salutationWord;
  // The corporate name replaces the personal one but keeps the salutation word. Only the general
  // "Damen und Herren" clears the word, as "Herr" in front of it would make no sense.
  if (corporate) {
    n = corporateName;
    if (n.isEmpty()) {
      n = QStringLiteral("Damen und Herren");
      w.clear();
    }
  }
  QString opening = QStringLiteral("Sehr geehrte");
  // Only "Herr" takes the ending: "Herr" and "Muster" give "Sehr geehrter Herr Muster,", while
  // "Frau" gives "Sehr geehrte Frau Muster,". An empty word is left out together with its blank.
  if (w.compare(QLatin1String("Herr"), Qt::CaseInsensitive) == 0) opening += QLatin1Char('r');
  return opening + QLatin1Char(' ') + (w.isEmpty() ? QString() : w + QLatin1Char(' ')) + n + QLatin1Char(',');
}

// Exceptions from the checks, the queries and dateOf leave the constructor, so a window exists
// only when its required data could be read. Widgets come first, because the later steps write
// into them.
OrderConfirmationWindow::OrderConfirmationWindow(QWidget* parent) : MailWindowFrame(parent) {
  setObjectName(QStringLiteral("OrderConfirmationWindow"));
  Label4 = label("Label4", QStringLiteral("Versandmitteilung"), QRect(10, 102, 152, 21), Left | Top);
  QFont bold = Label4->font();
  bold.setBold(true);
  bold.setPixelSize(14);
  Label4->setFont(bold);
  LabelAnrede = label("LabelAnrede", QStringLiteral("Sehr geehrter Kunde,"), QRect(10, 127, 580, 21),
                      Left | Top | Right);
  Label6 = label(
      "Label6",
      QStringLiteral("Ihre Bestellung hat heute unser Lager verlassen. \nSie wird in wenigen Tagen bei Ihnen "
                     "eintreffen."),
      QRect(10, 147, 580, 35), Left | Top | Right);
  Label6->setWordWrap(true);
  // The four headings fix the column order that addRow relies on further down.
  Listbox1 = itemList({QStringLiteral("Anzahl"), QStringLiteral("Artikel"),
                      QStringLiteral("Einzelpreis"), QStringLiteral("Summe")}, QRect(10, 194, 580, 178),
                      Left | Top | Right | Bottom);
  Label7 = label("Label7", QStringLiteral("Mit freundlichen Grüßen"), QRect(10, 422, 580, 21),
                 Left | Right | Bottom);
  LabelUnterschrift = label("LabelUnterschrift", QStringLiteral("Unterschrift"), QRect(10, 443, 580, 21),
                            Left | Right | Bottom);
  addBottom();
  LabelDate = label("LabelDate", QStringLiteral("1.1.2023"), QRect(460, 98, 130, 21), Top | Right);
  LabelDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label8 = label(
      "Label8",
      QStringLiteral("Ihre Bestellung ist damit vollständig ausgeführt. \nIhr Kaufvertrag ist mit dieser "
                     "E-Mail zustande gekommen."),
      QRect(10, 384, 580, 35), Left | Right | Bottom);
  Label8->setWordWrap(true);

  // The local shared pointer keeps the note alive until the constructor ends, even if the global
  // one is replaced meanwhile.
  const std::shared_ptr<Note> note = Vazizodu::dummyNote;
  const auto db = Datenbank::db();
  if (!note || !db)
    throw smartSQLKit::KitError(smartSQLKit::kNilObjectError,
                                QStringLiteral("Kein Vorgang zum Anzeigen geladen."));

  // Salutation and signature.
  LabelAnrede->setText(Salutation(Vazizodu::CheckBoolean(preSaved("CheckCorporateClient")),
                                  preSaved("EditCorporateName"), preSaved("EditCompanyName1"),
                                  preSaved("EditCompanyName3")));
  // Without loaded preferences or without this key, the label keeps the text it was created with.
  if (PrefDoc::initialized() && PrefDoc::exists(QStringLiteral("company.EditName1")))
    LabelUnterschrift->setText(PrefDoc::get(QStringLiteral("company.EditName1")));

  // The items, the shipping costs and the total.
  Currency sum;
  // Rows with the same sortposition are ordered by _rowid, which keeps the list in the same order
  // each time.
  const RowSet items = db->SelectSQLOrThrow(
      QStringLiteral("SELECT quantity, productname1, grosssellingprice, itemgrossprice FROM noteitems "
                     "WHERE noteid = ? ORDER BY sortposition, _rowid"),
      {note->NoteID});
  // Appends one row: the row count before the change is the index of the new row. Columns 2 and 3
  // hold amounts and are aligned right. The table takes ownership of the cell items.
  const auto addRow = [this](const QString& a, const QString& b, const QString& c, const QString& d) {
    const int r = Listbox1->rowCount();
    Listbox1->setRowCount(r + 1);
    const QString cells[4] = {a, b, c, d};
    for (int col = 0; col < 4; ++col) {
      auto* item = new QTableWidgetItem(cells[col]);
      if (col >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Listbox1->setItem(r, col, item);
    }
  };
  for (int r = 0; r < items.RowCount(); ++r) {
    const QVariant q = items.Value(r, 0);
    // A NULL quantity is shown as 0; otherwise the cast keeps a whole number only.
    const qint64 quantity = q.isNull() ? 0 : static_cast<qint64>(CalculateInvoice::percentOf(q));
    const Currency single = CalculateInvoice::amountOf(items.Value(r, 2));
    const Currency line = CalculateInvoice::amountOf(items.Value(r, 3));
    addRow(QString::number(quantity), items.Value(r, 1).toString(), amount(single), amount(line));
    // The total adds up the stored line amounts, not quantity times single price, so it agrees
    // with the last column as listed.
    sum += line;
  }
  const RowSet shipping = db->SelectSQLOrThrow(
      QStringLiteral("SELECT shippingcosts FROM notes WHERE _rowid = ?"), {note->NoteID});
  // If the notes row is gone, the shipping line is left out and the total covers the items alone.
  if (shipping.RowCount() > 0) {
    const Currency costs = CalculateInvoice::amountOf(shipping.Value(0, 0));
    addRow(QStringLiteral("1"), QStringLiteral("Versandkosten"), QString(), amount(costs));
    sum += costs;
  }
  // Must come last, when the sum holds items and shipping: lines of 20.00 and 10.00 with 5.00
  // shipping give 35.00.
  addRow(QString(), QStringLiteral("Gesamtpreis"), QString(), amount(sum));

  // Recipient, sender, subject and date.
  const RowSet customer = db->SelectSQLOrThrow(QStringLiteral("SELECT email FROM customers WHERE _rowid = ?"),
                                               {preSavedWhole("EditCustomerID")});
  // Without a customer row the recipient field is not touched.
  if (customer.RowCount() > 0) EditAn->setText(customer.Value(0, 0).toString());
  EditVon->setText(CompanyPreference(QStringLiteral("company.EditEmail")));
  const RowSet order = db->SelectSQLOrThrow(
      QStringLiteral("SELECT OrderNumber, notedate FROM notes WHERE projectID = ? AND noteTypeID = 30"),
      {preSavedWhole("EditProjectID")});
  // A deal without a web-shop order leaves the subject alone and needs no order date. Where there
  // is one, an unreadable date stops the window.
  if (order.RowCount() > 0) {
    const QString number = order.Value(0, 0).toString();
    EditBetreff->setText(QStringLiteral("Onlinebestellung ") + number + QStringLiteral(" vom ") +
                         dateOf(order.Value(0, 1), QStringLiteral("Die Onlinebestellung ") + number));
  }
  // Stands outside the condition, so the shipping notice needs a readable date of its own in
  // either case.
  LabelDate->setText(dateOf(preSaved("EditNoteDate"), QStringLiteral("Die Versandmitteilung")));
}
