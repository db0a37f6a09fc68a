#!/usr/bin/env python3
"""A stored invoice's new item row discarded when the program is closed: the archive keeps the invoice as it was.

Module > Verkauf > Vorgangsverwaltung, the row of invoice 5.001, "Bearbeiten"; on "Artikel": "Neuer Artikel" 11103,
quantity 3, "Artikel speichern": the editor lists five items, its own copy of the rows holds the new one, and the
invoice keeps its four rows and its total in the working database. Stammdaten > Kunden opened and closed (the
learning situation counts as changed). The main window's close box (Alt+F4): "Lernsituation offen", "Sichern";
"Nicht gespeichert" names the editor's "Rechnung", "Verwerfen"; "Lernsituation gespeichert", "OK", the program
ends, the working folder without the files the opening unpacked. The saved archive holds the invoice's item rows as
before the editor opened it, every column, and its stored total agrees with them; neither the discarded row nor the
editor's copy is in it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, add_item, click_row  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

MANAGEMENT = "Vorgangsverwaltung"
CUSTOMERS = "Kundendaten bearbeiten"
CLOSING = "Lernsituation offen"
QUESTION = "Nicht gespeichert"
INVOICE = 4  # Rechnung 5.001
ITEMS = "SELECT * FROM noteitems WHERE noteID = ? ORDER BY _rowid"
# The rows an editor works on apart from the document's own: a draft's, or a stored document's copy.
EDITED = "SELECT productnumber, quantity FROM noteitems WHERE noteID < -1 ORDER BY Position"
TOTAL = "SELECT totalamount FROM notes WHERE _rowid = ?"


class StoredDiscard(Scenario):
    def __init__(self):
        super().__init__("sales_stored_discard", __doc__)

    def to_front(self, wid):
        self.xdotool("windowactivate", "--sync", wid)
        self.wait_for(lambda: (self.state().get("active") or {}).get("class") == "Main", 30, "the main window active")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    items = s.query(ITEMS, (INVOICE,))
    total = s.query(TOTAL, (INVOICE,))
    s.check(len(items) == 4, f"invoice 5.001 holds four item rows: {len(items)}")

    s.menu("Module", "Verkauf", MANAGEMENT)
    s.window(MANAGEMENT)
    click_row(s, MANAGEMENT, {"5.001", "Rechnung"})
    s.press(text="Bearbeiten", window=MANAGEMENT)
    s.window(EDITOR)
    s.tab("Artikel", name="TabPanelMain", window=EDITOR)
    add_item(s, EDITOR, "11103", 3)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 5, 60,
               "the editor lists five items")
    copy = s.wait_for(lambda: (lambda rows: rows if len(rows) == 5 else None)(s.query(EDITED)), 60,
                      "the editor's copy of the rows holds the new one")
    s.check([(str(p), q) for p, q in copy][-1] == ("11103", 3), f"the new row is the copy's last: {copy}")
    s.check(s.query(ITEMS, (INVOICE,)) == items, "the invoice keeps its four item rows as before, every column")
    s.check(s.query(TOTAL, (INVOICE,)) == total, f"and its total: {total}")

    s.to_front(s.main_window_id())
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)

    s.close_main_window()
    s.modal(60, CLOSING)
    s.answer("Sichern", title=CLOSING)
    asked = s.modal(60, QUESTION)
    s.check("\u201eRechnung\u201c" in asked["text"] and EDITOR in asked["text"],
            f'the question names the editor\'s "Rechnung": {asked["text"]!r}')
    s.screenshot("asked.png")
    s.answer("Verwerfen", title=QUESTION)
    s.saved_and_ended()

    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    kept = s.query(ITEMS, (INVOICE,), db=saved)
    s.check(kept == items, f"the archive holds the invoice's item rows as before, every column: {len(kept)} rows")
    s.check(s.query(TOTAL, (INVOICE,), db=saved) == total, f"and its total as before: {total}")
    s.check(s.query("SELECT count(*) FROM noteitems WHERE productnumber = '11103' AND quantity = 3 AND noteID = ?",
                    (INVOICE,), db=saved) == [(0,)], "the discarded row is not in the archive")
    s.check(s.query(EDITED, db=saved) == [], "nor is the editor's copy of the rows")


if __name__ == "__main__":
    StoredDiscard().run(body)
