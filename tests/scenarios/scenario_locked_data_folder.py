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
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import LAST_NAME, InstalledProgram, retype_last_name  # noqa: E402

CHOOSER = "Speicherpfad auswählen"
MARKER = "Markerfrau"
CHANGED = "Neumann"
CUSTOMER = 1


class LockedDataFolder(InstalledProgram):
    def __init__(self):
        super().__init__("locked_data_folder", __doc__)

    @property
    def working_db(self):
        return os.path.join(self.program_folder, "Arbeitsdateien", "vevo.sqlite")

    def prepare(self):
        """The marked learning situation, the program in a folder of the learner's own (its resources and shop
        server beside it, as an installation lays them out) and the application-data folder made read-only."""
        self.mark_customer(CUSTOMER, MARKER)
        os.makedirs(self.program_folder)
        self.run_program_as_ordinary_user()
        self.install_program()
        os.chmod(os.path.join(self.home, "data", "com.quartzline.ventorix"), 0o555)


def body(s):
    s.answer("Abbrechen", title=CHOOSER, timeout=120)
    s.window("Lernsituation.lsi", timeout=180)
    s.check(s.screenshot("opened.png") is not None, "a picture of the opened learning situation taken")

    retype_last_name(s, MARKER, CHANGED, CUSTOMER, before_save=lambda: s.check(
        s.screenshot("retyped.png") is not None, "a picture of the retyped name taken"))

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query(LAST_NAME, (CUSTOMER,), db=saved) == [(CHANGED,)],
            f"the saved learning situation holds {CHANGED}")
    documents = os.path.join(s.home, "Documents", "VENTORIX")
    s.check(not any(os.path.exists(os.path.join(documents, d)) for d in ("Arbeitsdateien", "Voreinstellungen")),
            f"no store below {documents}: {sorted(os.listdir(documents))}")
    s.quit()


if __name__ == "__main__":
    LockedDataFolder().run(body)
