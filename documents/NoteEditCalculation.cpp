// The calculation tab of the document editor: see NoteEditCalculation.h.
#include "NoteEditCalculation.h"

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

enum Flags : int { Editable = 1, Show = 2, Percent = 4, Bold = 8 };

struct FieldDesign {
  const char* name;
  const char* column;  // empty: not bound
  const char* code;    // type code in force ("C" or "D")
  int x, y, w, h;
  const char* mask;
  int flags;
};

struct LabelDesign {
  const char* name;
  const char* text;
  int x, y, w, h;
  Qt::Alignment align;
  bool enhanced;
  bool bold;
};

// Creation order of the fields and their captions, interleaved as designed.
struct Item {
  const FieldDesign* field;
  const LabelDesign* label;
};

constexpr FieldDesign kNetPre{
    "EditNetAmountPreRebate", "NetAmountPreRebate", "C", 502, 70, 143, 22, "", Show};
constexpr FieldDesign kRebate{"EditRebate", "rebate", "D", 425, 100, 66, 22, "9,", Editable | Show | Percent};
constexpr FieldDesign kRebateAmount{"EditRebateAmount", "rebateamount", "C", 502, 100, 143, 22, "", 0};
constexpr FieldDesign kNetPost{
    "EditNetAmountPostRebate", "NetAmountPostRebate", "C", 502, 130, 143, 22, "", 0};
constexpr FieldDesign kTax1{"EditTax1", "tax1", "D", 242, 165, 65, 22, "9,", Show | Percent};
constexpr FieldDesign kTaxNet1{"EditTaxNet1", "taxnet1", "C", 350, 165, 143, 22, "9,", Show};
constexpr FieldDesign kTaxAmount1{"EditTaxamount1", "taxamount1", "C", 502, 165, 143, 22, "9,", Show};
constexpr FieldDesign kTax2{"EditTax2", "tax2", "D", 242, 195, 65, 22, "9,", Show | Percent};
constexpr FieldDesign kTaxAmount2{"EditTaxamount2", "taxamount2", "C", 502, 195, 143, 22, "9,", Show};
constexpr FieldDesign kTaxNet2{"EditTaxNet2", "taxnet2", "C", 350, 195, 143, 22, "9,", Show};
constexpr FieldDesign kTax3{"EditTax3", "tax3", "D", 242, 224, 65, 22, "9,", Show | Percent};
constexpr FieldDesign kTaxAmount3{"EditTaxamount3", "taxamount3", "C", 502, 223, 143, 22, "9,", Show};
constexpr FieldDesign kTaxNet3{"EditTaxNet3", "taxnet3", "C", 350, 224, 143, 22, "9,", Show};
constexpr FieldDesign kTax4{"EditTax4", "tax4", "D", 242, 254, 65, 22, "9,", Show | Percent};
constexpr FieldDesign kTaxAmount4{"EditTaxamount4", "taxamount4", "C", 502, 254, 143, 22, "9,", Show};
constexpr FieldDesign kTaxNet4{"EditTaxNet4", "taxnet4", "C", 350, 254, 143, 22, "9,", Show};
constexpr FieldDesign kShipping{"EditShippingCosts", "shippingcosts", "C", 502, 284, 143, 22, "9,",
                                Editable | Show};
constexpr FieldDesign kTotal{"EditTotalAmount", "totalamount", "C", 502, 314, 143, 22, "9,", Bold};
constexpr FieldDesign kCash{"EditCashDiscount",       "cashdiscount", "D", 425, 351, 65, 22, "9,",
                            Editable | Show | Percent};
constexpr FieldDesign kCashAmount{
    "EditCashDiscountAmount", "cashdiscountamount", "C", 502, 351, 143, 22, "9,", 0};
constexpr FieldDesign kDiscounted{"EditTotalDoscunted", "", "C", 502, 381, 143, 22, "9,", 0};

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCenter = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr LabelDesign kL02{"EnhancedLabel02", "Nettobetrag", 410, 71, 81, 20, kRight, true, false};
constexpr LabelDesign kL03{"EnhancedLabel03", "– Rabatt", 298, 101, 118, 20, kRight, true, false};
constexpr LabelDesign kUst1{"UST1Label", "+ Umsatzsteuer 1", 100, 165, 130, 20, kRight, false, false};
constexpr LabelDesign kUst1Von{"UST1VonLabel", "von", 311, 165, 32, 20, kCenter, true, false};
constexpr LabelDesign kUst2{"UST2Label", "+ Umsatzsteuer 2", 100, 195, 130, 20, kRight, true, false};
constexpr LabelDesign kUst2Von{"UST2VonLabel", "von", 311, 195, 32, 20, kCenter, true, false};
constexpr LabelDesign kUst3{"UST3Label", "+ Umsatzsteuer 3", 100, 225, 130, 20, kRight, true, false};
constexpr LabelDesign kUst3Von{"UST3VonLabel", "von", 311, 224, 32, 20, kCenter, true, false};
constexpr LabelDesign kUst4{"UST4Label", "+ Umsatzsteuer 4", 100, 255, 130, 20, kRight, true, false};
constexpr LabelDesign kUst4Von{"UST4VonLabel", "von", 311, 254, 32, 20, kCenter, true, false};
constexpr LabelDesign kL04{"EnhancedLabel04", "+ Versandkosten", 253, 285, 238, 20, kRight, true, false};
constexpr LabelDesign kL05{"EnhancedLabel05", "= Rechnungsbetrag", 253, 315, 238, 20, kRight, true, true};
constexpr LabelDesign kL18{"StaticText18", "Zahlungsbedingungen", 15, 38, 135, 20, kRight, true, false};
constexpr LabelDesign kL06{"EnhancedLabel06", "- Skonto", 298, 351, 118, 20, kRight, true, false};
constexpr LabelDesign kL07{"EnhancedLabel07", "=", 253, 130, 238, 20, kRight, true, false};
constexpr LabelDesign kL08{"EnhancedLabel08", "=", 253, 382, 238, 20, kRight, true, false};

// The design order; the payment terms combo box stands between
// StaticText18 and EditCashDiscount (nullptr marks it).
constexpr Item kOrder[] = {
    {&kNetPre, nullptr},       {nullptr, &kL02},        {&kRebate, nullptr},     {nullptr, &kL03},
    {&kRebateAmount, nullptr}, {&kNetPost, nullptr},    {nullptr, &kUst1},       {&kTax1, nullptr},
    {nullptr, &kUst1Von},      {&kTaxNet1, nullptr},    {&kTaxAmount1, nullptr}, {&kTax2, nullptr},
    {&kTaxAmount2, nullptr},   {&kTaxNet2, nullptr},    {nullptr, &kUst2},       {nullptr, &kUst2Von},
    {&kTax3, nullptr},         {&kTaxAmount3, nullptr}, {&kTaxNet3, nullptr},    {nullptr, &kUst3},
    {nullptr, &kUst3Von},      {&kTax4, nullptr},       {&kTaxAmount4, nullptr}, {&kTaxNet4, nullptr},
    {nullptr, &kUst4},         {nullptr, &kUst4Von},    {&kShipping, nullptr},   {nullptr, &kL04},
    {&kTotal, nullptr},        {nullptr, &kL05},        {nullptr, &kL18},        {nullptr, nullptr},
    {&kCash, nullptr},         {&kCashAmount, nullptr}, {nullptr, &kL06},        {nullptr, &kL07},
    {&kDiscounted, nullptr},   {nullptr, &kL08},
};

QRect onPage(int x, int y, int w, int h) { return QRect(QPoint(x, y) - kPageOrigin, QSize(w, h)); }

// What a page keeps for its calculation.
struct PageState : QObject {
  std::function<qint64()> itemOwner;
  QPointer<QLabel> warning;
  bool running = false;
};

PageState* stateOf(QWidget* page) {
  QObject* o =
      page ? page->findChild<QObject*>(QStringLiteral("calcState"), Qt::FindDirectChildrenOnly) : nullptr;
  return static_cast<PageState*>(o);
}

void setEnabledLabel(QWidget* page, const QString& name, bool enabled) {
  if (auto* l = page->findChild<EnhancedLabel*>(name)) l->SetEnabled(enabled);
}

QString amountText(const Currency& value) {
  return Vazizodu::FormattedString(QVariant::fromValue(value), QStringLiteral("FC"));
}

}  // namespace

void Install() {
  NoteEditNew::CalculationTabBuilder() = [](NoteEditNew& editor, QWidget* page) {
    QPointer<NoteEditNew> owner(&editor);
    Build(page, editor.DocumentList(), [owner] { return owner ? owner->ItemOwner() : qint64{-1}; });
  };
  NoteEditNew::CalculateInvoiceHook() = [](NoteEditNew& editor) {
    if (editor.TabPanelMain) Calculate(editor.TabPanelMain->widget(2));
  };
}

void Uninstall() {
  NoteEditNew::CalculationTabBuilder() = {};
  NoteEditNew::CalculateInvoiceHook() = {};
}

smartSQLTextField* Field(QWidget* page, const QString& name) {
  return page ? page->findChild<smartSQLTextField*>(name) : nullptr;
}

void Build(QWidget* page, smartSQLController* documents, std::function<qint64()> itemOwner) {
  auto* state = new PageState;
  state->setObjectName(QStringLiteral("calcState"));
  state->setParent(page);
  state->itemOwner = std::move(itemOwner);

  QList<smartSQLControl*> bound;
  for (const Item& item : kOrder) {
    if (const FieldDesign* d = item.field) {
      auto* f = new smartSQLTextField(page);
      f->setObjectName(QLatin1String(d->name));
      f->FieldName = QLatin1String(d->column);
      f->Type = QLatin1String(d->code);
      f->InputMask = QLatin1String(d->mask);
      f->ShowChanges = (d->flags & Show) != 0;
      const bool editable = (d->flags & Editable) != 0;
      f->setReadOnly(!editable);
      f->setFrame(editable);
      f->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
      f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (d->flags & Bold) {
        QFont font = f->font();
        font.setBold(true);
        f->setFont(font);
      }
      f->setGeometry(onPage(d->x, d->y, d->w, d->h));
      const QString code = QLatin1String(d->code);
      f->OnCustomizeType = [code](QString& type) { type = code; };
      if (d->flags & Percent)
        f->OnNewValue = [](const QVariant&, QString& text) { text += QStringLiteral(" %"); };
      if (d == &kCashAmount) {
        f->OnNewValue = [f](const QVariant& value, QString&) {
          f->setToolTip(Vazizodu::FormattedString(value, QStringLiteral("FC")));
        };
        f->OnRowsetChangeDone = [page] { Calculate(page); };
      }
      if (d == &kRebate || d == &kShipping || d == &kCash) f->OnTextChange = [page] { Calculate(page); };
      if (*d->column) bound << f;
      f->Open();
    } else if (const LabelDesign* ld = item.label) {
      QLabel* l = nullptr;
      if (ld->enhanced) {
        auto* e = new EnhancedLabel(QString::fromUtf8(ld->text), page);
        if (ld == &kL18) e->OnOpen = [e] { e->setText(QStringLiteral("Zahlungsbedingungen")); };
        l = e;
      } else {
        l = new QLabel(QString::fromUtf8(ld->text), page);
      }
      l->setObjectName(QLatin1String(ld->name));
      l->setAlignment(ld->align);
      if (ld->bold) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
      }
      l->setGeometry(onPage(ld->x, ld->y, ld->w, ld->h));
      if (auto* e = qobject_cast<EnhancedLabel*>(l)) e->Open();
    } else {
      auto* terms = new smartSQLCombobox(page);
      terms->setObjectName(QStringLiteral("EditPaymentTerms"));
      terms->FieldName = QStringLiteral("paymentterms");
      terms->TableName = QStringLiteral("notes");
      terms->setEditable(true);
      terms->setGeometry(onPage(162, 38, 236, 20));
      bound << terms;
    }
  }

  // The warning about rows outside the four tax classes.
  auto* warning = new QLabel(page);
  warning->setObjectName(QStringLiteral("CalculationWarning"));
  warning->setWordWrap(true);
  warning->setStyleSheet(QStringLiteral("color: #b00000;"));
  warning->setGeometry(onPage(15, 320, 230, 90));
  warning->hide();
  state->warning = warning;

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

void Calculate(QWidget* page) {
  PageState* state = stateOf(page);
  if (!state || state->running) return;
  smartSQLTextField* rebate = Field(page, QStringLiteral("EditRebate"));
  smartSQLController* documents = rebate ? rebate->Controller() : nullptr;
  if (!documents || !documents->smartSQLSelectionRowset()) return;
  const auto db = Datenbank::db();
  if (!db) return;
  state->running = true;
  const auto done = qScopeGuard([state] { state->running = false; });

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
      rate->setEnabled(false);
      tax->setEnabled(false);
      base->setEnabled(false);
      if (k == 2) {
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
  Field(page, QStringLiteral("EditTotalDoscunted"))->SetTextImmediately(amountText(t.totalDiscounted));

  // Rows that no tax class holds are named, not hidden.
  if (state->warning) {
    state->warning->setText(t.unclassifiedWarning());
    state->warning->setVisible(t.unclassifiedCount > 0);
  }
}

}  // namespace NoteEditCalculation
