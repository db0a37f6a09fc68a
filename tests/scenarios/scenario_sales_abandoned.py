#!/usr/bin/env python3
"""Sales: a new document begun from the document list and abandoned leaves nothing behind.

Module > Verkauf > Vorgangsverwaltung: a document of the list clicked, "Neu"; Vorgangsart "Angebot", a customer,
"Weiter >"; "Neuer Artikel", a row chosen in "Artikelsuche", the quantity typed and left with Tab, "Artikel
speichern": the item row
is stored under the draft. "Schließen": the list is back with a row selected, the draft's item row is gone and
every stored item row is as it was; "Lernsituation > Speichern": the saved learning situation holds no item row of
a draft either.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, add_item, click_row  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

MANAGEMENT = "Vorgangsverwaltung"
ITEMS = "SELECT * FROM noteitems ORDER BY _rowid"
DRAFT_ROWS = "SELECT count(*) FROM noteitems WHERE noteID < 0"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    stored = s.query(ITEMS)
    notes = s.query("SELECT _rowid FROM notes ORDER BY _rowid")

    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)
    click_row(s, MANAGEMENT, {"Angebot"})
    s.press(text="Neu", window=MANAGEMENT)
    s.window(EDITOR)
    s.choose("Angebot", name="PopupNotetypeSel", window=EDITOR)
    s.choose("Hinrichsen", name="PopupCustomerSel", window=EDITOR)
    s.press(text="Weiter >", window=EDITOR)
    add_item(s, EDITOR, "11102", 2)
    s.wait_for(lambda: s.query(DRAFT_ROWS)[0][0] == 1, 60, "the item row stored under the draft")

    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)
    s.window(MANAGEMENT)
    s.wait_for(lambda: s.query(DRAFT_ROWS)[0][0] == 0, 60, "the draft's item row gone with the editor")
    s.check(s.query(ITEMS) == stored, "every stored item row as it was")
    s.check(s.query("SELECT _rowid FROM notes ORDER BY _rowid") == notes, "no document stored")
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query(DRAFT_ROWS, db=saved) == [(0,)], "the saved .lsi holds no item row of a draft")
    s.check(s.query(ITEMS, db=saved) == stored, "the saved .lsi holds the item rows as they were")


if __name__ == "__main__":
    Scenario("sales_abandoned", __doc__).run(body)
