#!/usr/bin/env python3
"""Shop: the web shop started from the program, an order placed in the browser, the order back in the program.

Onlineshop > Onlineshop starten, in the window "Onlineshop" a port set by "?", the button "Onlineshop starten": the
program starts its shop server and opens the browser on it (the address it hands the desktop is taken by headless
Chromium); there a customer puts a product into the cart, logs in and orders with "Vorkasse". "Rückkehr zu
VENTORIX" ends the shop; the working database holds the online order, "Vorgangsverwaltung" lists it, and the
saved learning situation keeps it.
"""
import json
import os
import random
import shutil
import socket
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import opened_files, record_opened_files  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

SHOP = "Onlineshop"
PORT = "Port"
MANAGEMENT = "Vorgangsverwaltung"
HERE = os.path.dirname(os.path.abspath(__file__))


# Ports of this range that Chromium refuses to open ("ERR_UNSAFE_PORT": they belong to SIP, X11, IRC and the like).
BROWSER_REFUSED = {5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6679, 6697}


def free_port():
    """A port from 5000 to 9999 nothing listens on now and the browser opens."""
    for candidate in random.sample(sorted(set(range(5000, 10000)) - BROWSER_REFUSED), 200):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", candidate))
                return candidate
            except OSError:
                continue
    raise ScenarioFailure("no free port")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 30")[0][0]

    s.menu("Onlineshop", "Onlineshop starten")
    s.window(SHOP, exact=True)
    # The port chosen by "?" (a free one: runs side by side, and the usual 9192 may be taken on the machine).
    port = free_port()
    s.press(name="HelpButton", window=SHOP, exact=True)
    s.window(PORT, exact=True)
    s.fill(str(port), name="Portfield", window=PORT, exact=True)
    s.press(text="OK", window=PORT, exact=True)
    s.no_window(PORT, exact=True)
    s.press(text="Onlineshop starten", window=SHOP, exact=True)
    url = s.wait_for(lambda: next((u for u in opened_files() if u.startswith("http://127.0.0.1:")), None), 120,
                     "the program opens the browser on its shop")
    s.check(url.startswith(f"http://127.0.0.1:{port}"), f"the shop runs at {url} on the chosen port")
    s.find(text="Rückkehr zu VENTORIX", window=SHOP, exact=True, enabled=True)

    node = shutil.which("node")
    if not node:
        raise ScenarioFailure("node is missing (scripts/deps.sh)")
    customer = subprocess.run([node, os.path.join(HERE, "shop_order.cjs"), url, os.path.join(s.folder, "shop.png")],
                              capture_output=True, text=True, timeout=s.environment_timeout(240))
    if customer.returncode != 0:
        trace = s.find_all(name="DebugArea", window=SHOP, exact=True, all=True)
        s.log("the shop's trace: " + (trace[0]["text"] if trace else "(none)"))
        raise ScenarioFailure(f"the order in the browser failed:\n{customer.stdout}\n{customer.stderr}")
    order = json.loads(customer.stdout.strip().splitlines()[-1])
    s.log(f"ok: the customer ordered {order}")

    s.press(text="Rückkehr zu VENTORIX", window=SHOP, exact=True)
    s.find(text="Onlineshop starten", window=SHOP, exact=True, enabled=True, timeout=120)
    s.press(text="Schließen", window=SHOP, exact=True)
    s.no_window(SHOP, exact=True)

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

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 30 AND OrderNumber = ?", (order["number"],),
                    db=saved)[0][0] == 1, "the saved learning situation keeps the online order")


if __name__ == "__main__":
    record_opened_files()
    Scenario("shop", __doc__).run(body)
