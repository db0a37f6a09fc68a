#!/usr/bin/env python3
"""Windows open where they belong and show a long article name from its start.

Module > Einkauf > Neue Bestellung: "Modul – Neue Bestellung" opens centred on the screen, wholly on it; "?" opens
"Artikelsuche", an article with a long name is chosen: the read-only "Name" shows the name from its first letter.
"Abbrechen". Module > Einkauf > Offene Bestellungen: the list opens centred on the screen, wholly on it; "Schließen".
Module > Verkauf > Neuer Vorgang, an invoice for a customer, "Weiter >", "Neuer Artikel", the same article chosen:
the read-only "Name" on the tab "Artikel" shows the name from its first letter as well.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import choose_product, new_document  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi"
ORDER_EDITOR = "Neue Bestellung"
OPEN_ORDERS = "Offene Bestellungen"
NOTE_EDITOR = "Modul Vorgangsbearbeitung"
GUIDE = ("23302", "Wanderführer „Rund um Musterstadt“")  # a name about as wide as the "Name" field


def screen(s):
    out = subprocess.run(["xdotool", "getdisplaygeometry"], env=s.xenv, capture_output=True, text=True).stdout
    w, h = (int(v) for v in out.split())
    return w, h


def placed(s, title):
    """The window's frame once the window manager has placed it (it no longer moves)."""
    last = [None]

    def look():
        now = s.window(title)["rect"]
        same = now == last[0]
        last[0] = now
        return now if same else None
    return s.wait_for(look, 30, f'"{title}" placed')


def check_centred_on_screen(s, title):
    x, y, w, h = placed(s, title)
    sw, sh = screen(s)
    s.check(x >= 0 and y >= 0 and x + w <= sw and y + h <= sh, f'"{title}" wholly on the screen: {[x, y, w, h]}')
    s.check(abs((x + w / 2) - sw / 2) <= 1 and abs((y + h / 2) - sh / 2) <= 1,
            f'"{title}" centred on the {sw} x {sh} screen: {[x, y, w, h]}')


def check_name_from_its_start(s, window):
    number, name = GUIDE
    s.expect_text(name, name="EditName1", window=window)
    field = s.find(name="EditName1", window=window)
    s.check(field["readOnly"], f'"Name" in {window} is read-only')
    s.check(field["textLeft"] >= 0, f'"Name" in {window} shows "{name}" from its first letter '
                                    f'(text starts at {field["textLeft"]})')


def body(s):
    s.window(MAIN, timeout=180)
    number, _ = GUIDE

    s.menu("Module", "Einkauf", "Neue Bestellung")
    s.window(ORDER_EDITOR)
    check_centred_on_screen(s, ORDER_EDITOR)
    s.press(name="PushShowList", window=ORDER_EDITOR)
    choose_product(s, number, ORDER_EDITOR)
    check_name_from_its_start(s, ORDER_EDITOR)
    s.press(text="Abbrechen", window=ORDER_EDITOR)
    s.no_window(ORDER_EDITOR)

    s.menu("Module", "Einkauf", "Offene Bestellungen")
    s.window(OPEN_ORDERS)
    check_centred_on_screen(s, OPEN_ORDERS)
    s.press(text="Schließen", window=OPEN_ORDERS)
    s.no_window(OPEN_ORDERS)

    new_document(s, NOTE_EDITOR, "Rechnung", "Hinrichsen")
    s.press(text="Neuer Artikel", window=NOTE_EDITOR)
    choose_product(s, number, NOTE_EDITOR)
    check_name_from_its_start(s, NOTE_EDITOR)


if __name__ == "__main__":
    Scenario("windows_open", __doc__).run(body)
