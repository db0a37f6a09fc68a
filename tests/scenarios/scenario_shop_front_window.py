#!/usr/bin/env python3
"""The window in front after the shop: the learner works in the document editor, starts and ends the shop from the
main window, and finds the editor in front again.

Module > Verkauf > Neuer Vorgang: "Angebot" for Brandauer, "Weiter >", Art.-Nr. 11102 × 2, "Artikel speichern" (the
editor in front); the main window is clicked for its menu, Onlineshop > Onlineshop starten, "Onlineshop starten",
"Rückkehr zu VENTORIX", "Schließen". The editor is in front of the main window again and active: a click into its
quantity field reaches it, and its "Speichern" stores the offer.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, add_item, close_shop, end_shop, new_document, record_opened_files, start_shop  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi"


def program_windows(s):
    """The X ids of the program's visible windows."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(s.program.pid)], env=s.xenv,
                       capture_output=True, text=True, timeout=s.environment_timeout(60))
    return [int(w) for w in r.stdout.split()]


def stacking(s):
    """The titles of the program's windows as the window manager stacks them, the one in front last."""
    r = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], env=s.xenv, capture_output=True, text=True,
                       timeout=s.environment_timeout(60))
    ids = [int(x.strip(), 16) for x in r.stdout.split("#", 1)[-1].split(",") if x.strip().startswith("0x")]
    own = set(program_windows(s))
    return [s.xdotool("getwindowname", str(i)).strip() for i in ids if i in own]


def front_of(s, titles):
    """Which of the titles (each a part of one window's title) is in front of the others."""
    order = stacking(s)
    placed = [(max((i for i, t in enumerate(order) if title in t), default=-1), title) for title in titles]
    return max(placed)[1]


def to_front(s, title):
    """The learner's click on the window whose title holds title: the window manager activates it."""
    def window_id():
        return next((w for w in program_windows(s) if title in s.xdotool("getwindowname", str(w))), None)
    wid = s.wait_for(window_id, 60, f'the X window "{title}"')
    s.xdotool("windowactivate", "--sync", str(wid))
    s.wait_for(lambda: title in ((s.state().get("active") or {}).get("title") or ""), 30, f'"{title}" active')


def body(s):
    s.window(MAIN, timeout=180)
    offers = s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 1")[0][0]
    new_document(s, EDITOR, "Angebot", "Brandauer")
    add_item(s, EDITOR, "11102", 2)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "the item listed")
    s.check(front_of(s, [EDITOR, MAIN]) == EDITOR, f"the editor in front while the learner works in it ({stacking(s)})")
    # The main window's menu is used: the main window is clicked and comes before the editor.
    to_front(s, MAIN)
    s.check(front_of(s, [EDITOR, MAIN]) == MAIN, f"the main window in front for its menu ({stacking(s)})")

    start_shop(s)
    end_shop(s)
    close_shop(s)

    s.wait_for(lambda: front_of(s, [EDITOR, MAIN]) == EDITOR, 30,
               f"the editor in front again after the shop ({stacking(s)})")
    s.wait_for(lambda: EDITOR in ((s.state().get("active") or {}).get("title") or ""), 30, "the editor active")
    s.screenshot("after_shop.png")
    # What shows of the editor takes the click.
    s.click_into(name="EditQuantity", window=EDITOR)
    s.press(text="Speichern", window=EDITOR)
    s.no_window(EDITOR)
    stored = s.query("SELECT i.productnumber, i.quantity FROM notes n JOIN noteitems i ON i.noteID = n._rowid "
                     "WHERE n.NoteTypeID = 1 AND n._rowid = (SELECT max(_rowid) FROM notes WHERE NoteTypeID = 1)")
    s.check(s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 1")[0][0] == offers + 1 and
            [(str(p), q) for p, q in stored] == [("11102", 2)], f"the offer is stored with its item: {stored}")

if __name__ == "__main__":
    record_opened_files()
    Scenario("shop_front_window", __doc__).run(body)
