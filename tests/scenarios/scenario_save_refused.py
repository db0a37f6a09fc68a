#!/usr/bin/env python3
""""Speichern" of a write-protected learning situation: refused before anything is written, the work kept.

The learning situation is open; a customer's last name is retyped in Stammdaten > Kunden and saved into the working
database; then the archive is made write-protected (mode 0444). "Lernsituation > Speichern": the message box says
"Fehler beim Speichern des Archivs" with "Die Datei ist schreibgeschützt: " and the archive's path, and that the file
is unchanged, without an error number ("Fehler 0" read as if the system had failed); no other box follows. The
archive is byte for byte as it was and keeps its mode, no temporary file is left beside
it, and the working database still holds the retyped name. Once the protection is lifted, "Speichern" saves, and the
saved archive holds the retyped name.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import LAST_NAME, digest, retype_last_name  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

CUSTOMER = 3  # Sophie Brandauer
BEFORE, RETYPED = "Brandauer", "Schreibschutz"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    retype_last_name(s, BEFORE, RETYPED, CUSTOMER, tab=True)

    os.chmod(s.lsi, 0o444)
    before = digest(s.lsi)
    folder = os.path.dirname(s.lsi)
    listed = sorted(os.listdir(folder))

    s.menu("Lernsituation", "Speichern")
    refusal = s.modal(120)
    text = refusal["text"]
    s.log(f'message "{refusal["title"]}": {text}')
    s.check("Fehler beim Speichern des Archivs" in text, "the refusal is told as a refusal before the write")
    s.check(f"Die Datei ist schreibgeschützt: {s.lsi}" in text, "it names the write-protected file")
    s.check("Die bisherige Datei Lernsituation.lsi ist unverändert." in text, "it says the file is unchanged")
    s.check("Fehler 0" not in text, 'no "Fehler 0"')
    s.check(s.screenshot("refusal.png") is not None, "a picture of the refusal taken")
    # The box is an untitled message box: it is answered by its OK, and none follows.
    def shown(words):
        m = s.state().get("modal")
        return m if m and m["visible"] and m["active"] and words in m["text"] else None

    def press_ok(words):
        s.wait_for(lambda: shown(words), 60, f'the box "{words}"')
        ok = s.settled(s.find(window="", exact=True, text="OK", enabled=True, **{"class": "QAbstractButton"}))
        s.log(f'answer OK to "{words}"')
        s.click(ok)
        s.wait_for(lambda: not shown(words), 60, f'the box "{words}" closed')
    press_ok("Fehler beim Speichern des Archivs")
    s.wait_for(lambda: not (s.state().get("modal") or {}).get("visible"), 60, "no box left")
    s.check(digest(s.lsi) == before, "the archive is byte for byte as it was")
    s.check(os.stat(s.lsi).st_mode & 0o777 == 0o444, "the archive keeps its mode 0444")
    s.check(sorted(os.listdir(folder)) == listed, f"nothing left beside it: {sorted(os.listdir(folder))}")
    s.check(s.query(LAST_NAME, (CUSTOMER,)) == [(RETYPED,)], f"the working database still holds {RETYPED}")

    os.chmod(s.lsi, 0o644)
    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query(LAST_NAME, (CUSTOMER,), db=saved) == [(RETYPED,)], f"the saved archive holds {RETYPED}")
    s.quit()


if __name__ == "__main__":
    Scenario("save_refused", __doc__).run(body)
