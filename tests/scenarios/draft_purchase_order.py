#!/usr/bin/env python3
# Draft, not yet run to its end (not a ctest entry): rename to scenario_purchase_order.py once it passes.
"""Purchasing: an order with a product chosen in the selector, from the template to the saved learning situation.

Module > Einkauf > Neue Bestellung; "?" opens "Artikelsuche", the product's row is clicked, "Schließen"; the
quantity typed; "Speichern". Module > Einkauf > Offene Bestellungen lists the order; the learning situation is
saved and opened again and the order is still there.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402
from tasks import choose_product  # noqa: E402

ORDER = "Neue Bestellung"
OPEN_ORDERS = "Offene Bestellungen"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = s.query("SELECT max(rowid) FROM orders")[0][0] or 0

    s.menu("Module", "Einkauf", "Neue Bestellung")
    s.window(ORDER)
    s.press(name="PushShowList", window=ORDER)
    choose_product(s, "11202", owner=ORDER)  # Basketballkorb mit Netz
    s.fill("12", name="EditQuantity", window=ORDER)
    s.expect_text("12", name="EditQuantity", window=ORDER)
    s.press(text="Speichern", window=ORDER)
    s.no_window(ORDER)

    order = s.wait_for(lambda: s.query("SELECT rowid, Quantity, Number FROM orders WHERE rowid > ?", (before,)), 60,
                       "the order stored")
    s.check(len(order) == 1 and order[0][1] == 12 and order[0][2] == "11202", f"one order of 12 x 11202: {order}")

    s.menu("Module", "Einkauf", "Offene Bestellungen")
    s.window(OPEN_ORDERS)

    def listed():
        for w in s.find_all(window=OPEN_ORDERS, **{"class": "QAbstractItemView"}):
            rows = s.rows(name=w["name"], window=OPEN_ORDERS)
            if rows and any({"11202", "12"} <= {c["text"] for c in r["cells"]} for r in rows["rows"]):
                return True
        return False
    s.wait_for(listed, 60, "Offene Bestellungen lists 12 x 11202")
    s.log("ok: Offene Bestellungen lists the order")
    s.press(text="Schließen", window=OPEN_ORDERS)
    s.no_window(OPEN_ORDERS)

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    again = s.query("SELECT Quantity FROM orders WHERE rowid = ?", (order[0][0],))
    s.check(again == [(12,)], f"the order still there: {again}")


if __name__ == "__main__":
    Scenario("purchase_order", __doc__).run(body)
