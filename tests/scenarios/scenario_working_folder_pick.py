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
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import LAST_NAME, InstalledProgram, retype_last_name, tree  # noqa: E402

PICK = "Verzeichnis wählen"
MARKER = "Markerfrau"
CHANGED = "Neumann"
CUSTOMER = 1
REFUSED = "Das gewählte Verzeichnis kann nicht verwendet werden"


class WorkingFolderPick(InstalledProgram):
    def __init__(self):
        super().__init__("working_folder_pick", __doc__)

    @property
    def own_data(self):
        return os.path.join(self.home, "daten", "Arbeitsdateien")

    @property
    def working_db(self):
        return os.path.join(self.home, "Ablage", "Arbeitsdateien", "vevo.sqlite")

    def prepare(self):
        """The marked learning situation, the learner's own one in the data folder, the program in its own folder
        with the start-up file beside it, and both that folder and the application-data folder left to root."""
        self.mark_customer(CUSTOMER, MARKER)
        os.makedirs(os.path.join(self.own_data, "Benutzer"))
        shutil.copy(self.template, os.path.join(self.own_data, "Benutzer", "meine.lsi"))
        os.makedirs(os.path.join(self.home, "Ablage"))
        self.install_program()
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

    retype_last_name(s, MARKER, CHANGED, CUSTOMER)

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query(LAST_NAME, (CUSTOMER,), db=saved) == [(CHANGED,)],
            f"the saved learning situation holds {CHANGED}")
    own = os.path.join(s.own_data, "Benutzer")
    s.check(tree(own) == s.own_before, f"the own learning situations in {own} byte for byte as before")
    s.check(not os.path.exists(os.path.join(s.own_data, "vevo.sqlite")), "no store in the own data folder")
    s.quit()
    s.check(tree(own) == s.own_before, "the own learning situations as before after the end")


if __name__ == "__main__":
    WorkingFolderPick().run(body)
