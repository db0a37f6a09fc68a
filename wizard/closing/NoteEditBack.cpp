// The closing page of the document wizard: design, opening, totals and the
// three exits.
#include "NoteEditBack.h"

#include "AmountLimit.h"
#include "FieldValues.h"
#include "FillPopup.h"
#include "Note.h"
#include "PreSave.h"
#include "RecordEngine.h"
#include "closing/WizardSave.h"
#include "db/Datenbank.h"
#include "db/RowSet.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduState.h"
#include "items/ItemRules.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using K = WizardPage::Kind;
// Fills the closing page from two sources: the field values buffered in the shared field table and
// the item rows of the record. The constructor builds the controls first, then loads the tax
// rates, then lets Event_Open load the fields and sum the items. CalculateItemSums keeps the sums
// in `sums_`, and ReCalculate combines them with the typed rebate, shipping costs and cash
// discount. Saving and going back copy the fields into the buffer before they leave the page,
// while aborting clears the buffer instead.
constexpr int H = WizardPage::Hidden;
constexpr int D = WizardPage::Disabled;
constexpr int R = WizardPage::AlignRight;
constexpr int B = WizardPage::Bold;
// The calls that disable, load, store and clear the fields get the same count, so they agree on
// how many fields of the table the page covers.
constexpr int kFields = Vazizodu::kNoteFieldCount;

// The names are the link to the rest of the page: the constructor, the focus order and the two
// name lists below find controls by them. A renamed row must be renamed there too, because most of
// the pointers and class-row lookups are used without a null test.
const WizardPage::Design kDesign[] = {
    {K::Label, "StaticText1", "Lieferbedingungen", 20, 14, 125, 20, "", 0},
    {K::Text, "EditDeliveryTerms", "", 150, 12, 370, 22, "", 0},
    {K::Line, "Separator1", "", 20, 42, 576, 3, "", 0},
    {K::Label, "StaticNetAmountPreRebate", "Nettobetrag", 20, 52, 125, 20, "", B},
    {K::Label, "Label3", "~", 394, 52, 14, 20, "", 0},
    {K::Text, "EditNetAmountPreRebate", "", 410, 50, 110, 22, "", R},
    {K::Label, "StaticText23", "\u20AC", 526, 52, 14, 20, "", 0},
    {K::Label, "StaticText4", "abz\u00FCglich", 20, 80, 125, 20, "", 0},
    {K::Text, "EditRebate", "", 150, 78, 50, 22, "", R},
    {K::Label, "StaticText2", "% Rabatt", 204, 80, 60, 20, "", 0},
    {K::Label, "StaticText9", "-", 394, 80, 14, 20, "", 0},
    {K::Text, "EditRebateAmount", "", 410, 78, 110, 22, "", R},
    {K::Label, "StaticText24", "\u20AC", 526, 80, 14, 20, "", 0},
    {K::Line, "Separator2", "", 410, 103, 110, 3, "", 0},
    {K::Text, "EditNetAmountPostRebate", "", 410, 108, 110, 22, "", R},
    {K::Label, "StaticText25", "\u20AC", 526, 110, 14, 20, "", 0},
    // Tax classes 1 to 4.
    {K::Label, "StaticText6", "Umsatzsteuer 1", 20, 140, 125, 20, "", 0},
    {K::Text, "EditTax1", "", 150, 138, 50, 22, "", R},
    {K::Label, "StaticText10", "%  von", 204, 140, 56, 20, "", 0},
    {K::Text, "EditTaxNet1", "", 262, 138, 112, 22, "", R},
    {K::Label, "StaticText7", "\u20AC", 377, 140, 14, 20, "", 0},
    {K::Label, "StaticText8", "+", 394, 140, 14, 20, "", 0},
    {K::Text, "EditTaxamount1", "", 410, 138, 110, 22, "", R},
    {K::Label, "StaticText26", "\u20AC", 526, 140, 14, 20, "", 0},
    {K::Label, "StaticText11", "Umsatzsteuer 2", 20, 168, 125, 20, "", 0},
    {K::Text, "EditTax2", "", 150, 166, 50, 22, "", R},
    {K::Label, "StaticText12", "%  von", 204, 168, 56, 20, "", 0},
    {K::Text, "EditTaxNet2", "", 262, 166, 112, 22, "", R},
    {K::Label, "StaticText20", "\u20AC", 377, 168, 14, 20, "", 0},
    {K::Label, "StaticText17", "+", 394, 168, 14, 20, "", 0},
    {K::Text, "EditTaxamount2", "", 410, 166, 110, 22, "", R},
    {K::Label, "StaticText27", "\u20AC", 526, 168, 14, 20, "", 0},
    {K::Label, "StaticText13", "Umsatzsteuer 3", 20, 196, 125, 20, "", 0},
    {K::Text, "EditTax3", "", 150, 194, 50, 22, "", R},
    {K::Label, "StaticText14", "%  von", 204, 196, 56, 20, "", 0},
    {K::Text, "EditTaxNet3", "", 262, 194, 112, 22, "", R},
    {K::Label, "StaticText21", "\u20AC", 377, 196, 14, 20, "", 0},
    {K::Label, "StaticText18", "+", 394, 196, 14, 20, "", 0},
    {K::Text, "EditTaxamount3", "", 410, 194, 110, 22, "", R},
    {K::Label, "StaticText28", "\u20AC", 526, 196, 14, 20, "", 0},
    {K::Label, "StaticText15", "Umsatzsteuer 4", 20, 224, 125, 20, "", 0},
    {K::Text, "EditTax4", "", 150, 222, 50, 22, "", R},
    {K::Label, "StaticText16", "%  von", 204, 224, 56, 20, "", 0},
    {K::Text, "EditTaxNet4", "", 262, 222, 112, 22, "", R},
    {K::Label, "StaticText22", "\u20AC", 377, 224, 14, 20, "", 0},
    {K::Label, "StaticText19", "+", 394, 224, 14, 20, "", 0},
    {K::Text, "EditTaxamount4", "", 410, 222, 110, 22, "", R},
    {K::Label, "StaticText29", "\u20AC", 526, 224, 14, 20, "", 0},
    // Shipping and total.
    {K::Label, "Label1", "zuz\u00FCglich", 20, 252, 125, 20, "", 0},
    {K::Label, "Label2", "Versandkosten", 150, 252, 120, 20, "", 0},
    {K::Label, "Label01", "+", 394, 252, 14, 20, "", 0},
    {K::Text, "EditShippingCosts", "", 410, 250, 110, 22, "", R},
    {K::Label, "Label02", "\u20AC", 526, 252, 14, 20, "", 0},
    {K::Line, "Separator3", "", 410, 275, 110, 3, "", 0},
    {K::Label, "StaticText5", "Rechnungsbetrag", 20, 282, 125, 20, "", B},
    {K::Text, "EditTotalAmount", "", 410, 280, 110, 22, "", R},
    {K::Label, "StaticText30", "\u20AC", 526, 282, 14, 20, "", 0},
    {K::Line, "Separator4", "", 20, 310, 576, 3, "", 0},
    // Payment terms.
    {K::Label, "StaticCompanyName1", "Zahlungsbedingungen", 20, 320, 128, 20, "", 0},
    {K::Text, "EditPaymentTerms", "", 150, 318, 370, 22, "", 0},
    {K::Text, "EditCashDiscount", "", 150, 346, 50, 22, "", R},
    {K::Label, "StaticText3", "% Skonto", 204, 348, 60, 20, "", 0},
    {K::Text, "EditCashDiscountAmount", "", 410, 346, 110, 22, "", R},
    {K::Label, "StaticText31", "\u20AC", 526, 348, 14, 20, "", 0},
    // Buttons.
    {K::Button, "PushAbort", "Abbrechen", 20, 388, 100, 24, "", WizardPage::CancelButton},
    {K::Button, "PushBackward", "< Zur\u00FCck", 300, 388, 100, 24, "", 0},
    {K::Button, "PushSave", "Speichern", 410, 388, 110, 24, "", 0},
    // Hidden carriers.
    {K::Text, "EditNoteTypeID", "", 0, 0, 40, 22, "", H | D},
    {K::Text, "EditBanktransferYes", "", 0, 0, 40, 22, "", H | D},
    {K::Text, "EditPrepaymentYes", "", 0, 0, 40, 22, "", H | D},
    {K::Check, "CheckWasProcessed", "Untitled", 0, 0, 40, 22, "", H},
    {K::Popup, "PopupTax", "", 0, 0, 60, 22, "", H},
};

// The currency labels, and the controls that show in wholesale mode only.
constexpr const char* kSignLabels[] = {"StaticText23", "StaticText24", "StaticText25", "StaticText7",
                                       "StaticText26", "StaticText20", "StaticText27", "StaticText21",
                                       "StaticText28", "StaticText22", "StaticText29", "Label02",
                                       "StaticText30", "StaticText31"};
// Row 0 belongs to tax class 3 and row 1 to tax class 4, so ReCalculate adds 2 to the row number
// to reach the class index. Classes 1 and 2 are missing here because they are shown in every mode.
constexpr const char* kClassRows[2][8] = {
    {"StaticText13", "EditTax3", "StaticText14", "EditTaxNet3", "StaticText18", "EditTaxamount3",
     "StaticText21", "StaticText28"},
    {"StaticText15", "EditTax4", "StaticText16", "EditTaxNet4", "StaticText19", "EditTaxamount4",
     "StaticText22", "StaticText29"},
};

}  // namespace

// The order of the steps matters: controls, cached pointers, enabled state, mode and tax rates
// must all stand before Event_Open, which reads each of them. The handlers are attached last, so
// filling the page does not set off a recalculation through a lost focus.
NoteEditBack::NoteEditBack(Note& note, QWidget* parent)
    : WizardPage(note, QStringLiteral("Modul Vorgangsbearbeitung - Endbearbeitung"), QSize(616, 424),
                 parent) {
  setObjectName(QStringLiteral("NoteEditBack"));
  // The table is shared by the wizard's pages and carries their buffered values, so it is set up
  // only while it has no fields. It must be ready before DisableFields and Event_Open pass it on.
  if (Vazizodu::notetablefields.fieldCount() == 0) Vazizodu::initializeNotes();
  build(kDesign);
  // Every visible control with text uses the system font at 11 points.
  for (const Design& d : kDesign) {
    // Separator lines have no text, and the hidden carriers are not seen, so neither needs the
    // font.
    if (d.kind == K::Line || (d.flags & H)) continue;
    if (QWidget* w = control(QString::fromLatin1(d.name))) {
      QFont f = w->font();
      // The size is given in pixels because the design counts one point as one pixel. The text
      // then stays in proportion to the fixed boxes whatever the screen's resolution.
      f.setPixelSize(11);
      w->setFont(f);
    }
  }
  // A lookup gives nullptr when the name is missing or the control is of another class. The
  // methods below use these pointers untested, so the kinds in the design must match the classes
  // asked for here.
  EditDeliveryTerms = controlAs<QLineEdit>(QStringLiteral("EditDeliveryTerms"));
  EditNetAmountPreRebate = controlAs<QLineEdit>(QStringLiteral("EditNetAmountPreRebate"));
  EditRebate = controlAs<QLineEdit>(QStringLiteral("EditRebate"));
  EditRebateAmount = controlAs<QLineEdit>(QStringLiteral("EditRebateAmount"));
  EditNetAmountPostRebate = controlAs<QLineEdit>(QStringLiteral("EditNetAmountPostRebate"));
  for (int k = 0; k < NoteTotals::kClasses; ++k) {
    // Control names count from 1 and the arrays from 0: for k = 0 this finds EditTax1, for k = 3
    // EditTax4.
    EditTax[k] = controlAs<QLineEdit>(QStringLiteral("EditTax%1").arg(k + 1));
    EditTaxNet[k] = controlAs<QLineEdit>(QStringLiteral("EditTaxNet%1").arg(k + 1));
    EditTaxamount[k] = controlAs<QLineEdit>(QStringLiteral("EditTaxamount%1").arg(k + 1));
  }
  EditShippingCosts = controlAs<QLineEdit>(QStringLiteral("EditShippingCosts"));
  EditTotalAmount = controlAs<QLineEdit>(QStringLiteral("EditTotalAmount"));
  EditPaymentTerms = controlAs<QLineEdit>(QStringLiteral("EditPaymentTerms"));
  EditCashDiscount = controlAs<QLineEdit>(QStringLiteral("EditCashDiscount"));
  EditCashDiscountAmount = controlAs<QLineEdit>(QStringLiteral("EditCashDiscountAmount"));
  EditNoteTypeID = controlAs<QLineEdit>(QStringLiteral("EditNoteTypeID"));
  CheckWasProcessed = controlAs<QCheckBox>(QStringLiteral("CheckWasProcessed"));
  PopupTax = controlAs<QComboBox>(QStringLiteral("PopupTax"));
  PushAbort = controlAs<QPushButton>(QStringLiteral("PushAbort"));
  PushBackward = controlAs<QPushButton>(QStringLiteral("PushBackward"));
  PushSave = controlAs<QPushButton>(QStringLiteral("PushSave"));

  // The fields that take input and the buttons are listed, while the calculated amounts are left
  // out. Shipping costs come last, after the buttons.
  setFocusOrder({"EditDeliveryTerms", "EditRebate", "EditPaymentTerms", "EditCashDiscount", "PushSave",
                 "PushAbort", "PushBackward", "EditShippingCosts"});
  // This runs before the loop that enables the four input fields. In the reverse order it could
  // lock them again.
  DisableFields();
  for (QWidget* w :
       std::initializer_list<QWidget*>{EditRebate, EditDeliveryTerms, EditPaymentTerms, EditCashDiscount})
    w->setEnabled(true);

  // The controls' open steps: currency sign, mode, tax rates.
  const QString sign = Vazizodu::currencySign.isEmpty() ? QStringLiteral("\u20AC") : Vazizodu::currencySign;
  // These labels carry the euro sign from the design, so the text is replaced only where the
  // configured sign differs.
  for (const char* name : kSignLabels)
    if (auto* l = controlAs<QLabel>(QString::fromLatin1(name)); l && l->text() != sign) l->setText(sign);
  // Three states matter here: without the preference the value stays empty, the design's
  // visibility is kept, and ReCalculate shows the rows of classes 3 and 4 as it does for
  // wholesale.
  wholesale_ = wholesaleMode();
  if (wholesale_) {
    for (const auto& row : kClassRows)
      for (const char* name : row) control(QString::fromLatin1(name))->setVisible(*wholesale_);
    // The plus sign and currency sign of the shipping row get their visibility here and nowhere
    // else. ReCalculate later decides again about the class rows, but not about these two.
    for (const char* name : {"Label01", "Label02"})
      control(QString::fromLatin1(name))->setVisible(*wholesale_);
  }
  // The popup and `rates_` use the same sort order. The position of a rate decides its class: with
  // rows 0, 7 and 19, class 1 gets 0, class 2 gets 7 and class 3 gets 19. If the rates cannot be
  // read, `rates_` stays empty, no class exists, and every item that is not a text line is
  // refused.
  Datenbank::FillPopup(QStringLiteral("select _rowid,amount from tax order by amount"), PopupTax);
  if (const std::shared_ptr<SQLiteDatabase> db = Datenbank::db()) {
    if (const std::optional<RowSet> rs =
            db->SelectSQL(QStringLiteral("select amount from tax order by amount")))
      for (const QVariantList& row : rs->Rows()) rates_.push_back(row.isEmpty() ? 0.0 : row[0].toDouble());
  }
  // Needs `rates_` and `wholesale_`, since it sums the items by rate and sets the visibility of
  // the class rows.
  Event_Open();

  // Only these three fields enter the totals, so the two terms fields have no handler. Waiting for
  // the focus to leave, instead of reacting to each key, keeps ReCalculate from rewriting the
  // shipping field while the user is still typing in it.
  onFocusLost(EditRebate, [this] { ReCalculate(); });
  onFocusLost(EditCashDiscount, [this] { ReCalculate(); });
  onFocusLost(EditShippingCosts, [this] { ReCalculate(); });
  connect(PushSave, &QPushButton::clicked, this, &NoteEditBack::PushSave_Action);
  connect(PushBackward, &QPushButton::clicked, this, &NoteEditBack::PushBackward_Action);
  connect(PushAbort, &QPushButton::clicked, this, &NoteEditBack::PushAbort_Action);
}

void NoteEditBack::DisableFields() {
  Datenbank::DisableFields(kFields, Vazizodu::notetablefields, this);
  // Shipping costs are an input of ReCalculate, so the field is enabled again after the table's
  // fields were handled.
  EditShippingCosts->setEnabled(true);
}

void NoteEditBack::Event_Open() {
  // Loading comes before the sums because ReCalculate takes rebate, shipping costs and cash
  // discount from the controls. Loaded later, they would be missing from the first totals.
  if (n.NoteAlreadyFilled) Datenbank::PreLoadFields(kFields, Vazizodu::notetablefields, this);
  CalculateItemSums();
  // This is only a notice: the page stays usable, so the user can go back to the items.
  // PushSave_Action tests the same list again and refuses to save.
  if (!sums_.refused.isEmpty())
    Platform::message(
        QStringLiteral("*** Diese Positionen haben einen Steuersatz, der zu keiner Steuerklasse "
                       "geh\u00F6rt:\n") +
        sums_.refused.join(QLatin1Char('\n')));
  EditDeliveryTerms->setFocus();
}

void NoteEditBack::CalculateItemSums() {
  VexaSystem::DebugLog(1, QStringLiteral("::: NoteEditBack.CalculateItemSums Enter"));
  // The old sums are replaced as a whole, including the list of refused items. ReCalculate must
  // follow, or the page would go on showing totals of the earlier sums.
  sums_ = NoteTotals::sumItems(n, rates_);
  ReCalculate();
  VexaSystem::DebugLog(1, QStringLiteral("::: NoteEditBack.CalculateItemSums Exit"));
}

// Starts from `sums_` each time and not from the amounts on display, so repeated calls do not pile
// up rounding. Rebate and cash discount percentages stay as typed, while the shipping field is
// both read and written back in its rounded form.
void NoteEditBack::ReCalculate() {
  // Shipping costs the calculations cannot carry are refused as typed; the
  // field goes back to the last amount it showed.
  bool typedNumber = false;
  const double typed = NumberFormat::parseDouble(EditShippingCosts->text().trimmed(), &typedNumber);
  // Only text that reads as a number is put to the limit check. Other text passes by and is dealt
  // with by the parse that follows.
  if (typedNumber) ui::acceptAmount(EditShippingCosts, typed);
  // The field is read a second time instead of using `typed`, because the check may just have put
  // the former amount back. Text that cannot be parsed counts as an empty Currency, and that
  // amount then replaces it in the field.
  const std::optional<Currency> shipping = Currency::parse(EditShippingCosts->text().trimmed());
  const NoteTotals::Totals t =
      NoteTotals::compute(sums_, ItemRules::readNumber(EditRebate->text()), shipping.value_or(Currency()),
                          ItemRules::readNumber(EditCashDiscount->text()));
  EditNetAmountPreRebate->setText(ItemRules::amountText(t.pre));
  EditRebateAmount->setText(ItemRules::amountText(t.rebateAmount));
  EditNetAmountPostRebate->setText(ItemRules::amountText(t.post));
  for (int k = 0; k < NoteTotals::kClasses; ++k) {
    // The rate is no amount of money; it passes through Currency only to get the same number
    // format as the amounts beside it.
    EditTax[k]->setText(ItemRules::amountText(Currency::fromDouble(t.rate[k])));
    EditTaxNet[k]->setText(ItemRules::amountText(t.taxNet[k]));
    EditTaxamount[k]->setText(ItemRules::amountText(t.tax[k]));
  }
  // A class that carries an amount is shown in every mode.
  for (int c = 0; c < 2; ++c) {
    // In retail mode a class 3 net of 50.00 shows its row and a net of 0 hides it. The net after
    // the document rebate is tested, so a rebate of 100 % hides the row as well. Without this, the
    // total could include amounts the page does not show.
    const bool carries = t.taxNet[c + 2].raw() != 0;
    const bool show = !wholesale_ || *wholesale_ || carries;
    for (const char* name : kClassRows[c]) control(QString::fromLatin1(name))->setVisible(show);
  }
  EditShippingCosts->setText(ItemRules::amountText(t.shipping));
  // Must follow the line that sets the text, so that the next refused entry goes back to exactly
  // the amount shown now.
  ui::rememberAcceptedAmount(EditShippingCosts);
  EditTotalAmount->setText(ItemRules::amountText(t.total));
  EditCashDiscountAmount->setText(ItemRules::amountText(t.cashDiscountAmount));
}

// Each early return leaves the page open with its entries. The steps build on each other: settle
// the inputs, check the items, check the store, fill the buffer, ask about stock, and only then
// write.
void NoteEditBack::PushSave_Action() {
  // What the user typed last counts.
  leaveFocusedField();
  // Leaving the field recalculates only if that field has a handler. This call brings the totals
  // up to date in the other cases too, for example when the focus was in the payment terms.
  ReCalculate();
  if (!sums_.refused.isEmpty()) {
    Platform::message(
        QStringLiteral("*** Der Vorgang kann nicht gespeichert werden: Diese Positionen haben einen "
                       "Steuersatz, der zu keiner Steuerklasse geh\u00F6rt:\n") +
        sums_.refused.join(QLatin1Char('\n')));
    return;
  }
  // Everything below needs the store: closed, the page stays as it is.
  if (!Datenbank::forAction(notSavedText())) return;
  // WizardSave reads the buffer and not the controls, so the copy has to come after the last
  // recalculation and before the save.
  Datenbank::PreSaveFields(kFields, Vazizodu::notetablefields, this);
  // An ID below 1 marks a document that was not stored yet; WizardSave::save applies the same
  // test.
  const bool isNew = n.NoteID < 1;
  const qint64 type = FieldValues::leadingNumber(EditNoteTypeID->text());
  // A new delivery note or shipping notice not marked processed is asked;
  // a stored delivery note is asked at every save, with the warning that
  // it may have been booked before.
  const bool ask = isNew ? !CheckWasProcessed->isChecked() && (type == 4 || type == 35) : type == 4;
  // Stays false when nothing is asked. A new document of type 4 that is not ticked is asked, but a
  // ticked one, a stored one of type 35 and any of type 5 are saved without booking stock.
  bool withStock = false;
  if (ask) {
    QString explanation =
        QStringLiteral("M\u00F6chten Sie die gelieferten Positionen automatisch im Lager abbuchen lassen?");
    if (!isNew)
      explanation += QStringLiteral(
          "  Vorsicht, da der Vorgang schon einmal gespeichert wurde kann es sein, dass "
          "dieser bereits als Lieferschein gebucht wurde.");
    VexaSystem::DebugLog(isNew ? QStringLiteral("NoteEditBack :: SaveNote ")
                               : QStringLiteral("NoteEditBack :: ModifyNote "));
    // Only the "Ja" button books. Any other answer still saves the document, just without the
    // stock booking, so this dialog is no way to cancel the save.
    withStock = Platform::messageDialog(3, QString(), QString(), explanation, QStringLiteral("Ja"), QString(),
                                        QStringLiteral("Nein")) == Platform::ActionButton;
  }
  // A failed save puts the buffer and the document's ID back, so pressing the button again starts
  // from the same state.
  if (!WizardSave::save(n, Vazizodu::notetablefields, withStock)) return;  // the page stays open
  finish(0);
}

// Takes the entries along without touching the store. Refused items do not block this exit, since
// it leads to the page where items are edited.
void NoteEditBack::PushBackward_Action() {
  leaveFocusedField();
  ReCalculate();
  Datenbank::PreSaveFields(kFields, Vazizodu::notetablefields, this);
  n.NoteBackAlreadyFilled = true;
  finish(2);
}

// Drops the buffered fields without reading the controls, so nothing typed here is kept. Page 0
// also marks the end after a successful save; `aborted` is what tells the two apart, so it is set
// before the page closes.
void NoteEditBack::PushAbort_Action() {
  Datenbank::PreClearFields(kFields, Vazizodu::notetablefields);
  n.aborted = true;
  finish(0);
}
