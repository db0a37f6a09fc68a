// The product editor's design table.
#include "ProductEditDesign.h"

namespace ProductEditDesign {

namespace {

using K = Kind;
// Rows with RO also carry AR, leave the input mask empty and never carry SC, so they take no typed
// input and only show what the editor puts there. It serves Field and Figure rows alike.
// EditNumberPart1 spells out ReadOnly without NoBorder because it shows a part of the article
// number, not a calculated amount, and so keeps its frame. Adding a bit here changes each
// calculated field on tabs 3 to 5 at once.
constexpr int RO = ReadOnly | NoBorder;  // a result field
// These shorthands are plain int, so the enumerators must convert to int implicitly; turning
// Design::Flag into an enum class would stop them from compiling. SC marks inputs, but it doesn't
// follow from a bound column: EditGeneralExpenseOverhead has SC with an empty column, while inputs
// of the trial calculations on the last tab, such as EditProfitMargin3, leave it out. Decide it
// row by row when adding a field.
constexpr int SC = ShowChanges;
// Goes with amounts, rates and stock counts, so that their digits line up in a column. A numeric
// mask alone doesn't imply it: EditEAN has the mask "9" and stays without AR, because a GTIN is an
// identifier and not a quantity.
constexpr int AR = AlignRight;
// Anchor bits are 1 left, 2 top, 4 right and 8 bottom. The tab panel leaves out bottom, so it
// follows the window's width but keeps its height of 368: in a window widened from 950 to 1050 it
// grows from 930 to 1030. Its pages are laid out for that fixed height, and extra height goes to
// the list below.
constexpr int kTopSides = 1 | 2 | 4;  // left, top, right
// 1 | 2 | 4 | 8, used for the list alone, which takes up each change in window height. At
// kMinHeight the window is 700 - 480 = 220 lower than designed, so the list shrinks from 270 to
// 50. Lowering kMinHeight or moving the list down eats into those 50 pixels and can leave no list
// at all.
constexpr int kAll = 15;
// Keeps the search field and the buttons at a fixed distance from the lower edge: designed at y
// 670 in a height of 700, they sit at 450 when the window is 480 high. They move by the same
// amount as the list's lower edge, so the gap of 10 between them stays (390 + 270 = 660). Without
// bit 8 the growing list would run over them. As right is missing, a wider window leaves them
// where they are.
constexpr int kBottomLeft = 1 | 8;

// The part before the colon must equal the name in the TabPanel row, and the number is the page's
// zero-based position in that row's caption list, which is split at "|". Inserting or reordering a
// caption there therefore means renumbering these macros, or the controls land on the wrong page.
// The shop controls name OnlineGroup as parent instead, so they move with the group: CheckOnline
// at 12, 24 in a group at 10, 134 appears at 22, 158 on the page.
#define P0 "TabPanel1:0"
// The supplier page shows that the caption slot isn't always text to display. PopupSupplierSel
// packs four names into it, with the product's own column supplierID last, and leaves the column
// slot empty. The combos EditPaymentPeriod and EditTerms put just the table "products" there and
// name their column in the usual slot. Copying a row from one kind to the other needs both slots
// rewritten.
#define P1 "TabPanel1:1"
// Stock page. Captions end 5 pixels before their field (10 + 160 = 170, field at 175) and start 2
// lower, since they are 20 high and the fields 22. EditActualStock and EditInventoryStock have no
// RO, so both can be typed over like the limits around them.
#define P2 "TabPanel1:2"
// Purchase calculation, read from top to bottom. A rate stands left of its amount: EditRebate ends
// at 368 + 65 = 433, EditRebateCopy starts at 438. The dividers end flush with the amounts, 298 +
// 283 = 438 + 143 = 581. The price, the rates, the costs and the resulting netprice have columns;
// the Copy fields have none, so the editor's code has to fill them.
#define P3 "TabPanel1:3"
// Sales calculation. The rates are typed and the prices down to EditGrossPriceCopy are results;
// the price that is stored is EditGrossPrice in GroupBox1, which has the column grossprice. The
// group sits at x 10, so its places are 10 less than on the page: 360 + 10 = 370 and 680 + 10 =
// 690 meet the two result columns above. Move the group sideways and its fields no longer line up.
#define P4 "TabPanel1:4"
// Two calculations side by side, parted by Separator2 at x 455. What is typed tells them apart: on
// the left the gross price and the rates are inputs and EditNetPriceCopy3 is the result; on the
// right net price, overhead and gross price are inputs and the profit in EditProfitMarginCopy31 is
// the result. Those inputs have no column, so trying out figures here isn't bound to the record.
// The tax popups are the exception: both name taxid, as does PopupTaxSel on the sales page.
#define P5 "TabPanel1:5"

// Thirteen values per row, matched by position alone. Flags and anchors are neighbouring integers,
// so swapping them compiles and sets unrelated bits; anchors are 0 for controls on pages and in
// groups. A parent is found by name, so the tab panel and each group stand before the rows that
// refer to them, and a new control belongs after its parent. A column may occur in several rows:
// netprice and grossprice each have one field without WontChange and a second, read-only one with
// it.
const Control kControls[] = {
    // ---- frame: the tab panel first ----
    {K::TabPanel, "TabPanel1",
     "Beschreibung|Lieferant|Lager|Bezugskalkulation|Verkaufskalkulation|Rückwärts- und Differenzkalkulation",
     "", 10, 10, 930, 368, "", "", "", Disabled, kTopSides},

    // ---- tab 0 "Beschreibung": left column ----
    {K::Caption, "StaticText1", "Art.-Nr.", P0, 10, 14, 100, 20, "", "", "", 0, 0},
    {K::Field, "EditNumberPart1", "", P0, 115, 12, 150, 22, "shortID", "S", "", ReadOnly | Disabled | AR, 0},
    {K::Field, "EditNumberPart2", "", P0, 270, 12, 64, 22, "idRest", "", "", SC, 0},
    {K::Caption, "StaticText2", "GTIN/EAN", P0, 10, 44, 100, 20, "", "", "", 0, 0},
    {K::Field, "EditEAN", "", P0, 115, 42, 219, 22, "ean", "", "9", SC, 0},
    {K::Caption, "StaticText3", "Bezeichnung 1", P0, 10, 74, 100, 20, "", "", "", 0, 0},
    {K::Field, "EditName1", "", P0, 115, 72, 330, 22, "name1", "", "", SC, 0},
    {K::Caption, "StaticText4", "Bezeichnung 2", P0, 10, 104, 100, 20, "", "", "", 0, 0},
    {K::Field, "EditName2", "", P0, 115, 102, 330, 22, "name2", "", "", SC, 0},
    // right column: the assortment chain and the unit
    {K::Caption, "StaticText5", "Warenbereich", P0, 480, 14, 105, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupDivision", "divisions|name|code|division", P0, 590, 12, 299, 22, "", "", "",
     SC | Disabled | NoTabStop, 0},
    {K::Caption, "StaticText6", "Warengruppe", P0, 480, 44, 105, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupProductType", "producttypes|name|_rowid|productclass", P0, 590, 42, 299, 22, "", "", "",
     SC | Disabled | NoTabStop, 0},
    {K::Caption, "StaticText7", "Warenart", P0, 480, 74, 105, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupProductKind", "productkinds|name|code|productkind", P0, 590, 72, 299, 22, "", "", "",
     SC | Disabled | NoTabStop, 0},
    {K::Caption, "StaticText8", "Einheit", P0, 480, 104, 105, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupUnitSel", "units|name|_rowid|unitID", P0, 590, 102, 200, 22, "", "", "", SC, 0},
    // the group "Onlineshop"
    {K::Group, "OnlineGroup", "Onlineshop", P0, 10, 134, 900, 198, "", "", "", Disabled, 0},
    {K::BoundCheck, "CheckOnline", "Online anbieten", "OnlineGroup", 12, 24, 140, 20, "Online", "", "", SC, 0},
    {K::BoundImage, "ImageProductPhoto", "Produktfoto hierher ziehen", "OnlineGroup", 12, 52, 126, 126,
     "ProductPhoto", "", "", Disabled | NoTabStop, 0},
    {K::Caption, "StaticText9", "wesentliche Eigenschaften", "OnlineGroup", 160, 22, 330, 18, "", "", "",
     AlignLeft, 0},
    {K::BoundArea, "EditName3", "", "OnlineGroup", 160, 40, 360, 62, "name3", "", "", SC, 0},
    {K::Caption, "StaticText10", "Beschreibung", "OnlineGroup", 160, 106, 330, 18, "", "", "", AlignLeft, 0},
    {K::BoundArea, "EditDetails", "", "OnlineGroup", 160, 124, 360, 62, "details", "", "", SC, 0},
    {K::Caption, "StaticText11", "Grundpreis", "OnlineGroup", 540, 42, 100, 20, "", "", "", 0, 0},
    {K::Field, "EditComparisonPrice", "", "OnlineGroup", 645, 40, 110, 22, "comparisonPrice", "C", "9,",
     SC | AR, 0},
    {K::Caption, "StaticText12", "Grundmenge", "OnlineGroup", 540, 74, 100, 20, "", "", "", 0, 0},
    {K::Field, "EditComparisonAmount", "", "OnlineGroup", 645, 72, 110, 22, "comparisonAmount", "", "",
     SC | NoTabStop, 0},

    // ---- tab 1 "Lieferant" ----
    {K::Caption, "StaticText13", "Lieferant", P1, 10, 22, 120, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupSupplierSel", "supplier|name1|_rowid|supplierID", P1, 135, 20, 300, 22, "", "", "", SC,
     0},
    {K::Caption, "StaticText14", "Zahlungsfrist", P1, 460, 22, 120, 20, "", "", "", 0, 0},
    {K::BoundCombo, "EditPaymentPeriod", "products", P1, 585, 20, 300, 22, "paymentperiod", "", "", SC, 0},
    {K::Caption, "StaticText15", "Bestellnummer", P1, 10, 57, 120, 20, "", "", "", 0, 0},
    {K::Field, "EditOrderNumber", "", P1, 135, 55, 300, 22, "ordernumber", "", "", SC, 0},
    {K::Caption, "StaticText16", "Lieferbedingungen", P1, 460, 57, 120, 20, "", "", "", 0, 0},
    {K::BoundCombo, "EditTerms", "products", P1, 585, 55, 300, 22, "terms", "", "", SC, 0},

    // ---- tab 2 "Lager" ----
    {K::Caption, "StaticText17", "Mindestbestand", P2, 10, 22, 160, 20, "", "", "", 0, 0},
    {K::Field, "EditMinimumStock", "", P2, 175, 20, 120, 22, "minimumstock", "", "9", SC | AR, 0},
    {K::BoundLabel, "EditUnitName", "", P2, 305, 22, 150, 20, "unitname", "", "", AlignLeft, 0},
    {K::Caption, "StaticText18", "Aktueller Lagerbestand", P2, 10, 52, 160, 20, "", "", "", 0, 0},
    {K::Field, "EditActualStock", "", P2, 175, 50, 120, 22, "actualstock", "", "9", SC | AR, 0},
    {K::Caption, "StaticText19", "Höchstbestand", P2, 10, 82, 160, 20, "", "", "", 0, 0},
    {K::Field, "EditMaximumStock", "", P2, 175, 80, 120, 22, "maximumstock", "", "9", SC | AR, 0},
    {K::Caption, "StaticText20", "Meldebestand", P2, 10, 112, 160, 20, "", "", "", 0, 0},
    {K::Field, "EditAlertStock", "", P2, 175, 110, 120, 22, "alertstock", "", "9", SC | AR, 0},
    {K::Caption, "StaticText21", "Inventurbestand", P2, 470, 112, 120, 20, "", "", "", 0, 0},
    {K::Field, "EditInventoryStock", "", P2, 595, 110, 120, 22, "inventorystock", "", "9",
     SC | AR | SmallFont, 0},
    {K::Caption, "StaticText22", "Lieferzeit", P2, 10, 162, 160, 20, "", "", "", 0, 0},
    {K::Field, "EditDeliveryTime", "", P2, 175, 160, 120, 22, "deliverytime", "", "9", SC | AR, 0},
    {K::Caption, "StaticText23", "Lagerplatz", P2, 10, 192, 160, 20, "", "", "", 0, 0},
    {K::Field, "EditRackPosition", "", P2, 175, 190, 250, 22, "rackposition", "", "", SC, 0},
    {K::BoundCheck, "CheckExternalStock", "Fremdlager", P2, 175, 226, 150, 20, "externalstock", "", "", SC, 0},

    // ---- tab 3 "Bezugskalkulation" ----
    {K::Caption, "StaticText24", "Listeneinkaufspreis", P3, 150, 17, 283, 20, "", "", "", 0, 0},
    {K::Field, "EditListPrice", "", P3, 438, 15, 143, 22, "listprice", "C", "9,", SC | AR, 0},
    {K::Caption, "StaticText25", "– Rabatt", P3, 150, 52, 213, 20, "", "", "", 0, 0},
    {K::Field, "EditRebate", "", P3, 368, 50, 65, 22, "rebate", "D", "9,", SC | AR, 0},
    {K::Field, "EditRebateCopy", "", P3, 438, 50, 143, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText26", "= Zieleinkaufspreis", P3, 150, 87, 283, 20, "", "", "", 0, 0},
    {K::Field, "EditTargetWholesalePriceCopy", "", P3, 438, 85, 143, 22, "", "C", "", RO | AR, 0},
    {K::Divider, "EnhancedLine1", "", P3, 298, 112, 283, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText27", "– Skonto", P3, 150, 122, 213, 20, "", "", "", 0, 0},
    {K::Field, "EditCashDiscount", "", P3, 368, 120, 65, 22, "cashdiscount", "D", "9,", SC | AR, 0},
    {K::Field, "EditCashDiscountCopy", "", P3, 438, 120, 143, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText28", "= Bareinkaufspreis", P3, 150, 157, 283, 20, "", "", "", 0, 0},
    {K::Field, "EditCashWholesalePriceCopy", "", P3, 438, 155, 143, 22, "", "C", "", RO | AR, 0},
    {K::Divider, "EnhancedLine2", "", P3, 298, 182, 283, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText29", "+ Bezugskosten", P3, 150, 192, 283, 20, "", "", "", 0, 0},
    {K::Field, "EDitPurchasingCosts", "", P3, 438, 190, 143, 22, "purchasingCosts", "C", "9,", SC | AR, 0},
    {K::Caption, "StaticText30", "= Bezugspreis", P3, 150, 232, 283, 20, "", "", "", Bold, 0},
    {K::Field, "EditNetPrice", "", P3, 438, 230, 143, 22, "netprice", "C", "", RO | AR | Bold, 0},
    {K::Divider, "EnhancedLine3", "", P3, 298, 257, 283, 3, "", "", "", 0, 0},

    // ---- tab 4 "Verkaufskalkulation" ----
    {K::Caption, "StaticText31", "Bezugspreis", P4, 40, 12, 325, 20, "", "", "", 0, 0},
    {K::Field, "EditNetPriceCopy2", "", P4, 370, 10, 120, 22, "netprice", "C", "", RO | AR | WontChange, 0},
    {K::Caption, "StaticText32", "+ Handlungskostenzuschlag", P4, 40, 47, 255, 20, "", "", "", 0, 0},
    {K::Field, "EditGeneralExpenseOverhead", "", P4, 300, 45, 65, 22, "", "D", "9.", SC | AR | WontChange, 0},
    {K::Field, "EditGeneralExpenseOverheadCopy", "", P4, 370, 45, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText33", "Handelsspanne", P4, 500, 47, 185, 20, "", "", "", 0, 0},
    {K::Figure, "EditGrossMarginCopy", "", P4, 690, 45, 100, 22, "", "", "", RO | AR, 0},
    {K::Caption, "StaticText34", "= Selbstkostenpreis", P4, 40, 82, 325, 20, "", "", "", 0, 0},
    {K::Field, "EditNetCostPriceCopy", "", P4, 370, 80, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText35", "Kalkulationszuschlag", P4, 500, 82, 185, 20, "", "", "", 0, 0},
    {K::Figure, "EditCostingSurchargeCopy", "", P4, 690, 80, 100, 22, "", "", "", RO | AR, 0},
    {K::Divider, "Line1", "", P4, 40, 107, 450, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText36", "+ Gewinnzuschlag", P4, 40, 117, 255, 20, "", "", "", 0, 0},
    {K::Field, "EditProfitMargin", "", P4, 300, 115, 65, 22, "profitmargin", "D", "9.", SC | AR | WontChange,
     0},
    {K::Field, "EditProfitMarginCopy", "", P4, 370, 115, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText37", "Kalkulationsfaktor", P4, 500, 117, 185, 20, "", "", "", 0, 0},
    {K::Figure, "EditCostingFactorCopy", "", P4, 690, 115, 100, 22, "", "", "", RO | AR, 0},
    {K::Caption, "StaticText38", "= Nettoverkaufspreis", P4, 40, 152, 325, 20, "", "", "", 0, 0},
    {K::Field, "EditNetGrossPriceCopy", "", P4, 370, 150, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText50", "Kalkulationsabschlag", P4, 500, 152, 185, 20, "", "", "", 0, 0},
    {K::Figure, "EditCostingDisagioCopy", "", P4, 690, 150, 100, 22, "", "", "", RO | AR, 0},
    {K::Divider, "Line2", "", P4, 40, 177, 450, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText39", "+ USt", P4, 40, 187, 255, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupTaxSel", "tax|amount|_rowid|taxid", P4, 300, 185, 65, 22, "", "", "", SC, 0},
    {K::Field, "EditVATCopy", "", P4, 370, 185, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText40", "= Bruttoverkaufspreis", P4, 40, 222, 325, 20, "", "", "", Bold, 0},
    {K::Field, "EditGrossPriceCopy", "", P4, 370, 220, 120, 22, "", "C", "", RO | AR | Bold, 0},
    {K::Divider, "Line3", "", P4, 40, 247, 750, 4, "", "", "", 0, 0},
    {K::Group, "GroupBox1", "", P4, 10, 256, 900, 78, "", "", "", 0, 0},
    {K::Button, "PushCopy", "⬇︎ Übernahme", "GroupBox1", 360, 8, 120, 22, "", "", "", 0, 0},
    {K::Caption, "StaticText41", "Handelsspanne", "GroupBox1", 490, 10, 185, 20, "", "", "", 0, 0},
    {K::Figure, "EditMarginCopy", "", "GroupBox1", 680, 8, 100, 22, "", "", "", RO | AR, 0},
    {K::Caption, "Label01", "=", "GroupBox1", 30, 44, 20, 20, "", "", "", Bold, 0},
    {K::Caption, "StaticText42", "Bruttoverkaufspreis\n(Auszeichnungspreis)", "GroupBox1", 140, 36, 215, 36, "",
     "", "", Bold | WordWrap, 0},
    {K::Field, "EditGrossPrice", "", "GroupBox1", 360, 42, 120, 22, "grossprice", "C", "9.", SC | AR | Bold,
     0},
    {K::Caption, "StaticText43", "Rohergebnis", "GroupBox1", 490, 44, 185, 20, "", "", "", Bold, 0},
    {K::Field, "EditGrossProfitCopy", "", "GroupBox1", 680, 42, 100, 22, "", "C", "", RO | AR | Bold, 0},

    // ---- tab 5 "Rückwärts- und Differenzkalkulation": backward half ----
    {K::Label, "StaticText44", "Rückwärtskalkulation", P5, 10, 5, 250, 20, "", "", "", Bold | AlignLeft, 0},
    {K::Caption, "StaticText45", "Bezugspreis", P5, 10, 32, 245, 20, "", "", "", 0, 0},
    {K::Field, "EditNetPriceCopy3", "", P5, 260, 30, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText46", "+ Handlungskostenzuschlag", P5, 10, 67, 175, 20, "", "", "", 0, 0},
    {K::Field, "EditGeneralExpenseOverhead3", "", P5, 190, 65, 65, 22, "", "D", "9.", AR | WontChange, 0},
    {K::Field, "EditGeneralExpenseOverheadCopy3", "", P5, 260, 65, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText47", "= Selbstkostenpreis", P5, 10, 102, 245, 20, "", "", "", 0, 0},
    {K::Field, "EditNetCostPriceCopy3", "", P5, 260, 100, 120, 22, "", "C", "", RO | AR, 0},
    {K::Divider, "EnhancedLine4", "", P5, 10, 127, 370, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText48", "+ Gewinnzuschlag", P5, 10, 137, 175, 20, "", "", "", 0, 0},
    {K::Field, "EditProfitMargin3", "", P5, 190, 135, 65, 22, "", "D", "9.", AR | WontChange, 0},
    {K::Field, "EditProfitMarginCopy3", "", P5, 260, 135, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText49", "= Nettoverkaufspreis", P5, 10, 172, 245, 20, "", "", "", 0, 0},
    {K::Field, "EditNetGrossPriceCopy4", "", P5, 260, 170, 120, 22, "", "C", "", RO | AR, 0},
    {K::Divider, "EnhancedLine5", "", P5, 10, 197, 370, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText51", "+ USt", P5, 10, 207, 175, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupTaxSel3", "tax|amount|_rowid|taxid", P5, 190, 205, 65, 22, "", "", "", SC, 0},
    {K::Field, "EditVATCopy3", "", P5, 260, 205, 120, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText52", "= Bruttoverkaufspreis", P5, 10, 242, 245, 20, "", "", "", Bold, 0},
    {K::Field, "EditGrossPriceCopy3", "", P5, 260, 240, 120, 22, "", "C", "9.", AR | Bold | WontChange, 0},
    {K::Divider, "EnhancedLine6", "", P5, 10, 267, 370, 3, "", "", "", 0, 0},
    {K::Caption, "StaticText53", "Bruttoverkaufspreis\n(Auszeichnungspreis)", P5, 20, 276, 160, 36, "", "", "",
     Bold | WordWrap, 0},
    {K::Caption, "Label02", "=", P5, 190, 284, 20, 20, "", "", "", Bold, 0},
    {K::Field, "EditGrossPrice3", "", P5, 260, 282, 120, 22, "grossprice", "", "",
     RO | AR | Bold | WontChange, 0},
    {K::Divider, "Separator2", "", P5, 455, 5, 2, 305, "", "", "", 0, 0},
    // difference half
    {K::Label, "StaticText54", "Differenzkalkulation", P5, 600, 5, 310, 20, "", "", "", Bold | AlignRight,
     0},
    {K::Caption, "StaticText55", "Bezugspreis", P5, 460, 32, 235, 20, "", "", "", 0, 0},
    {K::Field, "EditNetPriceCopy31", "", P5, 700, 30, 110, 22, "", "C", "9.", AR | WontChange, 0},
    {K::Caption, "StaticText56", "+ Handlungskostenzuschlag", P5, 460, 67, 165, 20, "", "", "", 0, 0},
    {K::Field, "EditGeneralExpenseOverhead4", "", P5, 630, 65, 65, 22, "", "D", "9.", AR | WontChange, 0},
    {K::Field, "EditGeneralExpenseOverheadCopy31", "", P5, 700, 65, 110, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText57", "= Selbstkostenpreis", P5, 460, 102, 235, 20, "", "", "", 0, 0},
    {K::Field, "EditNetCostPriceCopy31", "", P5, 700, 100, 110, 22, "", "C", "", RO | AR, 0},
    {K::Divider, "EnhancedLine7", "", P5, 460, 127, 350, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText58", "Gewinn", P5, 460, 137, 235, 20, "", "", "", Bold, 0},
    {K::Field, "EditProfitMarginCopy31", "", P5, 700, 135, 110, 22, "", "C", "", RO | AR | Bold, 0},
    {K::Label, "StaticText59", "Gewinnzuschlag", P5, 816, 118, 94, 16, "", "", "", AlignLeft | SmallFont,
     0},
    {K::Figure, "EditProfitMarginCopy32", "", P5, 816, 135, 94, 22, "", "", "", RO | AR, 0},
    {K::Caption, "StaticText60", "= Nettoverkaufspreis", P5, 460, 172, 235, 20, "", "", "", 0, 0},
    {K::Field, "EditNetGrossPriceCopy31", "", P5, 700, 170, 110, 22, "", "C", "", RO | AR, 0},
    {K::Label, "StaticText61", "Handelsspanne", P5, 816, 153, 94, 16, "", "", "", AlignLeft | SmallFont, 0},
    {K::Figure, "EditGrossMarginCopy31", "", P5, 816, 170, 94, 22, "", "", "", RO | AR, 0},
    {K::Divider, "EnhancedLine8", "", P5, 460, 197, 350, 2, "", "", "", 0, 0},
    {K::Caption, "StaticText62", "+ USt", P5, 460, 207, 165, 20, "", "", "", 0, 0},
    {K::BoundPopup, "PopupTaxSel4", "tax|amount|_rowid|taxid", P5, 630, 205, 65, 22, "", "", "", SC, 0},
    {K::Field, "EditVATCopy31", "", P5, 700, 205, 110, 22, "", "C", "", RO | AR, 0},
    {K::Caption, "StaticText63", "Bruttoverkaufspreis", P5, 460, 242, 235, 20, "", "", "", 0, 0},
    {K::Field, "EditGrossPriceCopy31", "", P5, 700, 240, 110, 22, "", "C", "9.", AR | WontChange, 0},
    {K::Label, "StaticText64", "Kalkul.-Zuschlag", P5, 816, 223, 94, 16, "", "", "", AlignLeft | SmallFont,
     0},
    {K::Figure, "EditCostingSurchargeCopy31", "", P5, 816, 240, 94, 22, "", "", "", RO | AR, 0},
    {K::Divider, "EnhancedLine9", "", P5, 460, 267, 350, 3, "", "", "", 0, 0},

    // ---- frame: list, search field, buttons ----
    {K::BoundList, "ListBoxAlleNew", "products", "", 10, 390, 930, 270, "", "", "", 0, kAll},
    {K::Search, "SearchField1", "", "", 10, 670, 193, 22, "", "", "", NoTabStop, kBottomLeft},
    {K::Button, "PushNew", "Neu", "", 330, 670, 100, 22, "", "", "", NoTabStop, kBottomLeft},
    {K::Button, "PushDelete", "Löschen", "", 435, 670, 100, 22, "", "", "", Disabled | NoTabStop,
     kBottomLeft},
    {K::Button, "PushSave", "Speichern", "", 540, 670, 100, 22, "", "", "", Disabled | NoTabStop,
     kBottomLeft},
    {K::Button, "PushCSVExport", "CSV-Export …", "", 690, 670, 130, 22, "", "", "", NoTabStop, kBottomLeft},
    {K::Button, "PushButton4", "Schließen", "", 840, 670, 100, 22, "", "", "", NoTabStop, kBottomLeft},
};

}  // namespace

// Hands out a view, not a copy. The array has static storage, so the span stays valid for the
// whole run and callers may keep it or pointers to its rows. Its length comes from the array type,
// so adding or removing a row needs no count changed elsewhere.
std::span<const Control> controls() { return kControls; }

}  // namespace ProductEditDesign
