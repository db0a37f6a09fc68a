#!/usr/bin/env python3
"""Product: a new product written in "Artikel" from "Neu" to the saved learning situation, and the product list
exported as CSV.

Stammdaten > Artikel, "Neu"; on "Beschreibung" the Warenbereich, Warengruppe and Warenart chosen, the article
end number, GTIN/EAN, name and unit typed and chosen; the supplier on "Lieferant"; the stock on "Lager"; on
"Bezugskalkulation" list price, rebate, cash discount and purchasing costs typed, the net purchase price (a rebate
whose price the program cannot carry refused),
calculated; on "Verkaufskalkulation" a profit surcharge and the tax rate given, the gross price taken over by
"Übernahme"; "Speichern". The working database holds the product with the composed Art.-Nr. and the shown prices;
a search for a word of its name finds it. "CSV-Export …" with the search emptied: the save dialog, driven by the
keyboard, takes its suggested "Artikel.csv" in the learning-situation folder; the file is UTF-8 without a
byte-order mark, comma-separated, one line per listed product after the heading line, each line ended by a line
feed, fields with a blank or a comma in double quotes. A second export with the search active, under a typed
name, holds only the product found. Escape closes the editor as "Schließen" does. After the learning situation
is saved and opened again, the product is still there and still found.
"""
import csv
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import money, product_rows, search_product as search  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

EDITOR = "Artikeldaten bearbeiten"
EXPORT = "CSV-Datei exportieren"
NUMBER = "11207"  # Sport (1) / Ballsport (1) / Basketball (2) / end number 07
NAME1 = "Basketball Nachtkorb"
NAME2 = "Groesse 6"
EAN = "4012345678901"
SUPPLIER = "Ballwerk Sportgeräte GmbH"
# The purchase calculation: 40,00 € less 10 % rebate = 36,00 €, less 2 % cash discount = 35,28 €, plus 1,50 €
# purchasing costs = 36,78 € net purchase price.
LIST_PRICE, REBATE, CASH_DISCOUNT, COSTS, NET_PRICE = "40,00", "10", "2", "1,50", 36.78
MARGIN = 25
COLUMNS = ("number, name1, name2, ean, division, productclass, productkind, unitID, supplierID, actualstock, "
           "inventorystock, listprice, rebate, cashdiscount, purchasingcosts, netprice, taxid, grossprice")
CSV_HEADER = ["Art.-Nr.", "Bezeichnung 1", "Bruttoverkaufspreis", "EK-Preis (netto)", "USt", "GTIN/EAN",
              "Lieferant"]


def stored(s, db=None):
    rows = s.query(f"SELECT {COLUMNS} FROM products WHERE number = ?", (NUMBER,), db=db)
    return rows[0] if len(rows) == 1 else None


def describe(s):
    """The tab "Beschreibung": classification, end number, GTIN/EAN, names and unit."""
    s.choose("Sport (1)", name="PopupDivision", window=EDITOR)
    s.choose("Ballsport (1)", name="PopupProductType", window=EDITOR)
    s.choose("Basketball (2)", name="PopupProductKind", window=EDITOR)
    s.expect_text(NUMBER[:3], name="EditNumberPart1", window=EDITOR)
    s.fill(NUMBER[3:], name="EditNumberPart2", window=EDITOR)
    s.fill(EAN, name="EditEAN", window=EDITOR)
    s.fill(NAME1, name="EditName1", window=EDITOR)
    s.fill(NAME2, name="EditName2", window=EDITOR)
    s.choose("Stück", name="PopupUnitSel", window=EDITOR)


def purchase_calculation(s):
    """The tab "Bezugskalkulation": from the list price to the net purchase price."""
    s.tab("Bezugskalkulation", name="TabPanel1", window=EDITOR)
    s.fill(LIST_PRICE, name="EditListPrice", window=EDITOR)
    s.fill(REBATE, name="EditRebate", window=EDITOR)
    s.fill(CASH_DISCOUNT, name="EditCashDiscount", window=EDITOR)
    s.fill(COSTS, name="EDitPurchasingCosts", window=EDITOR)
    s.key("Tab")
    s.expect_text(lambda t: abs(money(t) - 4.0) < 0.005, name="EditRebateCopy", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - 36.0) < 0.005, name="EditTargetWholesalePriceCopy", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - 35.28) < 0.005, name="EditCashWholesalePriceCopy", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - NET_PRICE) < 0.005, name="EditNetPrice", window=EDITOR)
    s.log(f"ok: Bezugspreis (netto) {s.text_of(name='EditNetPrice', window=EDITOR)}")
    # A rebate whose price leaves the amounts the program can carry is refused where it is typed: the field falls
    # back to its stored value (none) and the price follows it; typed again, the rebate counts.
    s.fill("999999999999999", name="EditRebate", window=EDITOR)
    s.key("Tab")
    box = s.answer("OK")
    s.check(box["text"].startswith("Der Prozentsatz ist zu groß."), f'the rebate is refused: "{box["text"]}"')
    s.expect_text(lambda t: abs(money(t) - 40.70) < 0.005, name="EditNetPrice", window=EDITOR)
    s.fill(REBATE, name="EditRebate", window=EDITOR)
    s.key("Tab")
    s.expect_text(lambda t: abs(money(t) - NET_PRICE) < 0.005, name="EditNetPrice", window=EDITOR)
    s.log("ok: the refused rebate left the price as it was")


def sales_calculation(s):
    """The tab "Verkaufskalkulation": overhead from the preferences, a profit surcharge, the tax rate; the gross
    price taken over. Returns the price taken over."""
    s.tab("Verkaufskalkulation", name="TabPanel1", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - NET_PRICE) < 0.005, name="EditNetPriceCopy2", window=EDITOR)
    overhead = money(s.text_of(name="EditGeneralExpenseOverhead", window=EDITOR))
    s.fill(str(MARGIN), name="EditProfitMargin", window=EDITOR)
    s.key("Tab")
    s.choose("19 %", name="PopupTaxSel", window=EDITOR)
    cost = round(NET_PRICE * (1 + overhead / 100), 2)
    net_sales = round(cost * (1 + MARGIN / 100), 2)
    s.expect_text(lambda t: abs(money(t) - cost) < 0.015, name="EditNetCostPriceCopy", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - net_sales) < 0.015, name="EditNetGrossPriceCopy", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - net_sales * 1.19) < 0.025, name="EditGrossPriceCopy", window=EDITOR)
    calculated = money(s.text_of(name="EditGrossPriceCopy", window=EDITOR))
    s.log(f"ok: Handlungskosten {overhead} %, Selbstkosten {cost}, Nettoverkaufspreis {net_sales}, "
          f"Bruttoverkaufspreis {calculated}")
    s.press(name="PushCopy", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - calculated) < 0.005, name="EditGrossPrice", window=EDITOR)
    return calculated


def export_csv(s):
    """Exports the whole list through "CSV-Export …", taking the dialog's suggestion by the keyboard; returns the
    written file's bytes."""
    target = os.path.join(s.home, "Documents", "VENTORIX", "Benutzer", "Artikel.csv")
    s.check(not os.path.exists(target), "no Artikel.csv before the export")
    s.press(name="PushCSVExport", window=EDITOR)
    s.window(EXPORT)
    s.expect_text("Artikel.csv", name="fileNameEdit", window=EXPORT)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the focus in the file name field")
    s.key("Return")
    s.no_window(EXPORT)
    s.wait_for(lambda: os.path.exists(target), 60, f"{target} written")
    with open(target, "rb") as f:
        return f.read()


def check_csv(s, data, listed, price):
    s.check(not data.startswith(b"\xef\xbb\xbf"), "the CSV file has no byte-order mark")
    text = data.decode("utf-8")  # raises on anything but UTF-8
    s.check(text.endswith("\n") and "\r" not in text, "every line ends with a line feed, the last one too")
    lines = text.split("\n")[:-1]
    s.check(lines[0] == 'Art.-Nr.,"Bezeichnung 1",Bruttoverkaufspreis,"EK-Preis (netto)",USt,GTIN/EAN,Lieferant',
            f"the heading line: {lines[0]}")
    records = list(csv.reader(io.StringIO(text)))
    s.check(records[0] == CSV_HEADER, "the headings of the list's columns")
    s.check(len(records) == listed + 1, f"one line per listed product: {len(records) - 1} of {listed}")
    s.check(all(len(r) == 7 for r in records), "seven fields in every line")
    mine = [line for line in lines if line.startswith(NUMBER + ",")]
    s.check(len(mine) == 1, f"one line of the new product: {mine}")
    record = next(r for r in records if r[0] == NUMBER)
    s.check(record[1] == NAME1 and record[5] == EAN and record[6] == SUPPLIER,
            f"the new product's texts: {record}")
    s.check(abs(money(record[2]) - price) < 0.005 and "€" in record[2], f"its gross price {record[2]}")
    s.check(abs(money(record[3]) - NET_PRICE) < 0.005 and "€" in record[3], f"its net purchase price {record[3]}")
    s.check(record[4] == "19,00", f"its tax rate without the shown % sign: {record[4]}")
    # Quoted exactly where a field holds a blank or the separator: the name, the amounts with their decimal
    # comma, the rate, the supplier; not the number or the GTIN.
    s.check(mine[0].startswith(f'{NUMBER},"{NAME1}","') and f',"19,00",{EAN},"{SUPPLIER}"' in mine[0],
            f"the new product's line quoted field by field: {mine[0]}")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    count_before = s.query("SELECT count(*) FROM products")[0][0]
    s.check(stored(s) is None, f"no product {NUMBER} in the template")

    s.menu("Stammdaten", "Artikel")
    s.window(EDITOR)
    s.press(text="Neu", window=EDITOR)
    describe(s)
    s.tab("Lieferant", name="TabPanel1", window=EDITOR)
    s.choose(SUPPLIER, name="PopupSupplierSel", window=EDITOR)
    s.tab("Lager", name="TabPanel1", window=EDITOR)
    s.expect_text("0", name="EditInventoryStock", window=EDITOR)
    s.fill("12", name="EditActualStock", window=EDITOR)
    purchase_calculation(s)
    price = sales_calculation(s)

    s.press(text="Speichern", window=EDITOR)
    row = s.wait_for(lambda: stored(s), 60, f"the new product {NUMBER} stored")
    s.log(f"ok: stored {row}")
    expected = (NUMBER, NAME1, NAME2, EAN, "1", "1", "2", 1, 1, 12.0, 0.0, 40.0, 10.0, 2.0, 1.5)
    s.check(tuple(str(v) if isinstance(v, int) and i in (4, 5, 6) else v for i, v in enumerate(row[:15]))
            == expected, f"the product's fields as typed and chosen: {row[:15]}")
    s.check(abs(row[15] - NET_PRICE) < 0.005, f"the net purchase price {row[15]} stored")
    s.check(row[16] == 1, f"the tax rate 19 % (key 1) stored: {row[16]}")
    s.check(abs(row[17] - price) < 0.005, f"the taken-over gross price {row[17]} stored (shown {price})")
    s.check(s.query("SELECT count(*) FROM products")[0][0] == count_before + 1, "one product more")
    s.find(name="PushSave", window=EDITOR, enabled=False)

    search(s, "Nachtkorb", NUMBER)

    # The whole list exported.
    s.click_into(name="SearchField1", window=EDITOR)
    s.key("ctrl+a", "BackSpace")
    s.wait_for(lambda: len(product_rows(s)) == count_before + 1, 60, "the list shows every product again")
    check_csv(s, export_csv(s), count_before + 1, price)

    # With a search, only the products found; a file name typed into the dialog.
    search(s, "Nachtkorb", NUMBER)
    s.press(name="PushCSVExport", window=EDITOR)
    s.window(EXPORT)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the focus in the file name field")
    s.key("ctrl+a")
    s.type("Nachtkorb.csv")
    s.expect_text("Nachtkorb.csv", name="fileNameEdit", window=EXPORT)
    s.key("Return")
    s.no_window(EXPORT)
    found = os.path.join(s.home, "Documents", "VENTORIX", "Benutzer", "Nachtkorb.csv")
    s.wait_for(lambda: os.path.exists(found), 60, f"{found} written")
    with open(found, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    s.check(len(lines) == 3 and lines[2] == "" and lines[1].startswith(f'{NUMBER},"{NAME1}",'),
            f"the export of the search holds the heading and the one product found: {lines}")

    # Escape does what "Schließen" does.
    s.key("Escape")
    s.no_window(EDITOR)

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    s.check(stored(s) == row, "the new product still there after reopening")
    s.check(stored(s, os.path.join(s.saved_lsi(), "vevo.sqlite")) == row, "the saved .lsi holds the new product")
    s.menu("Stammdaten", "Artikel")
    s.window(EDITOR)
    search(s, "Nachtkorb", NUMBER)
    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)


if __name__ == "__main__":
    Scenario("product_new", __doc__).run(body)
