// The header page of the document wizard: design, opening, document type,
// customer, dates and the two buttons.
#include "NoteEdit.h"

#include "AlternateList.h"
#include "FieldListStyle.h"
#include "FieldValues.h"
#include "FillPopup.h"
#include "Note.h"
#include "PreSave.h"
#include "RecordEngine.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using K = WizardPage::Kind;
constexpr int H = WizardPage::Hidden;
constexpr int D = WizardPage::Disabled;
constexpr int R = WizardPage::AlignRight;
constexpr int kFields = Vazizodu::kNoteFieldCount;
constexpr int kOut = -200;  // above the visible area

// The object names are the link to the rest of the page: the constructor, kModeSwitches and
// switchByMode find controls by these strings, so a renamed row needs the same change there.
// Positions are pixels within the 752 x 456 page.
const WizardPage::Design kDesign[] = {
    // Header data (right column, top).
    {K::Label, "StaticText3", "Vorgangsart", 20, 20, 100, 20, "", R},
    {K::Popup, "PopupNotetypeSel", "", 125, 18, 240, 24, "", 0},
    {K::Label, "StaticNoteDate", "Vorgangsdatum", 370, 20, 130, 20, "", R},
    {K::Date, "DateControl1", "", 505, 18, 120, 24, "", 0},
    {K::Label, "StaticNoteNumber", "Vorgangs-Nr.", 360, 50, 140, 20, "", R},
    {K::Text, "EditNotenumber", "", 505, 48, 120, 22, "", D},
    // Customer (left column).
    {K::Label, "StaticText7", "Kunde", 20, 50, 100, 20, "", R},
    {K::Popup, "PopupCustomerSel", "", 125, 48, 220, 24, "", 0},
    {K::Label, "StaticText8", "Kd-Nr.", 20, 80, 100, 20, "", R},
    {K::Text, "EditNumber", "", 125, 78, 120, 22, "", 0},
    {K::Label, "StaticSalutation", "Anrede", 20, 108, 100, 20, "", R},
    {K::Text, "EditSalutation", "", 125, 106, 220, 22, "", 0},
    {K::Label, "StaticName2", "Sachbearbeiter/in", 8, 136, 112, 20, "", R},
    {K::Text, "EditName", "", 125, 134, 220, 22, "", 0},
    {K::Label, "StaticLastname", "Nachname", 20, 164, 100, 20, "", R},
    {K::Text, "EditLastname", "", 125, 162, 220, 22, "", 0},
    {K::Label, "StaticCompanyStreet", "Stra\u00DFe", 20, 192, 100, 20, "", R},
    {K::Text, "EditCompanyStreet", "", 125, 190, 220, 22, "", 0},
    {K::Label, "StaticCompanyPostcodeCity", "PLZ / Ort", 20, 220, 100, 20, "", R},
    {K::Text, "EditCompanyPostcode", "", 125, 218, 60, 22, "", 0},
    {K::Text, "EditCompanyCity", "", 190, 218, 155, 22, "", 0},
    {K::Label, "StaticSalexTaxID", "USt-ID", 20, 248, 100, 20, "", R},
    {K::Text, "EditSalesTaxID", "", 125, 246, 220, 22, "", 0},
    // Company (right column).
    {K::Label, "StaticCompanyName1", "Name 1", 360, 80, 140, 20, "", R},
    {K::Text, "EditCompanyName1", "", 505, 78, 225, 22, "", 0},
    {K::Label, "StaticCompanyName2", "Name 2", 360, 108, 140, 20, "", R},
    {K::Text, "EditCompanyName2", "", 505, 106, 225, 22, "", 0},
    {K::Label, "StaticCompanyName3", "Name 3", 360, 136, 140, 20, "", R},
    {K::Text, "EditCompanyName3", "", 505, 134, 225, 22, "", 0},
    {K::Label, "StaticText6", "Bestellnummer", 360, 164, 140, 20, "", R},
    {K::Text, "EditOrdernumber", "", 505, 162, 225, 22, "", 0},
    {K::Label, "StaticText9", "Benutzer", 360, 192, 140, 20, "", R},
    {K::Text, "EditUserName", "", 505, 190, 225, 22, "", 0},
    // Outside the visible area.
    {K::Label, "StaticCompanySalutation", "Anrede", 360, kOut, 140, 20, "", R},
    {K::Text, "EditCompanySalutation", "", 505, kOut, 225, 22, "", 0},
    {K::Label, "StaticCompanyClerk", "Sachbearbeiter/in", 360, kOut, 140, 20, "", R},
    {K::Text, "EditCompanyClerk", "", 505, kOut, 225, 22, "", 0},
    {K::Text, "EditNoteDate", "", 20, kOut, 100, 22, "", 0},
    {K::Label, "StaticText4", "Lieferdatum", 125, kOut, 100, 20, "", 0},
    {K::Date, "DateControl2", "", 230, kOut, 120, 24, "", 0},
    {K::Text, "EditDeliverydate", "", 360, kOut, 100, 22, "", 0},
    // Description.
    {K::Label, "StaticText5", "Beschreibung", 20, 280, 200, 18, "", 0},
    {K::Area, "EditDescription", "", 20, 300, 710, 104, "", 0},
    // Hidden carriers.
    {K::Text, "EditNoteTypeID", "", 0, 0, 40, 22, "", H | D},
    {K::Text, "EditNoteID", "", 0, 0, 40, 22, "", H},
    {K::Text, "EditCustomerID", "", 0, 0, 40, 22, "", H | D},
    {K::Text, "EditCashDiscount", "", 0, 0, 40, 22, "", H},
    {K::Text, "EditStreet", "", 0, 0, 40, 22, "", H},
    {K::Text, "EditPostcode", "", 0, 0, 40, 22, "", H},
    {K::Text, "EditCity", "", 0, 0, 40, 22, "", H},
    {K::Check, "CheckCorporateClient", "Untitled", 0, 0, 40, 22, "", H},
    {K::Check, "CheckWasProcessed", "Untitled", 0, 0, 40, 22, "", H},
    {K::List, "ListBoxCustomer", "", 0, 0, 100, 60, "", H},
    // Buttons.
    {K::Button, "PushAbort", "Abbrechen", 20, 420, 100, 24, "", WizardPage::CancelButton | WizardPage::SmallFont},
    {K::Button, "PushForward", "Weiter >", 400, 420, 110, 24, "", WizardPage::SmallFont},
};

// Captions and number range of each document type.
struct TypeRow {
  int type;
  const char* dateCaption;
  const char* numberCaption;
  // Preference key whose value is offered as the number of a new document. Types 6, 7 and 8 name
  // the same key and so draw on one range.
  const char* actualKey;
};
// Searched by type number, not by position, so gaps are allowed. A type without a row, such as 11,
// ends in the error message of PopupNotetypeSel_Change.
const TypeRow kTypes[] = {
    {1, "Angebotsdatum", "Angebotsnummer", "pref.EditQuotationActual"},
    {2, "Datum", "Nummer", "pref.EditOrderConfirmationActual"},
    {3, "Belegdatum", "Belegnummer", "pref.EditPickingSlipActual"},
    {4, "Datum", "Lieferscheinnummer", "pref.EditDeliveryNoteActual"},
    {5, "Rechnungsdatum", "Rechnungsnummer", "pref.EditInvoiceActual"},
    {6, "Datum", "Mahnung-Nummer", "pref.EditReminderActual"},
    {7, "Datum", "Mahnung-Nummer", "pref.EditReminderActual"},
    {8, "Datum", "Mahnung-Nummer", "pref.EditReminderActual"},
    {10, "Storno-Datum", "Storno-Nummer", "pref.EditCancellationActual"},
    {12, "Retorendatum", "Retouren Nummer", "pref.EditReturnsActual"},
    {15, "Gutschriftdatum", "Gutschriftnummer", "pref.EditCreditNoteActual"},
    {20, "Bestelldatum", "Bestellnummer", "pref.EditOrderActual"},
    {30, "Bestelldatum", "Bestellnummer", "pref.EditOnlineOrderActual"},
    {35, "Datum", "Versandbest\u00E4tigung", "pref.EditOnlineOrderConfirmationActual"},
};

// Controls the mode shows in wholesale mode and hides in retail mode
// (true), or the other way round (false).
struct ModeSwitch {
  const char* name;
  bool wholesale;
};
// Applied once by the constructor, which shows a control when its flag equals the mode: in retail
// mode (false) "StaticLastname" (false) is shown and "StaticCompanyName1" (true) is hidden. Most
// of the matching edit fields are switched in switchByMode.
constexpr ModeSwitch kModeSwitches[] = {
    {"StaticSalutation", false},       {"StaticName2", false},          {"StaticLastname", false},
    {"StaticCompanyName1", true},      {"StaticCompanyName2", true},    {"StaticCompanyName3", true},
    {"StaticCompanySalutation", true}, {"EditCompanySalutation", true}, {"StaticCompanyClerk", true},
    {"EditCompanyClerk", true},        {"StaticText9", true},           {"EditUserName", true},
};

// The text form the two date fields carry into the buffer; Event_Open parses it back with
// Vazizodu::toDate. An invalid date gives an empty text.
QString germanDate(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

// For a document date of 30.01.2024 the earliest delivery is 02.02.2024: a delivery on 01.02. is
// moved to 02.02., one on 05.02. stays.
QDate NoteEdit::deliveryDateFor(const QDate& noteDate, const QDate& deliveryDate) {
  const QDate earliest = noteDate.addDays(3);
  return deliveryDate < earliest ? earliest : deliveryDate;
}

// The order of the steps matters: the controls must exist before they are looked up, the signals
// are connected before the popups are filled and the record is restored, and the type moves down
// only after the page has opened.
NoteEdit::NoteEdit(Note& note, bool SelectNextType, QWidget* parent)
    : WizardPage(note, QStringLiteral("Modul Vorgangsbearbeitung - Kopf"), QSize(752, 456), parent) {
  setObjectName(QStringLiteral("NoteEdit"));
  // The field map drives the enabling, loading and saving below, so it has to be filled before the
  // first of them. It is set up only while it is still empty.
  if (Vazizodu::notetablefields.fieldCount() == 0) Vazizodu::initializeNotes();
  n.Page = 1;
  build(kDesign);
  PopupNotetypeSel = controlAs<QComboBox>(QStringLiteral("PopupNotetypeSel"));
  PopupCustomerSel = controlAs<QComboBox>(QStringLiteral("PopupCustomerSel"));
  StaticNoteDate = controlAs<QLabel>(QStringLiteral("StaticNoteDate"));
  StaticNoteNumber = controlAs<QLabel>(QStringLiteral("StaticNoteNumber"));
  StaticLastname = controlAs<QLabel>(QStringLiteral("StaticLastname"));
  StaticName2 = controlAs<QLabel>(QStringLiteral("StaticName2"));
  DateControl1 = controlAs<QDateEdit>(QStringLiteral("DateControl1"));
  DateControl2 = controlAs<QDateEdit>(QStringLiteral("DateControl2"));
  EditNotenumber = controlAs<QLineEdit>(QStringLiteral("EditNotenumber"));
  EditNoteTypeID = controlAs<QLineEdit>(QStringLiteral("EditNoteTypeID"));
  EditNoteDate = controlAs<QLineEdit>(QStringLiteral("EditNoteDate"));
  EditDeliverydate = controlAs<QLineEdit>(QStringLiteral("EditDeliverydate"));
  EditCustomerID = controlAs<QLineEdit>(QStringLiteral("EditCustomerID"));
  EditLastname = controlAs<QLineEdit>(QStringLiteral("EditLastname"));
  EditName = controlAs<QLineEdit>(QStringLiteral("EditName"));
  EditSalutation = controlAs<QLineEdit>(QStringLiteral("EditSalutation"));
  EditCompanyName1 = controlAs<QLineEdit>(QStringLiteral("EditCompanyName1"));
  EditUserName = controlAs<QLineEdit>(QStringLiteral("EditUserName"));
  EditSalesTaxID = controlAs<QLineEdit>(QStringLiteral("EditSalesTaxID"));
  EditDescription = controlAs<QPlainTextEdit>(QStringLiteral("EditDescription"));
  CheckCorporateClient = controlAs<QCheckBox>(QStringLiteral("CheckCorporateClient"));
  ListBoxCustomer = controlAs<AlternateList>(QStringLiteral("ListBoxCustomer"));
  PushAbort = controlAs<QPushButton>(QStringLiteral("PushAbort"));
  PushForward = controlAs<QPushButton>(QStringLiteral("PushForward"));
  setFocusOrder({"PopupNotetypeSel", "PopupCustomerSel", "EditOrdernumber", "EditDescription", "PushForward",
                 "EditCompanyName1", "EditCompanyName2", "EditCompanyName3", "EditSalesTaxID",
                 "EditCompanyStreet", "EditCompanyPostcode", "EditCompanyCity", "PushAbort", "EditNumber",
                 "EditUserName", "EditSalutation", "EditName", "EditLastname", "DateControl1"});
  // Set before any signal is connected, so no handler runs yet and EditNoteDate gets its text only
  // in Event_Open.
  DateControl1->setDate(VexaTime::getDate().date());
  DateControl2->setDate(DateControl1->date());
  if (!n.NoteAlreadyFilled) DisableFields();

  // From here on a change of index, date or check box made in code runs the same handler as one
  // made by the user. Event_Open and moveTypeDown rely on this to set captions, type and number.
  connect(PopupNotetypeSel, &QComboBox::currentIndexChanged, this, [this] { PopupNotetypeSel_Change(); });
  connect(PopupCustomerSel, &QComboBox::currentIndexChanged, this, [this] { PopupCustomerSel_Change(); });
  connect(CheckCorporateClient, &QCheckBox::toggled, this, [this] { CheckCorporateClient_Action(); });
  connect(DateControl1, &QDateEdit::dateChanged, this, [this] { DateControl1_ValueChanged(); });
  connect(PushForward, &QPushButton::clicked, this, &NoteEdit::PushForward_Action);
  connect(PushAbort, &QPushButton::clicked, this, &NoteEdit::PushAbort_Action);

  // The controls' open steps, then the window's.
  mode_ = wholesaleMode();
  // An empty mode_ leaves the visibility as the design gives it; switchByMode then does nothing
  // either.
  if (mode_)
    for (const ModeSwitch& s : kModeSwitches)
      control(QString::fromLatin1(s.name))->setVisible(s.wholesale == *mode_);
  // Event_Open looks for the stored type and customer among the popup entries, so the popups must
  // be filled first.
  fillPopups();
  Event_Open();
  // Starts from the type Event_Open has restored; run earlier, it would be overridden by that
  // selection.
  if (SelectNextType) moveTypeDown();
}

void NoteEdit::fillPopups() {
  // Document types: a new document cannot be an online order.
  QString types = QStringLiteral("select sindex,name from notetypes");
  if (!n.EditMode) types += QStringLiteral(" where name <> 'Onlinebestellung'");
  // The first column is the key that later comes back as the entry's item data, the second is the
  // text shown. The customer queries below follow the same pattern.
  Datenbank::FillPopup(types + QStringLiteral(" order by sindex"), PopupNotetypeSel);
  // With nothing selected, choosing even the first entry counts as a change and runs the handler,
  // and moveTypeDown begins at row 0.
  PopupNotetypeSel->setCurrentIndex(-1);
  // The mode decides by which name customers are listed and sorted. Without a mode the popup gets
  // no entries.
  if (mode_) {
    Datenbank::FillPopup(
        *mode_ ? QStringLiteral("select _rowid,companyName1 from customers order by companyName1")
               : QStringLiteral("select _rowid,lastName from customers order by lastName"),
        PopupCustomerSel);
    PopupCustomerSel->setCurrentIndex(-1);
  }
  // The customer map must be set up before the list is styled and read by it.
  Vazizodu::initializeCustomer();
  Vazizodu::ListStyle(ListBoxCustomer, Vazizodu::kCustomerFieldCount, Vazizodu::customertablefields);
  // The hidden list holds the customer rows in memory. PopupCustomerSel_Change finds the chosen
  // one by its key in column 0 and copies the fields from there, without another query.
  Datenbank::ReadAll(Vazizodu::customertablename, Vazizodu::customertableorder, Vazizodu::kCustomerFieldCount,
                     Vazizodu::customertablefields, this, ListBoxCustomer);
  if (ListBoxCustomer->rowCount() == 0) {
    Platform::message(QStringLiteral(
        "Es wurden noch keine Kunden angelegt, daher k\u00F6nnen keine Vorg\u00E4nge angelegt werden."));
    // Choosing a type is what enables the customer popup, so with the type popup locked the user
    // cannot begin a document by hand.
    PopupNotetypeSel->setEnabled(false);
  }
}

// Retail mode shows the person's salutation, first and last name, wholesale mode the company
// fields. The positions of both groups are fixed, so only visibility changes.
void NoteEdit::switchByMode() {
  if (!mode_) return;
  const bool w = *mode_;
  for (const char* name :
       {"EditSalutation", "EditName", "EditLastname", "StaticSalutation", "StaticName2", "StaticLastname"})
    control(QString::fromLatin1(name))->setVisible(!w);
  for (const char* name : {"EditCompanyName1", "EditCompanyName2", "EditCompanyName3",
                           "EditCompanySalutation", "EditCompanyClerk"})
    control(QString::fromLatin1(name))->setVisible(w);
  // This is the starting state only: a later toggle of CheckCorporateClient shows or hides the tax
  // ID by the box, whatever the mode.
  control(QStringLiteral("StaticSalexTaxID"))->setVisible(w);
  EditSalesTaxID->setVisible(w);
}

// Opens the page either empty and locked, waiting for a type and a customer, or with the values of
// a header filled before. Both error exits leave PushForward disabled and skip the dates and the
// check box.
void NoteEdit::Event_Open() {
  switchByMode();
  DisableFields();
  // Only the user is kept from changing the type; the selection made in code below still works and
  // still runs the change handler.
  if (n.EditMode) PopupNotetypeSel->setEnabled(false);
  if (n.NoteAlreadyFilled) {
    // Also fills the hidden EditNoteTypeID and EditCustomerID, which the two searches below
    // compare with the popup entries.
    Datenbank::PreLoadFields(kFields, Vazizodu::notetablefields, this);
    // Undoes the mapping of PushForward_Action, which stores last name, name and salutation in the
    // three company name fields in retail mode.
    if (mode_ && !*mode_) {
      EditLastname->setText(EditCompanyName1->text());
      EditName->setText(controlAs<QLineEdit>(QStringLiteral("EditCompanyName2"))->text());
      EditSalutation->setText(controlAs<QLineEdit>(QStringLiteral("EditCompanyName3"))->text());
    }
    // Selecting the entry runs PopupNotetypeSel_Change, which sets the record's type and the
    // captions. A document with a NoteID of 1 or more and a loaded number keeps that number.
    for (int i = 0; i < PopupNotetypeSel->count(); ++i)
      if (PopupNotetypeSel->itemData(i).toString() == EditNoteTypeID->text())
        PopupNotetypeSel->setCurrentIndex(i);
    if (PopupNotetypeSel->currentIndex() < 0) {
      Platform::message(
          QStringLiteral("Fehler in der Strutur des Zwischenspeichers, Auswahl des Vorgangstyps "
                         "konnte nicht hergestellt werden"));
      return;
    }
    // The change handler sees that this customer is the one in the buffer and returns early.
    // Without that, the customer's master data would overwrite header texts the user had edited.
    for (int i = 0; i < PopupCustomerSel->count(); ++i)
      if (PopupCustomerSel->itemData(i).toString() == EditCustomerID->text())
        PopupCustomerSel->setCurrentIndex(i);
    if (PopupCustomerSel->currentIndex() < 0) {
      Platform::message(
          QStringLiteral("Fehler in der Strutur des Zwischenspeichers, Auswahl des Kunden konnte "
                         "nicht hergestellt werden"));
      return;
    }
    // The early return in the customer handler also skips the unlocking, so it is done here.
    EnableFields();
    PushForward->setEnabled(true);
  }
  // The dates: the stored ones, else the program clock's day.
  const QString noteDate = EditNoteDate->text();
  // Both texts are read before the pickers are set, because the value-changed handlers write to
  // these same two fields.
  const QString deliveryDate = EditDeliverydate->text();
  const QDateTime stored = Vazizodu::toDate(noteDate);
  DateControl1->setDate(!noteDate.isEmpty() && stored.isValid() ? stored.date() : VexaTime::getDate().date());
  // Called directly because setDate sends no signal when the day is unchanged. The picker already
  // stands on today, so a new document would otherwise be left without a date text.
  DateControl1_ValueChanged();
  // Comes after the document date, and setDeliveryDate does not apply the three-day rule. A stored
  // delivery one day after the document date therefore stays until the document date is changed.
  if (const QDateTime d = Vazizodu::toDate(deliveryDate); !deliveryDate.isEmpty() && d.isValid())
    setDeliveryDate(d.date(), true);
  // The toggled signal comes only with a real change; if the box already has this state, labels
  // and tax ID stay as they are.
  CheckCorporateClient->setChecked(Datenbank::GetPreSavedField(QStringLiteral("CheckCorporateClient"),
                                                               kFields, Vazizodu::notetablefields) ==
                                   QStringLiteral("Ja"));
}

// The change of index runs PopupNotetypeSel_Change, so type, captions and number follow. This also
// moves a popup that is disabled for the user.
void NoteEdit::moveTypeDown() {
  const int next = PopupNotetypeSel->currentIndex() + 1;
  if (next < PopupNotetypeSel->count()) PopupNotetypeSel->setCurrentIndex(next);
}

// Some controls are named here in addition to the field map. The type popup is not among them, as
// it is the user's way in.
void NoteEdit::DisableFields() {
  Datenbank::DisableFields(kFields, Vazizodu::notetablefields, this);
  for (QWidget* w :
       std::initializer_list<QWidget*>{PopupCustomerSel, PushForward, EditName, EditLastname, EditSalutation})
    w->setEnabled(false);
}

void NoteEdit::EnableFields() {
  Datenbank::EnableFields(kFields, Vazizodu::notetablefields, this);
  for (QWidget* w : std::initializer_list<QWidget*>{EditName, EditLastname, EditSalutation})
    w->setEnabled(true);
  // Must come after the general unlocking, which could enable them again. They are not for typing:
  // the document number, for one, comes from the type's range and the user name from PresetFields.
  for (const char* name : {"EditNumber", "EditNotenumber", "EditUserName"})
    control(QString::fromLatin1(name))->setEnabled(false);
}

// Runs on each new choice of customer, so a document date set before that choice goes back to the
// program clock's day.
void NoteEdit::PresetFields() {
  // The picker and its text show the same day, and the delivery rule holds.
  DateControl1->setDate(VexaTime::getDate().date());
  DateControl1_ValueChanged();
  EditUserName->setText(Vazizodu::User);
}

void NoteEdit::PopupNotetypeSel_Change() {
  // Clearing the selection also arrives here, with index -1, and must not touch the record.
  if (PopupNotetypeSel->currentIndex() < 0) return;
  EditNoteTypeID->setText(PopupNotetypeSel->currentData().toString());
  PopupCustomerSel->setEnabled(true);
  n.NoteType = FieldValues::leadingNumber(EditNoteTypeID->text());
  // With NoteID 0, going from type 1 to type 5 replaces the quotation number by the value of
  // "pref.EditInvoiceActual". With NoteID 42 and a filled number only the captions change.
  for (const TypeRow& t : kTypes) {
    if (t.type != n.NoteType) continue;
    StaticNoteDate->setText(QString::fromUtf8(t.dateCaption));
    StaticNoteNumber->setText(QString::fromUtf8(t.numberCaption));
    // A stored document keeps its number; a new one is offered the range's
    // current value.
    if (n.NoteID < 1 || EditNotenumber->text().isEmpty())
      EditNotenumber->setText(PrefDoc::get(QString::fromLatin1(t.actualKey)));
    return;
  }
  // Reached only when no row matched, since a match returns from the loop. Captions and number
  // keep their former values.
  Platform::message(QStringLiteral("Fehler Unbekannter Vorgangstyp"));
  VexaSystem::DebugLog(QStringLiteral("(NoteEdit.PopupNotetypeSel.Change()) Unbekannter Vorgangstyp :") +
                       EditNoteTypeID->text());
}

void NoteEdit::PopupCustomerSel_Change() {
  if (PopupCustomerSel->currentIndex() < 0) return;
  const QString tag = PopupCustomerSel->currentData().toString();
  // Holds when Event_Open selects the customer of a restored header: the loaded texts are to stay,
  // so nothing is copied.
  if (n.NoteAlreadyFilled && tag == Datenbank::GetPreSavedField(QStringLiteral("EditCustomerID"), kFields,
                                                                Vazizodu::notetablefields))
    return;
  EditCustomerID->setText(tag);
  int row = -1;
  for (int r = 0; r < ListBoxCustomer->rowCount() && row < 0; ++r) {
    // A cell that was never set is returned as null, hence the check. The loop ends at the first
    // match.
    const QTableWidgetItem* key = ListBoxCustomer->item(r, 0);
    if (key && key->text() == tag) row = r;
  }
  // Popup and list come from separate reads of the customers, so a key in one is not certain to be
  // in the other.
  if (row < 0) {
    Platform::message(QStringLiteral(
        "Fehler in Datenstruktur - Kunde in Auswahlliste vorhanden jedoch nicht in Datenbank"));
    return;
  }
  Datenbank::CopyFields(Vazizodu::kCustomerFieldCount, Vazizodu::customertablefields, this, ListBoxCustomer,
                        row);
  // After the copy, so that the date and user name set here stand whatever the customer's row
  // contains.
  PresetFields();
  // A retail customer's address lies in the hidden EditStreet, EditPostcode and EditCity. It is
  // moved to the visible company address fields, which both modes share.
  if (mode_ && !*mode_) {
    controlAs<QLineEdit>(QStringLiteral("EditCompanyCity"))
        ->setText(controlAs<QLineEdit>(QStringLiteral("EditCity"))->text());
    controlAs<QLineEdit>(QStringLiteral("EditCompanyPostcode"))
        ->setText(controlAs<QLineEdit>(QStringLiteral("EditPostcode"))->text());
    controlAs<QLineEdit>(QStringLiteral("EditCompanyStreet"))
        ->setText(controlAs<QLineEdit>(QStringLiteral("EditStreet"))->text());
  }
  EnableFields();
  // Along with the restored header in Event_Open, this is the only place that opens the way
  // forward, so a customer must have been chosen.
  PushForward->setEnabled(true);
}

void NoteEdit::CheckCorporateClient_Action() {
  if (CheckCorporateClient->isChecked()) {
    // Clerk and salutation of the company only fill gaps; a text already in the field is kept.
    if (EditName->text().isEmpty())
      EditName->setText(controlAs<QLineEdit>(QStringLiteral("EditCompanyClerk"))->text());
    if (EditSalutation->text().isEmpty())
      EditSalutation->setText(controlAs<QLineEdit>(QStringLiteral("EditCompanySalutation"))->text());
    StaticLastname->setText(QStringLiteral("Firma"));
    StaticName2->setText(QStringLiteral("Sachbearbeiter/in"));
  } else {
    StaticLastname->setText(QStringLiteral("Nachname"));
    StaticName2->setText(QStringLiteral("Vorname"));
  }
  control(QStringLiteral("StaticSalexTaxID"))->setVisible(CheckCorporateClient->isChecked());
  EditSalesTaxID->setVisible(CheckCorporateClient->isChecked());
}

// An invalid date switches the delivery off even with `checked` true, and the picker keeps its old
// day because it cannot be empty. The two flags differ on purpose: a day can be known while the
// delivery is switched off.
void NoteEdit::setDeliveryDate(const QDate& date, bool checked) {
  deliveryHasDate_ = date.isValid();
  deliveryChecked_ = checked && deliveryHasDate_;
  if (deliveryHasDate_) DateControl2->setDate(date);
  // No signal of DateControl2 is connected, so the text field is updated by this call.
  DateControl2_ValueChanged();
}

void NoteEdit::DateControl1_ValueChanged() {
  EditNoteDate->setText(germanDate(DateControl1->date()));
  // Until a delivery date has been set, the picker's day means nothing and the rule must not move
  // it.
  if (!deliveryHasDate_) return;
  const QDate moved = deliveryDateFor(DateControl1->date(), DateControl2->date());
  // Passing the current flag moves a switched-off date without switching it on. With delivery on
  // 13.03., a document date of 12.03. moves it to 15.03.; going back to 05.03. leaves it there.
  if (moved != DateControl2->date()) setDeliveryDate(moved, deliveryChecked_);
}

void NoteEdit::DateControl2_ValueChanged() {
  // An empty text is how a switched-off delivery is stored; Event_Open then sets no delivery date.
  EditDeliverydate->setText(deliveryChecked_ ? germanDate(DateControl2->date()) : QString());
}

void NoteEdit::PushForward_Action() {
  // The required name is the one the mode shows. Without a mode this check is skipped.
  if (mode_) {
    QLineEdit* name = *mode_ ? EditCompanyName1 : EditLastname;
    if (name->text().isEmpty()) {
      Platform::message(QStringLiteral("*** Sie m\u00FCssen mindestens einen Kundennamen angeben."));
      name->setFocus();
      return;
    }
  }
  if (EditNoteDate->text().isEmpty()) {
    Platform::message(QStringLiteral("*** Sie m\u00FCssen ein Vorgangsdatum angeben."));
    EditNoteDate->setFocus();
    return;
  }
  // Has to happen before PreSaveFields so that the buffer receives the names. In retail mode the
  // last name thus becomes company name 1, and Event_Open turns it back.
  if (mode_ && !*mode_) {
    EditCompanyName1->setText(EditLastname->text());
    controlAs<QLineEdit>(QStringLiteral("EditCompanyName2"))->setText(EditName->text());
    controlAs<QLineEdit>(QStringLiteral("EditCompanyName3"))->setText(EditSalutation->text());
  }
  Datenbank::PreSaveFields(kFields, Vazizodu::notetablefields, this);
  // Tells a page built later for this record to load the buffer instead of opening empty.
  n.NoteAlreadyFilled = true;
  finish(2);
}

void NoteEdit::PushAbort_Action() {
  // Empties the buffer so that the entries of this header do not turn up in the next one. The
  // controls are neither checked nor saved.
  Datenbank::PreClearFields(kFields, Vazizodu::notetablefields);
  n.aborted = true;
  finish(0);
}
