#!/usr/bin/env python3
"""Shop texts: the AGB of the web shop rewritten in the rich-text editor, up to the saved learning situation.

Stammdaten > Unternehmen, tab "Onlineshop", "Pflichttexte": "AGB"; in the editor window "AGB" (CKEditor in a
web view) all of the text selected by keyboard and two new lines typed over it; "Speichern" closes the editor and
stores the text as HTML; opened again and saved unchanged, the text stays. The learning situation is saved and holds
it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402

COMPANY = "Stammdaten - Unternehmensdaten bearbeiten"
EDITOR = "AGB"
KEY = "company.editonlineagbhtml"
SENTENCE = "Alle Preise in Euro inklusive Umsatzsteuer."


def stored(s, db=None):
    path = db or os.path.join(os.path.dirname(s.working_db), "prefs.sqlite")
    rows = s.query("SELECT value FROM preferences WHERE lower(name) = ?", (KEY,), db=path)
    return rows[0][0] if rows else None


def editor_ready_count(s):
    """How often the program has said that its rich-text editor is ready (its log line "HTML-Editor bereit")."""
    with open(os.path.join(s.folder, "program.log"), "rb") as f:
        return f.read().count("HTML-Editor bereit".encode())


def open_editor(s):
    """"Pflichttexte": "AGB"; waits until the editor inside the window is ready and returns the web view."""
    ready = editor_ready_count(s)
    s.choose("AGB", name="PopupMenu1", window=COMPANY)
    s.window(EDITOR, exact=True)
    s.wait_for(lambda: editor_ready_count(s) > ready, 120, "the rich-text editor is ready")
    return s.find(name="gHTML1", window=EDITOR, exact=True)


def save_editor(s):
    s.press(text="Speichern", window=EDITOR, exact=True)
    s.no_window(EDITOR, exact=True)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = stored(s)
    s.check(before and "Geltungsbereich" in before and SENTENCE not in before, "the template has its own AGB")
    s.menu("Stammdaten", "Unternehmen")
    s.window(COMPANY)
    s.tab("Onlineshop", name="TabPanel1", window=COMPANY)

    view = open_editor(s)
    x, y, w, h = view["rect"]
    # Into the text below the toolbars, everything selected, the new text typed over it.
    s.click_at(x + w // 3, y + h * 2 // 3)
    s.key("ctrl+a")
    s.type("Preise")
    s.key("Return")
    s.type(SENTENCE)
    save_editor(s)
    html = s.wait_for(lambda: (stored(s) or "") if SENTENCE in (stored(s) or "") else None, 30,
                      "the typed text stored")
    s.check("Geltungsbereich" not in html and "<p>" in html and "Preise" in html,
            f"the text typed over the old one is stored as HTML: {html!r}")

    # Opened again and saved unchanged: the text stays.
    open_editor(s)
    save_editor(s)
    again = stored(s)
    s.check(SENTENCE in again and "Geltungsbereich" not in again, f"saved unchanged, the text stays: {again!r}")
    s.press(text="Schließen", window=COMPANY)
    s.no_window(COMPANY)

    s.save_lsi()
    saved = stored(s, os.path.join(s.saved_lsi(), "prefs.sqlite"))
    s.check(saved and SENTENCE in saved, "the saved learning situation holds the new AGB")


if __name__ == "__main__":
    # The browser engine inside Qt frees some of its objects by another type than it made them, as the window
    # tests of the editor know; the program's own code keeps every other check.
    os.environ["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "detect_leaks=0") + ":new_delete_type_mismatch=0"
    Scenario("legal_text", __doc__).run(body)
