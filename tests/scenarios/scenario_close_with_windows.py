#!/usr/bin/env python3
"""Closing a learning situation with its windows open: the draft is asked about, never carried into the next one.

Module > Verkauf > Neuer Vorgang: "Angebot" for Brandauer, "Weiter >", "Neuer Artikel", 11102 chosen, quantity 2,
"Artikel speichern" (the item row stored under the draft). "Neuer Artikel" again and "Quit" (Ctrl+Q) in
"Artikelsuche", "Schließen": refused with a notice naming the window the editor waits for, nothing closes.
Module > Einkauf > Offene Bestellungen beside the editor.
"Lernsituation > Schließen" asks "Nicht gespeichert" about the editor's "Angebot"; "Abbrechen" keeps the learning
situation, the editor with its item row and the list open. "Schließen" again, "Verwerfen": the editor and the list
are gone, the working folder is empty. "Lernsituation > Neu": the next learning situation holds the template's
documents and no draft row, and no window of the first comes back; the first archive is byte for byte as it was.
There, Vorgangsverwaltung, "Neu", "Kommissionierliste": the editor on its picking-list page; "Schließen" asks about
it, "Verwerfen" closes the editor and the document management, and the program ends normally afterwards.
"""
import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, add_item, choose_type, digest, new_document, picking_page_shown  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

OPEN_ORDERS = "Offene Bestellungen"
MANAGEMENT = "Vorgangsverwaltung"
QUESTION = "Nicht gespeichert"
SELECTOR = "Artikelsuche"
DRAFT_ROWS = "SELECT count(*) FROM noteitems WHERE noteID < 0"
NOTES = "SELECT _rowid, notetypeID, notenumber, customerID, projectID FROM notes ORDER BY _rowid"


def template_notes(s):
    folder = os.path.join(s.folder, "template")
    with zipfile.ZipFile(s.template) as z:
        z.extract("vevo.sqlite", folder)
    return s.query(NOTES, db=os.path.join(folder, "vevo.sqlite"))


def main_to_front(s):
    """The editor and the list lie over the main window's menu bar: a click on the main window's title bar, above
    them, brings it to the front, as a learner does."""
    in_front = lambda: (s.state().get("active") or {}).get("class") == "Main"
    # A click can be lost while the window manager still places a window: it is given again.
    for attempt in range(3):
        main = s.window("VENTORIX")
        x, y, w, _ = main["rect"]
        top = main["client"][1]
        s.log("click the main window's title bar")
        s.click_at(x + w // 2, y + max(2, (top - y) // 3))
        try:
            s.wait_for(in_front, 15, "the main window in front")
            return
        except ScenarioFailure:
            if attempt == 2:
                raise


def close_asks(s, answer, kind="Angebot"):
    """ "Lernsituation > Schließen" and the editor's question about its kind answered with answer; the
    question."""
    main_to_front(s)
    s.menu("Lernsituation", "Schließen")
    s.modal(title=QUESTION)
    s.screenshot(f"asked-{kind}-{answer}.png")
    asked = s.answer(answer, title=QUESTION)
    s.check(f"\u201e{kind}\u201c" in asked["text"] and EDITOR in asked["text"],
            f'the question names the editor\'s "{kind}": {asked["text"]!r}')
    return asked


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    archive = digest(s.lsi)
    notes = s.query(NOTES)
    s.check(notes == template_notes(s), "the learning situation opened with the template's documents")

    new_document(s, EDITOR, "Angebot", "Brandauer")
    add_item(s, EDITOR, "11102", 2)
    s.wait_for(lambda: s.query(DRAFT_ROWS)[0][0] == 1, 60, "the item row stored under the draft")

    # "Quit" (Ctrl+Q) in "Artikelsuche" while the editor waits for it: the closing is refused and says why.
    s.press(text="Neuer Artikel", window=EDITOR)
    s.window(SELECTOR)
    s.wait_for(lambda: (s.state().get("active") or {}).get("title") == SELECTOR, 30, "Artikelsuche in front")
    s.key("ctrl+q")
    s.answer("Schließen", title="Lernsituation offen")
    told = s.answer("OK")
    s.check(f"\u201e{SELECTOR}\u201c wartet auf Ihre Eingabe" in told["text"], f"the closing names it: {told['text']!r}")
    s.window(SELECTOR)
    s.check(s.program.poll() is None and os.path.exists(s.working_db), "the program and the learning situation go on")
    s.press(text="Schließen", window=SELECTOR)
    s.no_window(SELECTOR)

    main_to_front(s)
    s.menu("Module", "Einkauf", OPEN_ORDERS)
    s.window(OPEN_ORDERS)

    # "Abbrechen": nothing of the learning situation closes.
    close_asks(s, "Abbrechen")
    s.window(EDITOR)
    s.window(OPEN_ORDERS)
    s.window("Lernsituation.lsi")
    s.check(os.path.exists(s.working_db), "the working folder's database still there")
    s.check(s.query(DRAFT_ROWS) == [(1,)], "the draft's item row kept")
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "the editor still lists its item")
    s.screenshot("kept-open.png")

    # "Verwerfen": the windows go first, then the learning situation.
    close_asks(s, "Verwerfen")
    s.no_window(EDITOR)
    s.no_window(OPEN_ORDERS)
    s.wait_for(lambda: not os.path.exists(s.working_db), 60, "the working folder emptied")
    s.screenshot("closed.png")

    s.menu("Lernsituation", "Neu")
    s.window("basis.lsi", timeout=180)
    s.wait_for(lambda: os.path.exists(s.working_db), 60, "the next learning situation unpacked")
    s.check(s.query(NOTES) == notes, "the next learning situation holds only the template's documents")
    s.check(s.query(DRAFT_ROWS) == [(0,)], "and no draft row")
    s.no_window(EDITOR)
    s.no_window(OPEN_ORDERS)
    s.check(digest(s.lsi) == archive, "the first archive byte for byte as it was")

    # The picking-list page, whose controls read the store, goes with it too.
    s.menu("Module", "Verkauf", MANAGEMENT)
    s.window(MANAGEMENT)
    s.press(text="Neu", window=MANAGEMENT)
    s.window(EDITOR)
    choose_type(s, "Kommissionierliste")
    s.wait_for(lambda: picking_page_shown(s), 60, "the picking-list page shown")
    close_asks(s, "Verwerfen", kind="Kommissionierliste")
    s.no_window(EDITOR)
    s.no_window(MANAGEMENT)
    s.wait_for(lambda: not os.path.exists(s.working_db), 60, "the working folder emptied")
    s.check(s.program.poll() is None, "the program runs on")
    s.menu("Lernsituation", "Quit")
    s.wait_for(lambda: s.program.poll() is not None, 120, "the program ends")
    s.check(s.program.returncode == 0, f"the program ended with status {s.program.returncode}")
    s.sock.close()
    s.sock = None


if __name__ == "__main__":
    Scenario("close_with_windows", __doc__).run(body)
