#!/usr/bin/env python3
"""Register: amounts the program cannot carry and price reductions below zero are refused; after "Storno" the
next scan is not lost.

Logged in at the register, a ball is scanned and 99999999 typed as its quantity (2.498.999.975,01 €): the
position is refused with the limit message before anything is booked, "Menge" is empty and has the keys, and
the quantity meant is booked. "PÄ %" with -50 typed and "PÄ €" with -5 typed are refused, nothing is booked.
A row of the list is clicked and cancelled with "Storno": the next scan, typed at once, lands in GTIN/EAN and
finds its product. No cash sale was stored and the stock is unchanged until the sale is paid.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_register_sale import STREETBALL, TRAINING, item_rows, scan  # noqa: E402
from tasks import REGISTER, register_login, stock  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402


def refusal(s, *words):
    """Waits for the message box, checks its words, answers "OK" and returns its text."""
    box = s.wait_for(lambda: (lambda m: m if m and m["class"] == "QMessageBox" else None)(s.state().get("modal")),
                     60, "the refusal")
    for w in words:
        s.check(w in box["text"], f'"{w}" in the message: {box["text"]}')
    s.answer("OK", title=box["title"])
    s.wait_for(lambda: (s.state().get("modal") or {}).get("class") != "QMessageBox", 60, "the message closed")
    return box["text"]


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    stock_before = stock(s, STREETBALL[0])
    sales_before = s.query("SELECT count(*) FROM cashsales")[0][0]
    register_login(s)

    # 99999999 × 24,99 € is beyond 999.999.999,99 €: refused, nothing booked.
    scan(s, STREETBALL, 99999999)
    s.key("Return")
    refusal(s, "Position", "999.999.999,99")
    s.check(len(item_rows(s)) == 0, "nothing booked")
    s.wait_for(lambda: s.focus().get("name") == "EditItemQuantity", 60, 'the keys in "Menge" again')
    s.expect_text("", name="EditItemQuantity", window=REGISTER, exact=True)
    s.expect_text(STREETBALL[0], name="EditNumber", window=REGISTER, exact=True)
    s.type("1")
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 1, 60, "the quantity meant booked")

    # Price reductions below zero are refused like those above the limits.
    for key, field in (("PÄ %", "EditDiscountItemPercent"), ("PÄ €", "EditDiscountItemPrice")):
        rows = len(item_rows(s))
        scan(s, STREETBALL, 1)
        s.press(text=key, window=REGISTER, exact=True)
        s.wait_for(lambda: s.focus().get("name") == field, 30, f'the focus in the field of "{key}"')
        s.key("minus")  # typed as a key: xdotool would read "-50" as an option
        s.type("50" if key == "PÄ %" else "5")
        s.key("Return")
        refusal(s, "negative Rabattierung")
        s.check(len(item_rows(s)) == rows, f'nothing booked with a negative "{key}"')
        s.key("ctrl+a", "BackSpace")
        s.type("0")
        s.key("Return")
        s.wait_for(lambda: len(item_rows(s)) == rows + 1, 60,
                   "the position booked without a reduction")
        s.wait_for(lambda: s.focus().get("name") == "EditEAN", 60, "the focus in GTIN/EAN")

    # "Storno" on a clicked row, then the next scan at once.
    s.click(next(c for c in item_rows(s)[2]["cells"] if c["rect"])["rect"])
    s.press(text="Storno", window=REGISTER, exact=True)
    s.wait_for(lambda: len(item_rows(s)) == 4, 60, "the cancellation booked")
    s.wait_for(lambda: s.focus().get("name") == "EditEAN", 60, 'the keys in GTIN/EAN after "Storno"')
    scan(s, TRAINING, 1)
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 5, 60, "the scan after the cancellation booked")

    s.check(s.query("SELECT count(*) FROM cashsales")[0][0] == sales_before, "no cash sale stored")
    s.check(abs(stock(s, STREETBALL[0]) - stock_before) < 1e-9, "the stock unchanged before the payment")


if __name__ == "__main__":
    Scenario("register_limits", __doc__).run(body)
