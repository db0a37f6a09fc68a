#!/usr/bin/env python3
""""Sichern" at the close box with the working folder write-protected and a draft discarded: one box, never a program
error, and the work kept.

The program runs as an ordinary user (root may write every folder). An "Angebot" to Hinrichsen with Art.-Nr. 11102
is left unsaved in its editor, and Stammdaten > Kunden opened and closed. The working folder is made read-only, and the archive too. The main window's close
box (Alt+F4): "Lernsituation offen", "Sichern"; "Nicht gespeichert" names the editor's "Angebot", "Verwerfen". One
box tells that the save failed, that the stores did not open again, that the draft's item rows could not be
deleted and that the work stays in the working folder for the next start; no box holds "Exception". After its "OK"
the main window is shown with no learning situation open and the program runs on; "Quit" ends it with status 0.
The archive is byte for byte as it was. With the folders writable again, the next start offers the work
("Lernsituation vorhanden"), its "Öffnen" opens it, and "Schließen" closes it.
Then the same with only the working folder read-only: the save writes the archive, and one box "Gespeichert" tells
it with the stores that did not open again and the draft's clean-up; after its "OK" the program ends with status 0.
The archive holds none of the draft's rows; the next start asks about the files left ("Lernsituation vorhanden"),
and its "Löschen" removes them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, WorkingFolderRuns, add_item, digest, new_document  # noqa: E402
from ventorix_scenario import ScenarioFailure  # noqa: E402

MAIN = "Lernsituation.lsi"
CLOSING = "Lernsituation offen"
QUESTION = "Nicht gespeichert"
LEFT = "Lernsituation vorhanden"
WARNING = "Warnung"
CUSTOMERS = "Kundendaten bearbeiten"
DRAFT_ROWS = "SELECT productnumber, quantity FROM noteitems WHERE noteID < -1"
CLEAN_UP = "Die Artikelzeilen des nicht gespeicherten Vorgangs konnten nicht gelöscht werden."
NOT_REOPENED = "Danach ließen sich die Datenbanken der Lernsituation nicht wieder öffnen"


class SaveLockedWorkingFolder(WorkingFolderRuns):
    def __init__(self):
        super().__init__("save_locked_working_folder", __doc__)

    def start_program(self):
        if self.starts == 0:
            self.run_program_as_ordinary_user()
        super().start_program()

    def to_front(self):
        self.xdotool("windowactivate", "--sync", self.main_window_id())
        self.wait_for(lambda: (self.state().get("active") or {}).get("class") == "Main", 30, "the main window active")


def draft_left_open(s):
    """An "Angebot" with one item left unsaved in its editor, its row stored under the draft; Stammdaten > Kunden
    opened and closed, so the learning situation counts as changed (a draft is none)."""
    new_document(s, EDITOR, "Angebot", "Hinrichsen")
    add_item(s, EDITOR, "11102", 2)
    s.wait_for(lambda: [(str(p), q) for p, q in s.query(DRAFT_ROWS)] == [("11102", 2)], 60,
               "the draft's item row stored")
    s.to_front()
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)


def save_at_the_close_box(s):
    """Alt+F4, "Sichern", the editor's draft discarded: returns the one box that follows."""
    s.to_front()
    s.close_main_window()
    s.answer("Sichern", title=CLOSING)
    asked = s.modal(60, QUESTION)
    s.check("\u201eAngebot\u201c" in asked["text"], f'the question names the editor\'s "Angebot": {asked["text"]!r}')
    s.answer("Verwerfen", title=QUESTION)
    box = s.wait_for(lambda: (lambda m: m if m and m["visible"] and m["title"] != QUESTION else None)(
        s.state().get("modal")), 120, "the save's box")
    s.log(f'box "{box["title"]}": {box["text"]}')
    s.screenshot("box.png")
    s.check("Exception" not in box["text"] and "Anwendungsfehler" not in box["text"],
            f"no program error: {box['text']!r}")
    s.check(NOT_REOPENED in box["text"], f"the box says the stores did not open again: {box['text']!r}")
    s.check(CLEAN_UP in box["text"], f"the box tells the draft's clean-up: {box['text']!r}")
    return box


def click_ok(s, box):
    ok = s.settled(s.find(window=box["title"], exact=True, text="OK", enabled=True, **{"class": "QAbstractButton"}))
    s.click(ok)


def main_shown_without_situation(s):
    """The main window shown, no learning situation open and no further box."""
    def up():
        modal = s.state().get("modal")
        if modal and modal["visible"]:
            raise ScenarioFailure(f'a second box "{modal["title"]}": {modal.get("text", "")}')
        main = [w for w in s.windows() if w["class"] == "Main" and not w["dialog"] and w.get("visible", True)]
        return main[0] if main and MAIN not in main[0]["title"] else None
    main = s.wait_for(up, 60, "the main window shown without the learning situation")
    s.check(s.program.poll() is None, "the program runs on")
    s.no_window(EDITOR)
    return main


def body(s):
    working_mode = None
    archive_mode = os.stat(s.lsi).st_mode & 0o7777

    # The save fails as well: the archive is read-only too.
    s.window(MAIN, timeout=180)
    draft_left_open(s)
    archive = digest(s.lsi)
    working_mode = os.stat(s.working).st_mode & 0o7777
    os.chmod(s.working, 0o555)
    os.chmod(s.lsi, 0o444)
    try:
        box = save_at_the_close_box(s)
        s.check("schreibgeschützt" in box["text"], f"the box names the failure: {box['text']!r}")
        s.check("Ihre Arbeit bleibt im Arbeitsverzeichnis" in box["text"] and "nächste Start" in box["text"],
                f"the box says where the work stays: {box['text']!r}")
        click_ok(s, box)
        main_shown_without_situation(s)
        s.screenshot("main_shown.png")
        s.quit_program()
    finally:
        os.chmod(s.working, working_mode)
        os.chmod(s.lsi, archive_mode)
    s.check(digest(s.lsi) == archive, "the archive is byte for byte as it was")

    # The next start offers the work.
    s.open_lsi = False
    s.start_program()
    s.answer("Öffnen", title=LEFT, timeout=120)
    s.wait_for(lambda: os.path.exists(s.working_db), 60, "the work opened")
    s.to_front()
    s.menu("Lernsituation", "Schließen")
    s.answer("OK", title=WARNING)
    s.wait_for(lambda: not os.path.exists(s.working_db), 60, "the working folder emptied")
    s.quit_program()

    # The save writes the archive; only the stores cannot open again.
    s.open_lsi = True
    s.start_program()
    s.window(MAIN, timeout=180)
    draft_left_open(s)
    os.chmod(s.working, 0o555)
    try:
        box = save_at_the_close_box(s)
        s.check(box["title"] == "Gespeichert" and "Lernsituation gespeichert" in box["text"],
                f'the box "Gespeichert" tells the save: {box["title"]!r}: {box["text"]!r}')
        click_ok(s, box)
        s.wait_for(lambda: s.program.poll() is not None, 120, "the program ends after the save")
        s.sock.close()
        s.sock = None
        s.check(s.program.returncode == 0, f"the program ended with status {s.program.returncode}")
    finally:
        os.chmod(s.working, working_mode)
    s.check(s.query(DRAFT_ROWS, db=os.path.join(s.saved_lsi(), "vevo.sqlite")) == [],
            "the archive holds none of the draft's rows")

    # The files the locked folder kept are asked about, and "Löschen" removes them.
    s.open_lsi = False
    s.start_program()
    s.answer("Löschen", title=LEFT, timeout=120)
    s.main_window_up()
    s.check(not os.path.exists(s.working_db), "the files are gone")
    s.quit_program()


SaveLockedWorkingFolder().run(body)
