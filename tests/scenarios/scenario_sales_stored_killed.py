#!/usr/bin/env python3
"""A stored invoice's row deleted in its editor, the program killed: the recovery opens the invoice as last saved.

Module > Verkauf > Vorgangsverwaltung, the row of invoice 5.001, "Bearbeiten"; on "Artikel" the item 11102 clicked,
"Artikel löschen": the editor lists three items and its copy of the rows holds three, the invoice keeps its four
rows. The program is killed (SIGKILL): the working database holds the invoice as it was, every column. The next
start, with nothing to open, asks "Lernsituation vorhanden"; "Öffnen": the main window comes up, the editor's copy
is gone and the invoice is as it was, every column. "Vorgangsverwaltung" lists it with its total; "Bearbeiten": the
editor lists its four items and "Kalkulation" shows its total. The editor's "Schließen", "Lernsituation >
Schließen": "Warnung" about the recovered changes, "OK", the working folder is emptied and the program ends.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import (EDITED_ROWS, EDITOR, click_item, edit_stored, german_amount, kill_program,  # noqa: E402
                   listed_items, money, open_recovered, row_with, stored_document, to_front)
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi"
MANAGEMENT = "Vorgangsverwaltung"
INVOICE = 4  # Rechnung 5.001
ITEMS = ["11101", "11102", "11103", "12301"]


def body(s):
    s.window(MAIN, timeout=180)
    before = stored_document(s, INVOICE)
    total = s.query("SELECT Totalamount FROM notes WHERE _rowid = ?", (INVOICE,))[0][0]

    edit_stored(s, {"5.001", "Rechnung"})
    click_item(s, "11102")
    s.press(text="Artikel löschen", window=EDITOR)
    s.wait_for(lambda: listed_items(s) == ["11101", "11103", "12301"], 60, "the editor lists three items")
    s.wait_for(lambda: len(s.query(EDITED_ROWS)) == 3, 60, "the editor's copy of the rows holds three")
    s.check(stored_document(s, INVOICE) == before, "the invoice keeps its row and its four item rows, every column")
    kill_program(s)
    s.check(stored_document(s, INVOICE) == before, "the killed program left the invoice as it was, every column")

    main = open_recovered(s)
    s.log(f'main window: "{main["title"]}"')
    s.check(s.query(EDITED_ROWS) == [], "the recovery's opening removed the editor's copy of the rows")
    s.check(stored_document(s, INVOICE) == before, "the recovered invoice is as last saved, every column")

    s.menu("Module", "Verkauf", MANAGEMENT)
    s.window(MANAGEMENT)
    amount = german_amount(total) + " €"
    s.wait_for(lambda: row_with(s, MANAGEMENT, {"5.001", "Rechnung", amount}), 60,
               f"Vorgangsverwaltung lists the invoice with {amount}")
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)
    edit_stored(s, {"5.001", "Rechnung"})
    s.wait_for(lambda: listed_items(s) == ITEMS, 60, f"the editor lists the four items {ITEMS}")
    click_item(s, "11102")
    s.expect_text("20", name="EditQuantity", window=EDITOR)
    s.tab("Kalkulation", name="TabPanelMain", window=EDITOR)
    s.expect_text(lambda t: abs(money(t) - total) < 0.005, name="EditTotalAmount", window=EDITOR)
    s.log(f'ok: "Rechnungsbetrag" shows {total}')

    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)
    to_front(s, "Version:")  # the recovered files have no archive whose name the title could show
    s.menu("Lernsituation", "Schließen")
    s.answer("OK", title="Warnung")
    s.wait_for(lambda: not os.path.exists(s.working_db), 60, "the working folder emptied")
    s.quit_program()


if __name__ == "__main__":
    Scenario("sales_stored_killed", __doc__).run(body)
