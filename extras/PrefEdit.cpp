// The options window.
#include "PrefEdit.h"

#include "MinimalBar.h"
#include "PrefStoreBatch.h"
#include "db/PrefDoc.h"
#include "global/PercentLimit.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Controls are designed in window coordinates; a tab page starts below the
// panel's tab bar.
constexpr int kPageX = 10 + 2;
constexpr int kPageY = 15 + 26;

QString prefKey(const QString& control) { return QStringLiteral("pref.") + control; }

// One line of the number range page. min, actual and max are control names and so also the tails
// of the preference keys: renaming one cuts the field off from its stored value. nullptr means the
// row has no such field.
struct RangeRow {
  const char* caption;
  const char* min;
  const char* actual;
  const char* max;
};

const RangeRow kRanges[] = {
    {"Kreditoren-Konten", "EditAccountsPayableMin", "EditAccountsPayableActual", "EditAccountsPayableMax"},
    {"Debitoren-Konten", "EditAccountsReceivableMin", "EditAccountsReceivableActual",
     "EditAccountsReceivableMax"},
    {"Kassenbeleg-Nummer", "c", nullptr, nullptr},
    {"Quittungsnummer", "EditReceiptMin", nullptr, nullptr},
    {"Angebot", "EditQuotationMin", nullptr, nullptr},
    {"Auftragsbest\u00E4tigung", "EditOrderConfirmationMin", nullptr, nullptr},
    {"Kommissionierungsbeleg-Nummer", "EditPickingSlipMin", nullptr, nullptr},
    {"Lieferschein-Nummer", "EditDeliveryNoteMin", nullptr, nullptr},
    {"Rechnungsnummer", "EditInvoiceMin", nullptr, nullptr},
    {"Mahnungsnummer", "EditReminderMin", nullptr, nullptr},
    {"Storno-Nummer", "EditCancellationMin", nullptr, nullptr},
    {"Retourennummer", "EditReturnsMin", nullptr, nullptr},
    {"Gutschriftsnummer", "EditCreditNoteMin", nullptr, nullptr},
    {"Bestellung", "EditOrderMin", nullptr, nullptr},
    {"Onlinebestellung", "EditOnlineOrderMin", "EditOnlineOrderActual", "EditOnlineOrderMax"},
    {"Onlinebestellung \u2013 Versandbest\u00E4t.", "EditOnlineOrderConfirmationMin",
     "EditOnlineOrderConfirmationActual", "EditOnlineOrderConfirmationMax"},
};

QLabel* label(QWidget* page, const QString& text, int x, int y, int w, int h,
              Qt::Alignment align = Qt::AlignLeft) {
  auto* l = new QLabel(text, page);
  // Callers pass window coordinates: the "Min" header at 231, 52 lands at 219, 11 on its page.
  l->setGeometry(x - kPageX, y - kPageY, w, h);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

}  // namespace

PrefEdit::PrefEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PrefEdit"));
  setWindowTitle(QStringLiteral("Extras - Optionen bearbeiten"));
  // CustomizeWindowHint drops the platform's default title bar buttons, so only the title and the
  // close box named here remain.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  // build() fills fields_ and percent_, which load() walks, so it has to run first.
  build();
  load();
}

// Does not enter the field into fields_. The caller must do that, or load() and save() pass the
// field over.
static QLineEdit* makeField(QWidget* page, const char* name, int x, int y, int w, int h) {
  auto* f = new QLineEdit(page);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(x - kPageX, y - kPageY, w, h);
  return f;
}

smartSQLTextField* PrefEdit::percentField(QWidget* page, const char* name, int x, int y) {
  auto* f = new smartSQLTextField(page);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(x - kPageX, y - kPageY, 122, 22);
  f->Type = QStringLiteral("D");
  f->DoubleFormat = QStringLiteral("#,##0.00");
  f->InputMask = QStringLiteral("9.");
  f->ShowChanges = true;
  f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  f->OnNewValue = [](const QVariant&, QString& text) { text += QStringLiteral(" %"); };
  // A surcharge that would carry a price beyond the amount limit is refused
  // where it is typed.
  f->OnCheckNumber = [](double percent) { return PercentLimit::surchargeRefusal(percent); };
  // Listed twice on purpose: through fields_ save() writes the shown text, through percent_ the
  // number, each under its own key.
  fields_ << f;
  percent_ << f;
  return f;
}

void PrefEdit::build() {
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(518, 511));
  // Freezes the size the window has once the bar is installed, so this must follow the install
  // call.
  setFixedSize(size());
  tabs_ = new QTabWidget(c);
  tabs_->setObjectName(QStringLiteral("TabPanel1"));
  tabs_->setGeometry(10, 15, 498, 454);

  // Nummernkreise
  auto* ranges = new QWidget;
  tabs_->addTab(ranges, QStringLiteral("Nummernkreise"));
  QFont small = font();
  small.setPixelSize(11);
  ranges->setFont(small);
  const int columns[3] = {231, 312, 392};
  const char* headers[3] = {"Min", "Aktuell", "Max"};
  for (int i = 0; i < 3; ++i)
    label(ranges, QString::fromLatin1(headers[i]), columns[i], 52, 76, 20, Qt::AlignHCenter);
  int y = 76;
  for (const RangeRow& row : kRanges) {
    const QString caption = QString::fromUtf8(row.caption);
    // The first column starts at x 231. A normal caption ends at 30 + 163 = 193; these two long
    // ones get 189 and end at 219, still clear of the fields.
    const bool wide = caption.startsWith(QStringLiteral("Kommissionierungsbeleg")) ||
                      caption.startsWith(QStringLiteral("Onlinebestellung \u2013"));
    label(ranges, caption, 30, y, wide ? 189 : 163, 20);
    const char* names[3] = {row.min, row.actual, row.max};
    for (int i = 0; i < 3; ++i) {
      if (!names[i]) continue;
      // Text as typed: every reader of a range takes the number it starts
      // with and copes with a minimum above its maximum.
      fields_ << makeField(ranges, names[i], columns[i], y, 76, 20);
    }
    // Sixteen rows put the last one at 76 + 15 * 24 = 436, ending at 456. The panel ends at 469,
    // so a further row would be cut off.
    y += 24;
  }
  // Relies on the order of creation: the first row of kRanges and its min column must stay first,
  // and no other page may add fields before this one.
  payableMin_ = fields_.first();
  payableMin_->installEventFilter(this);

  // Kalkulation
  auto* calc = new QWidget;
  tabs_->addTab(calc, QStringLiteral("Kalkulation"));
  label(calc, QStringLiteral("Handlungskostenzuschlag"), 43, 65, 189, 20, Qt::AlignRight);
  percentField(calc, "GeneralExpenseOverhead", 244, 64);
  label(calc, QStringLiteral("Gewinnzuschlag"), 43, 95, 189, 20, Qt::AlignRight);
  percentField(calc, "ProfitMargin", 244, 96);
  label(calc, QStringLiteral("Kalkulationsart"), 106, 125, 126, 20, Qt::AlignRight)->hide();
  QLineEdit* costing = makeField(calc, "EditCostingType", 244, 126, 223, 20);
  // Hidden but still listed in fields_, so its stored text is loaded and written back with the
  // others.
  costing->hide();
  fields_ << costing;

  // Kasse
  auto* cash = new QWidget;
  tabs_->addTab(cash, QStringLiteral("Kasse"));
  const int tops[3][2] = {{65, 65}, {95, 94}, {125, 124}};
  for (int i = 0; i < 3; ++i) {
    label(cash, QStringLiteral("Kassenbon Schlusszeile %1").arg(i + 1), 20, tops[i][0], 165, 20,
          Qt::AlignRight);
    // The local array keeps the characters alive while makeField() reads them through constData().
    // The names run from EditCashierEndTextLine1 to EditCashierEndTextLine3.
    const QByteArray name = QByteArrayLiteral("EditCashierEndTextLine") + QByteArray::number(i + 1);
    fields_ << makeField(cash, name.constData(), 197, tops[i][1], 301, 20);
  }
  tabs_->setCurrentIndex(0);

  auto* saveButton = new QPushButton(QStringLiteral("Speichern"), c);
  saveButton->setObjectName(QStringLiteral("PushSave"));
  saveButton->setGeometry(312, 480, 100, 20);
  auto* closeButton = new QPushButton(QStringLiteral("Schlie\u00DFen"), c);
  closeButton->setObjectName(QStringLiteral("PushClose"));
  closeButton->setGeometry(418, 480, 90, 20);
  for (QPushButton* b : {saveButton, closeButton}) {
    // Without a default button, Enter in a field neither saves nor closes the window.
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(saveButton, &QPushButton::clicked, this, &PrefEdit::save);
  // "Schließen", Escape and the close box write nothing.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A percent field has two keys: ProfitMargin keeps its shown text under "pref.ProfitMargin" and
// its number under "pref.EditProfitMargin". The number wins when both exist; with neither, the
// field is left as Open() made it.
void PrefEdit::load() {
  for (smartSQLTextField* f : percent_) {
    f->Open();
    const QString numberKey = QStringLiteral("pref.Edit") + f->objectName();
    const QString textKey = prefKey(f->objectName());
    // Only existing keys enter loadedPercent_, so save() can tell a missing key from one that
    // holds an empty text.
    if (PrefDoc::exists(textKey)) loadedPercent_.insert(textKey, PrefDoc::get(textKey));
    // A missing number key is reported by the store and reads as empty.
    const bool hasNumber = PrefDoc::exists(numberKey);
    const QString stored = PrefDoc::get(numberKey);
    if (hasNumber) {
      loadedPercent_.insert(numberKey, stored);
      f->setValue(PrefStoreBatch::readPlainNumber(stored), true, true);
    } else if (loadedPercent_.contains(textKey)) {
      // Only the shown text was kept: the field reads its number from it.
      f->setText(loadedPercent_.value(textKey));
      f->HandleChangeSilently();
    }
  }
  for (QLineEdit* f : fields_) {
    // Percent fields are in fields_ too, but were filled above; setting them here again would put
    // the text key's content over the number.
    if (qobject_cast<smartSQLTextField*>(f)) continue;
    const QString key = prefKey(f->objectName());
    f->setText(PrefDoc::exists(key) ? PrefDoc::get(key) : QString());
  }
}

// When the focus leaves the first minimum, its text is rewritten as a plain number: "70000 abc"
// becomes "70000", "1,5" becomes "1" and an empty field "0". The event is still passed on, so the
// field handles the loss of focus as usual.
bool PrefEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == payableMin_ && event->type() == QEvent::FocusOut)
    payableMin_->setText(PrefStoreBatch::plainNumber(PrefStoreBatch::readPlainNumber(payableMin_->text())));
  return QDialog::eventFilter(watched, event);
}

// Checks both percent fields before anything is collected, so one invalid entry stops the whole
// save. Then come the texts of all fields and the numbers of the percent fields, handed over as a
// single batch.
void PrefEdit::save() {
  for (smartSQLTextField* f : percent_) {
    // Comes first because the check below, and later Dirty(), DisplayText() and smartSQLValue(),
    // read the state of the field.
    f->ApplyPendingChange();
    const QString invalid = f->InvalidInputText();
    if (!invalid.isEmpty()) {
      Platform::message(invalid);
      // Page 1 is "Kalkulation", which holds both percent fields. The index follows the order of
      // the addTab() calls in build(), and the page must be in front before its field can take the
      // focus.
      tabs_->setCurrentIndex(1);
      f->setFocus();
      return;
    }
  }
  QList<QPair<QString, QString>> values;
  for (QLineEdit* f : fields_) {
    auto* percent = qobject_cast<smartSQLTextField*>(f);
    const QString key = prefKey(f->objectName());
    if (percent && !percent->Dirty() && loadedPercent_.contains(key))
      values.append({key, loadedPercent_.value(key)});  // untouched: as stored
    else
      values.append({key, percent ? percent->DisplayText() : f->text()});
  }
  for (smartSQLTextField* f : percent_) {
    const QString key = QStringLiteral("pref.Edit") + f->objectName();
    // Writing the loaded text back keeps its exact form; by way of plainNumber() an untouched
    // "2.50" would turn into "2.5".
    if (!f->Dirty() && loadedPercent_.contains(key)) {
      values.append({key, loadedPercent_.value(key)});
      continue;
    }
    const QVariant value = f->smartSQLValue();
    // Also reached by an untouched field whose number key did not exist, so saving creates the
    // key. An empty value is stored as "0".
    values.append({key, PrefStoreBatch::plainNumber(value.isNull() ? 0.0 : value.toDouble())});
  }
  QString error;
  if (!PrefStoreBatch::writeAll(values, &error)) {
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + error +
                      QStringLiteral("\n\nDie Optionen wurden nicht gespeichert."));
    return;
  }
  accept();
}
