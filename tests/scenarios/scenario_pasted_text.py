#!/usr/bin/env python3
"""Pasted text: what another program put on the clipboard is held to a field's rules as typed text is.

Stammdaten > Artikel: a product clicked, "Bezeichnung 2" retyped; "-5" put on the clipboard by xclip and pasted by
Ctrl+V over "Bruttoverkaufspreis" (mask "9.", no key types a minus there), and "-7" as another program's selection
pasted by the middle button: the field keeps its price; "Speichern"
stores the new name and the price as it was. Stammdaten > Kunden: "Neu", a last name, "10001" and a line break
pasted as the customer number: "Speichern" answers "Diese Kundennummer existiert schon" and stores nothing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import search_product as search  # noqa: E402
from ventorix_scenario import Scenario, centre  # noqa: E402

EDITOR = "Artikeldaten bearbeiten"
CUSTOMERS = "Kundendaten bearbeiten"
PRODUCT = "11201"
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
    shown = s.text_of(name="EditGrossPrice", window=EDITOR)
    s.clipboard("-5")
    s.click_into(name="EditGrossPrice", window=EDITOR)
    s.key("ctrl+a", "ctrl+v")
    s.expect_text(shown, name="EditGrossPrice", window=EDITOR)
    # The middle button pastes the selection another program holds: "-7" is not taken either.
    s.clipboard("-7", selection="primary")
    s.click_at(*centre(s.find(name="EditGrossPrice", window=EDITOR)["rect"]), button=2)
    s.wait_for(lambda: s.focus().get("name") == "EditGrossPrice", 30, "the middle button in Bruttoverkaufspreis")
    s.expect_text(shown, name="EditGrossPrice", window=EDITOR)
    s.press(text="Speichern", window=EDITOR)
    s.wait_for(lambda: s.query("SELECT name2 FROM products WHERE number = ?", (PRODUCT,)) == [(NAME2,)], 60,
               "the new Bezeichnung 2 stored")
    stored = s.query("SELECT grossprice FROM products WHERE number = ?", (PRODUCT,))[0][0]
    s.check(stored == price, f"the pasted -5 is not the price: grossprice {price} -> {stored}")
    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)

    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    customers = s.query("SELECT count(*) FROM customers")[0][0]
    s.press(text="Neu", window=CUSTOMERS)
    s.fill("Eingefuegt", name="EditLastName", window=CUSTOMERS)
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


if __name__ == "__main__":
    Scenario("pasted_text", __doc__).run(body)
