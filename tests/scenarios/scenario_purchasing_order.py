#!/usr/bin/env python3
"""Purchasing: a purchase order and its goods receipt, as a learner books them, up to the saved learning situation.

Module > Einkauf > Neue Bestellung; "?" opens "Artikelsuche", a row is chosen there by its Art.-Nr. and the selector
closed with "Schließen"; the quantity typed. A list price beyond the money limit typed into "Listeneinkaufspreis"
and left with Tab is refused with its reason; "Einkaufsbetrag" then shows nothing (no amount worked out from the
earlier price), and "Speichern" tells the refusal again, puts the keyboard into the price field and stores nothing.
The price typed back there gives the amount again; "Speichern", the print question answered with "Nein"; the order
is stored. Module > Einkauf > Offene Bestellungen lists it; its row clicked, "Wareneingang": the quantity delivered
typed into "Zugang", "Speichern". The product's stock and the order's delivered quantity are stored, the list shows
the delivery, Escape closes the list as "Schließen" does, and all of it is still there after the learning situation
is saved and opened again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import choose_product, money, stock  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

EDITOR = "Neue Bestellung"
OPEN_ORDERS = "Offene Bestellungen"
RECEIPT = "Wareneingang"
PRODUCT = "11201"  # Basketball „Streetball“
QUANTITY = 20






def refusal(s, words):
    """Waits for the message box, checks its words, answers "OK" and waits until it is gone."""
    box = s.wait_for(lambda: (lambda m: m if m and m["class"] == "QMessageBox" else None)(s.state().get("modal")),
                     60, f'the message "{words}"')
    s.check(words in box["text"], f'"{words}" in the message: {box["text"]}')
    s.answer("OK", "&OK", title=box["title"])
    s.wait_for(lambda: (s.state().get("modal") or {}).get("class") != "QMessageBox", 60, "the message closed")


def order_rows(s):
    rows = s.rows(name="OpenOrdersListbox", window=OPEN_ORDERS)
    return rows["rows"] if rows else []




def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    stock_before = stock(s, PRODUCT)
    orders_before = s.query("SELECT max(rowid) FROM orders")[0][0] or 0

    # The order: the product chosen in the selector, the quantity typed.
    s.menu("Module", "Einkauf", "Neue Bestellung")
    s.window(EDITOR)
    s.press(name="PushShowList", window=EDITOR)
    choose_product(s, PRODUCT)
    s.expect_text(PRODUCT, name="EditProductNumber", window=EDITOR)
    # The editor takes the keyboard again once the selector is gone.
    s.fill(str(QUANTITY), name="EditQuantity", window=EDITOR)
    s.key("Tab")
    s.expect_text(lambda t: t.replace(".", "") == str(QUANTITY), name="EditQuantity", window=EDITOR)
    s.expect_text(lambda t: money(t) > 0, name="EditOrderAmount", window=EDITOR)
    amount_shown = money(s.text_of(name="EditOrderAmount", window=EDITOR))
    s.log(f"ok: Einkaufsbetrag shown: {amount_shown}")

    # A list price the money limit refuses: told when the field is left, and no amount beside it.
    price_shown = s.text_of(name="EditListPrice", window=EDITOR)
    s.fill("1000000000", name="EditListPrice", window=EDITOR)
    s.key("Tab")
    refusal(s, "Der Betrag ist zu groß")
    s.expect_text("1000000000", name="EditListPrice", window=EDITOR)
    s.expect_text("", name="EditOrderAmount", window=EDITOR)
    s.log("ok: the refused price stays shown, Einkaufsbetrag shows nothing")
    # "Speichern" tells it again and leads to the field; nothing is stored.
    s.press(text="Speichern", window=EDITOR)
    refusal(s, "Der Betrag ist zu groß")
    s.wait_for(lambda: (s.state().get("active") or {}).get("title", "").endswith(EDITOR) and
               s.focus().get("name") == "EditListPrice", 30, "the keyboard in Listeneinkaufspreis")
    s.log("ok: the keyboard is in Listeneinkaufspreis")
    s.expect_text("", name="EditOrderAmount", window=EDITOR)
    s.check(s.query("SELECT count(*) FROM orders WHERE rowid > ?", (orders_before,))[0][0] == 0,
            "nothing stored while the price is refused")
    # The price typed back into the focused field: the amount is worked out again.
    s.key("ctrl+a")
    s.type(price_shown.replace("€", "").strip())
    s.key("Tab")
    s.expect_text(lambda t: abs(money(t) - amount_shown) < 0.005, name="EditOrderAmount", window=EDITOR)
    s.log(f"ok: Einkaufsbetrag again {s.text_of(name='EditOrderAmount', window=EDITOR)}")

    s.press(text="Speichern", window=EDITOR)
    s.answer("Nein", "&Nein", "No", title="Bestellung gespeichert")
    s.no_window(EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT rowid, OrderNumberInternal, ProductNumber, Quantity, OrderAmount, "
                                        "SuppliedQuantity FROM orders WHERE rowid > ?", (orders_before,)), 60,
                        "the order stored")
    s.check(len(stored) == 1, f"one order stored: {stored}")
    row_id, number, product, quantity, amount, supplied = stored[0]
    s.check(product == PRODUCT and int(quantity) == QUANTITY, f"order {number}: {quantity} x {product}")
    s.check(abs(amount - amount_shown) < 0.005, f"stored amount {amount} is the shown {amount_shown}")
    s.check(not supplied, f"nothing delivered yet: {supplied!r}")

    # The open-order list shows it; the goods receipt books the delivery.
    s.menu("Module", "Einkauf", "Offene Bestellungen")
    s.window(OPEN_ORDERS)
    s.fill(str(number), name="SearchField1", window=OPEN_ORDERS)

    def the_order_row():
        rows = order_rows(s)
        if len(rows) != 1:
            return None
        texts = [c["text"] for c in rows[0]["cells"]]
        return rows[0] if str(number) in texts and PRODUCT in texts else None
    row = s.wait_for(the_order_row, 60, f"the open-order list shows only order {number}")
    s.log(f"ok: Offene Bestellungen lists {[c['text'] for c in row['cells']]}")
    s.click_cell("OpenOrdersListbox", OPEN_ORDERS,
                 lambda rows: next((c for c in rows[0]["cells"] if c["rect"]), None) if len(rows) == 1 else None,
                 f"the row of order {number}")
    s.press(text="Wareneingang", window=OPEN_ORDERS)
    s.window(RECEIPT, exact=True)
    s.expect_text(PRODUCT, name="EditNumber", window=RECEIPT, exact=True)
    s.expect_text(lambda t: t.replace(".", "") == str(int(stock_before)), name="EditActualStock", window=RECEIPT,
                  exact=True)
    s.fill(str(QUANTITY), name="EditInward", window=RECEIPT, exact=True)
    s.key("Tab")
    s.expect_text(lambda t: t.replace(".", "") == str(int(stock_before) + QUANTITY), name="EditBalance",
                  window=RECEIPT, exact=True)
    s.press(text="Speichern", window=RECEIPT, exact=True)
    s.no_window(RECEIPT, exact=True)

    s.wait_for(lambda: abs(stock(s, PRODUCT) - (stock_before + QUANTITY)) < 1e-9, 60, "the stock raised")
    s.check(True, f"stock of {PRODUCT}: {stock_before} -> {stock(s, PRODUCT)}")
    delivered = s.query("SELECT SuppliedQuantity, deliverydate FROM orders WHERE rowid = ?", (row_id,))[0]
    s.check(int(delivered[0] or 0) == QUANTITY and delivered[1], f"the order holds the delivery: {delivered}")

    def list_shows_delivery():
        rows = order_rows(s)
        return len(rows) == 1 and [c["text"] for c in rows[0]["cells"]].count(str(QUANTITY)) >= 2
    s.wait_for(list_shows_delivery, 60, "the list shows the delivered quantity")
    s.log(f"ok: the list shows {[c['text'] for c in order_rows(s)[0]['cells']]}")
    # Escape does what "Schließen" does (the list holds the keyboard focus since its row was clicked).
    s.click_cell("OpenOrdersListbox", OPEN_ORDERS,
                 lambda rows: next((c for c in rows[0]["cells"] if c["rect"]), None) if rows else None,
                 "the order's row")
    s.key("Escape")
    s.no_window(OPEN_ORDERS)

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    s.check(abs(stock(s, PRODUCT) - (stock_before + QUANTITY)) < 1e-9, "the raised stock still there")
    again = s.query("SELECT SuppliedQuantity FROM orders WHERE OrderNumberInternal = ?", (number,))
    s.check(again and int(again[0][0] or 0) == QUANTITY, f"order {number} with its delivery still there")
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    in_file = s.query("SELECT actualstock FROM products WHERE number = ?", (PRODUCT,), db=saved)
    s.check(in_file and abs(in_file[0][0] - (stock_before + QUANTITY)) < 1e-9, "the saved .lsi holds the stock")


if __name__ == "__main__":
    Scenario("purchasing_order", __doc__).run(body)
