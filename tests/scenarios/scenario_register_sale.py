#!/usr/bin/env python3
"""Register: a cash sale rung up as a cashier does it, from the template to the saved learning situation.

Module > Kasse; register, user and password in "Kassenauswahl und Benutzeranmeldung", "Anmelden"; two items
scanned by GTIN/EAN (typed on the keyboard as a scanner does) with their quantities confirmed by Return; a third
item scanned and cancelled with "Storno"; a last item with a percent discount typed on the on-screen keys; the
subtotal by "Abschluss"; the amount given typed and confirmed; the change shown. The cash sale and the stock are
stored, and are still there after the learning situation is saved and opened again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import REGISTER, money, register_login, stock  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

TRAINING = ("11102", "2144711111025", 16.99)  # Fußball „Training“
STREETBALL = ("11201", "2144711112015", 24.99)  # Basketball „Streetball“
MATCH_PRO = ("11101", "2144711111018", 34.99)  # Fußball „Match Pro“




def item_rows(s):
    rows = s.rows(name="ListBoxItems", window=REGISTER, exact=True)
    return rows["rows"] if rows else []


def scan(s, product, quantity):
    """Scans a GTIN/EAN into the register (keyboard input, as a scanner types) and waits for its product."""
    number, ean, _ = product
    s.expect_text(lambda t: t == "", name="EditEAN", window=REGISTER, exact=True)
    s.type(ean)
    s.expect_text(number, name="EditNumber", window=REGISTER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditItemQuantity", 60, "the focus in Menge after the scan")
    s.type(str(quantity))
    s.expect_text(str(quantity), name="EditItemQuantity", window=REGISTER, exact=True)




def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    stock_before = {p[0]: stock(s, p[0]) for p in (TRAINING, STREETBALL, MATCH_PRO)}
    sales_before = s.query("SELECT max(_rowid) FROM cashsales")[0][0] or 0

    register_login(s)

    # Two items, the quantity confirmed by Return.
    scan(s, TRAINING, 3)
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 1, 60, "one item booked")
    scan(s, STREETBALL, 1)
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 2, 60, "two items booked")

    # A third item, cancelled: its row clicked, then "Storno".
    scan(s, STREETBALL, 1)
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 3, 60, "three items booked")
    third = item_rows(s)[2]
    s.click(next(c for c in third["cells"] if c["rect"])["rect"])
    s.press(text="Storno", window=REGISTER, exact=True)
    s.wait_for(lambda: len(item_rows(s)) == 4, 60, "the cancellation booked as a counter position")
    # The click on the row took the focus: the cashier clicks back into GTIN/EAN before the next scan.
    s.click_into(name="EditEAN", window=REGISTER, exact=True)

    # A last item with 10 % off, typed on the on-screen keys.
    scan(s, MATCH_PRO, 1)
    s.press(text="PÄ %", window=REGISTER, exact=True)
    s.press(text="1", window=REGISTER, exact=True, **{"class": "QPushButton"})
    s.press(text="0", window=REGISTER, exact=True, **{"class": "QPushButton"})
    s.expect_text("10", name="EditDiscountItemPercent", window=REGISTER, exact=True)
    s.press(text="Enter", window=REGISTER, exact=True)
    s.wait_for(lambda: len(item_rows(s)) == 5, 60, "five rows booked")

    # The subtotal, the amount given, the change.
    total = round(3 * 16.99 + 24.99 + round(34.99 * 0.9, 2), 2)
    s.press(text="Abschluss", window=REGISTER, exact=True)
    s.expect_text(lambda t: abs(money(t) - total) < 0.005, name="TextFieldTotal", window=REGISTER, exact=True)
    # The amount given is typed at once: the keyboard follows the marker into "Gegeben".
    s.type("150")
    s.expect_text("150", name="TextFieldCash", window=REGISTER, exact=True)
    s.key("Return")
    s.expect_text(lambda t: abs(money(t) - (150 - total)) < 0.005, name="TextFieldChange", window=REGISTER,
                  exact=True)

    sale = s.wait_for(lambda: s.query("SELECT _rowid, totalamount, cashamount, changeamount FROM cashsales "
                                      "WHERE _rowid > ?", (sales_before,)), 60, "the cash sale stored")
    s.check(len(sale) == 1, f"one cash sale stored: {sale}")
    sale_id, stored_total, given, change = sale[0]
    s.check(abs(stored_total - total) < 0.005 and abs(given - 150) < 0.005 and abs(change - (150 - total)) < 0.005,
            f"total {stored_total}, given {given}, change {change}")
    sold = {TRAINING[0]: 3, STREETBALL[0]: 1, MATCH_PRO[0]: 1}
    for number, qty in sold.items():
        s.check(abs(stock(s, number) - (stock_before[number] - qty)) < 1e-9,
                f"stock of {number} lowered by {qty}: {stock_before[number]} -> {stock(s, number)}")

    s.press(text="Schließen", window=REGISTER, exact=True)
    s.no_window(REGISTER, exact=True)
    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    again = s.query("SELECT totalamount FROM cashsales WHERE _rowid = ?", (sale_id,))
    s.check(again and abs(again[0][0] - total) < 0.005, f"the cash sale {sale_id} still there")
    for number, qty in sold.items():
        s.check(abs(stock(s, number) - (stock_before[number] - qty)) < 1e-9, f"stock of {number} still lowered")


if __name__ == "__main__":
    Scenario("register_sale", __doc__).run(body)
