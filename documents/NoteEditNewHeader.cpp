// The document editor's header: document type and numbering, the customer
// and its address layout, document date, due date and payment period,
// and the dunning texts.
#include "NoteEditNew.h"

#include "DueDate.h"
#include "DunningText.h"
#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "NoteManagementRules.h"
#include "NoteNumbering.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/Currency.h"
#include "global/VazizoduFormat.h"
#include "smartSQLCheckBox.h"
#include "smartSQLDateControl.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int kTabTop = 26;  // window top of the tab pages

const QString kDays = QStringLiteral(" Tage");

}  // namespace

void NoteEditNew::wireHeader() {
  connect(TabPanelMain, &QTabWidget::currentChanged, this, [this](int v) { TabPanelMain_Change(v); });
  connect(PushForward, &QPushButton::clicked, this, [this] { PushForward_Action(); });
  connect(PushBackward, &QPushButton::clicked, this, [this] { PushBackward_Action(); });
  connect(PushAbort, &QPushButton::clicked, this, [this] { PushAbort_Action(); });
  connect(PushSave, &QPushButton::clicked, this, [this] { PushSave_Action(); });

  // Document type.
  PopupNotetypeSel->OnNewValue = [this](const QVariant& value) {
    NoteTypeChanged();
    ErrorProvider1->Clear(PopupNotetypeSel);
    ForwardRule(!value.isNull() && value.isValid(), PopupCustomerSel->ListIndex() >= 0);
    ShowPickingListPageForType();
  };
  // A picking list chosen by the user shows its page at once, as one
  // loaded with the row does.
  PopupNotetypeSel->OnChange = [this] {
    NoteTypeChanged();
    ErrorProvider1->Clear(PopupNotetypeSel);
    ForwardRule(PopupNotetypeSel->ListIndex() >= 0, PopupCustomerSel->ListIndex() >= 0);
    RemoveDunningTabOnTypeChange();
    ShowPickingListPageForType();
  };
  // Customer.
  PopupCustomerSel->OnChange = [this] {
    CustomerChanged();
    ErrorProvider1->Clear(PopupCustomerSel);
    ForwardRule(PopupNotetypeSel->ListIndex() >= 0, PopupCustomerSel->ListIndex() >= 0);
  };
  PopupCustomerSel->OnNewValue = [this](const QVariant& value) {
    ErrorProvider1->Clear(PopupCustomerSel);
    ForwardRule(PopupNotetypeSel->ListIndex() >= 0, !value.isNull() && value.isValid());
  };
  // The company switch.
  checkcorporateclient->OnNewValue = [this](QVariant& value) {
    CorporateClientChange(mSmartSQL::IsTrue(value));
  };
  checkcorporateclient->OnAction = [this] { CorporateClientChange(checkcorporateclient->isChecked()); };

  // Document date: a date the user sets gives a new due date; a loaded one does not.
  EditNoteDate->OnRowSetChanged = [this](const smartSQLRowsetRef&) {
    noteDateLoading_ = true;
    return false;
  };
  EditNoteDate->OnNewValue = [this](const QVariant& value) {
    if (noteDateLoading_ || building_) {
      noteDateLoading_ = false;
      return;
    }
    if (value.isValid() && !value.isNull()) MakeNewDueDate();
  };
  EditNoteDate->OnRowsetChangeDone = [this] { noteDateLoading_ = false; };
  // Documents store their dates as dates ("2026-11-19"), whatever time of
  // day the program clock or the picker holds; a loaded text stays as stored.
  const auto dateOnly = [](QString&, QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) value = value.toDateTime().date().toString(Qt::ISODate);
  };
  EditNoteDate->OnDatabaseSaveFieldValue = dateOnly;
  EditDueDate->OnDatabaseSaveFieldValue = dateOnly;

  // Payment period: the number is stored, " Tage" only shown, also after
  // no number (" Tage"); typed text that keeps the word reads as its number.
  EditPaymentPeriod->OnCustomizeType = [](QString& code) { code = QStringLiteral("I"); };
  EditPaymentPeriod->OnNewValue = [](const QVariant&, QString& text) { text += kDays; };
  // A new due date only for a changed period: leaving the field unchanged
  // keeps a due date the user set.
  EditPaymentPeriod->OnTextChange = [this] {
    if (periodFollower_.Changed(PaymentPeriodDays())) MakeNewDueDate();
  };
  // Another row loaded while the editor is open: its period as loaded.
  EditPaymentPeriod->OnRowsetChangeDone = [this] { periodFollower_.Loaded(PaymentPeriodDays()); };

  // Due date: the dunning texts follow a due date that changes, never a loaded one.
  EditDueDate->OnRowSetChanged = [this](const smartSQLRowsetRef&) {
    dueDateLoading_ = true;
    return false;
  };
  EditDueDate->OnNewValue = [this](const QVariant& value) {
    if (dueDateLoading_) {
      dueDateLoading_ = false;
      return;
    }
    if (value.isValid() && !value.isNull() && Initialized) ComposeDunningTexts();
  };
  EditDueDate->OnRowsetChangeDone = [this] { dueDateLoading_ = false; };

  // Type codes the design leaves to the row set.
  EditNotenumber->OnCustomizeType = [](QString& code) { code = QStringLiteral("I"); };
  // The customer number as a whole number ("10.001"); a number that is a
  // text ("K-7") is shown as stored, the whole-number format would show an
  // error text in its place.
  smartSQLTextField* customerNumber = field(QStringLiteral("EditNumber"));
  customerNumber->OnCustomizeType = [](QString& code) { code = QStringLiteral("I"); };
  customerNumber->OnNewValue = [](const QVariant& value, QString& text) {
    if (!smartSQLKit::ReadsAsWholeNumber(value)) text = value.toString().trimmed();
  };
  field(QStringLiteral("EditProjectID"))->OnCustomizeType = [](QString& code) { code = QStringLiteral("I"); };
  for (const char* n : {"EditIRemindDate", "EditIWarningDate", "EditInvoiceDate"})
    field(QString::fromLatin1(n))->OnCustomizeType = [](QString& code) { code = QStringLiteral("DS"); };
  field(QStringLiteral("EditInvoiceNr"))->OnCustomizeType = [](QString& code) { code = QStringLiteral("I"); };
  const auto follow = [this](const char* fieldName, const char* labelName) {
    field(QString::fromLatin1(fieldName))->OnNewValue = [this, fieldName, labelName](const QVariant& v,
                                                                                     QString&) {
      const bool shown = v.isValid() && !v.isNull() && !v.toString().isEmpty();
      field(QString::fromLatin1(fieldName))->setVisible(shown);
      control(QString::fromLatin1(labelName))->setVisible(shown);
    };
  };
  follow("EditInvoiceNr", "enhancedLabel11");
  follow("EditInvoiceDate", "enhancedLabel12");
}

bool NoteEditNew::eventFilter(QObject* watched, QEvent* event) {
  // A click into the enabled product number opens the product selector first.
  if (watched == EditProductNumber && event->type() == QEvent::MouseButtonPress &&
      EditProductNumber->isEnabled())
    ShowProductSelector();
  return QDialog::eventFilter(watched, event);
}

void NoteEditNew::ForwardRule(bool typeChosen, bool customerChosen) {
  PushForward->setEnabled(typeChosen && customerChosen);
}

bool NoteEditNew::IsPickingList() const {
  return TypeName().compare(QLatin1String("Kommissionierliste"), Qt::CaseInsensitive) == 0;
}

void NoteEditNew::ShowPickingListPageForType() {
  if (!IsPickingList()) return;
  PagePanel1->setCurrentIndex(1);
  PushBackward->setEnabled(true);
  PushSave->setEnabled(true);
  PushForward->setEnabled(false);
}

void NoteEditNew::RemoveDunningTabOnTypeChange() {
  // The user's first change of the type to anything but the picking list
  // takes "Mahnungstext" away; nothing brings it back in this window.
  if (IsPickingList() || !HasDunningTab()) return;
  if (TabPanelMain->currentIndex() == 3) TabPanelMain->setCurrentIndex(0);
  TabPanelMain->setTabVisible(3, false);
}

bool NoteEditNew::HasDunningTab() const { return TabPanelMain->count() > 3 && TabPanelMain->isTabVisible(3); }

// ---- numbering --------------------------------------------------------------

void NoteEditNew::NoteTypeChanged() {
  if (PopupNotetypeSel->ListIndex() < 0) {
    PopupCustomerSel->setRowIndex(-1, PopupCustomerSel->LoadedIndex(), QVariant());
    PopupCustomerSel->setEnabled(false);
    return;
  }
  PopupCustomerSel->setEnabled(true);
  const qint64 type = DocumentType();
  const std::optional<NoteNumbering::TypeInfo> info = NoteNumbering::Info(type);
  if (!info) {
    Platform::message(QStringLiteral("Fehler Unbekannter Vorgangstyp") + QString::number(type));
    VexaSystem::DebugLog(QStringLiteral("(NoteEdit.PopupNotetypeSel.Change()) Unbekannter Vorgangstyp :") +
                         TypeName());
    return;
  }
  static_cast<QLabel*>(control(QStringLiteral("StaticNoteDate")))->setText(info->dateCaption);
  static_cast<QLabel*>(control(QStringLiteral("StaticNoteNumber")))->setText(info->numberCaption);
  const auto db = Datenbank::forAction(QStringLiteral("Für den Vorgang wurde keine Nummer vorgeschlagen."));
  if (!db) return;
  const qint64 proposal = NoteNumbering::Propose(*db, type, RangePreference);
  proposedNumber_ = proposal;
  EditNotenumber->setValue(proposal, true, true);
}

// A missing range preference is told ("Diese Voreinstellung existiert
// nicht :") and counts as no minimum.
QString NoteEditNew::RangePreference(const QString& key) {
  return PrefDoc::initialized() ? PrefDoc::get(key) : QString();
}

// ---- customer -------------------------------------------------------------------

void NoteEditNew::CustomerChanged() {
  const int index = PopupCustomerSel->ListIndex();
  if (index < 0) return;
  const auto db = Datenbank::forAction(QStringLiteral("Der Kunde wurde nicht in den Vorgang übernommen."));
  if (!db) return;
  const RowSet rows = db->SelectSQLOrThrow(QStringLiteral("SELECT * FROM customers WHERE _rowid = ?"),
                                           {PopupCustomerSel->RowTag(index)});
  if (rows.RowCount() == 0) {
    // The customer is gone: the document keeps its address.
    ErrorProvider1->ShowError(PopupCustomerSel, QStringLiteral("Dieser Kunde existiert nicht mehr."));
    return;
  }
  const auto value = [&rows](const char* column) { return rows.Column(QString::fromLatin1(column)).Value(); };
  const std::pair<const char*, const char*> copies[] = {
      {"EditNumber", "Number"},     {"EditSalutation", "Salutation"}, {"EditName", "Name"},
      {"EditLastname", "LastName"}, {"EditCompanyStreet", "Street"},  {"EditCompanyPostcode", "Postcode"},
      {"EditCompanyCity", "City"},  {"EditSalesTaxID", "SalesTaxid"}};
  for (const auto& [fieldName, column] : copies)
    field(QString::fromLatin1(fieldName))->setValue(value(column), true, false);
  const bool corporate = mSmartSQL::IsTrue(value("CorporateClient"));
  checkcorporateclient->setChecked(corporate);
  field(QStringLiteral("EditCorporateName"))->setValue(value("CorporateName"), true, false);
  field(QStringLiteral("EditCorporateAddressAddition"))
      ->setValue(value("CorporateAddressAddition"), true, false);
  CorporateClientChange(corporate);
}

void NoteEditNew::CorporateClientChange(bool corporate) {
  const auto place = [this](const char* name, int windowTop) {
    QWidget* w = control(QString::fromLatin1(name));
    w->move(w->x(), windowTop - kTabTop);
  };
  auto* lastname = static_cast<QLabel*>(control(QStringLiteral("StaticLastname")));
  auto* name2 = static_cast<QLabel*>(control(QStringLiteral("StaticName2")));
  lastname->setText(corporate ? QStringLiteral("Firma") : QStringLiteral("Nachname"));
  name2->setText(corporate ? QStringLiteral("Sachbearbeiter/in") : QStringLiteral("Vorname"));
  place("StaticLastname", corporate ? 137 : 197);
  place("EditLastname", corporate ? 136 : 196);
  place("StaticSalutation", corporate ? 167 : 137);
  place("EditSalutation", corporate ? 166 : 136);
  place("StaticName2", corporate ? 197 : 167);
  place("EditName", corporate ? 196 : 166);
  place("StaticCompanyStreet", corporate ? 287 : 227);
  place("EditCompanyStreet", corporate ? 286 : 226);
  place("StaticCompanyPostcodeCity", corporate ? 317 : 257);
  place("EditCompanyPostcode", corporate ? 316 : 256);
  place("EditCompanyCity", corporate ? 316 : 256);
  for (const char* n : {"StaticSalexTaxID", "EditSalesTaxID", "StaticCorporateName", "EditCorporateName",
                        "EditCorporateAddressAddition"})
    control(QString::fromLatin1(n))->setVisible(corporate);
}

// ---- due date and dunning texts ---------------------------------------------------

int NoteEditNew::PaymentPeriodDays() const {
  const QVariant period = EditPaymentPeriod->smartSQLValue();
  return period.isValid() && !period.isNull() ? DueDate::PeriodDays(period.toString())
                                              : DueDate::PeriodDays(EditPaymentPeriod->text());
}

void NoteEditNew::MakeNewDueDate() {
  const std::optional<QDateTime> start = EditNoteDate->Value();
  if (!start) return;
  const QDate due = DueDate::Compute(start->date(), PaymentPeriodDays());
  EditDueDate->setValue(QDateTime(due, start->time()));
  if (smartSQLController* c = EditDueDate->Controller()) c->FieldDirtied(EditDueDate, EditDueDate->isDirty());
}

void NoteEditNew::ComposeDunningTexts() {
  const qint64 type = DocumentType();
  const smartSQLRowsetRef rowset = DocumentList()->SelectionRowSet();
  const DictionaryRef stored = rowset ? rowset->FirstItem() : nullptr;
  if (!DunningText::IsDunningType(type) || !stored) return;
  // The values come from the document's row as the follow-up preparation
  // reads them; only the total is the one the editor holds now.
  const DictionaryRef row = stored->Clone();
  if (auto* total = dynamic_cast<smartSQLControl*>(control(QStringLiteral("EditTotalAmount")))) {
    const QVariant amount = total->smartSQLValue();
    row->SetValue(QStringLiteral("totalamount"), amount.isValid() && !amount.isNull() ? amount : QVariant(0.0));
  }
  const std::optional<QDateTime> due = EditDueDate->Value();
  const std::optional<DunningText::Composed> c =
      DunningText::Compose(type, NoteRules::DunningValues(row, due ? due->date() : QDate()));
  if (!c) return;
  EditWarningText->setPlainText(c->text);
  EditWarningTitle->setValue(c->title, true, false);
}
