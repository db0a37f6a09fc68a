#!/usr/bin/env python3
"""Master data keeps its references: what other rows use cannot be deleted, and a changed customer cannot take
another customer's web-shop login.

Stammdaten > Steuersätze: "USt vermindert" clicked, "Löschen": the message says how many Artikel still use the
rate; after "OK" the rate is still stored and listed, and every product still shows in the product list.
Stammdaten > Lieferanten: "BALLWERK" clicked, "Löschen": refused the same way. Stammdaten > Kunden: customer
10002 clicked, the number of customer 10001 (a number is no login) and the web user name of another customer
with a password typed, "Speichern": "Dieser Web-Username ist schon vergeben"; nothing of it is stored. The saved
learning situation holds every row as it was.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import listed  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

TAXES = "Steuersätze bearbeiten"
SUPPLIERS = "Lieferantendaten bearbeiten"
CUSTOMERS = "Kundendaten bearbeiten"

PRODUCT_LIST = ("SELECT products._rowid FROM products, supplier, tax WHERE products.supplierID = supplier._rowid "
                "AND products.taxID = tax._rowid ORDER BY products._rowid")
CUSTOMER = "SELECT Number, WebUserName, WebPassword FROM customers WHERE Number = '10002'"


def refused(s, window, words, focus=None):
    """Answers the refusal (which must hold words) with "OK"; with focus, waits until the keyboard is in that
    field of window."""
    m = s.modal(30)
    s.check(words in m["text"], f'the message "{m["text"]}" says "{words}"')
    s.answer("OK", "&OK")
    if focus:
        s.wait_for(lambda: (s.state().get("active") or {}).get("title", "").endswith(window) and
                   s.focus().get("name") == focus, 30, f"the keyboard in {focus} of {window}")
    return m


def delete_refused(s, item, window, row, words):
    """Stammdaten > item: the row clicked, "Löschen" refused with words; the row is still listed."""
    s.menu("Stammdaten", item)
    s.window(window)
    s.click_row_showing(row, window)
    s.press(text="Löschen", window=window)
    refused(s, window, words)
    listed(s, window, row)
    s.press(text="Schließen", window=window)
    s.no_window(window)


def tax_rate(s):
    used = s.query("SELECT count(*) FROM products WHERE taxid = 2")[0][0]
    delete_refused(s, "Steuersätze", TAXES, "USt vermindert", f"Der Steuersatz wird noch von {used} Artikeln")


def supplier(s):
    delete_refused(s, "Lieferanten", SUPPLIERS, "BALLWERK", "Der Lieferant wird noch von")


def customer(s):
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.click_row_showing("10002", CUSTOMERS)
    s.expect_text("10002", name="EditNumber", window=CUSTOMERS)
    s.fill("10001", name="EditNumber", window=CUSTOMERS)
    s.fill("lhinrichsen", name="EditWebUserName", window=CUSTOMERS)
    s.fill("geheim12", name="EditWebPassword", window=CUSTOMERS)
    s.press(text="Speichern", window=CUSTOMERS)
    refused(s, CUSTOMERS, "Dieser Web-Username ist schon vergeben", "EditWebUserName")
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)


def rows(s, db=None):
    return (s.query("SELECT * FROM tax ORDER BY _rowid", db=db), s.query("SELECT * FROM supplier ORDER BY _rowid", db=db),
            s.query(CUSTOMER, db=db), s.query("SELECT _rowid, name FROM user ORDER BY _rowid", db=db),
            s.query(PRODUCT_LIST, db=db))


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = rows(s)
    tax_rate(s)
    supplier(s)
    customer(s)
    s.check(rows(s) == before, "rates, suppliers, the customer, the users and the product list as they were")
    s.save_lsi()
    s.check(rows(s, os.path.join(s.saved_lsi(), "vevo.sqlite")) == before, "the saved .lsi holds them as they were")


if __name__ == "__main__":
    Scenario("masterdata_references", __doc__).run(body)
