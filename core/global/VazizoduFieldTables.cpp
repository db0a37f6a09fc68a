// Field tables of the main tables, kept as data: one row per field with its
// control, type code, list width, list heading and, where it is not the
// control name without its four-letter prefix ("EditNumber" -> "Number"),
// its table column.
#include "global/VazizoduFieldTables.h"

#include "db/PrefDoc.h"

#include <QStringList>

#include <iterator>
#include <span>

namespace Vazizodu {

// The tables are built here with their number of fields but without content. The initialize
// function of a table sets its name and its sort order or list query, then writes the field rows.
// Code that reads a table or one of these texts before that call finds the name and order strings
// empty. Name and order are kept twice, as a global string and inside the table, so a change to
// one of them belongs in the initialize function, where both are set together.
FieldTable customertablefields(kCustomerFieldCount, false);
QString customertablename;
QString customertableorder;
FieldTable notetablefields(kNoteFieldCount, true);
QString notetablename;
QString notetableorder;
FieldTable noteitemstablefields(kNoteItemFieldCount, false);
QString noteitemstablename;
QString noteitemstableorder;
FieldTable onlinepaymenttypefields(kOnlinePaymentTypeFieldCount, true);
QString onlinepaymentstablename;
QString onlinepaymentstableorder;
FieldTable ordertablefields(kOrderFieldCount, true);
QString ordertablename;
QString ordertableorder;
// Products have no order string beside the name: the list comes from a complete query text,
// productstablesqlshow, which carries its own sorting.
FieldTable productstablefields(kProductFieldCount, false);
QString productstablename;
QString productstablesqlshow;

namespace {

// One field: column nullptr means "control name without its first four
// characters".
struct FieldSpec {
  // Can be empty for a field without a control, as for DateSt, TimeSt and Weight of the note
  // items. Such a row must name its column, because nothing can be derived from an empty control
  // name.
  const char* control;
  // The defaults from here on let a row give just its control: {"EditTelefax"} becomes type S,
  // width 0%, no heading and column "Telefax". The initializers are positional, so a row that
  // names its column must also spell out type, width and heading.
  const char* type = "S";
  const char* width = "0%";
  const char* heading = "";
  // nullptr and "" differ: nullptr derives the column from the control name, while "" stores an
  // empty column name. The product rows for the tax amount and the supplier name use "" because
  // their values come from the joined tables, not from products.
  const char* column = nullptr;
};

// Writes rows 0-4 of fields 0..specs.size()-1.
void fill(FieldTable& table, std::span<const FieldSpec> specs) {
  // The position of a row in its array is the field number in the table, so inserting or moving a
  // row renumbers all fields behind it. Every cell of the five rows is overwritten, which makes a
  // repeated call start from the array's values again.
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const FieldSpec& f = specs[i];
    const int field = static_cast<int>(i);
    // The arrays hold UTF-8 bytes; headings such as "Straße" or "Stück" would be garbled by a
    // Latin-1 conversion.
    const QString control = QString::fromUtf8(f.control);
    table.setCell(FieldTable::Width, field, QString::fromUtf8(f.width));
    table.setCell(FieldTable::Header, field, QString::fromUtf8(f.heading));
    table.setCell(FieldTable::ControlName, field, control);
    // Tests the pointer, not the text, so an explicit "" stays empty. The derivation cuts exactly
    // four characters whatever they are: "EditCity" gives "City", but "CheckSex" would give "kSex"
    // and "ImageProductPhoto" would give "eProductPhoto". Rows whose prefix is not four letters
    // long therefore name their column.
    table.setCell(FieldTable::Column, field, f.column ? QString::fromUtf8(f.column) : control.mid(4));
    table.setCell(FieldTable::TypeCode, field, QString::fromUtf8(f.type));
  }
}

// clang-format off
const FieldSpec kCustomerFields[] = {
    {"EditID", "S", "0%", "ID", "_rowid"},
    {"EditNumber", "S", "15%", "Kdn.-Nr."},
    {"EditCompanyName1", "S", "0%", "Name 1"},
    {"EditCompanyName2", "S", "0%", "Name 2"},
    {"EditCompanyName3", "S", "0%", "Name 3"},
    {"EditCompanySalutation", "S", "0%", "Anrede"},
    {"EditCompanyClerk", "S", "0%", "Sachbearbeiter/in"},
    {"EditCompanyStreet", "S", "0%", "Straße"},
    {"EditCompanyPostcode", "S", "0%", "PLZ"},
    {"EditCompanyCity", "S", "0%", "Stadt"},
    {"EditName", "S", "0%", "Vorname"},
    {"EditLastName", "S", "0%", "Nachname/Firma"},
    {"CheckSex", "B", "0%", "", "Sex"},
    {"EditSalutation", "S", "0%", "Anrede"},
    {"EditStreet", "S", "0%", "Straße"},
    {"EditPostcode", "S", "0%", "PLZ"},
    {"EditCity", "S", "0%", "Stadt"},
    {"CheckCorporateClient", "B", "0%", "", "CorporateClient"},
    {"CheckAttribute1", "B", "0%", "", "Attribute1"},
    {"CheckAttribute2", "B", "0%", "", "Attribute2"},
    {"CheckAttribute3", "B", "0%", "", "Attribute3"},
    {"CheckAttribute4", "B", "0%", "", "Attribute4"},
    {"CheckAttribute5", "B", "0%", "", "Attribute5"},
    {"CheckAttribute6", "B", "0%", "", "Attribute6"},
    {"EditTelefax"}, {"EditTelephone"}, {"EditMobile"}, {"EditEmail"}, {"EditWebsite"},
    {"EditRemarks"}, {"EditBankData"}, {"EditBankCode"}, {"EditAccountNumber"},
    {"EditTaxNumber"}, {"EditSalesTaxID"}, {"EditAccountReceivable"},
    {"EditTurnover", "D", "0%", "Umsatz"},
    {"EditAgentID"},
    {"EditCommission", "D"},
    {"EditCashDiscount", "D"},
    {"EditBankIBAN"}, {"EditBankBIC"},
    {"CheckAttribute7", "B", "0%", "", "Attribute7"},
    {"EditWebUserName"}, {"EditWebPassword"}, {"EditCorporateName"}, {"EditCorporateAddressAddition"},
};

// The visible widths add up to the full list: 30 + 14 + 30 + 14 + 12 = 100%. A field that gets a
// width here has to take it from the others. The first row names _rowid itself, since its control
// would yield "NoteID".
const FieldSpec kNoteFields[] = {
    {"EditNoteID", "S", "0%", "", "_rowid"},
    {"EditNoteTypeID", "S", "30%", "Typ"},
    {"EditNoteDate", "S", "14%", "Datum"},
    {"EditDeliveryDate"}, {"EditDescription"}, {"EditProjectID"}, {"EditReminder"},
    {"EditOrderNumber"}, {"EditCustomerID"}, {"EditNumber"},
    {"EditCompanyName1", "S", "30%", "Name1"},
    {"EditCompanyName2"}, {"EditCompanyName3"}, {"EditCompanySalutation"}, {"EditCompanyClerk"},
    {"EditCompanyStreet"}, {"EditCompanyPostcode"}, {"EditCompanyCity"}, {"EditCompanyCountry"},
    {"EditDeliveryName1"}, {"EditDeliveryName2"}, {"EditDeliveryName3"}, {"EditDeliverySalutation"},
    {"EditDeliveryClerk"}, {"EditDeliveryStreet"}, {"EditDeliveryPostcode"}, {"EditDeliveryCity"},
    {"EditDeliveryCountry"},
    {"EditUserName"},
    {"EditNotenumber", "S", "14%", "Nummer"},
    {"EditCashierName"}, {"EditCashierID"},
    {"EditNetamountprerebate", "D"}, {"EditRebate", "D"}, {"EditRebateAmount", "D"},
    {"EditNetamountpostrebate", "D"},
    {"EditTaxamount1", "D"}, {"EditTax1", "D"}, {"EditTaxamount2", "D"}, {"EditTax2", "D"},
    {"EditTaxamount3", "D"}, {"EditTax3", "D"}, {"EditTaxamount4", "D"}, {"EditTax4", "D"},
    {"EditTotalamount", "D", "12%", "Betrag"},
    {"EditTaxNet1", "D"}, {"EditChangeAmount", "D"}, {"EditCashdiscount", "D"},
    {"EditCashdiscountAmount", "D"}, {"EditTaxNet2", "D"}, {"EditDirectdebitamount", "D"},
    {"EditTaxNet3", "D"}, {"EditElectroniccashamount", "D"}, {"EditTaxNet4", "D"},
    {"EditCustomercardamount", "D"},
    {"EditBanktransferYES", "B"}, {"EditPrepaymentYES", "B"},
    {"EditItemcount"}, {"EditDatest"}, {"EditTimest"}, {"EditPaymentterms"}, {"EditDeliveryterms"},
    {"EditSalesTaxID"},
    {"CheckCorporateClient", "B", "0%", "", "CorporateClient"},
    {"EditShippingCosts", "D"},
    {"CheckWasProcessed", "B", "0%", "", "WasProcessed"},
    {"EditCorporateName"}, {"EditCorporateAddressAddition"}, {"EditWarningTitle"}, {"EditWarningText"},
    {"EditDueDate", "D"}, {"EditLastDueDate", "D"}, {"EditLastNoteDate", "D"},
    {"EditPreviousNoteNumber", "I"}, {"EditInvoiceNr", "I"},
    {"EditInvoiceDate", "D"}, {"EditWarningDate", "D"}, {"EditRemindDate", "D"},
    {"EditPaymentMode"},
};

// Every row names its column, because many differ from the control: EditNumber is stored as
// Productnumber, where the derivation would give "Number", and EditName1 as ProductName1. The
// percentages add up to 100 (8 + 12 + 10 + 30 + 10 + 10 + 10 + 10); the remark column has "*"
// instead of a percentage.
const FieldSpec kNoteItemFields[] = {
    {"_rowID", "S", "0%", "_rowID", "_rowID"},
    {"EditPosition", "S", "8%", "Pos.", "Position"},
    {"EditNumber", "S", "12%", "Art.-Nr.", "Productnumber"},
    {"EditQuantity", "I", "10%", "Menge", "Quantity"},
    {"EditName1", "S", "30%", "Bezeichnung 1", "ProductName1"},
    {"EditName2", "S", "0%", "Bezeichnung 2", "productName2"},
    {"EditNetSellingPrice", "D", "10%", "Preis", "netSellingPrice"},
    {"EditGrossPrice", "D", "0%", "Preis", "grossSellingPrice"},
    {"EditItemRebate", "D", "10%", "Rabatt%", "itemrebate"},
    {"EditItemRebateAmount", "D", "10%", "Rabatt", "itemrebateAmount"},
    {"EditItemNetprice", "D", "10%", "Gesamt", "itemnetprice"},
    {"EditItemGrossPrice", "D", "0%", "Gesamt", "itemgrossprice"},
    {"EditTaxAmount", "D", "0%", "", "producttaxAmount"},
    {"EditNoteID", "S", "0%", "", "NoteID"},
    {"EditDivision", "S", "0%", "", "ProductDivision"},
    {"EditProductClass", "S", "0%", "", "ProductClass"},
    {"EditProductKind", "S", "0%", "", "ProductKind"},
    {"", "S", "0%", "", "DateSt"},
    {"", "S", "0%", "", "TimeSt"},
    {"EditID", "S", "0%", "", "productID"},
    {"EditText", "S", "*", "Anmerkung", "text"},
    {"EditStatisticalrelevant", "B", "0%", "", "statisticalrelevant"},
    {"EditSortposition", "S", "0%", "", "sortposition"},
    {"EditItemTypeID", "S", "0%", "", "ItemTypeID"},
    {"EditUnitname", "S", "0%", "", "Unitname"},
    {"", "D", "0%", "", "Weight"},
    {"EditNetprice", "D", "0%", "", "netprice"},
    {"EditTaxID", "S", "0%", "", "TaxID"},
    {"EditEAN", "S", "0%", "", "productEAN"},
    {"EditUnitID", "S", "0%", "", "unitID"},
};

// These names have no control prefix, so the columns must be given: cutting four characters would
// turn "OrderPos" into "rPos" and "Type" into an empty name.
const FieldSpec kOnlinePaymentTypeFields[] = {
    {"_rowID", "S", "0", "_rowID", "_rowID"},
    {"Type", "S", "100%", "Type", "Type"},
    {"OrderPos", "I", "0", "OrderPos", "OrderPos"},
};

// The derived column keeps the letter case of the control, so "Editdescription" gives
// "description" and "EditOrderDate" gives "OrderDate". Type codes belong to this table alone:
// EditBanktransferYES has "-" here and "B" in the notes, so rows cannot be copied over unchecked.
// The visible widths add up to 100%.
const FieldSpec kOrderFields[] = {
    {"EditorderID", "S", "0%", "", "rowid"},
    {"EditSupplierName1", "S", "15%", "Lieferant"},
    {"EditOrderNumberInternal", "S", "5%", "Best.-Nr."},
    {"EditProductNumber", "S", "10%", "Art.-Nr."},
    {"EditName1", "S", "20%", "Bezeichnung 1"},
    {"EditQuantity", "I", "10%", "Stück"},
    {"EditSuppliedQuantity", "I", "10%", "geliefert"},
    {"EditOrderDate", "DS", "10%", "Bestelldatum"},
    {"EditDeliveryTime", "S", "10%", "Lieferzeit"},
    {"EditOrderAmount", "D", "10%", "Einkaufsbetrag €"},
    {"EditorderTypeID"}, {"EditDeliveryDate", "DS"}, {"Editdescription"}, {"EditprojectID"},
    {"EditReminder"}, {"EditCustomerID"}, {"EditSupplierCustomerNumber"},
    {"EditCompanyName1"}, {"EditCompanyName2"}, {"EditCompanyName3"}, {"EditCompanySalutation"},
    {"EditCompanyClerk"}, {"EditCompanyStreet"}, {"EditCompanyPostcode"}, {"EditCompanyCity"},
    {"EditCompanyCountry"},
    {"EditDeliveryName1"}, {"EditDeliveryName2"}, {"EditDeliveryName3"}, {"EditDeliverySalutation"},
    {"EditDeliveryClerk"}, {"EditDeliveryStreet"}, {"EditDeliveryPostcode"}, {"EditDeliveryCity"},
    {"EditDeliveryCountry"},
    {"EditUserName"}, {"EditCashierName"}, {"EditCashierID"},
    {"EditNetamountprerebate", "D"}, {"EditRebateAmount", "D"}, {"EditNetamountpostrebate", "D"},
    {"EditTaxamount1", "D"}, {"EditTax1", "D"}, {"EditTaxamount2", "D"}, {"EditTax2", "D"},
    {"EditTaxamount3", "D"}, {"EditTax3", "D"}, {"EditTaxamount4", "D"}, {"EditTax4", "D"},
    {"EditCashYes", "-"},
    {"EditChangeAmount", "D"}, {"EditCashdiscount", "D"}, {"EditCashdiscountAmount", "D"},
    {"EditDirectdebitYES", "-"}, {"EditDirectdebitamount", "D"},
    {"EditElectroniccashYES", "-"}, {"EditElectroniccashamount", "D"},
    {"EditCustomercardYES", "-"}, {"EditCustomercardamount", "D"},
    {"EditBanktransferYES", "-"}, {"EditPrepaymentYES", "-"},
    {"EditItemcount"}, {"EditDatest"}, {"EditTimest"}, {"EditPaymentterms"}, {"EditDeliveryterms"},
    {"EditSalesTaxID"}, {"EditSupplierID"}, {"EditSupplierMatchcode"}, {"EditSupplierName2"},
    {"EditSupplierName3"}, {"EditSupplierSalutation"}, {"EditSupplierClerk"}, {"EditSupplierStreet"},
    {"EditSupplierPostcode"}, {"EditSupplierCity"}, {"EditSupplierTelefax"}, {"EditSupplierTelephone"},
    {"EditSupplierEmail"}, {"EditSupplierWebsite"}, {"EditSupplierBankData"}, {"EditSupplierBankCode"},
    {"EditSupplierAccountNumber"}, {"EditSupplierTaxNumber"}, {"EditSupplierAccountPayable"},
    {"EditSupplierSalesTaxID"}, {"EditSupplierRemarks"}, {"EditEAN"}, {"EditName2"}, {"EditDivision"},
    {"EditDepartment"}, {"EditProductClass"}, {"EditProductKind"}, {"EditOrderNumber"},
    {"EditListPrice", "D"}, {"EditRebate", "D"}, {"EditPurchasingCosts", "D"}, {"EditNetPrice", "D"},
    {"EditGeneralExpenseOverhead", "D"}, {"EditProfitMargin", "D"},
    {"EditTaxID"}, {"EditGrossPrice", "D"},
    {"EditPaymentPeriod"}, {"EditTerms"}, {"EditUnitID"}, {"EditSupplierBankBIC"},
    {"EditSupplierBankIBAN"}, {"EditBankBIC"}, {"EditBankIBAN"},
};

// Field k is filled from result column k of the product list query.
struct ProductField {
  // Describes the field for the table; its column is the name within products, without a table
  // prefix, and is empty for a value from a joined table.
  FieldSpec spec;
  // Expression for the SELECT list, qualified with its table because three tables are joined and
  // may share column names.
  const char* queryColumn;
};

// Field and query column stand in one row so that adding, removing or moving a product field
// changes both at once and the numbering of the result columns stays equal to that of the fields.
// The visible widths add up to 100% (15 + 25 + 10 + 10 + 8 + 12 + 20).
const ProductField kProductFields[] = {
    {{"EditID", "S", "0%", "", "_rowid"}, "products._rowid"},
    {{"EditEAN", "S", "15%", "GTIN/EAN"}, "products.ean"},
    {{"EditName1", "S", "25%", "Bezeichnung 1"}, "products.name1"},
    {{"EditGrossPrice", "D", "10%", "Bruttoverkaufspreis"}, "products.grossprice"},
    {{"EditNetPrice", "D", "10%", "EK-Preis (netto)"}, "products.netprice"},
    {{"EditTaxAmount", "D", "8%", "USt", ""}, "tax.amount"},
    {{"EditNumber", "S", "12%", "Art.-Nr."}, "products.number"},
    {{"PopupSupplierSel", "S", "20%", "Lieferant", ""}, "supplier.name1"},
    {{"EditTaxID"}, "products.taxid"},
    {{"EditSupplierID"}, "products.supplierid"},
    {{"EditDivision"}, "products.division"},
    {{"EditProductDepartment"}, "products.department"},
    {{"EditProductClass"}, "products.productclass"},
    {{"EditProductKind"}, "products.productkind"},
    {{"EditMinimumStock", "D"}, "products.minimumstock"},
    {{"EditOrderNumber"}, "products.ordernumber"},
    {{"EditListPrice", "D"}, "products.listprice"},
    {{"EditRebate", "D"}, "products.rebate"},
    {{"EditCashDiscount", "D"}, "products.cashdiscount"},
    {{"EditPaymentPeriod"}, "products.paymentperiod"},
    {{"EditTerms"}, "products.terms"},
    {{"EditPurchasingCosts", "D"}, "products.purchasingcosts"},
    {{"EditName2"}, "products.name2"},
    {{"EditUnitID"}, "products.unitID"},
    {{"EditActualStock", "D"}, "products.actualstock"},
    {{"EditMaximumStock", "D"}, "products.maximumstock"},
    {{"EditGeneralExpenseOverhead", "D"}, "products.generalexpenseoverhead"},
    {{"EditProfitMargin", "D"}, "products.profitmargin"},
    {{"EditRackPosition"}, "products.rackposition"},
    {{"EditDeliveryTime"}, "products.deliverytime"},
    {{"CheckExternalStock", "B", "0%", "", "ExternalStock"}, "products.externalstock"},
    {{"EditInventoryStock", "D", "0%", "", "InventoryStock"}, "products.inventorystock"},
    {{"EditAlertStock", "D"}, "products.alertstock"},
    {{"EditName3"}, "products.name3"},
    {{"EditDetails"}, "products.details"},
    {{"EditComparisonAmount"}, "products.ComparisonAmount"},
    {{"EditComparisonPrice", "D"}, "products.ComparisonPrice"},
    {{"CheckOnline", "B", "0%", "", "Online"}, "products.online"},
    {{"ImageProductPhoto", "P", "0%", "", "ProductPhoto"}, "products.ProductPhoto"},
    {{"EditSEOTags"}, "products.SEOTags"},
};
// clang-format on

static_assert(std::size(kCustomerFields) == kCustomerFieldCount);
// The counts also size the tables. With more rows than the count, fill would write to fields the
// table does not have; with fewer, the last fields would stay without values. The build stops in
// both cases.
static_assert(std::size(kNoteFields) == kNoteFieldCount);
static_assert(std::size(kNoteItemFields) == kNoteItemFieldCount);
static_assert(std::size(kOnlinePaymentTypeFields) == kOnlinePaymentTypeFieldCount);
static_assert(std::size(kOrderFields) == kOrderFieldCount);
// This one also protects the loop in initializeProducts, which runs to the count and reads the
// array at each step.
static_assert(std::size(kProductFields) == kProductFieldCount);

// Customer list widths by mode: the company columns in wholesale mode, the
// private address columns in retail mode.
constexpr int kWholesaleColumns[] = {2, 3, 8, 9};
// These are field numbers, that is positions in kCustomerFields: 10 and 11 are first and last
// name, 15 and 16 postcode and city. A row inserted before them there shifts them without any
// compile error, so both lists must then be adjusted by hand.
constexpr int kRetailColumns[] = {10, 11, 15, 16};
// Entry k belongs to entry k of the chosen column list, e.g. 29% to field 2 in wholesale mode and
// to field 10 in retail mode. Together they make 85%, which fills the list with the 15% of the
// customer number.
constexpr const char* kModeWidths[] = {"29%", "28%", "11%", "17%"};

}  // namespace

// Builds the statement from kProductFields, one column per line, so the result columns come in
// field order. For the first two rows the text is "SELECT", then a tab and "products._rowid,",
// then a tab and "products.ean,".
QString productListQuery() {
  QStringList lines;
  lines << QStringLiteral("SELECT");
  for (std::size_t i = 0; i < std::size(kProductFields); ++i) {
    // SQL allows no comma before FROM, so the last column goes without one.
    const bool last = i + 1 == std::size(kProductFields);
    lines << QLatin1Char('\t') + QString::fromUtf8(kProductFields[i].queryColumn) +
                 (last ? QString() : QStringLiteral(","));
  }
  // Both conditions act as inner joins: a product whose supplierID or taxID matches no row in
  // supplier or tax does not appear in the result at all. A product therefore needs both
  // references to be listed.
  lines << QStringLiteral("FROM") << QStringLiteral("\tproducts,") << QStringLiteral("\tsupplier,")
        << QStringLiteral("\ttax") << QStringLiteral("WHERE")
        << QStringLiteral("\tproducts.supplierID = supplier._rowid")
        << QStringLiteral("\tAND products.taxID = tax._rowid") << QStringLiteral("ORDER BY")
        << QStringLiteral("\tproducts.number");
  return lines.join(QLatin1Char('\n'));
}

// Reads the stored mode and hands it to the overload below, which does the work and can be called
// with a mode of its own choosing.
void initializeCustomer() {
  const QString key = QStringLiteral("pref.radiosystemmodewholesale");
  // The existence test keeps "not stored" apart from a stored value: a missing key gives nullopt
  // and no mode columns, while a stored text, even an empty one, selects one of the two modes.
  initializeCustomer(PrefDoc::exists(key) ? std::optional<QString>(PrefDoc::get(key)) : std::nullopt);
}

// Without a preference the widths from kCustomerFields stand, so the customer number, at 15%, is
// the one column with a width above zero.
void initializeCustomer(const std::optional<QString>& modePreference) {
  customertablename = QStringLiteral("customers");
  customertableorder = QStringLiteral("companyname1");
  customertablefields.setTableName(customertablename);
  customertablefields.setOrder(customertableorder);
  // Has to come before the mode widths: it sets the company and address columns back to 0%, which
  // would wipe them out if it ran later. It also clears the columns of the earlier mode when the
  // function is called again after a change.
  fill(customertablefields, kCustomerFields);
  if (modePreference) {
    // "true" in any letter case means wholesale; every other text, such as "false", "1" or an
    // empty one, means retail.
    const bool wholesale = modePreference->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const int* fields = wholesale ? kWholesaleColumns : kRetailColumns;
    // The bound 4 is the length of both column lists and of kModeWidths; a fifth column needs an
    // entry in all three and a new bound.
    for (int k = 0; k < 4; ++k)
      customertablefields.setCell(FieldTable::Width, fields[k], QString::fromUtf8(kModeWidths[k]));
  }
}

void initializeNotes() {
  notetablename = QStringLiteral("notes");
  notetableorder = QStringLiteral("_rowid");
  notetablefields.setTableName(notetablename);
  notetablefields.setOrder(notetableorder);
  fill(notetablefields, kNoteFields);
}

void initializeNoteItems() {
  noteitemstablename = QStringLiteral("noteitems");
  // Sorts by the sortposition column, not by the displayed Position, which is a field of its own.
  noteitemstableorder = QStringLiteral("sortposition");
  noteitemstablefields.setTableName(noteitemstablename);
  noteitemstablefields.setOrder(noteitemstableorder);
  fill(noteitemstablefields, kNoteItemFields);
}

void initializeOnlinePaymentTypes() {
  onlinepaymentstablename = QStringLiteral("onlinepaymenttypes");
  onlinepaymentstableorder = QStringLiteral("OrderPos");
  onlinepaymenttypefields.setTableName(onlinepaymentstablename);
  onlinepaymenttypefields.setOrder(onlinepaymentstableorder);
  fill(onlinepaymenttypefields, kOnlinePaymentTypeFields);
}

void initializeOrders() {
  ordertablename = QStringLiteral("orders");
  // The order text may hold a direction as well as a column; here it puts the highest internal
  // order number first. Code that uses it as a plain column name would fail on the "DESC".
  ordertableorder = QStringLiteral("OrderNumberInternal DESC");
  ordertablefields.setTableName(ordertablename);
  ordertablefields.setOrder(ordertableorder);
  fill(ordertablefields, kOrderFields);
}

void initializeProducts() {
  productstablename = QStringLiteral("products");
  productstablesqlshow = productListQuery();
  productstablefields.setTableName(productstablename);
  // Takes the place of the setOrder call in the other initialize functions; the sorting by product
  // number is part of the query.
  productstablefields.setListQuery(productstablesqlshow);
  // fill needs the specs lying next to each other, but in kProductFields a query column stands
  // between them, hence the copy. It copies just pointers to string literals, and fill turns them
  // into strings of the table before this local array goes away.
  FieldSpec specs[kProductFieldCount];
  for (int i = 0; i < kProductFieldCount; ++i) specs[i] = kProductFields[i].spec;
  fill(productstablefields, specs);
}

}  // namespace Vazizodu
