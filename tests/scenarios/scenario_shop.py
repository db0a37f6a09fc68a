#!/usr/bin/env python3
"""Shop: the web shop started from the program, an order placed in the browser, the order back in the program.

Onlineshop > Onlineshop starten, in the window "Onlineshop" a port set by "?", the button "Onlineshop starten": the
program starts its shop server and opens the browser on it (the address it hands the desktop is taken by headless
Chromium); there a customer puts a product into the cart, logs in and orders with "Vorkasse". "Rückkehr zu
VENTORIX" ends the shop; the working database holds the online order, "Vorgangsverwaltung" lists it,
"Lernsituation > Schließen" asks "Lernsituation geändert" ("Abbrechen" keeps it open), and the saved learning
situation keeps the order.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import order_in_shop, record_opened_files  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

MANAGEMENT = "Vorgangsverwaltung"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 30")[0][0]

    order = order_in_shop(s)

    stored = s.query("SELECT _rowid, Notenumber, Totalamount, PaymentMode FROM notes WHERE NoteTypeID = 30 "
                     "AND OrderNumber = ?", (order["number"],))
    s.check(len(stored) == 1 and s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 30")[0][0] == before + 1,
            f"the working database holds online order {order['number']}: {stored}")
    note_id, note_number, total, payment = stored[0]
    price = s.query("SELECT grossprice FROM products WHERE name1 = ?", (order["product"],))[0][0]
    items = s.query("SELECT quantity FROM noteitems WHERE NoteID = ?", (note_id,))
    s.check(payment == "Vorkasse" and items == [(order["quantity"],)] and total >= order["quantity"] * price - 0.005,
            f"paid by Vorkasse, {order['quantity']} x {order['product']}, total {total}")

    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)
    shown_total = f"{total:,.2f}".replace(",", " ").replace(".", ",").replace(" ", ".") + " €"

    def listed():
        for w in s.find_all(window=MANAGEMENT, **{"class": "QAbstractItemView"}):
            rows = s.rows(name=w["name"], window=MANAGEMENT)
            for r in (rows or {"rows": []})["rows"]:
                texts = {c["text"] for c in r["cells"]}
                if shown_total in texts and "Hinrichsen" in " ".join(texts) and any(
                        t.replace(".", "") == str(note_number) for t in texts):
                    return sorted(texts)
        return None
    row = s.wait_for(listed, 60, f"Vorgangsverwaltung lists the online order {note_number} over {shown_total}")
    s.log(f"ok: Vorgangsverwaltung lists {row}")
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)

    # The order the shop wrote is a change of the learning situation.
    s.menu("Lernsituation", "Schließen")
    warning = s.modal(60, "Warnung")
    s.check("Lernsituation geändert" in warning["text"], f'the closing asks about the order: {warning["text"]!r}')
    s.answer("Abbrechen", title="Warnung")
    s.window("Lernsituation.lsi")
    s.check(os.path.exists(s.working_db), "the learning situation stays open")

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 30 AND OrderNumber = ?", (order["number"],),
                    db=saved)[0][0] == 1, "the saved learning situation keeps the online order")


if __name__ == "__main__":
    record_opened_files()
    Scenario("shop", __doc__).run(body)
