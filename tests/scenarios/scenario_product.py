#!/usr/bin/env python3
"""Product: a product looked up, changed and saved in "Artikel", up to the saved learning situation.

Stammdaten > Artikel; the Art.-Nr. typed into the search field, the one row it leaves clicked; "Bezeichnung 1"
and "Bezeichnung 2" retyped, the rack position on the tab "Lager" typed; on "Verkaufskalkulation" a new
"Gewinnzuschlag" typed and the calculated gross price taken over by "Übernahme"; "Speichern". The working database
holds the new texts and the price shown (the surcharge is a working input and stays), and nothing else of the
product changed; a search for a word of the new name finds the product; after the learning situation is saved
and opened again, the product is still found under its new name.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import money, product_rows, search_product as search  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

EDITOR = "Artikeldaten bearbeiten"
PRODUCT = "11201"  # Basketball „Streetball“
NAME1 = "Basketball Streetball Indoor"
NAME2 = "Groesse 7"
RACK = "R12-3"
MARGIN = 60
COLUMNS = "name1, name2, rackposition, profitmargin, grossprice, listprice, actualstock, ean, unitID, supplierID"


def product(s, db=None):
    return s.query(f"SELECT {COLUMNS} FROM products WHERE number = ?", (PRODUCT,), db=db)[0]


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = product(s)
    others_before = s.query("SELECT number, name1, grossprice FROM products WHERE number <> ? ORDER BY number",
                            (PRODUCT,))

    s.menu("Stammdaten", "Artikel")
    s.window(EDITOR)
    row = search(s, PRODUCT, PRODUCT)
    s.click(next(c for c in row["cells"] if c["rect"])["rect"])
    s.expect_text(before[0], name="EditName1", window=EDITOR)
    s.find(name="PushSave", window=EDITOR, enabled=False)

    s.fill(NAME1, name="EditName1", window=EDITOR)
    s.fill(NAME2, name="EditName2", window=EDITOR)
    s.tab("Lager", name="TabPanel1", window=EDITOR)
    s.fill(RACK, name="EditRackPosition", window=EDITOR)
    s.key("Tab")

    # The sales calculation: a new profit surcharge gives a new gross price, taken over as the marked price.
    s.tab("Verkaufskalkulation", name="TabPanel1", window=EDITOR)
    old_calculated = s.text_of(name="EditGrossPriceCopy", window=EDITOR)
    s.fill(str(MARGIN), name="EditProfitMargin", window=EDITOR)
    s.key("Tab")
    s.expect_text(lambda t: money(t) > 0 and t != old_calculated, name="EditGrossPriceCopy", window=EDITOR)
    calculated = money(s.text_of(name="EditGrossPriceCopy", window=EDITOR))
    s.log(f"ok: Bruttoverkaufspreis calculated: {old_calculated} -> {calculated}")
    s.press(name="PushCopy", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - calculated) < 0.005, name="EditGrossPrice", window=EDITOR)

    s.press(text="Speichern", window=EDITOR)
    s.wait_for(lambda: product(s)[:3] == (NAME1, NAME2, RACK), 60, "the changed texts stored")
    after = product(s)
    s.check(abs(after[4] - calculated) < 0.005, f"the taken-over gross price {after[4]} stored (shown {calculated})")
    # The surcharge is a working input of the calculation, not a value of the product.
    s.check(after[3] == before[3], f"the stored Gewinnzuschlag stays {before[3]}")
    s.check(after[5:] == before[5:], f"the fields not touched keep their values: {before[5:]} -> {after[5:]}")
    s.check(s.query("SELECT number, name1, grossprice FROM products WHERE number <> ? ORDER BY number",
                    (PRODUCT,)) == others_before, "no other product changed")
    s.find(name="PushSave", window=EDITOR, enabled=False)

    # The search finds the product by a word of its new name.
    search(s, "Streetball Indoor", PRODUCT)
    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    s.check(product(s) == after, "the product still changed after reopening")
    s.check(product(s, os.path.join(s.saved_lsi(), "vevo.sqlite")) == after, "the saved .lsi holds the product")
    s.menu("Stammdaten", "Artikel")
    s.window(EDITOR)
    search(s, "Streetball Indoor", PRODUCT)
    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)


if __name__ == "__main__":
    Scenario("product", __doc__).run(body)
