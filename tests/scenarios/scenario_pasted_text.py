#!/usr/bin/env python3
"""Pasted text: what another program put on the clipboard is held to a field's rules as typed text is.

Stammdaten > Artikel: a product clicked, "Bezeichnung 2" retyped; "Bruttoverkaufspreis" (mask "9.") emptied, "-7"
as another program's selection pasted by the middle button: the minus, which no key types there, is left out and
"7" taken; "2 500,00" put on the clipboard by xclip and pasted by Ctrl+V over it: "2500,00", as typing the same keys
gives; "Speichern" stores the new name and the price 2500. Stammdaten > Kunden: "Neu", a last name; "Anna" typed as the
"Name" and "Berta", a line break and "X" pasted after it: "AnnaBerta", which Ctrl+Z takes back to "Anna" and again to
the empty field, and Ctrl+Shift+Z forward again, as after typing; "10001" and a line break pasted as the customer
number: "Speichern" answers "Diese Kundennummer existiert schon" and stores nothing. The register: a product scanned,
"12" typed as "Menge", Home and "3x" pasted: "312", as typing "3x" there gives, and Ctrl+Z takes it back to "12".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import REGISTER, register_login  # noqa: E402
from tasks import search_product as search  # noqa: E402
from ventorix_scenario import Scenario, centre  # noqa: E402

EDITOR = "Artikeldaten bearbeiten"
CUSTOMERS = "Kundendaten bearbeiten"
PRODUCT = "11201"
EAN = "2144711112015"  # its GTIN/EAN
NAME2 = "Groesse 7"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    price = s.query("SELECT grossprice FROM products WHERE number = ?", (PRODUCT,))[0][0]

    s.menu("Stammdaten", "Artikel")
    s.window(EDITOR)
    row = search(s, PRODUCT, PRODUCT)
    s.click(next(c for c in row["cells"] if c["rect"])["rect"])
    s.fill(NAME2, name="EditName2", window=EDITOR)
    s.tab("Verkaufskalkulation", name="TabPanel1", window=EDITOR)
    s.click_into(name="EditGrossPrice", window=EDITOR)
    s.key("ctrl+a", "Delete")
    s.expect_text("", name="EditGrossPrice", window=EDITOR)
    # The middle button pastes the selection another program holds: the minus, which no key types here, is left out.
    s.clipboard("-7", selection="primary")
    s.click_at(*centre(s.find(name="EditGrossPrice", window=EDITOR)["rect"]), button=2)
    s.expect_text("7", name="EditGrossPrice", window=EDITOR)
    # Ctrl+V of a price written with a blank: taken as typing it would be, never cut to its first digit.
    s.clipboard("2 500,00")
    s.key("ctrl+a", "ctrl+v")
    s.expect_text("2500,00", name="EditGrossPrice", window=EDITOR)
    s.press(text="Speichern", window=EDITOR)
    s.wait_for(lambda: s.query("SELECT name2 FROM products WHERE number = ?", (PRODUCT,)) == [(NAME2,)], 60,
               "the new Bezeichnung 2 stored")
    stored = s.query("SELECT grossprice FROM products WHERE number = ?", (PRODUCT,))[0][0]
    s.check(stored == 2500, f"the pasted 2 500,00 is the price 2500: grossprice {price} -> {stored}")
    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)

    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    customers = s.query("SELECT count(*) FROM customers")[0][0]
    s.press(text="Neu", window=CUSTOMERS)
    s.fill("Eingefuegt", name="EditLastName", window=CUSTOMERS)
    # A paste the rule shortens is one undo step, and the typing before it stays undoable.
    s.click_into(name="EditName", window=CUSTOMERS)
    s.type("Anna")
    s.clipboard("Berta\nX")
    s.key("ctrl+v")
    s.expect_text("AnnaBerta", name="EditName", window=CUSTOMERS)
    for keys, shown in (("ctrl+z", "Anna"), ("ctrl+z", ""), ("ctrl+shift+z", "Anna"), ("ctrl+shift+z", "AnnaBerta")):
        s.key(keys)
        s.expect_text(shown, name="EditName", window=CUSTOMERS)
    s.clipboard("10001\n")
    s.click_into(name="EditNumber", window=CUSTOMERS)
    s.key("ctrl+a", "ctrl+v")
    s.expect_text("10001", name="EditNumber", window=CUSTOMERS)
    s.press(text="Speichern", window=CUSTOMERS)
    m = s.modal(30)
    s.check("Diese Kundennummer existiert schon" in m["text"], f'the message "{m["text"]}" refuses the number')
    s.answer("OK", "&OK")
    s.check(s.query("SELECT count(*) FROM customers")[0][0] == customers, "no customer stored")
    s.check(not s.query("SELECT * FROM customers WHERE Number LIKE '%' || char(10) || '%'"),
            "no customer number with a line break")
    # The customer left unsaved; a question about it is answered by discarding it.
    s.press(text="Schließen", window=CUSTOMERS)
    s.wait_for(lambda: s.state().get("modal") or not s.find_all(window=CUSTOMERS), 60, "the customers' window closed")
    if s.state().get("modal"):
        s.answer("Ja", "&Ja", "Verwerfen")
    s.no_window(CUSTOMERS)

    # Into the middle of a masked field: the text after the cursor stays.
    register_login(s)
    s.type(EAN)
    s.wait_for(lambda: s.focus().get("name") == "EditItemQuantity", 60, "the focus in Menge after the scan")
    s.type("12")
    s.expect_text("12", name="EditItemQuantity", window=REGISTER, exact=True)
    s.key("Home")
    s.clipboard("3x")
    s.key("ctrl+v")
    s.expect_text("312", name="EditItemQuantity", window=REGISTER, exact=True)
    s.key("ctrl+z")
    s.expect_text("12", name="EditItemQuantity", window=REGISTER, exact=True)


if __name__ == "__main__":
    Scenario("pasted_text", __doc__).run(body)
