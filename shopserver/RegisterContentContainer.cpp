// Registration form: design and handlers.
#include "RegisterContentContainer.h"

#include "ShopDatabase.h"
#include "db/Datenbank.h"
#include "web/WebSession.h"

namespace shop {

using namespace web;

namespace {

// Builds the registration form from a field table and carries a new customer from typed entries to
// a stored account. Button1_Action reads the fields into one snapshot, checks it, tests for
// duplicates and keeps it in confirmed_ while HTMLDialog1 shows the summary. Confirming runs
// HandleRegister, which stores that snapshot away from the session and hands the outcome to
// registered. From there the form raises NewUser and resets, or reports the problem. storing_
// blocks a second store while one is running, and refusals of entries go through refuse.
constexpr int kLeftTop = LockLeft | LockTop;

// The text fields of the form, in creation order. Green fields are
// mandatory, blue ones optional (the instruction text says so).
struct FieldDesign {
  // Pointer to the form's member that receives the created field; the constructor assigns through
  // it, so a new row needs a matching TextField member in the class.
  TextField* RegisterContentContainer::*member;
  const char* name;
  const char* cue;
  const char* style;
  // Pixels, except z. The height is missing because makeField gives each field 22. z does not
  // follow the creation order: Streetfield has 13, PLZField after it 11.
  int left, top, width, z;
  const char* inputType;
  // False for the two company fields, which isCompanyBox_ValueChanged shows and hides.
  bool visible;
};

// Rows are 34 pixels apart (132, 166, ... 336) on three columns at 20, 229 and 438, each 190 wide
// with a gap of 19: 20 + 190 + 19 = 229. Wider fields keep to the same edges: Streetfield and
// PLZField fill two columns, 20 + 293 + 19 = 332 and 332 + 87 = 419. The buttons start at 384, so
// another row below 336 would run into them. The FirstNameField row must stay, as the constructor
// creates the salutation when it reaches it.
const FieldDesign kFields[] = {
    {&RegisterContentContainer::CorpNameField, "CorpNameField", "Name", "styButtonOKLight", 118, 132, 301, 25,
     "text", false},
    {&RegisterContentContainer::CorpAdditionField, "CorpAdditionField", "Abteilung o.ä.", "styButtonOKLight",
     438, 132, 190, 26, "text", false},
    {&RegisterContentContainer::FirstNameField, "FirstNameField", "Vorname", "styButtonOKLight", 229, 166,
     190, 4, "text", true},
    {&RegisterContentContainer::LastNameField, "LastNameField", "Familienname", "styButtonOKLight", 438, 166,
     190, 5, "text", true},
    {&RegisterContentContainer::UserNameField, "UserNameField", "Benutzername", "styButtonOKLight", 20, 200,
     190, 6, "text", true},
    {&RegisterContentContainer::Passwordfield, "Passwordfield", "Passwort", "styButtonOKLight", 229, 200, 190,
     7, "password", true},
    {&RegisterContentContainer::Passwordfield1, "Passwordfield1", "Passwort (WIederholung)",
     "styButtonOKLight", 438, 200, 190, 9, "password", true},
    {&RegisterContentContainer::EMailField, "EMailField", "E-Mail-Adresse", "styButtonOKLight", 229, 234, 190,
     8, "email", true},
    {&RegisterContentContainer::EMailField1, "EMailField1", "E-Mail-Adresse (Wiederholung)",
     "styButtonOKLight", 438, 234, 190, 10, "email", true},
    {&RegisterContentContainer::Streetfield, "Streetfield", "Straße", "styButtonOKLight", 20, 268, 293, 13,
     "text", true},
    {&RegisterContentContainer::PLZField, "PLZField", "PLZ", "styButtonOKLight", 332, 268, 87, 11, "text",
     true},
    {&RegisterContentContainer::CityField, "CityField", "Ort", "styButtonOKLight", 438, 268, 190, 12, "text",
     true},
    {&RegisterContentContainer::TelField, "TelField", "Telefon", "styButtonLight", 20, 302, 190, 16, "tel",
     true},
    {&RegisterContentContainer::MobileField, "MobileField", "Mobilnummer", "styButtonLight", 229, 302, 190,
     14, "tel", true},
    {&RegisterContentContainer::FaxField, "FaxField", "Fax", "styButtonLight", 438, 302, 190, 15, "tel",
     true},
    {&RegisterContentContainer::BankField, "BankField", "Bankverbindung", "styButtonLight", 20, 336, 190, 19,
     "text", true},
    {&RegisterContentContainer::IBANField, "IBANField", "IBAN", "styButtonLight", 229, 336, 190, 18, "tel",
     true},
    {&RegisterContentContainer::BIcField, "BIcField", "BIC", "styButtonLight", 438, 336, 190, 17, "tel",
     true},
};

// Turns one table row into a field; the caller adds it to the form. Names and styles are plain
// ASCII, but cues such as "Straße" hold umlauts or ß and must be read as UTF-8.
std::unique_ptr<TextField> makeField(const FieldDesign& d) {
  auto f = std::make_unique<TextField>(QLatin1String(d.name));
  f->setBounds(d.left, d.top, d.width, 22);
  f->locks = kLeftTop;
  f->style = QLatin1String(d.style);
  f->cueText = QString::fromUtf8(d.cue);
  f->inputType = QLatin1String(d.inputType);
  // Derived from the input type, so the table needs no separate flag: "password" gives true for
  // Passwordfield and Passwordfield1, while "text", "email" and "tel" give false.
  f->password = f->inputType == QLatin1String("password");
  f->typingAids = true;
  f->visible = d.visible;
  f->z = d.z;
  return f;
}

// Leaves alignment and visibility at the label's defaults; the constructor changes them on the
// returned object before adding it.
std::unique_ptr<Label> makeLabel(const char* name, const char* style, int l, int t, int w, int h, int locks,
                                 const QString& text, bool multiline, int z) {
  auto c = std::make_unique<Label>(QLatin1String(name));
  c->setBounds(l, t, w, h);
  c->locks = locks;
  c->style = QLatin1String(style);
  c->text = text;
  c->multiline = multiline;
  c->z = z;
  return c;
}

// Both buttons share top 384 and size 100 x 22. With left 528 the right-hand one ends at 628,
// flush with the third field column (438 + 190).
std::unique_ptr<Button> makeButton(const char* name, const char* caption, const char* style, int l, int locks,
                                   int z) {
  auto b = std::make_unique<Button>(QLatin1String(name));
  b->setBounds(l, 384, 100, 22);
  b->locks = locks;
  b->style = QLatin1String(style);
  b->caption = QString::fromUtf8(caption);
  b->z = z;
  return b;
}

}  // namespace

RegisterContentContainer::RegisterContentContainer(QString name) : Container(std::move(name)) {
  // The form's own design.
  style = QStringLiteral("styBGMain");
  // The design size; the registration page sets its own bounds afterwards. At its height of 300
  // the buttons, which end at 384 + 22 = 406, are reached through the automatic scrolling.
  setBounds(0, 0, 648, 426);
  scroll = Scroll::Automatic;
  z = 1;

  // The controls, in creation order.
  auto std1 = std::make_unique<StdDialog>(QStringLiteral("StdDialog1"));
  std1->setBounds(440, 20, 388, 280);
  std1->style = QStringLiteral("styBGMain");
  std1->kind = Dialog::Kind::Sheet;
  std1->resizable = false;
  std1->locks = 0;
  std1->z = 21;
  StdDialog1 = add(std::move(std1));

  auto html = std::make_unique<HTMLDialog>(QStringLiteral("HTMLDialog1"));
  html->setBounds(460, 40, 686, 618);
  html->style = QStringLiteral("styBGMain");
  html->kind = Dialog::Kind::Modal;
  html->resizable = true;
  html->locks = 0;
  html->z = 22;
  HTMLDialog1 = add(std::move(html));

  auto head = makeLabel("Label1", "StyDialogHeadline", 20, 15, 608, 32, LockLeft | LockTop | LockRight,
                        QStringLiteral("Registrierung"), false, 1);
  head->alignment = QStringLiteral("center");
  Label1 = add(std::move(head));
  Label2 = add(
      makeLabel("Label2", "styArticleData", 20, 64, 606, 52, LockLeft | LockTop | LockRight,
                QStringLiteral("Um sich als neuer Kunde am Webshop anzumelden, geben Sie bitte Ihre Daten "
                               "ein und klicken Sie auf \"Registrieren\".\n"
                               "Grüne Felder sind obligatorisch, blaue Felder optional."),
                true, 2));

  auto box = std::make_unique<CheckBox>(QStringLiteral("isCompanyBox"));
  box->setBounds(20, 132, 93, 22);
  box->locks = kLeftTop;
  box->style = QStringLiteral("styButtonLight");
  box->caption = QStringLiteral("Unternehmen");
  box->z = 24;
  isCompanyBox = add(std::move(box));

  for (const FieldDesign& d : kFields) {
    // Compares member pointers rather than names to find the place in the creation order.
    if (d.member == &RegisterContentContainer::FirstNameField) {
      // The contact person's note and the salutation come before the names.
      auto asp = makeLabel("ASPLabel", "styTextdarkgrayBold", 20, 166, 100, 30, kLeftTop,
                           QStringLiteral("Ansprechpartner (opt.)"), true, 27);
      asp->visible = false;
      ASPLabel = add(std::move(asp));
      auto popup = std::make_unique<PopupMenu>(QStringLiteral("SexPopup"));
      popup->setBounds(118, 166, 92, 22);
      popup->locks = kLeftTop;
      popup->style = QStringLiteral("styButtonOKLight");
      popup->z = 3;
      // Named as the refusal of an empty choice names it.
      popup->accessibleName = QStringLiteral("Anrede");
      SexPopup = add(std::move(popup));
    }
    // add takes over ownership and returns a plain pointer, so the members refer to controls that
    // the container owns.
    this->*(d.member) = add(makeField(d));
  }

  Button2 = add(makeButton("Button2", "Abbrechen", "styButtonCancel", 20, kLeftTop, 23));
  Button1 = add(makeButton("Button1", "Registrieren", "styButtonOK", 528, LockTop | LockRight, 20));

  // Handlers, then the open steps.
  SexPopup->onShown = [this] { SexPopup_Shown(); };
  Button1->onAction = [this] { Button1_Action(); };
  // Only attaches the OK handler and shows nothing, so one call during construction is enough.
  HTMLDialog1_Open();
  Button2->onAction = [this] { Button2_Action(); };
  isCompanyBox->onValueChanged = [this] { isCompanyBox_ValueChanged(); };
}

// The early return also protects a choice already made: filling again would double the rows and
// set the index back to -1.
void RegisterContentContainer::SexPopup_Shown() {
  // Filled once: the popup is shown again whenever the page is.
  if (!SexPopup->rows.isEmpty()) return;
  SexPopup->addRow(QStringLiteral("Herr"));
  SexPopup->addRow(QStringLiteral("Frau"));
  // No row is chosen at first, so entries passes on salutationIndex -1 until the customer picks
  // "Herr" (0) or "Frau" (1).
  SexPopup->listIndex = -1;
}

// Changes visibility only. A company name typed before the box is unticked stays in its hidden
// field, but entries no longer reads it.
void RegisterContentContainer::isCompanyBox_ValueChanged() {
  const bool company = isCompanyBox->value();
  ASPLabel->visible = company;
  CorpNameField->visible = company;
  CorpAdditionField->visible = company;
}

// Copies the form's state into a value of its own, so checks, summary and storing work on the same
// data whatever happens to the fields later.
RegistrationEntries RegisterContentContainer::entries() const {
  RegistrationEntries e;
  e.company = isCompanyBox->value();
  if (e.company) {
    e.companyName = CorpNameField->text.trimmed();
    e.companyAddition = CorpAdditionField->text.trimmed();
  }
  e.salutation = SexPopup->text();
  e.salutationIndex = SexPopup->listIndex;
  e.firstName = FirstNameField->text.trimmed();
  e.lastName = LastNameField->text.trimmed();
  e.userName = UserNameField->text.trimmed();
  // Both password fields are trimmed alike, so a blank before or after one of them causes no
  // mismatch.
  e.password = Passwordfield->text.trimmed();
  e.passwordRepeat = Passwordfield1->text.trimmed();
  e.email = EMailField->text.trimmed();
  e.emailRepeat = EMailField1->text.trimmed();
  e.street = Streetfield->text.trimmed();
  e.postcode = PLZField->text.trimmed();
  e.city = CityField->text.trimmed();
  e.telephone = TelField->text.trimmed();
  e.mobile = MobileField->text.trimmed();
  e.fax = FaxField->text.trimmed();
  e.bank = BankField->text.trimmed();
  e.iban = IBANField->text.trimmed();
  e.bic = BIcField->text.trimmed();
  return e;
}

// Matches by control name, so the name in a fault must equal the one given in the field table or
// "SexPopup". An unknown name moves no focus, and neither does a control that is not a text field
// or popup.
void RegisterContentContainer::focusControl(const QString& name) {
  for (const auto& c : children()) {
    if (c->name() != name) continue;
    if (auto* f = dynamic_cast<TextField*>(c.get())) f->setFocus();
    if (auto* p = dynamic_cast<PopupMenu*>(c.get())) p->setFocus();
  }
}

void RegisterContentContainer::refuse(const RegistrationFault& fault) {
  StdDialog1->setProperties(fault.title, fault.text, QStringLiteral("OK"), QString());
  // The field to correct gets the focus once the message is closed.
  const QString control = fault.control;
  // The name is captured by value because the click comes after refuse has returned, when the
  // fault, often a temporary from duplicateFault, no longer exists.
  StdDialog1->OKClicked = [this, control](StdDialog* d) {
    d->OKClicked = nullptr;
    focusControl(control);
    return false;
  };
  StdDialog1->show();
}

// Checks the entries first, so the database is asked only about input that passed. Nothing is
// stored here; a pass ends with the summary on show.
void RegisterContentContainer::Button1_Action() {
  const RegistrationEntries e = entries();
  if (const std::optional<RegistrationFault> f = checkEntries(e)) {
    refuse(*f);
    return;
  }

  // The duplicate tests; a test that cannot run refuses as well.
  Duplicate d = Duplicate::QueryFailed;
  {
    // Held for fetching the connection and running the query, then released before a dialog is
    // shown. Without an initialised connection d keeps QueryFailed, which is refused below.
    DatabaseLock lock;
    if (const auto conn = Datenbank::db(); conn && Datenbank::initialised()) d = findDuplicate(*conn, e);
  }
  if (d != Duplicate::None) {
    refuse(duplicateFault(d));
    return;
  }

  // Fixes what will be stored: the summary is built from the same e, so the customer confirms
  // exactly these values.
  confirmed_ = e;
  HTMLDialog1->showData(summaryHtml(e));
  HTMLDialog1->title = summaryTitle();
  HTMLDialog1->HTMLViewer1->accessibleName = summaryTitle();
  HTMLDialog1->show();
  HTMLDialog1_Shown();
}

// Unlike the handler of StdDialog1, this one is not cleared on use, so it serves each press of OK,
// including a retry after a failed store.
void RegisterContentContainer::HTMLDialog1_Open() {
  HTMLDialog1->OKClicked = [this](HTMLDialog* d) { return HandleRegister(d); };
}

void RegisterContentContainer::HTMLDialog1_Shown() {
  HTMLDialog1->CancelButton->visible = true;
  HTMLDialog1->CancelButton->enabled = true;
  HTMLDialog1->OKButton->caption = QStringLiteral("Registrieren");
}

// Stores in the calling thread and returns an empty result when nothing has been confirmed.
// HandleRegister uses it when it cannot hand the work to a session.
StoreResult RegisterContentContainer::SaveNewUser() {
  if (!confirmed_) return {};
  return storeNewCustomer(*confirmed_);
}

// The return value tells the dialog whether to stay: true keeps the summary open, false closes it.
bool RegisterContentContainer::HandleRegister(HTMLDialog*) {
  // A second press while the entries are stored waits for the first.
  if (storing_) return true;
  WebSession* s = session();
  if (!s || !confirmed_) {
    const StoreResult r = SaveNewUser();
    return registered(r);
  }
  // Storing (the password's hash first) runs without the session; the
  // outcome goes to this form if it is still there (found anew by its id).
  storing_ = true;
  // Shared by the two functions below: the first fills it, the second reads it, and it lives until
  // both are gone.
  auto result = std::make_shared<StoreResult>();
  // A copy, so the storing never reads confirmed_ or the controls while the session goes on.
  const RegistrationEntries e = *confirmed_;
  web::Page* holder = page();
  const QString formId = id();
  s->aside([result, e] { *result = storeNewCustomer(e); },
           [holder, formId, result] {
             // When the form is gone the outcome is dropped without a message, though the customer
             // may have been stored.
             auto* form = holder ? dynamic_cast<RegisterContentContainer*>(holder->findById(formId)) : nullptr;
             if (!form) return;
             // Cleared before the outcome is handled, so that OK works again if the summary stays
             // open.
             form->storing_ = false;
             if (!form->registered(*result)) form->HTMLDialog1->close();
           });
  // The summary stays until the entries are stored (closed then, or at
  // once above where the storing ran at once).
  return true;
}

// Handles the outcome for both ways of storing. False means the summary is finished with, after
// success or a duplicate; true keeps it open after a database failure.
bool RegisterContentContainer::registered(const StoreResult& r) {
  if (r.duplicate != Duplicate::None && r.duplicate != Duplicate::QueryFailed) {
    // Another registration took the name or address meanwhile.
    confirmed_.reset();
    // Sends the customer back to the form with the entries still in the fields; the next attempt
    // passes through Button1_Action and its checks again.
    refuse(duplicateFault(r.duplicate));
    return false;
  }
  // confirmed_ is kept here, so pressing OK again retries with the same entries.
  if (!r.stored) {
    if (WebSession* s = session())
      s->messageBox(
          QStringLiteral("Datenbankfehler\n\nDie Daten konnten nicht gespeichert werden. Bitte "
                         "versuchen Sie es zu einem späteren Zeitpuntk erneut."));
    return true;
  }

  // Copied before the reset, since the greeting and the address are still needed below.
  const RegistrationEntries e = *confirmed_;
  confirmed_.reset();
  QString salutation = e.salutation, name = e.lastName;
  // A company may come without a contact person. An empty last name then gives the name "Damen und
  // Herren" and no salutation; with a last name both stay as entered.
  if (e.company && e.lastName.isEmpty()) {
    name = QStringLiteral("Damen und Herren");
    salutation.clear();
  }
  const auto handler = NewUser;
  if (handler) handler(this, QStringLiteral("Sehr geehrte"), salutation, name, e.email);
  // Comes after the handler, which received its strings from the local copy, not from the fields
  // emptied here.
  ResetFields();
  return false;
}

// Also empties both password fields and the hidden company fields, so nothing typed remains for
// the next registration.
void RegisterContentContainer::ResetFields() {
  isCompanyBox->setValue(false);
  for (TextField* f : {BankField, BIcField, CityField, CorpAdditionField, CorpNameField, EMailField,
                       EMailField1, FaxField, FirstNameField, IBANField, LastNameField, MobileField,
                       Passwordfield, Passwordfield1, PLZField, Streetfield, TelField, UserNameField})
    f->text.clear();
  SexPopup->listIndex = SexPopup->rows.isEmpty() ? -1 : 0;
}

// Resets before raising the event, so the form is already empty when the page hands over to the
// shop.
void RegisterContentContainer::Button2_Action() {
  ResetFields();
  const auto handler = CancelRegistration;
  if (handler) handler(this);
}

}  // namespace shop
