// Server field maps.
#include "ServerFieldMaps.h"

#include "global/VazizoduFieldTables.h"

#include <QStringList>

namespace shop {

// Builds the field map for notes from a list of control names and adjusts the shared map for
// products, then puts both into the Vazizodu globals. A field is known by its index throughout, so
// the position of a name in the list decides its type, width and heading. Each function works on a
// local FieldTable and assigns it when it is complete. The products map starts from the shared
// one, which must therefore be filled before initializeServerProducts runs; the notes map needs no
// such preparation.
void initializeServerNotes() {
  static const char* const kControls[] = {"EditNoteID",
                                          "EditNoteTypeID",
                                          "EditNoteDate",
                                          "EditDeliveryDate",
                                          "EditDescription",
                                          "EditProjectID",
                                          "EditReminder",
                                          "EditOrderNumber",
                                          "EditCustomerID",
                                          "EditNumber",
                                          "EditCompanyName1",
                                          "EditCompanyName2",
                                          "EditCompanyName3",
                                          "EditCompanySalutation",
                                          "EditCompanyClerk",
                                          "EditCompanyStreet",
                                          "EditCompanyPostcode",
                                          "EditCompanyCity",
                                          "EditCompanyCountry",
                                          "EditDeliveryName1",
                                          "EditDeliveryName2",
                                          "EditDeliveryName3",
                                          "EditDeliverySalutation",
                                          "EditDeliveryClerk",
                                          "EditDeliveryStreet",
                                          "EditDeliveryPostcode",
                                          "EditDeliveryCity",
                                          "EditDeliveryCountry",
                                          "EditUserName",
                                          "EditNotenumber",
                                          "EditCashierName",
                                          "EditCashierID",
                                          "EditNetamountprerebate",
                                          "EditRebate",
                                          "EditRebateAmount",
                                          "EditNetamountpostrebate",
                                          "EditTaxamount1",
                                          "EditTax1",
                                          "EditTaxamount2",
                                          "EditTax2",
                                          "EditTaxamount3",
                                          "EditTax3",
                                          "EditTaxamount4",
                                          "EditTax4",
                                          "EditTotalamount",
                                          "EditTaxNet1",
                                          "EditChangeAmount",
                                          "EditCashdiscount",
                                          "EditCashdiscountAmount",
                                          "EditTaxNet2",
                                          "EditDirectdebitamount",
                                          "EditTaxNet3",
                                          "EditElectroniccashamount",
                                          "EditTaxNet4",
                                          "EditCustomercardamount",
                                          "EditBanktransferYES",
                                          "EditPrepaymentYES",
                                          "EditItemcount",
                                          "EditDatest",
                                          "EditTimest",
                                          "EditPaymentterms",
                                          "EditDeliveryterms",
                                          "EditSalesTaxID",
                                          "CheckCorporateClient",
                                          "EditShippingCosts",
                                          "CheckWasProcessed",
                                          "EditCorporateName",
                                          "EditCorporateAddressAddition"};
  constexpr int n = static_cast<int>(sizeof kControls / sizeof kControls[0]);
  // Guards the index numbers used below: adding or removing a name stops the build until someone
  // looks at them. It does not notice two names changing places, which would shift types and
  // headings silently.
  static_assert(n == 68);
  FieldTable t(n, true);
  t.setTableName(QStringLiteral("notes"));
  t.setOrder(QStringLiteral("_rowid"));
  // Gives every field its defaults first: hidden by a zero width, with a column name and a type
  // derived from its name and index. The exceptions are written over these cells after the loop,
  // so the order of the two steps matters.
  for (int f = 0; f < n; ++f) {
    const QString control = QLatin1String(kControls[f]);
    t.setCell(FieldTable::Width, f, QStringLiteral("0%"));
    t.setCell(FieldTable::ControlName, f, control);
    // The column name is the control name without its first four letters: "EditRebate" gives
    // "Rebate". Field 0 is the exception, since "EditNoteID" stands for the row id. Names
    // beginning with "Check" come out one letter too long here, "kCorporateClient" for field 63,
    // and are replaced further down.
    t.setCell(FieldTable::Column, f, f == 0 ? QStringLiteral("_rowid") : control.mid(4));
    // Fields 32 to 54 run without a gap from EditNetamountprerebate to EditCustomercardamount;
    // EditShippingCosts stands apart at 64. A new amount placed outside this range needs its own
    // condition.
    const bool decimal = (f >= 32 && f <= 54) || f == 64;
    // The two payment choices at 55 and 56 and the two "Check" controls at 63 and 65.
    const bool yesNo = f == 55 || f == 56 || f == 63 || f == 65;
    // Everything that is neither an amount nor a yes/no field gets "S", including ids, dates and
    // the item count.
    t.setCell(FieldTable::TypeCode, f,
              decimal ? QStringLiteral("D")
              : yesNo ? QStringLiteral("B")
                      : QStringLiteral("S"));
  }
  // The five fields with a width and a heading; their widths add up to 100%: 30 + 14 + 30 + 14 +
  // 12. To show another field, take its share from these. The numbers are positions in kControls,
  // for example 29 for EditNotenumber and 44 for EditTotalamount.
  const std::pair<int, std::pair<const char*, const char*>> visible[] = {{1, {"30%", "Typ"}},
                                                                         {2, {"14%", "Datum"}},
                                                                         {10, {"30%", "Name1"}},
                                                                         {29, {"14%", "Nummer"}},
                                                                         {44, {"12%", "Betrag"}}};
  for (const auto& [f, wh] : visible) {
    t.setCell(FieldTable::Width, f, QLatin1String(wh.first));
    t.setCell(FieldTable::Header, f, QString::fromUtf8(wh.second));
  }
  // Puts the proper names in place of "kCorporateClient" and "kWasProcessed", which the loop
  // derived from the five-letter prefix "Check". The indices 63 and 65 must follow these controls
  // if they move.
  t.setCell(FieldTable::Column, 63, QStringLiteral("CorporateClient"));
  t.setCell(FieldTable::Column, 65, QStringLiteral("WasProcessed"));
  // Table name and order are held twice, inside the map and in separate globals, so a change to
  // either must be made in both places.
  Vazizodu::notetablefields = t;
  Vazizodu::notetablename = QStringLiteral("notes");
  Vazizodu::notetableorder = QStringLiteral("_rowid");
}

// Changes two fields and the list query and leaves every other cell of the shared map as it was.
// Called before that map is filled, it would lack all the remaining product fields.
void initializeServerProducts() {
  // The shared map with the article number and the EAN changing places.
  FieldTable t = Vazizodu::productstablefields;
  // Writes all five cells of a field, so nothing of its former meaning stays behind. Capturing t
  // by reference is what makes the changes reach the local table.
  const auto set = [&t](int f, const char* control, const char* column, const char* width,
                        const char* header) {
    t.setCell(FieldTable::ControlName, f, QLatin1String(control));
    t.setCell(FieldTable::Column, f, QLatin1String(column));
    t.setCell(FieldTable::Width, f, QLatin1String(width));
    t.setCell(FieldTable::Header, f, QString::fromUtf8(header));
    t.setCell(FieldTable::TypeCode, f, QStringLiteral("S"));
  };
  set(1, "EditNumber", "Number", "12%", "Art.-Nr.");
  set(6, "EditEAN", "EAN", "15%", "EAN/GTIN");
  // The position of a column in this select matches the field index for the two fields set above:
  // counted from 0, products.number is 1 and products.ean is 6. Moving a column therefore means
  // moving its field. The tables are joined by equality in the where clause, so a product whose
  // supplier or tax row does not exist is absent from the list.
  const QString query = QStringLiteral(
      "select "
      "products._rowid,products.number,products.name1,products.grossprice,products.netprice,tax.amount,"
      "products.ean,supplier.name1,products.taxid,products.supplierid,products.division,products.department,"
      "products.productclass,products.productkind,products.minimumstock,products.ordernumber,products."
      "listprice,"
      "products.rebate,products.cashdiscount,products.paymentperiod,products.terms,products.purchasingcosts,"
      "products.name2,products.unitID,products.actualstock,products.maximumstock,products."
      "generalexpenseoverhead,"
      "products.profitmargin,products.rackposition,products.deliverytime,products.externalstock,"
      "products.inventorystock,products.alertstock, products.name3, products.details, "
      "products.ComparisonAmount, "
      "products.ComparisonPrice, products.online, products.ProductPhoto, products.SEOTags from "
      "products,supplier,tax where products.supplierID=supplier._rowid and products.taxID=tax._rowid order "
      "by "
      "products.number");
  t.setListQuery(query);
  // The finished copy replaces the shared map in one assignment; the same query text also goes
  // into its own global, so that the map and the separate string agree.
  Vazizodu::productstablefields = t;
  Vazizodu::productstablesqlshow = query;
}

}  // namespace shop
