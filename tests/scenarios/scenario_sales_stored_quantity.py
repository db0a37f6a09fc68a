#!/usr/bin/env python3
"""A stored invoice's quantity changed, the learning situation saved in between, the invoice saved in its editor.

Module > Verkauf > Vorgangsverwaltung, the row of invoice 5.001, "Bearbeiten"; on "Artikel" the item 11101 clicked,
"Menge" 7 typed, "Artikel speichern": the editor's list shows 11101 with 7, its copy of the rows holds it, and the
invoice keeps its rows and totals in the working database. The main window brought before the editor,
"Lernsituation > Speichern": the archive holds the invoice as it was, every column. In the editor "Kalkulation"
shows a new "Rechnungsbetrag"; "Speichern": the editor closes, the working database holds the invoice with 11101 x 7
under the total shown, its totals agree with its rows, the copy is gone, and "Vorgangsverwaltung" lists the invoice
with that total. "Lernsituation > Schließen" asks "Lernsituation geändert" ("Warnung"), "Abbrechen" keeps it open;
the main window's close box: "Lernsituation offen" offers "Sichern", which saves and ends the program, the working
folder without the files the opening unpacked: the archive holds the invoice as saved in the editor, every column,
its totals agreeing with its rows.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import (EDITED_ROWS, EDITOR, edit_stored, german_amount, money, row_with,  # noqa: E402
                   save_item_quantity, stored_document, to_front, totals_agree)
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi"
MANAGEMENT = "Vorgangsverwaltung"
CLOSING = "Lernsituation offen"
INVOICE = 4  # Rechnung 5.001
QUANTITIES = "SELECT productnumber, quantity FROM noteitems WHERE noteID = ? ORDER BY Position"
TOTAL = "SELECT Totalamount FROM notes WHERE _rowid = ?"


def body(s):
    s.window(MAIN, timeout=180)
    before = stored_document(s, INVOICE)
    totals_agree(s, INVOICE)

    edit_stored(s, {"5.001", "Rechnung"})
    save_item_quantity(s, "11101", 7)
    s.wait_for(lambda: ("11101", 7) in [(str(p), q) for p, q in s.query(EDITED_ROWS)], 60,
               "the editor's copy of the rows holds 11101 x 7")
    s.check(stored_document(s, INVOICE) == before, "the invoice keeps its row and its item rows, every column")

    to_front(s, MAIN)
    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(stored_document(s, INVOICE, db=saved) == before, "the archive holds the invoice as it was, every column")
    s.check(s.query(EDITED_ROWS, db=saved) == [], "and not the editor's copy")

    to_front(s, EDITOR)
    s.tab("Kalkulation", name="TabPanelMain", window=EDITOR)
    old_total = s.query(TOTAL, (INVOICE,))[0][0]
    s.expect_text(lambda t: money(t) > 0 and abs(money(t) - old_total) > 0.005, name="EditTotalAmount",
                  window=EDITOR)
    shown = money(s.text_of(name="EditTotalAmount", window=EDITOR))
    s.log(f'ok: "Rechnungsbetrag" shows {shown} (before {old_total})')
    s.press(text="Speichern", window=EDITOR)
    s.no_window(EDITOR)
    s.wait_for(lambda: [(str(p), q) for p, q in s.query(QUANTITIES, (INVOICE,))] ==
               [("11101", 7), ("11102", 20), ("11103", 4), ("12301", 5)], 60, "the invoice holds 11101 x 7")
    total = s.query(TOTAL, (INVOICE,))[0][0]
    s.check(abs(total - shown) < 0.005, f"the stored total {total} is the one shown")
    totals_agree(s, INVOICE)
    s.check(s.query(EDITED_ROWS) == [], "the editor's copy is gone")
    s.window(MANAGEMENT)
    amount = german_amount(total) + " €"
    s.wait_for(lambda: row_with(s, MANAGEMENT, {"5.001", "Rechnung", amount}), 60,
               f"Vorgangsverwaltung lists the invoice with {amount}")
    after = stored_document(s, INVOICE)

    to_front(s, MAIN)
    s.menu("Lernsituation", "Schließen")
    warning = s.modal(60, "Warnung")
    s.check("Lernsituation geändert" in warning["text"], f'the closing asks about the change: {warning["text"]!r}')
    s.answer("Abbrechen", title="Warnung")
    s.window(MAIN)
    s.check(os.path.exists(s.working_db), "the learning situation stays open")

    s.close_main_window()
    s.modal(60, CLOSING)
    buttons = sorted(w["text"] for w in s.find_all(window=CLOSING, exact=True, **{"class": "QAbstractButton"}))
    s.check("Sichern" in buttons, f'quitting offers "Sichern": {buttons}')
    s.answer("Sichern", title=CLOSING)
    s.saved_and_ended()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(stored_document(s, INVOICE, db=saved) == after,
            "the archive holds the invoice as saved in the editor, every column")
    totals_agree(s, INVOICE, db=saved)
    s.check(s.query(EDITED_ROWS, db=saved) == [], "and no copy of its rows")


if __name__ == "__main__":
    Scenario("sales_stored_quantity", __doc__).run(body)
