#!/usr/bin/env python3
"""The recovery's "Löschen" after a program killed in the middle of a write.

The program is started with the learning situation open and killed (SIGKILL): the working folder keeps the unpacked
files and the manifest, the record of the unpacked names stays beside it, and a write of the working database that
a process had under way when it was killed leaves its rollback journal (vevo.sqlite-journal) there too. The next
start asks about the learning situation left open ("Lernsituation vorhanden", "Öffnen" or "Löschen"); a click on
"Löschen": the main window comes up with no other message box on the way, the working folder holds nothing (no
store, no journal, no manifest, no other unpacked file), the record beside it is gone and the learning situation's
archive is byte for byte as it was. A third start asks nothing and leaves the folder empty.
"""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import WorkingFolderRuns, digest, kill_program  # noqa: E402

QUESTION = "Lernsituation vorhanden"
OPENED = "::: Lernsituation geöffnet: "
ASKED = "::: Lernsituation vorhanden"

# A process that writes to the working database in a transaction of its own and is killed before it commits: its
# rollback journal stays beside the database, with the header and the pages the write had changed.
KILLED_WRITE = r"""
import os, signal, sqlite3, sys
con = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)
con.execute("PRAGMA journal_mode=DELETE")
con.execute("BEGIN IMMEDIATE")
con.execute("CREATE TABLE unterbrochen(a)")
con.execute("INSERT INTO unterbrochen VALUES (randomblob(100000))")
os.kill(os.getpid(), signal.SIGKILL)
"""


class RecoveryDelete(WorkingFolderRuns):
    def __init__(self):
        super().__init__("recovery_delete", __doc__)

    def start_program(self):
        """The first start opens the learning situation and notes its archive's digest; the later ones start the
        program as a learner does, with nothing to open (open_lsi false)."""
        if self.open_lsi:
            self.lsi_digest = digest(self.lsi)
        super().start_program()

    def other_windows(self):
        """The visible windows beside the main window (a message box, a dialog)."""
        return [w for w in self.windows() if not (not w["dialog"] and "Version:" in w["title"])]


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    s.wait_for(lambda: OPENED in s.start_log(), 60, "the learning situation opened (log)")
    kill_program(s)
    unpacked = s.working_items()
    for name in ("manifest.txt", "vevo.sqlite", "prefs.sqlite"):
        s.check(name in unpacked, f"the killed program left {name} in the working folder: {unpacked}")
    s.check(os.path.isfile(s.record), f"the record of the unpacked names is beside the working folder: {s.record}")

    journal = s.working_db + "-journal"
    writer = subprocess.run([sys.executable, "-c", KILLED_WRITE, s.working_db], capture_output=True, text=True,
                            timeout=s.environment_timeout(60))
    s.check(writer.returncode == -signal.SIGKILL, f"the write killed before its commit: {writer.stderr.strip()}")
    s.check(os.path.isfile(journal) and os.path.getsize(journal) > 0,
            f"the killed write left its journal: {s.working_items()}")

    s.open_lsi = False
    s.start_program()
    question = s.modal(120, QUESTION)
    s.log(f'question "{question["title"]}": {question["text"]}')
    s.check("nicht ordnungsgemäß beendet" in question["text"] and "geöffnet oder gelöscht" in question["text"],
            "the question tells of the learning situation left open")
    buttons = sorted(w["text"] for w in s.find_all(window=QUESTION, exact=True, **{"class": "QAbstractButton"}))
    s.check(buttons == ["Löschen", "Öffnen"], f'the question offers "Öffnen" and "Löschen": {buttons}')
    s.check(ASKED in s.start_log(), "the program logged the question")
    s.check(s.screenshot("question.png") is not None, "a picture of the question taken")
    s.answer("Löschen", title=QUESTION)
    s.main_window_up()
    s.check(s.other_windows() == [], "no window but the main window")
    log = s.start_log()
    s.check("Dateifehler" not in log, "no file error logged")
    s.check(s.working_items() == [], f"the working folder holds nothing: {s.working_items()}")
    s.check(not os.path.exists(s.record), "the record of the unpacked names is gone")
    s.check(digest(s.lsi) == s.lsi_digest, "the learning situation's archive is untouched")
    s.quit_program()

    s.start_program()
    s.main_window_up()
    s.check(ASKED not in s.start_log(), "the third start asks no question")
    s.check(s.other_windows() == [], "no window but the main window")
    s.check(s.working_items() == [], f"the working folder still holds nothing: {s.working_items()}")
    s.check(not os.path.exists(s.record), "no record of unpacked names")
    s.check(digest(s.lsi) == s.lsi_digest, "the learning situation's archive is still untouched")


RecoveryDelete().run(body)
