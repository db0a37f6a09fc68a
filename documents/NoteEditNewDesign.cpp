// The document editor's design table.
#include "NoteEditNewDesign.h"

namespace NoteEditNewDesign {

namespace {

using K = Kind;
// These short names keep the flag column of the table narrow. Assigning an enumerator straight to
// an int compiles only while Design::Flag converts implicitly, so turning it into a scoped enum
// would break these constants and every row that combines them with "|". This one is left out of
// the date fields and the three text areas, whose rows carry no change marking of their own.
constexpr int SC = ShowChanges;
// Stands on number and price fields and on all plain captions of the "Artikel" tab, whose text so
// ends next to the field it names. Captions on the other tabs leave it out, and "StaticText5" and
// "unitLabel" ask for AlignLeft instead.
constexpr int AR = AlignRight;
// Joins two flags, so changing it alters both traits of every row that uses it. Rows that need
// just one spell it out: "EditPosition" is ReadOnly with its border kept, while "EditNoteDate" and
// "EditSalesTaxID" have NoBorder without ReadOnly. Code still fills such fields through
// setValue(), as CustomerChanged() does with "EditNumber" and ComposeDunningTexts() with
// "EditWarningTitle".
constexpr int RO = ReadOnly | NoBorder;
// Kept apart from RO because the two do not always go together: "EditProductNumber" has this flag
// without ReadOnly, since a mouse press on it opens the product selector through eventFilter().
constexpr int NT = NoTabStop;
// Sets only the state at opening. CorporateClientChange() shows "StaticCorporateName",
// "EditCorporateName" and "EditCorporateAddressAddition" for a company. They occupy the places of
// the street and postcode lines, so that method also moves those lines down by 60 points; showing
// the fields without the move would lay them over each other.
constexpr int H = Hidden;

// The digit is the position of the title in the "TabPanelMain" row, so 0 is "Kunde" and 3 is
// "Mahnungstext". Reordering the titles means renumbering these four macros and the literal index
// 3 in HasDunningTab() and RemoveDunningTabOnTypeChange(). As macros they ignore the namespace and
// hold to the end of this source file.
#define T0 "Tab:0"
// "Artikel". Its rows mix visible fields with hidden ones along the button line at top 383; the
// hidden ones carry values of the chosen product, such as unit and tax, and still need their rows
// because the editor reaches them as controls.
#define T1 "Tab:1"
// "Kalkulation". Its rows stand in two groups below, the payment fields and, after the item
// fields, the delivery terms. CalculationTabBuilder puts the totals on the same page, so a moved
// row must stay clear of those as well.
#define T2 "Tab:2"
// "Mahnungstext". Hiding this tab on a type change removes neither the page nor its controls, so
// the other indices stay as they are and the pointers to the dunning fields remain valid.
#define T3 "Tab:3"

// Names are looked up as strings at run time, and most callers use the result unchecked, so a
// renamed row still compiles but yields a null pointer; keep odd spellings such as
// "StaticSalexTaxID". The frame rows come first because later rows name their pages as parents.
// CorporateClientChange() repeats several tops from here: "StaticLastname" at 197 becomes 197 - 26
// = 171 on its page, so a place changed here must be changed there too.
const Control kControls[] = {
    // ---- frame ----
    {K::Pages, "PagePanel1", "|PickingListPage", "", 0, 0, 790, 425, "", "", "", 0},
    {K::TabPanel, "TabPanelMain", "Kunde|Artikel|Kalkulation|Mahnungstext", "Page:0", 10, 0, 770, 413, "", "", "",
     0},

    // ---- "Kunde": the bound header fields in their opening order ----
    {K::Caption, "StaticText8", "Kd-Nr.", T0, 17, 107, 118, 20, "", "", "", 0},
    {K::Field, "EditNumber", "", T0, 147, 106, 255, 22, "Number", "I", "9", RO | NT | SC | AR},
    {K::Caption, "StaticCompanyPostcodeCity", "PLZ / Ort", T0, 17, 257, 118, 20, "", "", "", 0},
    {K::Field, "EditCompanyCity", "", T0, 235, 256, 167, 22, "CompanyCity", "", "", SC},
    {K::Field, "EditCompanyPostcode", "", T0, 147, 256, 86, 22, "CompanyPostCode", "", "", SC},
    {K::Caption, "StaticCompanyStreet", "Straße", T0, 17, 227, 118, 20, "", "", "", 0},
    {K::Field, "EditCompanyStreet", "", T0, 147, 226, 255, 22, "CompanyStreet", "", "", SC},
    {K::Caption, "StaticSalexTaxID", "USt-ID", T0, 17, 347, 118, 20, "", "", "", 0},
    {K::Field, "EditSalesTaxID", "", T0, 147, 346, 255, 22, "SalesTaxID", "S", "", NoBorder | NT | SC},
    {K::Caption, "StaticText7", "Kunde", T0, 17, 77, 118, 20, "", "", "", 0},
    {K::BoundPopup, "PopupCustomerSel", "customers|LastName|_rowid|customerID|", T0, 147, 76, 255, 20, "", "", "",
     SC},
    {K::Caption, "StaticText3", "Vorgangsart", T0, 17, 47, 118, 20, "", "", "", 0},
    {K::BoundPopup, "PopupNotetypeSel", "notetypes|Name|sindex|notetypeID|sindex", T0, 147, 46, 259, 20, "", "",
     "", SC},
    {K::Caption, "StaticSalutation", "Anrede", T0, 17, 137, 118, 20, "", "", "", 0},
    {K::Field, "EditSalutation", "", T0, 147, 136, 255, 22, "CompanyName3", "", "", SC},
    {K::Caption, "StaticName2", "Sachbearbeiter/in", T0, 17, 167, 118, 20, "", "", "", 0},
    {K::Field, "EditName", "", T0, 147, 166, 255, 22, "CompanyName2", "", "", SC},
    {K::Caption, "StaticLastname", "Nachname", T0, 17, 197, 118, 20, "", "", "", 0},
    {K::Field, "EditLastname", "", T0, 147, 195, 255, 22, "CompanyName1", "", "", SC},
    {K::Caption, "StaticNoteDate", "Vorgangsdatum", T0, 452, 47, 182, 20, "", "", "", 0},
    {K::BoundDate, "EditNoteDate", "", T0, 646, 45, 114, 23, "notedate", "", "", NoBorder},
    {K::Caption, "StaticNoteNumber", "Vorgangs-Nr.", T0, 452, 77, 182, 20, "", "", "", 0},
    {K::Field, "EditNotenumber", "", T0, 646, 76, 114, 22, "notenumber", "I", "", Disabled | RO | SC | AR},
    {K::Caption, "StaticText9", "Benutzer", T0, 414, 137, 77, 20, "", "", "", 0},
    {K::Field, "EditUserName", "", T0, 503, 136, 257, 22, "username", "", "", RO | NT},
    {K::Caption, "StaticText6", "Bestellnummer", T0, 17, 377, 118, 20, "", "", "", 0},
    {K::Field, "EditOrdernumber", "", T0, 147, 376, 255, 22, "ordernumber", "", "", SC},
    {K::Caption, "StaticText5", "Beschreibung", T0, 438, 167, 134, 20, "", "", "", AlignLeft},
    {K::BoundArea, "EditDescription", "", T0, 438, 197, 322, 85, "description", "", "", 0},
    {K::BoundCheck, "checkcorporateclient", "isCompany", T0, 438, 294, 100, 20, "CorporateClient", "", "", H},
    {K::Caption, "Label9", "Projekt-Nr.", T0, 503, 107, 131, 20, "", "", "", H},
    {K::Field, "EditProjectID", "", T0, 646, 106, 114, 22, "projectID", "I", "", H | SC | AR},
    {K::Field, "EditOrdernumber1", "", T0, 438, 316, 255, 22, "noteTypeID", "", "", H},
    {K::Field, "EditOrdernumber2", "", T0, 438, 349, 255, 22, "_rowid", "", "", H},
    {K::BoundCheck, "checkWasProcessed", "Processed", T0, 566, 294, 100, 20, "WasProcessed", "", "", H},
    {K::Caption, "StaticCorporateName", "Nachname", T0, 17, 227, 118, 20, "", "", "", H},
    {K::Field, "EditCorporateName", "", T0, 147, 226, 255, 22, "CorporateName", "", "", H | SC},
    {K::Field, "EditCorporateAddressAddition", "", T0, 147, 255, 255, 22, "CorporateAddressAddition", "", "",
     H | SC},

    // ---- "Mahnungstext" ----
    {K::Caption, "Label1", "Mahntitel", T3, 17, 47, 118, 20, "", "", "", 0},
    {K::Field, "EditWarningTitle", "", T3, 162, 45, 377, 22, "WarningTitle", "S", "", RO | NT | SC},
    {K::Caption, "Label2", "Mahntext", T3, 17, 79, 118, 20, "", "", "", 0},
    {K::BoundArea, "EditWarningText", "", T3, 162, 80, 598, 314, "WarningText", "", "", 0},

    // ---- "Kalkulation": due date, payment period and payment mode ----
    // The payment period and the due date share the top line with the
    // payment terms, above the amount column; the payment mode stands on the
    // rebate's line, left of its caption's text.
    {K::Caption, "enhancedLabel09", "fällig", T2, 600, 37, 39, 22, "", "", "", 0},
    {K::BoundDate, "EditDueDate", "", T2, 651, 37, 115, 23, "DueDate", "", "", 0},
    {K::Caption, "enhancedLabel10", "Frist", T2, 452, 37, 39, 22, "", "", "", 0},
    {K::Field, "EditPaymentPeriod", "", T2, 502, 38, 86, 22, "PaymentPeriod", "I", "99", SC | AR},
    {K::Caption, "enhancedLabel13", "Zahlungsart", T2, 25, 101, 126, 22, "", "", "", 0},
    {K::Field, "EditPaymentMode", "", T2, 163, 100, 186, 22, "PaymentMode", "", "", RO | NT},

    // ---- "Artikel" ----
    {K::Caption, "ArtNrLabel", "Art.-Nr.", T1, 11, 71, 62, 20, "", "", "", AR},
    {K::Field, "EditProductNumber", "", T1, 78, 70, 126, 22, "number", "S", "", NT | SC},
    {K::Field, "EditQuantity", "", T1, 78, 100, 71, 22, "quantity", "I", "9", AR | SC},
    {K::Caption, "QuantityLabel", "Menge", T1, 21, 101, 52, 20, "", "", "", AR},
    {K::BoundLabel, "unitLabel", "", T1, 161, 101, 158, 20, "unitname", "", "", AlignLeft},
    {K::Caption, "EANLabel", "GTIN/EAN", T1, 258, 71, 68, 20, "", "", "", AR},
    {K::Caption, "NameLabel", "Name", T1, 492, 71, 60, 20, "", "", "", AR},
    {K::Field, "EditEAN", "", T1, 331, 70, 149, 22, "ean", "S", "9", RO | NT},
    {K::Field, "EditName1", "", T1, 557, 70, 210, 22, "productname1", "S", "", RO | NT},
    {K::Button, "PushShowList", "?", T1, 208, 70, 22, 22, "", "", "", 0},
    {K::Field, "EditName2", "", T1, 557, 100, 210, 22, "productname2", "S", "", RO | NT},
    {K::Caption, "VKLabel", "VK-Preis (netto)", T1, 25, 132, 131, 20, "", "", "", AR},
    {K::Field, "EditListPrice", "", T1, 161, 131, 158, 22, "listprice", "C", "", RO | AR | NT | SC},
    {K::Caption, "VKPosLabel", "= VK-Preis Position", T1, 25, 161, 131, 20, "", "", "", AR},
    {K::Field, "EditItemNetPrice", "", T1, 161, 160, 158, 22, "itemnetprice", "C", "", RO | AR | NT | SC},
    {K::Caption, "textLabel", "Text", T1, 331, 132, 59, 20, "", "", "", AR},
    {K::Caption, "PositionLabel", "Position", T1, 11, 41, 62, 20, "", "", "", AR},
    {K::Field, "EditPosition", "", T1, 78, 40, 57, 22, "position", "I", "9", ReadOnly | AR | NT | SC},
    {K::Caption, "PositiontypeLabel", "Positionstyp", T1, 159, 41, 94, 20, "", "", "", AR},
    {K::BoundPopup, "EditNoteItemType", "noteitemtypes|Name|_rowid|itemtypeID|sindex", T1, 258, 40, 241, 22, "",
     "", "", 0},
    {K::Button, "PushNewItem", "Neuer Artikel", T1, 21, 383, 113, 22, "", "", "", 0},
    {K::Button, "PushArticleDelete", "Artikel löschen", T1, 142, 383, 124, 22, "", "", "", Disabled},
    {K::Button, "PushArticleSave", "Artikel speichern", T1, 645, 383, 124, 22, "", "", "", Disabled},
    {K::BoundList, "ListboxItems", "noteitems", T1, 20, 197, 750, 178, "", "", "", 0},
    {K::BoundArea, "EditText", "", T1, 395, 131, 375, 53, "text", "", "", SmallFont},
    {K::Arrows, "PositionArrows", "", T1, 136, 40, 13, 23, "", "", "", NT},
    // the delivery terms on "Kalkulation": the free line of the left column
    // between the payment terms and the payment mode, as wide as the terms
    // and clear of the net amount's caption (from left 410)
    {K::BoundCombo, "EditTerms", "notes", T2, 162, 67, 236, 22, "deliveryterms", "", "", SC | Editable},
    {K::Caption, "StaticText23", "Lieferbedingungen", T2, 15, 68, 135, 20, "", "", "", 0},
    // the hidden product fields of the item row
    {K::Field, "EditUnitID", "", T1, 278, 383, 30, 22, "unitID", "I", "9", H | AR | NT | SC},
    {K::Field, "EditProductID", "", T1, 310, 383, 30, 22, "_rowid", "S", "9", H | AR | NT | SC},
    {K::Field, "EditProductDivision", "", T1, 342, 383, 30, 22, "division", "S", "9", H | AR | NT | SC},
    {K::Field, "EditProductKind", "", T1, 374, 383, 30, 22, "productkind", "S", "9", H | AR | NT | SC},
    {K::Field, "EditProductClass", "", T1, 406, 383, 30, 22, "productclass", "S", "9", H | AR | NT | SC},
    {K::Field, "EditNetPrice", "", T1, 438, 383, 30, 22, "netprice", "C", "", H | AR | NT | SC},
    {K::Field, "EditGrossSellingPrice", "", T1, 470, 383, 30, 22, "grossprice", "C", "", H | AR | NT | SC},
    {K::Field, "EditTaxId", "", T1, 502, 383, 30, 22, "taxid", "S", "9", H | AR | NT | SC},
    {K::Field, "EditTaxAmount", "", T1, 534, 383, 30, 22, "", "D", "9", H | AR | NT | SC},

    // ---- dunning references, above the visible area ----
    {K::Field, "EditIRemindDate", "", "", 10, -200, 100, 22, "RemindDate", "DS", "", RO | NT},
    {K::Field, "EditIWarningDate", "", "", 120, -200, 100, 22, "WarningDate", "DS", "", RO | NT},
    {K::Caption, "enhancedLabel11", "Rg-Nr.", "", 230, -200, 60, 22, "", "", "", 0},
    {K::Field, "EditInvoiceNr", "", "", 300, -200, 100, 22, "InvoiceNr", "I", "", RO | NT},
    {K::Caption, "enhancedLabel12", "Rg-Datum", "", 410, -200, 70, 22, "", "", "", 0},
    {K::Field, "EditInvoiceDate", "", "", 490, -200, 100, 22, "InvoiceDate", "DS", "", RO | NT},

    // ---- navigation ----
    {K::Button, "PushBackward", "< Zurück", "", 10, 425, 103, 20, "", "", "", Disabled},
    {K::Button, "PushForward", "Weiter >", "", 118, 425, 103, 20, "", "", "", Disabled},
    {K::Button, "PushSave", "Speichern", "", 227, 425, 103, 20, "", "", "", Disabled},
    {K::Button, "PushAbort", "Schließen", "", 677, 425, 103, 20, "", "", "", 0},
};

}  // namespace

// Returns a view, not a copy. The array has static storage, so the span stays valid for the whole
// run, and its length comes from the array, so an added row needs no count adjusted.
std::span<const Control> controls() { return kControls; }

}  // namespace NoteEditNewDesign
