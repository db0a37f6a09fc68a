#!/usr/bin/env python3
"""A notebook of 1366 x 768 at 150 % (910 x 512 points): the windows larger than the screen finished by the mouse.

On a screen of 910 x 512, each window opens with its frame, title bar included, on the screen. Stammdaten >
Artikel: product 11201 found by the search field, "Bezeichnung 1" retyped and "Speichern" stores it; "Schließen".
Module > Einkauf > Neue Bestellung: product 13101 chosen in "Artikelsuche", "Menge" 3, "Speichern" stores the
order. Module > Kasse: "Kasse", "Kunden-Display" and "Bon-Drucker" on the screen, none over another; the register's
"Schließen" closes it. Every button and field below or right of a window's visible part is scrolled into view by the
wheel over the window's scroll bar before it is clicked.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import PRODUCT_EDITOR, REGISTER, choose_product, register_login, search_product  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

SCREEN = (910, 512)
ORDER = "Neue Bestellung"
PRODUCT = "11201"
NAME1 = "Basketball Streetball Klein"


def frame_on_screen(s, title, exact=False):
    """The window's frame, checked to lie wholly on the screen."""
    w = s.window(title, exact=exact)
    x, y, width, height = w["rect"]
    s.check(x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1],
            f'"{w["title"]}" wholly on the screen: {w["rect"]}')
    return w


def scrolled(s, window, name):
    """Whether the widget stands on a page that scrolls inside its window (the window is smaller than its
    design)."""
    w = s.find(name=name, window=window)
    s.log(f'{name} at {w["rect"]}, shown {w["shown"]}, scroll bars {w.get("scrollBars")}')
    return bool(w.get("scrollBars"))


def body(s):
    s.window("Lernsituation.lsi", timeout=180)

    # The product editor (at least 950 x 700).
    s.menu("Stammdaten", "Artikel")
    frame_on_screen(s, PRODUCT_EDITOR)
    s.check(scrolled(s, PRODUCT_EDITOR, "PushSave"), '"Speichern" on a page that scrolls')
    row = search_product(s, PRODUCT, PRODUCT)
    s.click(next(c for c in row["cells"] if c["rect"])["rect"])
    s.expect_text(lambda t: t != "", name="EditName1", window=PRODUCT_EDITOR)
    s.fill(NAME1, name="EditName1", window=PRODUCT_EDITOR)
    s.press(text="Speichern", window=PRODUCT_EDITOR)
    s.wait_for(lambda: s.query("SELECT name1 FROM products WHERE number = ?", (PRODUCT,)) == [(NAME1,)], 60,
               "the new Bezeichnung 1 stored")
    s.log("ok: Bezeichnung 1 saved")
    s.screenshot("product_editor.png")
    s.press(text="Schließen", window=PRODUCT_EDITOR)
    s.no_window(PRODUCT_EDITOR)

    # "Neue Bestellung" (fixed 790 x 603).
    before = s.query("SELECT max(rowid) FROM orders")[0][0] or 0
    s.menu("Module", "Einkauf", "Neue Bestellung")
    frame_on_screen(s, ORDER)
    s.check(scrolled(s, ORDER, "PushSave"), '"Speichern" on a page that scrolls')
    s.press(name="PushShowList", window=ORDER)
    choose_product(s, "13101", owner=ORDER)
    s.fill("3", name="EditQuantity", window=ORDER)
    s.key("Tab")
    s.expect_text("3", name="EditQuantity", window=ORDER)
    s.screenshot("order_editor.png")
    s.press(text="Speichern", window=ORDER)
    s.answer("Nein", "&Nein", "No", title="Bestellung gespeichert")
    s.no_window(ORDER)
    stored = s.wait_for(lambda: s.query("SELECT ProductNumber, Quantity FROM orders WHERE rowid > ?", (before,)), 60,
                        "the order stored")
    s.check(len(stored) == 1 and stored[0][0] == "13101" and int(stored[0][1]) == 3, f"one order of 3 x 13101: {stored}")
    s.log("ok: the order saved")

    # The register (fixed 604 x 559) and its companions.
    register_login(s)
    frames = {t: frame_on_screen(s, t, exact=True)["rect"] for t in (REGISTER, "Kunden-Display", "Bon-Drucker")}

    def overlap(a, b):
        return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
    titles = list(frames)
    for i, a in enumerate(titles):
        for b in titles[i + 1:]:
            s.check(not overlap(frames[a], frames[b]), f'"{a}" {frames[a]} and "{b}" {frames[b]} side by side')
    s.screenshot("register.png")
    s.check(scrolled(s, REGISTER, "PushButtonClose"), '"Schließen" on a page that scrolls')
    s.press(name="PushButtonClose", window=REGISTER)
    s.no_window(REGISTER, exact=True)
    s.log("ok: the register closed by its Schließen")


if __name__ == "__main__":
    Scenario("small_screen", __doc__, screen=f"{SCREEN[0]}x{SCREEN[1]}").run(body)
