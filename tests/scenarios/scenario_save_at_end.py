#!/usr/bin/env python3
""""Sichern" at the main window's close box: the learning situation saved, its working files gone, the next start
asks nothing.

The program is started with the learning situation open; the files the opening unpacked into the working folder
(Logo.png, manifest.txt, prefs.sqlite, vevo.sqlite, …) are noted, with the record of their names beside the folder.
Stammdaten > Kunden: a customer's last name retyped and saved, the window closed. The main window's close box
(Alt+F4) asks "Lernsituation offen" with "Schließen", "Sichern" and "Abbrechen"; a click on "Sichern": the notice
"Gespeichert" ("Lernsituation gespeichert") is confirmed with "OK" and the program ends with status 0. The working
folder then holds none of the unpacked files, the record of their names is gone, and the archive's vevo.sqlite
(unpacked and queried) holds the retyped name. The next start, with nothing to open, brings the main window up
with no question on the way (no "Lernsituation vorhanden"), titled without a learning situation, the working
folder still empty of its files; "Lernsituation > Quit" ends the program with status 0.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import LAST_NAME, WorkingFolderRuns, retype_last_name  # noqa: E402

CLOSING = "Lernsituation offen"
OPENED = "::: Lernsituation geöffnet: "
ASKED = "::: Lernsituation vorhanden"
CUSTOMER = 3  # Sophie Brandauer
BEFORE, RETYPED = "Brandauer", "Sicherfeld"


class SaveAtEnd(WorkingFolderRuns):
    def __init__(self):
        super().__init__("save_at_end", __doc__)


def body(s):
    # The first start: the learning situation opened, what it unpacked noted, a customer's last name retyped.
    s.window("Lernsituation.lsi", timeout=180)
    s.wait_for(lambda: OPENED in s.start_log(), 60, "the learning situation opened (log)")
    unpacked = s.working_items()
    s.log(f"unpacked into the working folder: {unpacked}")
    for name in ("Logo.png", "manifest.txt", "prefs.sqlite", "vevo.sqlite"):
        s.check(name in unpacked, f"the opening unpacked {name}")
    s.check(os.path.isfile(s.record), f"the record of the unpacked names is beside the working folder: {s.record}")
    s.check(s.query(LAST_NAME, (CUSTOMER,)) == [(BEFORE,)], f"customer {CUSTOMER} is {BEFORE} in the working database")
    retype_last_name(s, BEFORE, RETYPED, CUSTOMER, tab=True)

    # The close box: "Lernsituation offen", "Sichern", the notice, the end.
    s.close_main_window()
    closing = s.modal(60, CLOSING)
    s.log(f'question "{closing["title"]}": {closing["text"]}')
    buttons = sorted(w["text"] for w in s.find_all(window=CLOSING, exact=True, **{"class": "QAbstractButton"}))
    s.check(buttons == ["Abbrechen", "Schließen", "Sichern"],
            f'the question offers "Schließen", "Sichern" and "Abbrechen": {buttons}')
    s.answer("Sichern", title=CLOSING)
    s.saved_and_ended()

    left = s.working_items()
    s.check(not set(left) & set(unpacked), f"the working folder holds none of the unpacked files: {left}")
    s.check(not os.path.exists(s.record), "the record of the unpacked names is gone")
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query(LAST_NAME, (CUSTOMER,), db=saved) == [(RETYPED,)], f"the archive holds {RETYPED}")

    # The next start, with nothing to open: no question, the main window without a learning situation.
    s.open_lsi = False
    s.start_program()
    main = s.main_window_up()
    log = s.start_log()
    s.check(ASKED not in log and "nicht ordnungsgemäß beendet" not in log, "the start asks no question")
    s.check(not any(s.titled(w, "Lernsituation vorhanden") for w in s.windows()),
            'no window "Lernsituation vorhanden"')
    s.check(not s.state().get("modal"), "no modal window")
    s.check("Lernsituation.lsi" not in main["title"], f'the title names no learning situation: "{main["title"]}"')
    s.check(OPENED not in log, "nothing opened")
    s.check(not set(s.working_items()) & set(unpacked), f"the working folder still holds none of the unpacked files: "
                                                          f"{s.working_items()}")
    s.check(s.screenshot("next_start.png") is not None, "a picture of the next start taken")
    s.quit_program()


SaveAtEnd().run(body)
