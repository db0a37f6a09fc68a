#!/usr/bin/env python3
"""A document not saved stays out of the archive: "Lernsituation > Speichern" while a draft is open in the editor.

Module > Verkauf > Neuer Vorgang: an "Angebot" to Hinrichsen, "Weiter >", Art.-Nr. 11102 with "Menge" 2 typed,
"Artikel speichern"; the offer is not saved and the editor stays open. The main window brought before it,
"Lernsituation > Speichern": the archive holds none of the draft's rows and every other row as the working database
holds it, while the editor still lists its item. The editor's "Schließen" closes the draft unsaved, its row is gone;
"Lernsituation > Schließen" then asks nothing, the working folder is emptied and the archive stays as saved.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, add_item, closed_without_question, digest, new_document, to_front  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi"
DRAFT_ROWS = "SELECT productnumber, quantity FROM noteitems WHERE noteID < -1"
# Every item row but a draft's, and every document, as stored.
KEPT_ITEMS = "SELECT * FROM noteitems WHERE noteID IS NULL OR noteID >= -1 ORDER BY _rowid"
DOCUMENTS = "SELECT * FROM notes ORDER BY _rowid"


def body(s):
    s.window(MAIN, timeout=180)
    new_document(s, EDITOR, "Angebot", "Hinrichsen")
    add_item(s, EDITOR, "11102", 2)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "the item listed")
    draft = s.query(DRAFT_ROWS)
    s.check([(str(p), q) for p, q in draft] == [("11102", 2)], f"the draft's item row is stored: {draft}")

    to_front(s, MAIN)
    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    in_archive = s.query(DRAFT_ROWS, db=saved)
    s.check(in_archive == [], f"the archive holds none of the draft's rows: {in_archive}")
    s.check(s.query(KEPT_ITEMS, db=saved) == s.query(KEPT_ITEMS), "the archive holds every other item row as stored")
    s.check(s.query(DOCUMENTS, db=saved) == s.query(DOCUMENTS), "the archive holds every document as stored")
    s.check(s.query(DRAFT_ROWS) == draft, "the open draft keeps its row")
    archive = digest(s.lsi)

    to_front(s, EDITOR)
    s.check(len(s.rows(name="ListboxItems", window=EDITOR)["rows"]) == 1, "the editor still lists its item")
    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)
    s.wait_for(lambda: s.query(DRAFT_ROWS) == [], 60, "the draft's row gone with its editor")

    s.menu("Lernsituation", "Schließen")
    s.wait_for(lambda: closed_without_question(s), 60, "the learning situation closed without a question")
    s.check(digest(s.lsi) == archive, "the archive is as saved")
    s.quit_program()


if __name__ == "__main__":
    Scenario("save_with_draft", __doc__).run(body)
