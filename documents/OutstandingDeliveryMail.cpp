// The simulated delivery-reminder e-mail: see OutstandingDeliveryMail.h.
#include "OutstandingDeliveryMail.h"

#include "global/VazizoduFormat.h"
#include "smartSQLControl.h"
#include "system/Platform.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

using smartSQLKit::KitError;

// Builds a delivery-time mail to a supplier from the order selected in a list controller. The
// constructor lays out the widgets, then fetches the order's fields through rowText and rowWhole,
// which both rely on rowValue and its checks. ShowFor is the way in that also handles failure: it
// builds the window, runs it and turns exceptions into a message.
OutstandingDeliveryMail::OutstandingDeliveryMail(smartSQLController* controller, QWidget* parent)
    : MailWindowFrame(parent) {
  setObjectName(QStringLiteral("OutstandingDeliveryMail"));
  // Must come before the first field is read, because rowValue throws while no controller is set.
  setController(controller);

  Listbox1 = itemList({QStringLiteral("Anzahl"), QStringLiteral("Artikel"),
                      QStringLiteral("Lieferzeit"), QStringLiteral("geliefert")}, QRect(10, 102, 580, 48),
                      Left | Top | Right);
  addBottom();
  TextArea1 = new QTextEdit(this);
  TextArea1->setObjectName(QStringLiteral("TextArea1"));
  TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves on to the next control instead of putting a tab character into the text.
  TextArea1->setTabChangesFocus(true);
  place(TextArea1, QRect(10, 154, 580, 303), Left | Top | Right | Bottom);

  // The fields, each read from the order on its own.
  EditAn->setText(rowText(QStringLiteral("SupplierEmail")));
  EditVon->setText(CompanyPreference(QStringLiteral("company.EditEmail")));
  // A short subject for the time being; the full one follows once order number and date have been
  // read.
  EditBetreff->setText(QStringLiteral("Lieferzeit"));
  const QString number = rowText(QStringLiteral("OrderNumberInternal"));
  const QString dateText = rowText(QStringLiteral("OrderDate")).trimmed();
  const std::optional<QDateTime> date = Vazizodu::parseSqlDateTime(dateText);
  // Without this check the date below would be taken from an empty optional. The exception ends
  // the constructor, so no window appears.
  if (!date)
    throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Ungültiges Bestelldatum: ") + dateText);
  EditBetreff->setText(QStringLiteral("Lieferzeit für Bestellung ") + number + QStringLiteral(" vom ") +
                       Vazizodu::FormatDate(date->date()));

  const qint64 quantity = rowWhole(QStringLiteral("Quantity"));
  const QString article = rowText(QStringLiteral("name1"));
  const qint64 days = rowWhole(QStringLiteral("DeliveryTime"));
  const qint64 supplied = rowWhole(QStringLiteral("SuppliedQuantity"));
  Listbox1->setRowCount(1);
  const QString cells[4] = {QString::number(quantity), article,
                            QString::number(days) + QStringLiteral(" Tage"), QString::number(supplied)};
  // The table takes ownership of the items; the four cells follow the order of the headings above.
  for (int c = 0; c < 4; ++c) Listbox1->setItem(0, c, new QTableWidgetItem(cells[c]));
}

void OutstandingDeliveryMail::ShowFor(smartSQLController* controller, QWidget* parent) {
  try {
    // Lives on the stack, so the window is destroyed as soon as exec returns or an exception
    // passes.
    OutstandingDeliveryMail mail(controller, parent);
    mail.exec();
  } catch (const KitError& e) {
    // This error type brings a number for the message; other exceptions are reported with 0 below.
    Platform::messageRK(QStringLiteral("Fehler %1 beim Anzeigen des E-Mail-Editors\n\n%2")
                            .arg(e.Number())
                            .arg(QString::fromStdString(e.what())),
                        1, 3, QString());
  } catch (const std::exception& e) {
    Platform::messageRK(QStringLiteral("Fehler 0 beim Anzeigen des E-Mail-Editors\n\n%1")
                            .arg(QString::fromStdString(e.what())),
                        1, 3, QString());
  }
}

smartSQLController* OutstandingDeliveryMail::Controller() const {
  // The test is on mControllerObject, so callers get nullptr whenever that member is empty,
  // whatever mController holds.
  return mControllerObject ? mController : nullptr;
}

void OutstandingDeliveryMail::setController(smartSQLController* controller) {
  // Both members change together because Controller() judges one by the other; nullptr clears
  // both.
  mController = controller;
  mControllerObject = controller ? controller->controllerObject() : nullptr;
}

void OutstandingDeliveryMail::showEvent(QShowEvent* event) {
  MailWindowFrame::showEvent(event);
  // Puts the cursor into the message text each time the window is shown.
  TextArea1->setFocus();
}

QVariant OutstandingDeliveryMail::rowValue(const QString& key) const {
  // Goes from controller to selection, first row and column, and throws at the first step that
  // yields nothing, with a text of its own for each. The path is walked anew on every call, and
  // only the first selected order counts.
  smartSQLController* controller = Controller();
  if (!controller)
    throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Bestellliste vorhanden."));
  const smartSQLRowsetRef selection = controller->smartSQLSelectionRowset();
  if (!selection)
    throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Bestellung ausgewählt."));
  const DictionaryRef row = selection->FirstItem();
  if (!row)
    throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Die Auswahl enthält keine Bestellung."));
  if (!row->HasKey(key))
    throw KitError(smartSQLKit::kKeyNotFound, QStringLiteral("Spalte nicht gefunden: ") + key);
  return row->Value(key);
}

QString OutstandingDeliveryMail::rowText(const QString& key) const {
  const QVariant v = rowValue(key);
  if (!v.isValid() || v.isNull()) return QString();
  // Written in SQL form because the constructor parses the order date back from this text.
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return v.toString();
}

qint64 OutstandingDeliveryMail::rowWhole(const QString& key) const {
  const QVariant v = rowValue(key);
  if (!v.isValid() || v.isNull()) return 0;
  bool ok = false;
  // Numbers and purely numeric text such as "12" are done here; only other text needs the search
  // below.
  const qint64 n = v.toLongLong(&ok);
  if (ok) return n;
  // Text such as "5 Werktage": the whole number it starts with, else 0.
  const QString text = v.toString().trimmed();
  // For "-3 Tage" the end moves past the minus and the digit, giving -3. "sofort" leaves it at 0,
  // and the empty text converts to 0.
  qsizetype end = 0;
  if (end < text.size() && text.at(end) == QLatin1Char('-')) ++end;
  while (end < text.size() && text.at(end).isDigit()) ++end;
  return text.left(end).toLongLong();
}
