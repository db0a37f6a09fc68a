#!/usr/bin/env python3
"""An order begun from "Offene Bestellungen" stays open when the list closes, and its "Speichern" stores it.

Module > Einkauf > Offene Bestellungen, "Neu"; "?" opens "Artikelsuche", 13101 chosen there, "Menge" 4 typed and left
with Tab ("Speichern" enabled). The list's "Schließen": the list is gone, the order editor stays with 13101 and 4, and
nothing is stored yet. The editor's "Speichern", the print question answered with "Nein": the order of 4 x 13101 is
stored, and "Offene Bestellungen" opened again lists it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import choose_product  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

EDITOR = "Neue Bestellung"
OPEN_ORDERS = "Offene Bestellungen"
PRODUCT = "13101"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = s.query("SELECT max(rowid) FROM orders")[0][0] or 0

    s.menu("Module", "Einkauf", "Offene Bestellungen")
    s.window(OPEN_ORDERS)
    s.press(text="Neu", window=OPEN_ORDERS)
    s.window(EDITOR)
    s.press(name="PushShowList", window=EDITOR)
    choose_product(s, PRODUCT, owner=EDITOR)
    s.fill("4", name="EditQuantity", window=EDITOR)
    s.key("Tab")
    s.expect_text("4", name="EditQuantity", window=EDITOR)
    s.find(text="Speichern", window=EDITOR, enabled=True)

    s.press(text="Schließen", window=OPEN_ORDERS)
    s.no_window(OPEN_ORDERS)
    s.window(EDITOR)
    s.expect_text(PRODUCT, name="EditProductNumber", window=EDITOR)
    s.expect_text("4", name="EditQuantity", window=EDITOR)
    s.check(s.query("SELECT count(*) FROM orders WHERE rowid > ?", (before,))[0][0] == 0, "nothing stored yet")
    s.log("ok: the editor stays with its order after the list closed")
    s.screenshot("editor_after_list_closed.png")

    s.press(text="Speichern", window=EDITOR)
    s.answer("Nein", "&Nein", "No", title="Bestellung gespeichert")
    s.no_window(EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT OrderNumberInternal, ProductNumber, Quantity FROM orders "
                                        "WHERE rowid > ?", (before,)), 60, "the order stored")
    s.check(len(stored) == 1 and stored[0][1] == PRODUCT and int(stored[0][2]) == 4,
            f"one order of 4 x {PRODUCT}: {stored}")

    s.menu("Module", "Einkauf", "Offene Bestellungen")
    s.window(OPEN_ORDERS)
    number = str(stored[0][0])

    def listed():
        rows = s.rows(name="OpenOrdersListbox", window=OPEN_ORDERS)
        return rows and any({number, PRODUCT} <= {c["text"] for c in r["cells"]} for r in rows["rows"])
    s.wait_for(listed, 60, f"Offene Bestellungen lists order {number}")


if __name__ == "__main__":
    Scenario("purchasing_list_closed", __doc__).run(body)
