#!/usr/bin/env python3
"""An own data folder in the working folder refused, as a learner picks a folder for the learning situations.

Extras > Einstellungen …, tab "Speichern": "eigenes Verzeichnis" chosen, "Verzeichnis ändern …", and in the folder
dialog a path typed by keyboard and "Zuweisen": the working folder itself and a folder inside it ("Eigene") each
bring "Verzeichnis liegt im Arbeitsverzeichnis!" naming the typed folder, and the button keeps its caption; a
folder beside the working folder is taken without a message and shown on the button. "Schließen" then: no own
folder ("Benutzer", "Daten", "Voreinstellungen") appeared in the working folder, the learner's own folder and the
stored settings are as before, and no start-up file (VENTORIX_conf.json) was written beside the program.
The learning situation is closed first, so that nothing but the refusal keeps the move from running. Then the folder
beside is picked again and, once taken, turned into a link into the working folder; "Speichern" refuses it with the
same message naming it, and the learner's own folder and the working folder are byte for byte as before, no start-up
file was written, and of the settings only the window's own record of the chosen place ("eigenes Verzeichnis") was
stored, as it is before every move.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import tree  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

SETTINGS = "Extras - Einstellungen"
CHOOSER = "Lernsituations-Verzeichnis"
REFUSED = "Verzeichnis liegt im Arbeitsverzeichnis!"
CHANGE = "Verzeichnis ändern …"
OWN_NAMES = ("Benutzer", "Daten", "Voreinstellungen")
# The settings row of the chosen place "eigenes Verzeichnis" (the store keeps its keys in small letters).
PLACE_ROW = ("config.programfolderpopup", "2")


def own_folders_in(folder):
    return sorted(os.path.relpath(os.path.join(top, d), folder) for top, dirs, _ in os.walk(folder)
                  for d in dirs if d in OWN_NAMES)


def settings(s):
    path = os.path.join(s.home, "data", "com.quartzline.ventorix", "Voreinstellungen", "configs.sqlite")
    if not os.path.exists(path):
        return None
    return sorted(s.query("SELECT * FROM preferences", db=path))


def choose_folder(s, path):
    """"Verzeichnis ändern …" (whatever its caption now), the path typed into the folder dialog, "Zuweisen"."""
    s.press(name="CustomFolderButton", window=SETTINGS, exact=True)
    s.window(CHOOSER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the folder name field has the focus")
    s.key("ctrl+a")
    s.type(path)
    s.expect_text(path, name="fileNameEdit", window=CHOOSER, exact=True)
    s.key("Return")
    s.no_window(CHOOSER, exact=True)


def told_refusal(s, path, shot, after):
    """The refusal's message box, naming path, answered with OK."""
    box = s.wait_for(lambda: (lambda m: m if m and m["visible"] and m.get("text") else None)(s.state().get("modal")),
                     60, f"a message box after {after}")
    s.check(box["text"].startswith(REFUSED + " "), f'the message begins with "{REFUSED}": {box["text"]!r}')
    s.check(f"„{path}“ ist das Arbeitsverzeichnis oder liegt darin" in box["text"],
            f"the message names the folder {path}")
    s.check(s.screenshot(shot) is not None, f"a picture of the message taken ({shot})")
    s.answer("OK")


def refused(s, path, shot):
    """path is typed into the folder dialog and refused with its message; the button keeps its caption."""
    caption = s.text_of(name="CustomFolderButton", window=SETTINGS, exact=True)
    choose_folder(s, path)
    told_refusal(s, path, shot, "the folder dialog")
    s.expect_text(caption, name="CustomFolderButton", window=SETTINGS, exact=True)
    s.log(f'ok: the button still shows "{caption}"')


def open_own_folder_choice(s):
    """Extras > Einstellungen …, tab "Speichern", "eigenes Verzeichnis" chosen."""
    s.menu("Extras", "Einstellungen …")
    s.window(SETTINGS, exact=True)
    s.tab("Speichern", name="TabPanel1", window=SETTINGS, exact=True)
    s.choose("eigenes Verzeichnis", name="ProgramFolderPopup", window=SETTINGS, exact=True)
    s.expect_text(CHANGE, name="CustomFolderButton", window=SETTINGS, exact=True)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    # With a learning situation open the move would refuse on that account alone.
    s.menu("Lernsituation", "Schließen")
    working = os.path.dirname(s.working_db)
    inside = os.path.join(working, "Eigene")
    beside = os.path.join(s.home, "Ablage")
    os.makedirs(inside)
    os.makedirs(beside)
    if s.program_uid != os.getuid():
        for d in (inside, beside):
            os.chown(d, s.program_uid, s.program_uid)
    own = os.path.join(s.home, "Documents", "VENTORIX", "Benutzer")
    startup_file = os.path.join(s.build, "bin", "VENTORIX_conf.json")
    s.check(not os.path.exists(startup_file), f"no start-up file {startup_file} before")
    own_before = tree(own)
    settings_before = settings(s)
    s.check(own_folders_in(working) == [], "no own folder in the working folder before")

    s.menu("Extras", "Einstellungen …")
    s.window(SETTINGS, exact=True)
    s.tab("Speichern", name="TabPanel1", window=SETTINGS, exact=True)
    s.check(not s.find_all(name="CustomFolderButton", window=SETTINGS, exact=True),
            "no folder button while the place is not an own folder")
    s.choose("eigenes Verzeichnis", name="ProgramFolderPopup", window=SETTINGS, exact=True)
    s.expect_text(CHANGE, name="CustomFolderButton", window=SETTINGS, exact=True)

    for path, shot in ((working, "refused_working.png"), (inside, "refused_inside.png")):
        refused(s, path, shot)
    s.check(tree(inside) == {}, f"{inside} stays empty")

    # The neighbour: a folder beside the working folder is taken, without a message.
    choose_folder(s, beside)
    s.expect_text(beside, name="CustomFolderButton", window=SETTINGS, exact=True)
    s.check(s.state().get("modal", {}).get("title") == SETTINGS,
            f'no message for {beside}: the settings are the modal window again')
    s.check(s.screenshot("accepted_beside.png") is not None, "a picture of the accepted folder taken")

    s.press(name="PushClose", window=SETTINGS, exact=True)
    s.no_window(SETTINGS, exact=True)

    s.check(own_folders_in(working) == [], f"no own folder in the working folder: {own_folders_in(working)}")
    s.check(tree(beside) == {}, f"nothing moved to {beside}")
    s.check(os.path.isdir(own) and tree(own) == own_before, f"the learner's own folder {own} unchanged")
    s.check(settings(s) == settings_before, "the stored settings unchanged")
    s.check(not os.path.exists(startup_file), "no start-up file written beside the program")

    # The folder beside, taken again, becomes a link into the working folder before "Speichern".
    open_own_folder_choice(s)
    choose_folder(s, beside)
    s.expect_text(beside, name="CustomFolderButton", window=SETTINGS, exact=True)
    os.rmdir(beside)
    os.symlink(inside, beside)
    working_before = tree(working)
    s.press(name="PushSave", window=SETTINGS, exact=True)
    told_refusal(s, beside, "refused_at_save.png", '"Speichern"')
    s.no_window(SETTINGS, exact=True)
    s.check(tree(working) == working_before, f"the working folder {working} byte for byte as before")
    s.check(tree(inside) == {}, f"nothing moved to {inside}")
    s.check(os.path.isdir(own) and tree(own) == own_before, f"the learner's own folder {own} byte for byte as before")
    s.check(not os.path.exists(startup_file), "no start-up file written beside the program")
    stored = [row for row in settings(s) if row not in settings_before]
    s.check(stored == [PLACE_ROW], f"of the settings only the chosen place stored: {stored}")


if __name__ == "__main__":
    Scenario("data_folder_refused", __doc__).run(body)
