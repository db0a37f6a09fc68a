#!/usr/bin/env python3
"""Register: item discounts typed as a cashier types them, and the scan that follows.

Logged in at the register, an item is scanned, "PÄ €" clicked and 5,00 typed on the keyboard and confirmed
with Return; the item is booked 5,00 € cheaper. The next item is scanned straight away: it lands in GTIN/EAN
and is found. A discount above the item's price (30,00 € on 24,99 €) is refused with the limit message.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402
from tasks import REGISTER, register_login  # noqa: E402
from scenario_register_sale import STREETBALL, TRAINING, item_rows, scan  # noqa: E402


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    register_login(s)

    # 5,00 € off, typed and confirmed with Return.
    scan(s, STREETBALL, 1)
    s.press(text="PÄ €", window=REGISTER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditDiscountItemPrice", 30, 'the focus in "Preisnachlass in €"')
    s.type("5,00")
    s.expect_text("5,00", name="EditDiscountItemPrice", window=REGISTER, exact=True)
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 1, 60, "the discounted item booked")
    cells = [c["text"] for c in item_rows(s)[0]["cells"]]
    s.check("19,99" in cells, f"the item booked at 24,99 - 5,00 = 19,99: {cells}")

    # The next scan goes into GTIN/EAN and finds its product.
    scan(s, TRAINING, 1)
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 2, 60, "the next item booked")

    # A discount above the item's price is refused.
    scan(s, STREETBALL, 1)
    s.press(text="PÄ €", window=REGISTER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditDiscountItemPrice", 30, 'the focus in "Preisnachlass in €"')
    s.type("30,00")
    s.key("Return")
    box = s.wait_for(lambda: (lambda m: m if m and m["class"] == "QMessageBox" else None)(s.state().get("modal")),
                     60, "the limit message")
    s.check("Positionspreis" in box["text"], f"the limit message: {box['text']}")
    s.answer("OK", title=box["title"])
    s.check(len(item_rows(s)) == 2, "nothing booked")


if __name__ == "__main__":
    Scenario("register_discounts", __doc__).run(body)
