#!/usr/bin/env python3
"""While a stored invoice's editor is open, "Vorgangsverwaltung" brings that editor back and nothing else.

Module > Verkauf > Vorgangsverwaltung, the row of invoice 5.001, "Bearbeiten"; on "Artikel" the item 11101 clicked,
"Menge" 2 typed, "Artikel speichern": the editor's copy of the rows holds 11101 x 2. The main window brought before
the editor, Module > Verkauf > Vorgangsverwaltung again: the editor comes to the front, and the document management
stays hidden. The editor's "Speichern": the invoice holds 11101 x 2, its totals agree with its rows, no document is
added and no other document or item row changes; the management comes back and lists the invoice with its total.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import (EDITED_ROWS, EDITOR, edit_stored, german_amount, row_with, save_item_quantity,  # noqa: E402
                   to_front, totals_agree)
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi"
MANAGEMENT = "Vorgangsverwaltung"
INVOICE = 4  # Rechnung 5.001
QUANTITIES = "SELECT productnumber, quantity FROM noteitems WHERE noteID = ? ORDER BY Position"
OTHERS = "SELECT * FROM notes WHERE _rowid <> ? ORDER BY _rowid"
OTHER_ITEMS = "SELECT * FROM noteitems WHERE noteID > 0 AND noteID <> ? ORDER BY _rowid"


def body(s):
    s.window(MAIN, timeout=180)
    others = s.query(OTHERS, (INVOICE,))
    other_items = s.query(OTHER_ITEMS, (INVOICE,))

    edit_stored(s, {"5.001", "Rechnung"})
    save_item_quantity(s, "11101", 2)
    s.wait_for(lambda: ("11101", 2) in [(str(p), q) for p, q in s.query(EDITED_ROWS)], 60,
               "the editor's copy of the rows holds 11101 x 2")

    to_front(s, MAIN)
    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.wait_for(lambda: EDITOR in ((s.state().get("active") or {}).get("title") or ""), 60,
               "the editor in front")
    s.screenshot("editor_in_front.png")
    shown = [w["title"] for w in s.windows()]
    s.check(not any(MANAGEMENT in t for t in shown), f"the document management stays hidden: {shown}")
    s.check([(str(p), q) for p, q in s.query(QUANTITIES, (INVOICE,))][0] == ("11101", 10),
            "the invoice keeps 11101 x 10 until its Speichern")

    s.press(text="Speichern", window=EDITOR)
    s.no_window(EDITOR)
    s.wait_for(lambda: [(str(p), q) for p, q in s.query(QUANTITIES, (INVOICE,))] ==
               [("11101", 2), ("11102", 20), ("11103", 4), ("12301", 5)], 60, "the invoice holds 11101 x 2")
    totals_agree(s, INVOICE)
    s.check(s.query(OTHERS, (INVOICE,)) == others, "no document added, no other document changed")
    s.check(s.query(OTHER_ITEMS, (INVOICE,)) == other_items, "no other document's item rows changed")
    s.check(s.query(EDITED_ROWS) == [], "the editor's copy is gone")
    total = s.query("SELECT Totalamount FROM notes WHERE _rowid = ?", (INVOICE,))[0][0]
    amount = german_amount(total) + " €"
    s.window(MANAGEMENT)
    s.wait_for(lambda: row_with(s, MANAGEMENT, {"5.001", "Rechnung", amount}), 60,
               f"Vorgangsverwaltung lists the invoice with {amount}")


if __name__ == "__main__":
    Scenario("sales_stored_management", __doc__).run(body)
