#!/usr/bin/env python3
"""The learner's own learning situations moved to a folder of the learner's choice, files that are not UTF-8 with them.

A learner's folder "Benutzer" holds, beside the learning situations, files copied from a stick made on Windows, whose
names unzip left in Latin-1 and CP437: "Bericht_ä.pdf" as the bytes Bericht_\\xe4.pdf, and Klasse/Notizen_\\x94.txt
one folder down; a file of the same name lies in the working folder beside the learning situation's files.
"Lernsituation > Schließen" first (the move waits for no learning situation); the file in the working folder stays
with its content. Extras > Einstellungen …, tab "Speichern": "eigenes Verzeichnis", "Verzeichnis ändern …", the folder
"Ablage" beside the working folder typed into the folder dialog, "Zuweisen", "Speichern": the window closes without a
message, and "Ablage/Benutzer" holds every file of the old folder byte for byte, the two names in their own bytes; the
old folder is gone. The program runs as an ordinary user from a folder of the learner's own, where the move writes
its start-up file.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_data_folder_refused import CHOOSER, SETTINGS, open_own_folder_choice  # noqa: E402
from tasks import InstalledProgram, tree  # noqa: E402

LATIN1 = b"Bericht_\xe4.pdf"
CP437 = os.path.join(b"Klasse", b"Notizen_\x94.txt")


def put(path, content, uid):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)
    for item in (os.path.dirname(path), path):
        os.chown(item, uid, uid)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    working = os.path.dirname(s.working_db).encode()
    own = os.path.join(s.home, "Documents", "VENTORIX", "Benutzer").encode()
    beside = os.path.join(s.home, "Ablage")
    os.makedirs(beside)
    os.chown(beside, s.program_uid, s.program_uid)
    put(os.path.join(own, LATIN1), b"%PDF-1.4 Bericht", s.program_uid)
    put(os.path.join(own, CP437), b"Notizen der Klasse", s.program_uid)
    put(os.path.join(working, LATIN1), b"im Arbeitsverzeichnis", s.program_uid)
    own_before = tree(own.decode(errors="surrogateescape"))
    s.check(len(own_before) == 3, f"the learner's folder holds the two files and their folder: {sorted(own_before)}")

    s.menu("Lernsituation", "Schließen")
    s.wait_for(lambda: not os.path.exists(os.path.join(working, b"vevo.sqlite")), 60, "the working files deleted")
    with open(os.path.join(working, LATIN1), "rb") as f:
        s.check(f.read() == b"im Arbeitsverzeichnis", "the Latin-1 file in the working folder kept with its content")

    open_own_folder_choice(s)
    s.press(name="CustomFolderButton", window=SETTINGS, exact=True)
    s.window(CHOOSER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the folder name field has the focus")
    s.key("ctrl+a")
    s.type(beside)
    s.key("Return")
    s.no_window(CHOOSER, exact=True)
    s.expect_text(beside, name="CustomFolderButton", window=SETTINGS, exact=True)
    s.press(name="PushSave", window=SETTINGS, exact=True)
    s.no_window(SETTINGS, exact=True)
    modal = s.state().get("modal")
    s.check(not modal or not modal.get("visible"), f"no message after the move: {modal}")

    moved = os.path.join(beside, "Benutzer")
    s.check(tree(moved) == own_before, f"{moved} holds every file of the old folder byte for byte: {sorted(tree(moved))}")
    for name in (LATIN1, CP437):
        s.check(os.path.isfile(os.path.join(moved.encode(), name)), f"{name!r} at the new place in its own bytes")
    s.check(not os.path.exists(own), f"the old folder {own!r} is gone")
    with open(os.path.join(working, LATIN1), "rb") as f:
        s.check(f.read() == b"im Arbeitsverzeichnis", "the Latin-1 file in the working folder still there")


class AsLearner(InstalledProgram):
    """The program runs as an ordinary user, as a learner's does, so that no permission root has helps the move."""

    def prepare(self):
        os.makedirs(self.program_folder)
        self.run_program_as_ordinary_user()
        self.install_program()


if __name__ == "__main__":
    AsLearner("data_folder_moved", __doc__).run(body)
