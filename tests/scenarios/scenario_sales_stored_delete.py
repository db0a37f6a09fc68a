#!/usr/bin/env python3
"""A stored invoice's row deleted in its editor, the learning situation saved, the editor closed unsaved.

Module > Verkauf > Vorgangsverwaltung, the row of invoice 5.001, "Bearbeiten"; on "Artikel" the item 12301 clicked,
"Artikel löschen": the editor lists three items, its copy of the rows holds three, the invoice keeps its four rows
and its totals in the working database. The main window brought before the editor, "Lernsituation > Speichern": the
archive holds the invoice as it was, its row and its four item rows, every column, and no copy. The editor's
"Schließen": the editor goes, "Vorgangsverwaltung" is back and no question is shown; the copy goes with the editor,
and the working database holds the invoice as it was. "Lernsituation > Schließen" then asks nothing, and the archive
stays as saved.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import (EDITED_ROWS, EDITOR, click_item, closed_without_question, digest, edit_stored,  # noqa: E402
                   gone_without_question, listed_items, stored_document, to_front)
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi"
INVOICE = 4  # Rechnung 5.001


def body(s):
    s.window(MAIN, timeout=180)
    before = stored_document(s, INVOICE)
    s.check(len(before[1]) == 4, f"invoice 5.001 holds four item rows: {len(before[1])}")

    edit_stored(s, {"5.001", "Rechnung"})
    s.check(listed_items(s) == ["11101", "11102", "11103", "12301"], f"the editor lists {listed_items(s)}")
    click_item(s, "12301")
    s.press(text="Artikel löschen", window=EDITOR)
    s.wait_for(lambda: listed_items(s) == ["11101", "11102", "11103"], 60, "the editor lists three items")
    copy = s.wait_for(lambda: (lambda rows: rows if len(rows) == 3 else None)(s.query(EDITED_ROWS)), 60,
                      "the editor's copy of the rows holds three")
    s.check([str(p) for p, _ in copy] == ["11101", "11102", "11103"], f"the copy lacks the deleted row: {copy}")
    s.check(stored_document(s, INVOICE) == before, "the invoice keeps its row and its four item rows, every column")

    to_front(s, MAIN)
    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(stored_document(s, INVOICE, db=saved) == before,
            "the archive holds the invoice as it was: its row and its four item rows, every column")
    s.check(s.query(EDITED_ROWS, db=saved) == [], "and not the editor's copy")
    archive = digest(s.lsi)

    to_front(s, EDITOR)
    s.press(text="Schließen", window=EDITOR)
    s.wait_for(lambda: gone_without_question(s, EDITOR), 60, "the editor closed without a question")
    s.window("Vorgangsverwaltung")
    s.check(not (s.state().get("modal") or {}).get("visible"), '"Vorgangsverwaltung" is back and no question shown')
    s.wait_for(lambda: s.query(EDITED_ROWS) == [], 60, "the editor's copy gone with it")
    s.check(stored_document(s, INVOICE) == before, "the working database holds the invoice as it was, every column")

    to_front(s, MAIN)
    s.menu("Lernsituation", "Schließen")
    s.wait_for(lambda: closed_without_question(s), 60, "the learning situation closed without a question")
    s.check(digest(s.lsi) == archive, "the archive is as saved")
    s.quit_program()


if __name__ == "__main__":
    Scenario("sales_stored_delete", __doc__).run(body)
