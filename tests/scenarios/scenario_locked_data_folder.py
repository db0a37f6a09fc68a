#!/usr/bin/env python3
"""The application-data folder left to another user (one run with sudo, say): the learner cannot write it.

The program is installed in a folder of the learner's own, so its working folder goes there, and its learning
situation holds a customer no other one has (the last name "Markerfrau"). At the start "Speicherpfad auswählen"
comes and is cancelled with "Abbrechen"; the learning situation opens. Stammdaten > Kunden lists that customer,
its last name is retyped and saved, the editor closed; "Speichern". The working folder's database holds the change,
the saved learning situation (its vevo.sqlite unpacked and queried) holds it too, and no store was made below
"Dokumente". When the runner runs as root, the program runs as an ordinary user: root may write every folder.
"""
import os
import shutil
import sqlite3
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402

CHOOSER = "Speicherpfad auswählen"
CUSTOMERS = "Kundendaten bearbeiten"
MARKER = "Markerfrau"
CHANGED = "Neumann"
CUSTOMER = 1


class LockedDataFolder(Scenario):
    def __init__(self):
        super().__init__("locked_data_folder", __doc__)
        self.prepared = False

    @property
    def program_folder(self):
        return os.path.join(self.home, "Programm", "bin")

    @property
    def working_db(self):
        return os.path.join(self.program_folder, "Arbeitsdateien", "vevo.sqlite")

    def start_program(self):
        if not self.prepared:
            self.prepare()
            self.prepared = True
        super().start_program()

    def prepare(self):
        """The marked learning situation, the program in a folder of the learner's own (its resources and shop
        server beside it, as an installation lays them out) and the application-data folder made read-only."""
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

        os.makedirs(self.program_folder)
        self.run_program_as_ordinary_user()
        # A copy, not a link: the program finds its folder through its own file.
        exe = os.path.join(self.program_folder, os.path.basename(self.exe))
        shutil.copy2(self.exe, exe)
        self.exe = exe
        os.symlink(os.path.join(self.build, "share"), os.path.join(os.path.dirname(self.program_folder), "share"))
        os.symlink(os.path.join(self.build, "bin", "Helpers"), os.path.join(self.program_folder, "Helpers"))
        os.chmod(os.path.join(self.home, "data", "com.quartzline.ventorix"), 0o555)


def body(s):
    s.answer("Abbrechen", title=CHOOSER, timeout=120)
    s.window("Lernsituation.lsi", timeout=180)
    s.check(s.screenshot("opened.png") is not None, "a picture of the opened learning situation taken")

    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.click_row_showing(MARKER, CUSTOMERS)
    s.expect_text(MARKER, name="EditLastName", window=CUSTOMERS)
    s.fill(CHANGED, name="EditLastName", window=CUSTOMERS)
    s.expect_text(CHANGED, name="EditLastName", window=CUSTOMERS)
    s.check(s.screenshot("retyped.png") is not None, "a picture of the retyped name taken")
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
    documents = os.path.join(s.home, "Documents", "VENTORIX")
    s.check(not any(os.path.exists(os.path.join(documents, d)) for d in ("Arbeitsdateien", "Voreinstellungen")),
            f"no store below {documents}: {sorted(os.listdir(documents))}")
    s.quit()


if __name__ == "__main__":
    LockedDataFolder().run(body)
