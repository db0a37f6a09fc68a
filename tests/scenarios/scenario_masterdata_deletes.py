#!/usr/bin/env python3
"""Master data: "Löschen" deletes at once, without a question, also a row that others refer to, and only the
record the form shows.

Stammdaten > Kunden: a customer clicked (the form shows it), Down (the list marks the next one), "Löschen": the
message that the marked row is not the record the form shows, "OK", both customers still stored. A customer
clicked, a press on its row released on another row (the list marks that one), "Löschen": the same message, both
customers kept.

Stammdaten > Kunden: a customer that business documents refer to is clicked, "Löschen": no message, the customer
is gone from the list and from the database, its documents are still there. Stammdaten > Benutzer: "Chris
Lehmann", who made receipts, is clicked, "Löschen": gone the same way, the receipts stay. The saved learning
situation holds neither row.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import list_texts, listed  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

CUSTOMERS = "Kundendaten bearbeiten"
USERS = "Benutzerdaten bearbeiten"


def delete_at_once(s, item, window, row):
    """Stammdaten > item: the row showing row clicked, "Löschen"; no message, the row leaves the list."""
    s.menu("Stammdaten", item)
    s.window(window)
    listed(s, window, row)
    # The row may lie below the list's visible part: the wheel brings it up.
    x, y, w, h = s.find(name="ListBoxAlle", window=window)["rect"]
    s.click_at(x + w // 2, y + h // 2, button=5, repeat=10)
    s.click_row_showing(row, window)
    s.press(text="Löschen", window=window)
    s.wait_for(lambda: not any(row in r for r in list_texts(s, window)), 60, f'"{row}" gone from {window}')
    modal = s.state().get("modal") or {}
    s.check(modal.get("class") != "QMessageBox", f"no question and no message: {modal.get('text')}")
    s.press(text="Schließen", window=window)
    s.no_window(window)


def selected_key(s, window):
    """The key (the hidden column 0) of the list's marked row, or None."""
    rows = (s.rows(name="ListBoxAlle", window=window) or {"rows": []})["rows"]
    return next((r["cells"][0]["text"] for r in rows if r["selected"]), None)


def refused(s, window, shown, marked):
    """"Löschen" with the form on shown and the list on marked: the message, "OK", both customers kept."""
    s.press(text="Löschen", window=window)
    m = s.modal(30)
    s.check("nicht der Datensatz, den das Formular zeigt" in m["text"], f'the message "{m["text"]}"')
    s.answer("OK", "&OK")
    kept = s.query("SELECT count(*) FROM customers WHERE _rowid IN (?, ?)", (shown, marked))[0][0]
    s.check(kept == 2, f"customers {shown} (shown) and {marked} (marked) both kept: {kept}")


def nothing_but_the_shown(s):
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    first = s.click_cell("ListBoxAlle", CUSTOMERS, lambda rows: rows[1]["cells"][1] if len(rows) > 3 else None,
                         "the second customer")
    shown = s.wait_for(lambda: selected_key(s, CUSTOMERS), 30, "the clicked customer marked")
    # The keys move the list's mark on; the form stays.
    s.key("Down")
    marked = s.wait_for(lambda: (lambda k: k if k and k != shown else None)(selected_key(s, CUSTOMERS)), 30,
                        "the next customer marked by Down")
    refused(s, CUSTOMERS, shown, marked)
    # A press on the clicked row released two rows further down: no click, the mark follows the mouse.
    s.click_cell("ListBoxAlle", CUSTOMERS, lambda rows: rows[0]["cells"][1], "the first customer")
    shown = s.wait_for(lambda: (lambda k: k if k and k != marked else None)(selected_key(s, CUSTOMERS)), 30,
                       "the clicked customer marked")
    rows = s.rows(name="ListBoxAlle", window=CUSTOMERS)["rows"]
    b = rows[3]["cells"][1]["rect"]
    # The pointer still rests on the clicked cell: the press starts there.
    s.xdotool("mousedown", "1")
    s.xdotool("mousemove", "--sync", str(b[0] + b[2] // 2), str(b[1] + b[3] // 2))
    s.xdotool("mouseup", "1")
    marked = s.wait_for(lambda: (lambda k: k if k and k != shown else None)(selected_key(s, CUSTOMERS)), 30,
                        "the row of the release marked")
    refused(s, CUSTOMERS, shown, marked)
    s.log(f"ok: first {first['text']} shown, nothing deleted by keys or by the released press")
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    nothing_but_the_shown(s)
    key, number, documents = s.query(
        "SELECT c._rowid, c.Number, count(n._rowid) FROM customers c JOIN notes n ON n.CustomerID = c._rowid "
        "GROUP BY c._rowid ORDER BY c._rowid LIMIT 1")[0]
    s.check(documents > 0, f"customer {number} has {documents} documents")
    user, receipts = s.query("SELECT u._rowid, count(c._rowid) FROM user u JOIN cashsales c ON c.userID = u._rowid "
                             "WHERE u.name = 'Chris Lehmann' GROUP BY u._rowid")[0]
    s.check(receipts > 0, f"Chris Lehmann made {receipts} receipts")

    delete_at_once(s, "Kunden", CUSTOMERS, str(number))
    delete_at_once(s, "Benutzer", USERS, "Chris Lehmann")

    def stored(db=None):
        return (s.query("SELECT count(*) FROM customers WHERE _rowid = ?", (key,), db=db)[0][0],
                s.query("SELECT count(*) FROM notes WHERE CustomerID = ?", (key,), db=db)[0][0],
                s.query("SELECT count(*) FROM user WHERE _rowid = ?", (user,), db=db)[0][0],
                s.query("SELECT count(*) FROM cashsales WHERE userID = ?", (user,), db=db)[0][0])
    s.check(stored() == (0, documents, 0, receipts), f"customer and user gone, documents and receipts kept: {stored()}")
    s.save_lsi()
    saved = stored(os.path.join(s.saved_lsi(), "vevo.sqlite"))
    s.check(saved == (0, documents, 0, receipts), f"the saved .lsi holds the same: {saved}")


if __name__ == "__main__":
    Scenario("masterdata_deletes", __doc__).run(body)
