#!/usr/bin/env python3
"""The recovery's "Öffnen" after a program killed with changes not saved, and "Sichern" when its window is closed.

The program is started with the learning situation open, a customer's last name is retyped in Stammdaten > Kunden
and saved into the working database, and the program is killed (SIGKILL), nothing saved: the working folder keeps
the unpacked files. The next start, with nothing to open, asks about the learning situation left open
("Lernsituation vorhanden"); a click on "Öffnen": the main window comes up with the learning situation's menus, and
Stammdaten > Kunden lists the retyped name. The main window's close box (Alt+F4) asks "Lernsituation offen" with
"Schließen", "Sichern" and "Abbrechen"; a click on "Sichern": the recovered files have no archive of their own, so
the save dialog comes. Its Escape cancels the save: the program goes on with the learning situation open and its
files in the working folder, and the close box asks again. "Sichern" once more, a new name typed in the save
dialog, Return; the notice "erfolgreich gespeichert" is confirmed and the program ends with status 0. The working
folder then holds none of the recovered files, the record of their names is gone, the new archive's vevo.sqlite
(unpacked and queried) holds the retyped name, and the learning situation first opened is byte for byte as it was.
A third start, with nothing to open, asks nothing: the main window comes up without a learning situation.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import CUSTOMERS, LAST_NAME, WorkingFolderRuns, digest, kill_program, retype_last_name  # noqa: E402

QUESTION = "Lernsituation vorhanden"
CLOSING = "Lernsituation offen"
SAVE_DIALOG = "Namen für Lernsituation auswählen"
OPENED = "::: Lernsituation geöffnet: "
ASKED = "::: Lernsituation vorhanden"
CUSTOMER = 3  # Sophie Brandauer
BEFORE, RETYPED = "Brandauer", "Rettungsfeld"
SAVED_NAME = "gerettet.lsi"


class RecoverySave(WorkingFolderRuns):
    def __init__(self):
        super().__init__("recovery_save", __doc__)

    def start_program(self):
        """The first start opens the learning situation and notes its archive's digest; the later ones start the
        program as a learner does, with nothing to open (open_lsi false)."""
        if self.open_lsi:
            self.lsi_digest = digest(self.lsi)
        super().start_program()


def ask_closing(s):
    """The main window's close box: waits for "Lernsituation offen" and checks its buttons."""
    s.close_main_window()
    closing = s.modal(60, CLOSING)
    s.log(f'question "{closing["title"]}": {closing["text"]}')
    buttons = sorted(w["text"] for w in s.find_all(window=CLOSING, exact=True, **{"class": "QAbstractButton"}))
    s.check(buttons == ["Abbrechen", "Schließen", "Sichern"],
            f'the question offers "Schließen", "Sichern" and "Abbrechen": {buttons}')


def body(s):
    # The first start: a customer's last name retyped and saved into the working database, then the program killed.
    s.window("Lernsituation.lsi", timeout=180)
    s.wait_for(lambda: OPENED in s.start_log(), 60, "the learning situation opened (log)")
    s.check(s.query(LAST_NAME, (CUSTOMER,)) == [(BEFORE,)], f"customer {CUSTOMER} is {BEFORE} in the working database")
    retype_last_name(s, BEFORE, RETYPED, CUSTOMER, tab=True)
    kill_program(s)
    s.check(s.query(LAST_NAME, (CUSTOMER,)) == [(RETYPED,)], f"the killed program left {RETYPED} in the working "
                                                              f"database")
    s.check(digest(s.lsi) == s.lsi_digest, "the learning situation's archive is untouched by the kill")
    recovered = s.working_items()
    s.log(f"left in the working folder: {recovered}")
    for name in ("manifest.txt", "prefs.sqlite", "vevo.sqlite"):
        s.check(name in recovered, f"the killed program left {name} in the working folder")
    s.check(os.path.isfile(s.record), f"the record of the unpacked names is beside the working folder: {s.record}")

    # The second start: the recovery's question, "Öffnen".
    s.open_lsi = False
    s.start_program()
    question = s.modal(120, QUESTION)
    s.log(f'question "{question["title"]}": {question["text"]}')
    buttons = sorted(w["text"] for w in s.find_all(window=QUESTION, exact=True, **{"class": "QAbstractButton"}))
    s.check(buttons == ["Löschen", "Öffnen"], f'the question offers "Öffnen" and "Löschen": {buttons}')
    s.check(s.screenshot("question.png") is not None, "a picture of the question taken")
    s.answer("Öffnen", title=QUESTION)

    s.main_window_up()
    s.check(s.screenshot("recovered.png") is not None, "a picture of the recovered learning situation taken")
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.click_row_showing(RETYPED, CUSTOMERS)
    s.tab("Stammdaten", name="TabPanel1", window=CUSTOMERS)
    s.expect_text(RETYPED, name="EditLastName", window=CUSTOMERS)
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)

    # The close box: "Lernsituation offen", "Sichern", the save dialog cancelled: everything stays open.
    ask_closing(s)
    s.check(s.screenshot("closing.png") is not None, "a picture of the closing question taken")
    s.answer("Sichern", title=CLOSING)
    s.window(SAVE_DIALOG)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the file name field has the focus")
    s.key("Escape")
    s.no_window(SAVE_DIALOG)
    target = os.path.join(s.home, "Documents", SAVED_NAME)
    s.check(not os.path.exists(target), f"the cancelled save wrote no {SAVED_NAME}")
    # The close box asks again only while the learning situation is open.
    ask_closing(s)
    s.check(s.program.poll() is None, "the program goes on after the cancelled save")
    s.check(all(name in s.working_items() for name in ("manifest.txt", "prefs.sqlite", "vevo.sqlite")),
            f"the recovered files are still in the working folder: {s.working_items()}")
    s.check(s.query(LAST_NAME, (CUSTOMER,)) == [(RETYPED,)], f"the working database still holds {RETYPED}")

    # "Sichern" again, a new name in the save dialog.
    s.answer("Sichern", title=CLOSING)
    s.window(SAVE_DIALOG)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the file name field has the focus")
    s.check(not os.path.exists(target), f"no {SAVED_NAME} before the save")
    s.key("ctrl+a")
    s.type(target)
    s.expect_text(target, name="fileNameEdit", window=SAVE_DIALOG)
    s.check(s.screenshot("save_dialog.png") is not None, "a picture of the save dialog taken")
    s.key("Return")
    s.no_window(SAVE_DIALOG)
    notice = s.modal(120)
    s.log(f'notice "{notice["title"]}": {notice["text"]}')
    s.check("erfolgreich gespeichert" in notice["text"] and target in notice["text"],
            f"the notice tells the save into {target}")
    s.check(s.screenshot("saved.png") is not None, "a picture of the notice taken")
    # "OK" ends the program: the notice's own close is not waited for (the probe goes with the program).
    ok = s.settled(s.find(window=notice["title"], exact=True, text="OK", enabled=True,
                          **{"class": "QAbstractButton"}))
    s.log("answer OK")
    s.click(ok)
    s.wait_for(lambda: s.program.poll() is not None, 120, "the program ends after the save")
    s.sock.close()
    s.sock = None
    s.check(s.program.returncode == 0, f"the program ended with status {s.program.returncode}")

    saved = os.path.join(s.saved_lsi(target), "vevo.sqlite")
    s.check(s.query(LAST_NAME, (CUSTOMER,), db=saved) == [(RETYPED,)], f"{SAVED_NAME} holds {RETYPED}")
    s.check(digest(s.lsi) == s.lsi_digest, "the learning situation first opened is byte for byte as it was")
    left = s.working_items()
    s.check(not set(left) & set(recovered), f"the working folder holds none of the recovered files: {left}")
    s.check(not os.path.exists(s.record), "the record of the unpacked names is gone")

    # The third start, with nothing to open: no question, the main window without a learning situation.
    s.start_program()
    main = s.main_window_up()
    log = s.start_log()
    s.check(ASKED not in log and "nicht ordnungsgemäß beendet" not in log, "the third start asks no question")
    s.check(not any(s.titled(w, QUESTION) for w in s.windows()), f'no window "{QUESTION}"')
    s.check(not s.state().get("modal"), "no modal window")
    s.check(SAVED_NAME not in main["title"] and "Lernsituation.lsi" not in main["title"],
            f'the title names no learning situation: "{main["title"]}"')
    s.check(not set(s.working_items()) & set(recovered),
            f"the working folder still holds none of the recovered files: {s.working_items()}")
    s.quit_program()


RecoverySave().run(body)
