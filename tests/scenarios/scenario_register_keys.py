#!/usr/bin/env python3
"""Register: two receipts rung up with the keys a cashier uses, typed and on screen.

First receipt: an item whose quantity is typed on the on-screen keys and confirmed with the on-screen "Enter"; an
item with 10 % off, typed on the keyboard and confirmed with Return; an item with 20 % off, typed on the on-screen
keys and confirmed with the on-screen "Enter"; "+" typed into GTIN/EAN stays there as typed and Escape clears it;
the subtotal by "Abschluss"; the amount given typed at once (the cashier does not click into "Gegeben": the keys
must go there), Return, the change shown.
Second receipt: an item, a second one cancelled with "Storno", a returned item entered in "Retoure"; the subtotal
by "Abschluss", the amount given typed at once, Return, the change. Both cash sales and the stock are stored, and
are still there after the learning situation is saved and opened again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_register_sale import MATCH_PRO, STREETBALL, TRAINING, item_rows, scan  # noqa: E402
from tasks import REGISTER, money, register_login, stock  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

RETURNS = "Retoure"


def on_screen(s, *keys):
    """Clicks keys of the register's on-screen keypad by their captions."""
    for k in keys:
        s.press(text=k, window=REGISTER, exact=True, **{"class": "QPushButton"})


def register_text(s, name):
    return s.text_of(name=name, window=REGISTER, exact=True)


def pay_straight_after_subtotal(s, total, given):
    """The subtotal just taken: checks the total, types the amount given at once wherever the keyboard is
    (the marker is on "Gegeben"), confirms it with Return and checks the change."""
    s.expect_text(lambda t: abs(money(t) - total) < 0.005, name="TextFieldTotal", window=REGISTER, exact=True)
    s.type(given)
    s.expect_text(given, name="TextFieldCash", window=REGISTER, exact=True)
    s.check(register_text(s, "EditEAN") == "" and register_text(s, "EditItemQuantity") == "",
            f'the amount {given} typed after the subtotal went into "Gegeben" only')
    s.key("Return")
    s.expect_text(lambda t: abs(money(t) - (float(given) - total)) < 0.005, name="TextFieldChange",
                  window=REGISTER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditEAN", 60, "the focus back in GTIN/EAN after the payment")


def booked(s, count):
    s.wait_for(lambda: len(item_rows(s)) == count, 60, f"{count} rows booked")


def first_receipt(s):
    """Returns the receipt's total."""
    # Quantity on the on-screen keys, confirmed with the on-screen Enter.
    s.type(TRAINING[1])
    s.expect_text(TRAINING[0], name="EditNumber", window=REGISTER, exact=True)
    on_screen(s, "2")
    s.expect_text("2", name="EditItemQuantity", window=REGISTER, exact=True)
    on_screen(s, "Enter")
    booked(s, 1)

    # 10 % off, typed and confirmed with Return.
    scan(s, STREETBALL, 1)
    on_screen(s, "PÄ %")
    s.wait_for(lambda: s.focus().get("name") == "EditDiscountItemPercent", 30, 'the focus in "Preisnachlass in %"')
    s.type("10")
    s.expect_text("10", name="EditDiscountItemPercent", window=REGISTER, exact=True)
    s.key("Return")
    booked(s, 2)

    # 20 % off on the on-screen keys, confirmed with the on-screen Enter.
    s.wait_for(lambda: s.focus().get("name") == "EditEAN", 30, "the focus in GTIN/EAN after the discount")
    scan(s, MATCH_PRO, 1)
    on_screen(s, "PÄ %", "2", "0")
    s.expect_text("20", name="EditDiscountItemPercent", window=REGISTER, exact=True)
    on_screen(s, "Enter")
    booked(s, 3)
    prices = [c["text"] for r in item_rows(s) for c in r["cells"]]
    for price in ("33,98", "22,49", "27,99"):
        s.check(price in prices, f"a position of {price} booked: {prices}")

    # "+" typed into GTIN/EAN is typed there; Escape clears it; the subtotal by "Abschluss", paid at once.
    s.wait_for(lambda: s.focus().get("name") == "EditEAN", 30, "the focus in GTIN/EAN")
    s.type("+")
    s.expect_text("+", name="EditEAN", window=REGISTER, exact=True)
    s.key("Escape")
    s.expect_text("", name="EditEAN", window=REGISTER, exact=True)
    s.press(text="Abschluss", window=REGISTER, exact=True)
    total = round(2 * 16.99 + 22.49 + 27.99, 2)
    pay_straight_after_subtotal(s, total, "100")
    return total


def second_receipt(s):
    """Returns the receipt's total."""
    scan(s, MATCH_PRO, 1)
    s.key("Return")
    booked(s, 1)
    scan(s, TRAINING, 1)
    s.key("Return")
    booked(s, 2)
    # The second item cancelled: its row clicked, "Storno".
    s.click(next(c for c in item_rows(s)[1]["cells"] if c["rect"])["rect"])
    s.press(text="Storno", window=REGISTER, exact=True)
    booked(s, 3)

    # A returned ball entered in "Retoure": Art.-Nr., quantity, "Speichern".
    s.press(text="Retoure", window=REGISTER, exact=True)
    s.window(RETURNS, exact=True)
    s.click_into(name="EditNumber", window=RETURNS, exact=True)
    s.type(STREETBALL[0])
    s.key("Tab")
    s.expect_text(STREETBALL[1], name="EditEAN", window=RETURNS, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditQuantity", 30, 'the focus in "Menge" of the return')
    s.type("1")
    s.press(text="Speichern", window=RETURNS, exact=True)
    s.no_window(RETURNS, exact=True)
    booked(s, 4)
    prices = [c["text"] for c in item_rows(s)[3]["cells"]]
    s.check(any(money(p) == -24.99 for p in prices), f"the return booked at -24,99: {prices}")

    # The subtotal by "Abschluss", paid at once.
    s.press(text="Abschluss", window=REGISTER, exact=True)
    total = round(34.99 - 24.99, 2)
    pay_straight_after_subtotal(s, total, "20")
    return total


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    products = (TRAINING, STREETBALL, MATCH_PRO)
    stock_before = {p[0]: stock(s, p[0]) for p in products}
    sales_before = s.query("SELECT max(_rowid) FROM cashsales")[0][0] or 0

    register_login(s)
    totals = [first_receipt(s), second_receipt(s)]
    given = [100, 20]

    sales = s.wait_for(lambda: (lambda r: r if len(r) == 2 else None)(
        s.query("SELECT _rowid, totalamount, cashamount, changeamount FROM cashsales WHERE _rowid > ? "
                "ORDER BY _rowid", (sales_before,))), 60, "two cash sales stored")
    for (_, total, cash, change), t, g in zip(sales, totals, given):
        s.check(abs(total - t) < 0.005 and abs(cash - g) < 0.005 and abs(change - (g - t)) < 0.005,
                f"cash sale: total {total}, given {cash}, change {change}")
    # Sold: 2 + 0 (cancelled) Training, 1 - 1 (returned) Streetball, 1 + 1 Match Pro.
    moved = {TRAINING[0]: -2, STREETBALL[0]: 0, MATCH_PRO[0]: -2}
    for number, delta in moved.items():
        s.check(abs(stock(s, number) - (stock_before[number] + delta)) < 1e-9,
                f"stock of {number} moved by {delta}: {stock_before[number]} -> {stock(s, number)}")

    s.press(text="Schließen", window=REGISTER, exact=True)
    s.no_window(REGISTER, exact=True)
    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    again = s.query("SELECT _rowid, totalamount FROM cashsales WHERE _rowid > ? ORDER BY _rowid", (sales_before,))
    s.check([(i, round(t, 2)) for i, t in again] == [(i, round(t, 2)) for i, t, _, _ in sales],
            "both cash sales still there")
    for number, delta in moved.items():
        s.check(abs(stock(s, number) - (stock_before[number] + delta)) < 1e-9, f"stock of {number} still moved")


if __name__ == "__main__":
    Scenario("register_keys", __doc__).run(body)
