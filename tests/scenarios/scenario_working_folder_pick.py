#!/usr/bin/env python3
"""The working folder picked in "Verzeichnis wählen" after the own data folder was settled, as after one run with sudo.

The application-data folder and the program's folder belong to root (the program runs as an ordinary user), so
the start asks for a folder ("Keine Schreibberechtigung für Lernsituationen", "OK"). The start-up file beside the
program names the learner's own data folder "daten/Arbeitsdateien", which holds a learning situation of the
learner's ("Benutzer/meine.lsi"). In the folder dialog "daten" is typed: its "Arbeitsdateien" would be the own
data folder, so a message says so and names it, and the dialog comes again; "Ablage" is typed and taken. The
learning situation opens, a customer's last name is retyped in Stammdaten > Kunden and saved, "Speichern". The
saved archive holds the change, the working folder is "Ablage/Arbeitsdateien", and the own data folder's learning
situations are where they were, byte for byte.
"""
import hashlib
import json
import os
import shutil
import sqlite3
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402

PICK = "Verzeichnis wählen"
CUSTOMERS = "Kundendaten bearbeiten"
MARKER = "Markerfrau"
CHANGED = "Neumann"
CUSTOMER = 1
REFUSED = "Das gewählte Verzeichnis kann nicht verwendet werden"


def tree(folder):
    """Every file below folder with a digest of its bytes, and every folder, by relative path."""
    found = {}
    for top, dirs, files in os.walk(folder):
        for d in dirs:
            found[os.path.relpath(os.path.join(top, d), folder) + "/"] = None
        for f in files:
            path = os.path.join(top, f)
            with open(path, "rb") as h:
                found[os.path.relpath(path, folder)] = hashlib.sha256(h.read()).hexdigest()
    return found


class WorkingFolderPick(Scenario):
    def __init__(self):
        super().__init__("working_folder_pick", __doc__)
        self.prepared = False

    @property
    def program_folder(self):
        return os.path.join(self.home, "Programm", "bin")

    @property
    def own_data(self):
        return os.path.join(self.home, "daten", "Arbeitsdateien")

    @property
    def working_db(self):
        return os.path.join(self.home, "Ablage", "Arbeitsdateien", "vevo.sqlite")

    def start_program(self):
        if not self.prepared:
            self.prepare()
            self.prepared = True
        super().start_program()

    def prepare(self):
        """The marked learning situation, the learner's own one in the data folder, the program in its own folder
        with the start-up file beside it, and both that folder and the application-data folder left to root."""
        unpacked = tempfile.mkdtemp(prefix="lsi", dir=self.folder)
        with zipfile.ZipFile(self.lsi) as z:
            names = z.namelist()
            z.extractall(unpacked)
        con = sqlite3.connect(os.path.join(unpacked, "vevo.sqlite"))
        with con:
            con.execute("UPDATE customers SET LastName = ? WHERE _rowid = ?", (MARKER, CUSTOMER))
        con.close()
        with zipfile.ZipFile(self.lsi, "w", zipfile.ZIP_DEFLATED) as z:
            for name in names:
                z.write(os.path.join(unpacked, name), name)
        shutil.rmtree(unpacked)

        os.makedirs(os.path.join(self.own_data, "Benutzer"))
        shutil.copy(self.template, os.path.join(self.own_data, "Benutzer", "meine.lsi"))
        os.makedirs(os.path.join(self.home, "Ablage"))
        os.makedirs(self.program_folder)
        exe = os.path.join(self.program_folder, os.path.basename(self.exe))
        shutil.copy2(self.exe, exe)
        self.exe = exe
        os.symlink(os.path.join(self.build, "share"), os.path.join(os.path.dirname(self.program_folder), "share"))
        os.symlink(os.path.join(self.build, "bin", "Helpers"), os.path.join(self.program_folder, "Helpers"))
        with open(os.path.join(self.program_folder, "VENTORIX_conf.json"), "w") as f:
            json.dump({"customFolder": self.own_data}, f)
        self.run_program_as_ordinary_user()
        for locked in (os.path.join(self.home, "data", "com.quartzline.ventorix"), self.program_folder):
            if os.getuid() == 0:
                os.chown(locked, 0, 0)
                os.chmod(locked, 0o755)
            else:
                os.chmod(locked, 0o555)
        self.own_before = tree(os.path.join(self.own_data, "Benutzer"))


def pick(s, path):
    """The folder dialog "Verzeichnis wählen": path typed into its name field, Return."""
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 60, "the folder dialog's name field has the focus")
    s.key("ctrl+a")
    s.type(path)
    s.expect_text(path, name="fileNameEdit", window=PICK, exact=True)
    s.key("Return")


def body(s):
    s.answer("OK", title=PICK, timeout=120)
    pick(s, os.path.join(s.home, "daten"))
    box = s.wait_for(lambda: (lambda m: m if m and m["visible"] and m.get("text", "").startswith(REFUSED) else None)(
        s.state().get("modal")), 60, "the refusal of the pick")
    s.check(f"„{s.own_data}“ (eigenes Datenverzeichnis) ist das Arbeitsverzeichnis" in box["text"],
            f"the message names the own data folder: {box['text']!r}")
    s.check(s.screenshot("refused.png") is not None, "a picture of the refusal taken")
    s.answer("OK")
    pick(s, os.path.join(s.home, "Ablage"))
    s.window("Lernsituation.lsi", timeout=180)
    s.check(os.path.isfile(s.working_db), f"the working folder is the second pick's: {s.working_db}")
    s.check(tree(os.path.join(s.own_data, "Benutzer")) == s.own_before, "the own learning situations where they were")

    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.click_row_showing(MARKER, CUSTOMERS)
    s.expect_text(MARKER, name="EditLastName", window=CUSTOMERS)
    s.fill(CHANGED, name="EditLastName", window=CUSTOMERS)
    s.expect_text(CHANGED, name="EditLastName", window=CUSTOMERS)
    s.press(text="Speichern", window=CUSTOMERS)
    last_name = "SELECT LastName FROM customers WHERE _rowid = ?"
    s.wait_for(lambda: s.query(last_name, (CUSTOMER,)) == [(CHANGED,)], 60,
               f"the working folder's database holds {CHANGED}")
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query(last_name, (CUSTOMER,), db=saved) == [(CHANGED,)],
            f"the saved learning situation holds {CHANGED}")
    own = os.path.join(s.own_data, "Benutzer")
    s.check(tree(own) == s.own_before, f"the own learning situations in {own} byte for byte as before")
    s.check(not os.path.exists(os.path.join(s.own_data, "vevo.sqlite")), "no store in the own data folder")
    s.quit()
    s.check(tree(own) == s.own_before, "the own learning situations as before after the end")


if __name__ == "__main__":
    WorkingFolderPick().run(body)
