// The product editor's calculation tabs: the field events that schedule a
// recalculation (one per burst, 10 ms after the last trigger), the three
// recalculations, which feed ProductCalculation and show its results, the
// tax-rate popups and "⬇︎ Übernahme".
#include "ProductEdit.h"

#include "ErrorProvider.h"
#include "ProductCalculation.h"
#include "TaxEdit.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/Currency.h"
#include "global/PercentLimit.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextField.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Turns edits in the price fields into three chained calculations and writes the results back into
// the window. Field events go through `UpdatePurchasing`, `UpdateSales` and
// `UpdateBackwaardPricing`, which schedule the matching recalculation. Purchasing writes the
// landed cost into `EditNetPriceCopy2`, which triggers sales; sales writes `EditGrossPriceCopy3`,
// which triggers the backward run. That last run writes no field that triggers a calculation, so
// the chain ends there. `wireCalculation` has to run after the controls are built and before the
// first product is loaded.
const QString kMarkedPriceMessage = QStringLiteral("Bitte geben Sie einen gültigen Auszeichnungspreis ein.");

// A preference read as a plain number with a decimal point; 0 when empty
// or no number.
double prefNumber(const QString& key) {
  bool ok = false;
  const double v = PrefDoc::get(key).trimmed().toDouble(&ok);
  return ok ? v : 0.0;
}

bool hasValue(const QVariant& v) {
  // A number 0 counts as a value; an invalid or null variant and an empty string do not. That
  // keeps a price of 0 apart from an empty price field.
  return v.isValid() && !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

}  // namespace

// ---- reading and writing the fields ---------------------------------------------

std::optional<Currency> ProductEdit::amountOf(const QString& name) const {
  // `name` must be a text field of the design, as the pointer is not tested. An empty field gives
  // no amount rather than zero, and the purchase calculation relies on the difference.
  const QVariant v = field(name)->smartSQLValue();
  if (!hasValue(v)) return std::nullopt;
  // A value that is already a `Currency` is taken as it is, without a detour through double.
  if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
  // Other types go through double, so text that is no number ends up as an amount of 0.
  return Currency::fromDouble(v.toDouble());
}

double ProductEdit::percentOf(const QString& name) const {
  const QVariant v = field(name)->smartSQLValue();
  // Empty counts as 0 percent, so a rebate or surcharge left blank does not stop a calculation.
  return hasValue(v) ? v.toDouble() : 0.0;
}

void ProductEdit::setAmount(const QString& name, const std::optional<Currency>& value) {
  // No amount becomes an invalid variant, which empties the field instead of showing 0.
  field(name)->setValue(value ? QVariant(value->toDouble()) : QVariant(), true, false);
}

void ProductEdit::setFigure(const QString& name, const QString& text) {
  // For the plain line edits, which show finished text such as a percentage or factor. A name
  // without such a control is passed over.
  if (auto* e = controlAs<QLineEdit>(name)) e->setText(text);
}

bool ProductEdit::wholesale() const {
  const QString key = QStringLiteral("pref.radiosystemmodewholesale");
  // A missing preference and any text other than "true" mean no wholesale mode; letter case does
  // not matter. `RecalculateSales` asks this on each run.
  return PrefDoc::exists(key) && PrefDoc::get(key).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

double ProductEdit::taxRateOf(smartSQLPopupMenu* popup) const {
  // The rate of the tax row whose id the chosen entry carries; the entry's
  // display text is never read back.
  const QVariant tag = popup->smartSQLValue();
  // No choice, no database, a failed query and a tax row that no longer exists all end in a rate
  // of 0, so the calculations go on without tax instead of stopping.
  if (!hasValue(tag)) return 0.0;
  const auto db = Datenbank::db();
  if (!db) return 0.0;
  const std::optional<RowSet> rows =
      db->SelectSQL(QStringLiteral("select amount from tax where _rowid = ?"), QVariantList{tag});
  if (!rows || rows->RowCount() == 0) return 0.0;
  const QVariant amount = rows->Value(0, 0);
  // A rate stored as a number is used directly; one stored as text has to be read by
  // `TaxEdit::readRate`.
  if (amount.typeId() == QMetaType::Double || amount.typeId() == QMetaType::LongLong)
    return amount.toDouble();
  return TaxEdit::readRate(amount.toString());
}

// ---- the deferred recalculation ---------------------------------------------------

void ProductEdit::UpdatePurchasing() {
  // The guard keeps events that arrive while the window closes from scheduling work on controls
  // about to be deleted. Triggers at 0, 4 and 8 ms lead to one run at about 18 ms.
  if (!closed_) purchaseCall_.schedule(kRecalcDelay);
}
void ProductEdit::UpdateSales() {
  if (!closed_) salesCall_.schedule(kRecalcDelay);
}
void ProductEdit::UpdateBackwaardPricing() {
  if (!closed_) backwardCall_.schedule(kRecalcDelay);
}

void ProductEdit::wireCalculation() {
  // Registering a field makes the list push the selected product's row into it. Fields that only
  // show calculated copies are not registered.
  const auto reg = [this](const char* name) {
    ListBoxAlleNew->addDataNotificationReceiver(field(QString::fromLatin1(name)));
  };
  const auto f = [this](const char* name) { return field(QString::fromLatin1(name)); };
  const auto currencyType = [](QString& code) { code = QStringLiteral("C"); };
  const auto numberType = [](QString& code) { code = QStringLiteral("D"); };
  // Changes only the displayed text: 19 is shown as "19 %" while the value stays 19. An empty
  // field gets no suffix, so no lone percent sign appears.
  const auto suffix = [](const QVariant& v, QString& text) {
    if (hasValue(v)) text += QStringLiteral(" %");
  };
  // The handlers share these three lambdas, which schedule and do not calculate. One product
  // change that touches many fields therefore costs one run per calculation.
  const auto purchase = [this] { UpdatePurchasing(); };
  const auto sales = [this] { UpdateSales(); };
  const auto back = [this] { UpdateBackwaardPricing(); };

  // Purchase tab.
  for (const char* name : {"EditListPrice", "EDitPurchasingCosts"}) {
    f(name)->OnCustomizeType = currencyType;
    f(name)->OnNewValue = [purchase](const QVariant&, QString&) { purchase(); };
    f(name)->OnTextChange = purchase;
  }
  // A new row reaches the fields one after another. This run comes 50 ms later, after the usual 10
  // ms one, when the other purchase inputs have been filled as well.
  f("EDitPurchasingCosts")->OnRowSetChanged = [this](const smartSQLRowsetRef&) {
    if (!closed_) latePurchaseCall_.schedule(kLateRecalcDelay);
    return false;
  };
  f("EditRebate")->OnCustomizeType = numberType;
  for (const char* name : {"EditRebate", "EditCashDiscount"}) {
    f(name)->OnNewValue = suffix;
    f(name)->OnTextChange = purchase;
  }
  // A result that is also bound to the product. It has no change handler, so writing it from
  // `RecalculatePurchasing` starts no further run.
  f("EditNetPrice")->OnCustomizeType = currencyType;
  for (const char* name :
       {"EditListPrice", "EditRebate", "EditCashDiscount", "EDitPurchasingCosts", "EditNetPrice"})
    reg(name);
  // A typed input that would carry a price of the calculation beyond the
  // amount limit is refused where it is typed; a negative price is shown
  // as calculated.
  for (const char* name : {"EditListPrice", "EditRebate", "EditCashDiscount", "EDitPurchasingCosts"}) {
    // Each handler keeps its own copy of the name, because `purchaseRefusal` has to know which
    // input the typed value belongs to.
    const QString input = QString::fromLatin1(name);
    f(name)->OnCheckNumber = [this, input](double value) { return purchaseRefusal(input, value); };
  }

  // Sales tab.
  EditGrossPrice->OnCustomizeType = currencyType;
  // Marks an empty price as an error, and a negative one only while a record is selected. With a
  // record, -5 is marked, while 0 or 19.90 removes the mark.
  EditGrossPrice->OnNewValue = [this](const QVariant& v, QString&) {
    UpdateSales();
    const bool negative = hasValue(v) && v.toDouble() < 0.0 && ListBoxAlleNew->SelectionRowSet();
    if (!hasValue(v) || negative) {
      ErrorProvider1->ShowError(EditGrossPrice, kMarkedPriceMessage, true);
    } else {
      ErrorProvider1->Clear(EditGrossPrice);
    }
  };
  EditGrossPrice->OnTextChange = [this] {
    UpdateSales();
    // While the user types, an empty field is marked only if there is a record. Without one, the
    // mark is removed.
    if (!hasValue(EditGrossPrice->smartSQLValue()) && ListBoxAlleNew->SelectionRowSet()) {
      ErrorProvider1->ShowError(EditGrossPrice, kMarkedPriceMessage, true);
    } else {
      ErrorProvider1->Clear(EditGrossPrice);
    }
  };
  EditGrossPrice->OnLostFocus = sales;
  reg("EditGrossPrice");
  f("EditNetPriceCopy2")->OnNewValue = [sales](const QVariant&, QString&) { sales(); };
  f("EditNetPriceCopy2")->OnTextChange = sales;
  f("EditGeneralExpenseOverhead")->OnNewValue = [this, suffix](const QVariant& v, QString& text) {
    suffix(v, text);
    // The copy goes one way, from the sales tab to the backward calculation. A value typed into
    // `EditGeneralExpenseOverhead3` is not carried back, so the user can try another rate there.
    field(QStringLiteral("EditGeneralExpenseOverhead3"))->setValue(v, true, false);
  };
  f("EditGeneralExpenseOverhead")->OnTextChange = sales;
  f("EditGeneralExpenseOverhead")->OnLostFocus = sales;
  f("EditProfitMargin")->OnNewValue = [this, suffix](const QVariant& v, QString& text) {
    suffix(v, text);
    field(QStringLiteral("EditProfitMargin3"))->setValue(v, true, false);
    // Copying the margin schedules only the backward run through the target field, so the sales
    // run is scheduled here as well.
    UpdateSales();
  };
  f("EditProfitMargin")->OnLostFocus = sales;
  connect(controlAs<QPushButton>(QStringLiteral("PushCopy")), &QPushButton::clicked, this,
          [this] { PushCopy_Action(); });

  // Backward and difference tab.
  for (const char* name :
       {"EditGeneralExpenseOverhead3", "EditGeneralExpenseOverhead4", "EditProfitMargin3"}) {
    f(name)->OnNewValue = [suffix, back](const QVariant& v, QString& text) {
      suffix(v, text);
      back();
    };
    f(name)->OnLostFocus = back;
  }
  for (const char* name : {"EditGeneralExpenseOverhead3", "EditGeneralExpenseOverhead4"}) {
    f(name)->OnTextChange = back;
    f(name)->OnKeyDown = [this](const QString&) {
      // A key press in these two fields calculates at once instead of waiting for `backwardCall_`.
      // The text change still schedules its own run.
      RecalculateBackwardPricing();
      return false;
    };
  }
  // `EditGrossPriceCopy3` is filled by `RecalculateSales`, so its handler is the link from the
  // sales to the backward calculation. The other two are the inputs of the difference calculation.
  for (const char* name : {"EditGrossPriceCopy3", "EditNetPriceCopy31", "EditGrossPriceCopy31"}) {
    f(name)->OnNewValue = [back](const QVariant&, QString&) { back(); };
    f(name)->OnTextChange = back;
    f(name)->OnLostFocus = back;
  }
  f("EditGrossPrice3")->OnCustomizeType = currencyType;
  f("EditGrossPrice3")->OnNewValue = [back](const QVariant&, QString&) { back(); };
  f("EditGrossPrice3")->OnRowSetChanged = [back](const smartSQLRowsetRef&) {
    back();
    return false;
  };
  reg("EditGrossPrice3");

  // The tax-rate popups: entries "<amount> %" tagged with the tax row's id;
  // a product row selects its rate by id (else the first), as loaded.
  for (smartSQLPopupMenu* p : {PopupTaxSel, PopupTaxSel3, PopupTaxSel4}) {
    // The sign is only part of the entry's text; `taxRateOf` works with the entry's id.
    p->OnCustomizeText = [](QString& text) { text += QStringLiteral(" %"); };
    p->OnRowSetChanged = [p](const smartSQLRowsetRef& rowset) {
      // Without a record no rate is selected, and `taxRateOf` then gives 0.
      if (!rowset) {
        p->setListIndex(-1);
        return true;
      }
      // The entries are shown before the selection below, since a tag can only be selected among
      // entries that are present.
      p->ShowRowset(std::nullopt, QVariant(qint64{-1}));
      QVariant taxid;
      // A row set that yields no `taxid` must not stop the loading of the product. The id then
      // stays invalid and the first entry is used.
      try {
        taxid = smartSQLKit::FirstRowValue(rowset, QStringLiteral("taxid"));
      } catch (...) {
      }
      if (hasValue(taxid)) p->SelectRowWithTag(taxid);
      // Reached for a new product, whose `taxid` is empty, or when the product's id selects no
      // entry. The test on `count()` keeps `RowTag(0)` from being asked of an empty list.
      if (p->ListIndex() < 0 && p->count() > 0) p->SelectRowWithTag(p->RowTag(0));
      return true;
    };
    ListBoxAlleNew->addDataNotificationReceiver(p);
  }
  PopupTaxSel->OnChange = sales;
  // The third and fourth popup share one run, because `RecalculateBackwardPricing` does both the
  // backward and the difference calculation.
  PopupTaxSel3->OnChange = back;
  PopupTaxSel4->OnChange = back;

  // Wholesale mode hides the markdown for the life of the window.
  const QString modeKey = QStringLiteral("pref.radiosystemmodewholesale");
  if (PrefDoc::exists(modeKey)) {
    const bool hide = PrefDoc::get(modeKey).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    control(QStringLiteral("EditCostingDisagioCopy"))->setVisible(!hide);
    control(QStringLiteral("StaticText50"))->setVisible(!hide);
  }

  // Preference defaults of the percentage fields.
  const double overhead = prefNumber(QStringLiteral("pref.EditGeneralExpenseOverhead"));
  const double profit = prefNumber(QStringLiteral("pref.EditProfitMargin"));
  f("EditGeneralExpenseOverhead")->setValue(overhead, true, false);
  f("EditProfitMargin")->setValue(profit, true, false);
  f("EditGeneralExpenseOverhead3")->setValue(overhead, true, false);
  f("EditGeneralExpenseOverhead4")->setValue(overhead, true, false);
  f("EditProfitMargin3")->setValue(profit, true, false);
}

// ---- the three recalculations ----------------------------------------------------

QString ProductEdit::purchaseRefusal(const QString& input, double value) const {
  // Builds a trial calculation from what the fields hold now and then replaces the one input being
  // typed, whose new value is still only in `value`.
  ProductCalculation::PurchaseInput in;
  in.listPrice = amountOf(QStringLiteral("EditListPrice"));
  in.rebate = percentOf(QStringLiteral("EditRebate"));
  in.cashDiscount = percentOf(QStringLiteral("EditCashDiscount"));
  in.purchasingCosts = amountOf(QStringLiteral("EDitPurchasingCosts")).value_or(Currency());
  if (input == QLatin1String("EditRebate")) {
    in.rebate = value;
  } else if (input == QLatin1String("EditCashDiscount")) {
    in.cashDiscount = value;
  } else if (input == QLatin1String("EditListPrice")) {
    in.listPrice = Currency::fromDouble(value);
  } else {
    in.purchasingCosts = Currency::fromDouble(value);
  }
  // The percentages are checked before the calculation, and both of them each time, because a new
  // list price can make a rebate entered earlier unacceptable.
  for (const double percent : {in.rebate, in.cashDiscount}) {
    const QString refusal = PercentLimit::reductionRefusal(percent, in.listPrice);
    if (!refusal.isEmpty()) return refusal;
  }
  const auto r = ProductCalculation::purchase(in);
  // Without a list price there are no results that could pass the limit, so the input may stand.
  if (!r) return QString();
  // Each result is held against the amount limit, not just the typed value. Costs that fit on
  // their own are still refused when the `landedCost` they lead to does not.
  for (const Currency amount : {r->rebateAmount, r->targetPrice, r->cashDiscountAmount, r->cashPrice, r->landedCost}) {
    const QString refusal = Currency::inputRefusal(amount.toDouble());
    if (!refusal.isEmpty()) return refusal;
  }
  return QString();
}

void ProductEdit::RecalculatePurchasing() {
  try {
    ProductCalculation::PurchaseInput in;
    in.listPrice = amountOf(QStringLiteral("EditListPrice"));
    in.rebate = percentOf(QStringLiteral("EditRebate"));
    in.cashDiscount = percentOf(QStringLiteral("EditCashDiscount"));
    // Missing costs count as zero, but a missing list price stays missing and makes the
    // calculation return nothing.
    in.purchasingCosts = amountOf(QStringLiteral("EDitPurchasingCosts")).value_or(Currency());
    const auto r = ProductCalculation::purchase(in);
    // No list price: nothing changes, the last results stay shown.
    if (!r) return;
    setAmount(QStringLiteral("EditRebateCopy"), r->rebateAmount);
    setAmount(QStringLiteral("EditTargetWholesalePriceCopy"), r->targetPrice);
    setAmount(QStringLiteral("EditCashDiscountCopy"), r->cashDiscountAmount);
    setAmount(QStringLiteral("EditCashWholesalePriceCopy"), r->cashPrice);
    setAmount(QStringLiteral("EditNetPrice"), r->landedCost);
    // The landed cost is written twice: `EditNetPrice` belongs to the product, while this copy on
    // the sales tab carries it on, as its handler schedules `RecalculateSales`.
    setAmount(QStringLiteral("EditNetPriceCopy2"), r->landedCost);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("ProductEdit.RecalculatePurchasing"));
  }
}

void ProductEdit::RecalculateSales() {
  try {
    ProductCalculation::SalesInput in;
    // Missing amounts count as zero here, so the sales calculation gives results in any case,
    // unlike the purchase calculation.
    in.landedCost = amountOf(QStringLiteral("EditNetPriceCopy2")).value_or(Currency());
    in.overhead = percentOf(QStringLiteral("EditGeneralExpenseOverhead"));
    in.profit = percentOf(QStringLiteral("EditProfitMargin"));
    // The rate is read from the tax table on each run, so a rate changed there is used by the next
    // calculation.
    in.vatRate = taxRateOf(PopupTaxSel);
    in.markedPrice = amountOf(QStringLiteral("EditGrossPrice")).value_or(Currency());
    in.wholesale = wholesale();
    const auto r = ProductCalculation::sales(in);
    setAmount(QStringLiteral("EditGeneralExpenseOverheadCopy"), r.overheadAmount);
    setAmount(QStringLiteral("EditNetCostPriceCopy"), r.costPrice);
    setAmount(QStringLiteral("EditProfitMarginCopy"), r.profitAmount);
    setAmount(QStringLiteral("EditNetGrossPriceCopy"), r.netPrice);
    setAmount(QStringLiteral("EditVATCopy"), r.vat);
    setAmount(QStringLiteral("EditGrossPriceCopy"), r.grossPrice);
    setAmount(QStringLiteral("EditGrossProfitCopy"), r.grossProfit);
    setFigure(QStringLiteral("EditGrossMarginCopy"), ProductCalculation::percentText(r.tradeMargin));
    setFigure(QStringLiteral("EditCostingDisagioCopy"), ProductCalculation::percentText(r.markdown));
    setFigure(QStringLiteral("EditCostingSurchargeCopy"), ProductCalculation::percentText(r.surcharge));
    setFigure(QStringLiteral("EditCostingFactorCopy"), ProductCalculation::factorText(r.factor));
    setFigure(QStringLiteral("EditMarginCopy"), ProductCalculation::marginText(r.markedMargin));
    // Starts the backward calculation from the sales result through this field's handler. It
    // overwrites a price the user typed there for a trial.
    setAmount(QStringLiteral("EditGrossPriceCopy3"), r.backwardGross);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("ProductEdit.RecalculateSales"));
  }
}

void ProductEdit::RecalculateBackwardPricing() {
  try {
    ProductCalculation::BackwardInput b;
    // The first half works back from a gross price to the landed cost. It uses its own copies of
    // the percentages and its own tax popup, so trials here leave the sales tab unchanged.
    b.grossPrice = amountOf(QStringLiteral("EditGrossPriceCopy3")).value_or(Currency());
    b.profit = percentOf(QStringLiteral("EditProfitMargin3"));
    b.overhead = percentOf(QStringLiteral("EditGeneralExpenseOverhead3"));
    b.vatRate = taxRateOf(PopupTaxSel3);
    const auto r = ProductCalculation::backward(b);
    setAmount(QStringLiteral("EditVATCopy3"), r.vat);
    setAmount(QStringLiteral("EditNetGrossPriceCopy4"), r.netPrice);
    setAmount(QStringLiteral("EditProfitMarginCopy3"), r.profitAmount);
    setAmount(QStringLiteral("EditNetCostPriceCopy3"), r.costPrice);
    setAmount(QStringLiteral("EditGeneralExpenseOverheadCopy3"), r.overheadAmount);
    setAmount(QStringLiteral("EditNetPriceCopy3"), r.landedCost);

    // The second half takes both prices as given and works out the profit between them. It shares
    // no input field with the first half.
    ProductCalculation::DifferenceInput d;
    d.landedCost = amountOf(QStringLiteral("EditNetPriceCopy31")).value_or(Currency());
    d.grossPrice = amountOf(QStringLiteral("EditGrossPriceCopy31")).value_or(Currency());
    d.overhead = percentOf(QStringLiteral("EditGeneralExpenseOverhead4"));
    d.vatRate = taxRateOf(PopupTaxSel4);
    const auto dr = ProductCalculation::difference(d);
    // Without a result the old figures are emptied, whereas the purchase calculation leaves its
    // last ones standing. The backward results written above are not affected.
    if (!dr) {
      for (const char* name : {"EditGeneralExpenseOverheadCopy31", "EditNetCostPriceCopy31",
                               "EditProfitMarginCopy31", "EditNetGrossPriceCopy31", "EditVATCopy31"})
        setAmount(QString::fromLatin1(name), std::nullopt);
      for (const char* name :
           {"EditProfitMarginCopy32", "EditGrossMarginCopy31", "EditCostingSurchargeCopy31"})
        setFigure(QString::fromLatin1(name), QString());
      return;
    }
    setAmount(QStringLiteral("EditVATCopy31"), dr->vat);
    setAmount(QStringLiteral("EditNetGrossPriceCopy31"), dr->netPrice);
    setAmount(QStringLiteral("EditProfitMarginCopy31"), dr->profit);
    setAmount(QStringLiteral("EditNetCostPriceCopy31"), dr->costPrice);
    setAmount(QStringLiteral("EditGeneralExpenseOverheadCopy31"), dr->overheadAmount);
    setFigure(QStringLiteral("EditProfitMarginCopy32"), ProductCalculation::percentText(dr->profitSurcharge));
    setFigure(QStringLiteral("EditGrossMarginCopy31"), ProductCalculation::percentText(dr->tradeMargin));
    setFigure(QStringLiteral("EditCostingSurchargeCopy31"),
              ProductCalculation::percentText(dr->calcSurcharge));
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("ProductEdit.RecalculateBackwardPricing"));
  }
}

void ProductEdit::PushCopy_Action() {
  // The calculated gross selling price becomes the marked price exactly as
  // the field shows it, rounded to cents, counted as the user's change.
  const std::optional<Currency> g = amountOf(QStringLiteral("EditGrossPriceCopy"));
  // A calculated 12.3456 becomes a marked price of 12.35. If there is no calculated price, the
  // marked price is emptied too.
  setAmount(QStringLiteral("EditGrossPrice"),
            g ? std::optional<Currency>(g->roundedToCents()) : std::nullopt);
  EditGrossPrice->UpdateTextColor();
  // Reports the field's own dirty state to the list, so that taking over a price counts like
  // typing it and "Speichern" can be enabled.
  ListBoxAlleNew->FieldDirtied(EditGrossPrice, EditGrossPrice->Dirty());
  // Called by hand so that the error mark is set or removed for the new price and the sales
  // figures are calculated with it.
  if (EditGrossPrice->OnTextChange) EditGrossPrice->OnTextChange();
}
