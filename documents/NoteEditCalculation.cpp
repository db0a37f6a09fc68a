// The calculation tab of the document editor: see NoteEditCalculation.h.
#include "NoteEditCalculation.h"

#include "DesignFactory.h"
#include "EnhancedLabel.h"
#include "EnhancedTabPanel.h"
#include "NoteEditNew.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "global/VazizoduFormat.h"
#include "smartSQLCombobox.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

namespace NoteEditCalculation {

namespace {

using K = Design::Kind;
using Design::Row;
using enum Design::Flag;
// An input: framed, right-aligned, the engine's number pattern.
constexpr int IN = AlignRight | PlainFigures;
// A shown total: no frame, no focus.
constexpr int OUT = IN | ReadOnly | NoBorder | NoFocus;
constexpr int SC = ShowChanges;

// The tab's design in creation order; places are window points, moved by
// kPageOrigin onto the page.
const Row kDesign[] = {
    {K::Field, "EditNetAmountPreRebate", "", "", 502, 70, 143, 22, "NetAmountPreRebate", "C", "", OUT | SC},
    {K::Caption, "EnhancedLabel02", "Nettobetrag", "", 410, 71, 81, 20},
    {K::Field, "EditRebate", "", "", 425, 100, 66, 22, "rebate", "D", "9,", IN | SC},
    {K::Caption, "EnhancedLabel03", "– Rabatt", "", 298, 101, 118, 20},
    {K::Field, "EditRebateAmount", "", "", 502, 100, 143, 22, "rebateamount", "C", "", OUT},
    {K::Field, "EditNetAmountPostRebate", "", "", 502, 130, 143, 22, "NetAmountPostRebate", "C", "", OUT},
    {K::Label, "UST1Label", "+ Umsatzsteuer 1", "", 100, 165, 130, 20, "", "", "", AlignRight},
    {K::Field, "EditTax1", "", "", 242, 165, 65, 22, "tax1", "D", "9,", OUT | SC},
    {K::Caption, "UST1VonLabel", "von", "", 311, 165, 32, 20, "", "", "", AlignCenter},
    {K::Field, "EditTaxNet1", "", "", 350, 165, 143, 22, "taxnet1", "C", "9,", OUT | SC},
    {K::Field, "EditTaxamount1", "", "", 502, 165, 143, 22, "taxamount1", "C", "9,", OUT | SC},
    {K::Field, "EditTax2", "", "", 242, 195, 65, 22, "tax2", "D", "9,", OUT | SC},
    {K::Field, "EditTaxamount2", "", "", 502, 195, 143, 22, "taxamount2", "C", "9,", OUT | SC},
    {K::Field, "EditTaxNet2", "", "", 350, 195, 143, 22, "taxnet2", "C", "9,", OUT | SC},
    {K::Caption, "UST2Label", "+ Umsatzsteuer 2", "", 100, 195, 130, 20},
    {K::Caption, "UST2VonLabel", "von", "", 311, 195, 32, 20, "", "", "", AlignCenter},
    {K::Field, "EditTax3", "", "", 242, 224, 65, 22, "tax3", "D", "9,", OUT | SC},
    {K::Field, "EditTaxamount3", "", "", 502, 223, 143, 22, "taxamount3", "C", "9,", OUT | SC},
    {K::Field, "EditTaxNet3", "", "", 350, 224, 143, 22, "taxnet3", "C", "9,", OUT | SC},
    {K::Caption, "UST3Label", "+ Umsatzsteuer 3", "", 100, 225, 130, 20},
    {K::Caption, "UST3VonLabel", "von", "", 311, 224, 32, 20, "", "", "", AlignCenter},
    {K::Field, "EditTax4", "", "", 242, 254, 65, 22, "tax4", "D", "9,", OUT | SC},
    {K::Field, "EditTaxamount4", "", "", 502, 254, 143, 22, "taxamount4", "C", "9,", OUT | SC},
    {K::Field, "EditTaxNet4", "", "", 350, 254, 143, 22, "taxnet4", "C", "9,", OUT | SC},
    {K::Caption, "UST4Label", "+ Umsatzsteuer 4", "", 100, 255, 130, 20},
    {K::Caption, "UST4VonLabel", "von", "", 311, 254, 32, 20, "", "", "", AlignCenter},
    {K::Field, "EditShippingCosts", "", "", 502, 284, 143, 22, "shippingcosts", "C", "9,", IN | SC},
    {K::Caption, "EnhancedLabel04", "+ Versandkosten", "", 253, 285, 238, 20},
    {K::Field, "EditTotalAmount", "", "", 502, 314, 143, 22, "totalamount", "C", "9,", OUT | Bold},
    {K::Caption, "EnhancedLabel05", "= Rechnungsbetrag", "", 253, 315, 238, 20, "", "", "", Bold},
    {K::Caption, "StaticText18", "Zahlungsbedingungen", "", 15, 38, 135, 20},
    {K::BoundCombo, "EditPaymentTerms", "notes", "", 162, 38, 236, 20, "paymentterms", "", "", Editable},
    {K::Field, "EditCashDiscount", "", "", 425, 351, 65, 22, "cashdiscount", "D", "9,", IN | SC},
    {K::Field, "EditCashDiscountAmount", "", "", 502, 351, 143, 22, "cashdiscountamount", "C", "9,", OUT},
    {K::Caption, "EnhancedLabel06", "- Skonto", "", 298, 351, 118, 20},
    {K::Caption, "EnhancedLabel07", "=", "", 253, 130, 238, 20},
    {K::Field, "EditTotalDoscunted", "", "", 502, 381, 143, 22, "", "C", "9,", OUT},
    {K::Caption, "EnhancedLabel08", "=", "", 253, 382, 238, 20},
    // The warning about rows outside the four tax classes.
    {K::Label, "CalculationWarning", "", "", 15, 320, 230, 90, "", "", "", Hidden},
};

// The fields that show their value as a percentage.
constexpr const char* kPercent[] = {"EditRebate", "EditTax1", "EditTax2", "EditTax3", "EditTax4",
                                    "EditCashDiscount"};
// The inputs whose every change recomputes the totals.
constexpr const char* kInputs[] = {"EditRebate", "EditShippingCosts", "EditCashDiscount"};

// Takes the array by reference with its length, so lists of different sizes work. Letter case
// counts.
bool among(const QString& name, const auto& names) {
  for (const char* n : names)
    if (name == QLatin1String(n)) return true;
  return false;
}

// What a page keeps for its calculation.
struct PageState : QObject {
  // Asked again at each calculation, so the totals follow the document that is current then, not
  // the one shown when the page was built.
  std::function<qint64()> itemOwner;
  QPointer<QLabel> warning;
  // True while Calculate is at work on this page; a nested call then returns at once.
  bool running = false;
};

// Finds the state by its object name among the page's direct children. PageState has no Q_OBJECT
// macro, so qobject_cast cannot identify it; the static_cast relies on Build alone giving a child
// this name. A null page or one not built gives nullptr.
PageState* stateOf(QWidget* page) {
  QObject* o =
      page ? page->findChild<QObject*>(QStringLiteral("calcState"), Qt::FindDirectChildrenOnly) : nullptr;
  return static_cast<PageState*>(o);
}

// A name without a matching label is passed over silently.
void setEnabledLabel(QWidget* page, const QString& name, bool enabled) {
  if (auto* l = page->findChild<EnhancedLabel*>(name)) l->SetEnabled(enabled);
}

QString amountText(const Currency& value) {
  return Vazizodu::FormattedString(QVariant::fromValue(value), QStringLiteral("FC"));
}

}  // namespace

// Connects the editor to this tab through two hooks: one builds the page, the other recalculates
// it on the editor's request.
void Install() {
  NoteEditNew::CalculationTabBuilder() = [](NoteEditNew& editor, QWidget* page) {
    // The callback handed to Build stays with the page. The QPointer turns null when the editor is
    // destroyed, and the callback then answers -1 instead of using a dangling reference.
    QPointer<NoteEditNew> owner(&editor);
    Build(page, editor.DocumentList(), [owner] { return owner ? owner->ItemOwner() : qint64{-1}; });
  };
  NoteEditNew::CalculateInvoiceHook() = [](NoteEditNew& editor) {
    // Expects the calculation page at tab index 2. A page there without state from Build makes
    // Calculate return without doing anything.
    if (editor.TabPanelMain) Calculate(editor.TabPanelMain->widget(2));
  };
}

// Affects only what happens through the hooks from now on; pages already built keep their own
// callbacks and go on calculating.
void Uninstall() {
  NoteEditNew::CalculationTabBuilder() = {};
  NoteEditNew::CalculateInvoiceHook() = {};
}

// Searches all descendants by object name and gives nullptr when none matches. Calculate uses most
// results without a test, so a field renamed in kDesign must be renamed there too.
smartSQLTextField* Field(QWidget* page, const QString& name) {
  return page ? page->findChild<smartSQLTextField*>(name) : nullptr;
}

// Works in two passes: the first creates the controls and sets their callbacks, the second
// connects the bound ones to the document list and loads their data. Loading can set off
// Calculate, which looks up fields all over the page, so every control has to exist before the
// second pass.
void Build(QWidget* page, smartSQLController* documents, std::function<qint64()> itemOwner) {
  auto* state = new PageState;
  state->setObjectName(QStringLiteral("calcState"));
  // The page owns the state and deletes it along with itself.
  state->setParent(page);
  state->itemOwner = std::move(itemOwner);

  QList<smartSQLControl*> bound;
  for (const Row& d : kDesign) {
    QWidget* w = Design::buildControl(d, page, kPageOrigin);
    const QString name = w->objectName();
    if (auto* f = qobject_cast<smartSQLTextField*>(w)) {
      // Copied into the lambda, since each field needs the type code of its own design row. The
      // callbacks are set before Open() is called.
      const QString code = QLatin1String(d.type);
      f->OnCustomizeType = [code](QString& type) { type = code; };
      if (among(name, kPercent))
        f->OnNewValue = [](const QVariant&, QString& text) { text += QStringLiteral(" %"); };
      if (name == QLatin1String("EditCashDiscountAmount")) {
        f->OnNewValue = [f](const QVariant& value, QString&) {
          f->setToolTip(Vazizodu::FormattedString(value, QStringLiteral("FC")));
        };
        // A single field carries this callback, so a row change does not recalculate once per
        // field. It is the last bound control in kDesign, so in the loading loop below the inputs
        // get their data before it does.
        f->OnRowsetChangeDone = [page] { Calculate(page); };
      }
      if (among(name, kInputs)) f->OnTextChange = [page] { Calculate(page); };
      // EditTotalDoscunted has no column in its design row, so it stays unbound and is filled by
      // Calculate alone.
      if (!f->FieldName.isEmpty()) bound << f;
      f->Open();
    } else if (auto* e = qobject_cast<EnhancedLabel*>(w)) {
      if (name == QLatin1String("StaticText18"))
        e->OnOpen = [e] { e->setText(QStringLiteral("Zahlungsbedingungen")); };
      e->Open();
    } else if (auto* terms = qobject_cast<smartSQLCombobox*>(w)) {
      bound << terms;
    } else if (name == QLatin1String("CalculationWarning")) {
      // The cast relies on Design::buildControl making a QLabel for this row.
      auto* warning = static_cast<QLabel*>(w);
      warning->setWordWrap(true);
      warning->setStyleSheet(QStringLiteral("color: #b00000;"));
      state->warning = warning;
    }
  }

  // Registration with the document list shows its current row.
  if (documents) {
    for (smartSQLControl* c : bound) {
      documents->addDataNotificationReceiver(c);
      c->GetData();
    }
    // A long payment term shows from its beginning.
    if (auto* terms = page->findChild<smartSQLCombobox*>(QStringLiteral("EditPaymentTerms")))
      if (terms->lineEdit()) terms->lineEdit()->setCursorPosition(0);
  }
}

// Reads the three inputs from their fields, computes the totals from these and the document's item
// rows, and writes the results into the other fields. It returns without changing anything when
// the page has no state, a calculation is already running, or the document list, its row set or
// the database is not available.
void Calculate(QWidget* page) {
  PageState* state = stateOf(page);
  if (!state || state->running) return;
  smartSQLTextField* rebate = Field(page, QStringLiteral("EditRebate"));
  // EditRebate stands in for the whole page here: its controller tells whether the fields are
  // connected to a document list.
  smartSQLController* documents = rebate ? rebate->Controller() : nullptr;
  if (!documents || !documents->smartSQLSelectionRowset()) return;
  const auto db = Datenbank::forAction(QStringLiteral("Der Vorgang wurde nicht neu berechnet."));
  if (!db) return;
  state->running = true;
  // Resets the flag on every way out, also when a query throws. Otherwise the page would never
  // calculate again.
  const auto done = qScopeGuard([state] { state->running = false; });

  // Taken from the fields rather than from the stored document, so input not yet saved already
  // counts.
  InvoiceInputs inputs;
  inputs.rebate = CalculateInvoice::percentOf(rebate->smartSQLValue());
  inputs.shippingCosts =
      CalculateInvoice::amountOf(Field(page, QStringLiteral("EditShippingCosts"))->smartSQLValue());
  inputs.cashDiscount =
      CalculateInvoice::percentOf(Field(page, QStringLiteral("EditCashDiscount"))->smartSQLValue());
  // A failing query ends the operation that asked for the totals (a save
  // then stores nothing); the application's handler tells the error.
  const InvoiceTotals t = CalculateInvoice::compute(
      CalculateInvoice::loadItems(*db, state->itemOwner ? state->itemOwner() : -1), inputs);
  // The array counts from 0, so classes[1] is class 2. Its default rate is queried only when no
  // item falls into that class.
  std::optional<Currency> defaultRate;
  if (t.classes[1].empty) defaultRate = CalculateInvoice::defaultRateOfClass2(*db);

  // Nets.
  Field(page, QStringLiteral("EditNetAmountPreRebate"))->SetTextImmediately(amountText(t.netPreRebate));
  Field(page, QStringLiteral("EditRebateAmount"))->SetTextImmediately(amountText(t.rebateAmount));
  Field(page, QStringLiteral("EditNetAmountPostRebate"))->SetTextImmediately(amountText(t.netPostRebate));

  // Classes 4 to 1.
  for (int k = 4; k >= 1; --k) {
    const TaxClassTotal& c = t.classes[static_cast<std::size_t>(k - 1)];
    smartSQLTextField* rate = Field(page, QStringLiteral("EditTax%1").arg(k));
    smartSQLTextField* base = Field(page, QStringLiteral("EditTaxNet%1").arg(k));
    smartSQLTextField* tax = Field(page, QStringLiteral("EditTaxamount%1").arg(k));
    if (!c.empty) {
      // The captions of class 1 are never switched, so they look the same whether or not the class
      // is empty.
      if (k > 1) {
        setEnabledLabel(page, QStringLiteral("UST%1Label").arg(k), true);
        setEnabledLabel(page, QStringLiteral("UST%1VonLabel").arg(k), true);
      }
      rate->setEnabled(true);
      tax->setEnabled(true);
      base->setEnabled(true);
      rate->setValue(c.rate.toDouble(), true, k == 2);
      base->setValue(QVariant::fromValue(c.base), true, false);
      tax->setValue(QVariant::fromValue(c.tax), true, false);
    } else {
      // An empty class is greyed and its figures are cleared, so nothing remains from an earlier
      // calculation.
      rate->setEnabled(false);
      tax->setEnabled(false);
      base->setEnabled(false);
      if (k == 2) {
        // Class 2 shows its default rate even when empty: with a default of 7 the disabled rate
        // field gets 7 while base and tax stay blank. Without a default the rate is blank too.
        rate->setValue(defaultRate ? QVariant(defaultRate->toDouble()) : QVariant(), false, true);
      } else {
        rate->setValue(QVariant(), false, k == 1);
      }
      base->setValue(QVariant(), false, false);
      tax->setValue(QVariant(), false, false);
      if (k > 1) {
        setEnabledLabel(page, QStringLiteral("UST%1Label").arg(k), false);
        setEnabledLabel(page, QStringLiteral("UST%1VonLabel").arg(k), false);
      }
    }
  }

  // Total, cash discount and the discounted total.
  Field(page, QStringLiteral("EditTotalAmount"))->SetTextImmediately(amountText(t.total));
  Field(page, QStringLiteral("EditCashDiscountAmount"))->SetTextImmediately(amountText(t.cashDiscountAmount));
  // Total less cash discount; this figure is only shown, as its field has no column.
  Field(page, QStringLiteral("EditTotalDoscunted"))->SetTextImmediately(amountText(t.totalDiscounted));

  // Rows that no tax class holds are named, not hidden.
  if (state->warning) {
    state->warning->setText(t.unclassifiedWarning());
    // Set on each run, so the warning disappears again once the last unclassified row is gone.
    state->warning->setVisible(t.unclassifiedCount > 0);
  }
}

}  // namespace NoteEditCalculation
