#!/usr/bin/env python3
"""A screen made smaller while the program runs (a notebook's 1920 x 1080 screen given over to a beamer of
1024 x 600): every open window fitted again, and the product editor then finished by the mouse.

On 1920 x 1080 the main window is enlarged by its frame to 1600 x 900 and Stammdaten > Artikel opens at its designed
size with no scroll bar; product 11201 found by the search field and clicked, "Bezeichnung 1" retyped and not saved
yet. The screen becomes 1024 x 600: both frames, title bar included, come wholly onto the screen as the window
manager has them, the main window smaller than the screen, the product editor as large as the screen with its
controls on a page that scrolls and the retyped text still in its field. "Speichern", scrolled into view by the
wheel, stores the text; "Schließen" closes the editor; the main window's menu still opens the editor again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import PRODUCT_EDITOR, search_product  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

LARGE = (1920, 1080)
SMALL = (1024, 600)
MAIN_SIZE = (1600, 900)
PRODUCT = "11201"
NAME1 = "Basketball Streetball Beamer"


def on_screen(rect, screen):
    x, y, w, h = rect
    return x >= 0 and y >= 0 and x + w <= screen[0] and y + h <= screen[1]


def scrolled(s, name):
    """Whether the product editor's widget stands on a page that scrolls inside the window."""
    w = s.find(name=name, window=PRODUCT_EDITOR)
    s.log(f'{name} at {w["rect"]}, shown {w["shown"]}, scroll bars {w.get("scrollBars")}')
    return bool(w.get("scrollBars"))


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    main = s.main_window_id()

    # A learner's large main window on the large screen.
    s.xdotool("windowmove", "--sync", main, "100", "60")
    s.xdotool("windowsize", "--sync", main, str(MAIN_SIZE[0]), str(MAIN_SIZE[1]))
    large_main = s.wait_for(lambda: (lambda f: f if f[2] >= MAIN_SIZE[0] and f[3] >= MAIN_SIZE[1] else None)(
        s.x_frame(main)), 30, f"the main window enlarged to {MAIN_SIZE}")
    s.log(f"main window's frame on {LARGE}: {large_main}")

    s.menu("Stammdaten", "Artikel")
    s.window(PRODUCT_EDITOR)
    editor = s.window_id(PRODUCT_EDITOR)
    s.check(on_screen(s.x_frame(editor), LARGE), "the product editor wholly on the large screen")
    s.check(not scrolled(s, "PushSave"), 'the product editor at its designed size: "Speichern" on no scrolled page')
    row = search_product(s, PRODUCT, PRODUCT)
    s.click(next(c for c in row["cells"] if c["rect"])["rect"])
    s.expect_text(lambda t: t != "", name="EditName1", window=PRODUCT_EDITOR)
    s.fill(NAME1, name="EditName1", window=PRODUCT_EDITOR)
    s.expect_text(NAME1, name="EditName1", window=PRODUCT_EDITOR)

    s.resize_screen(*SMALL)
    frames = {}

    def fitted():
        frames.update(main=s.x_frame(main), editor=s.x_frame(editor))
        return all(on_screen(f, SMALL) for f in frames.values())
    try:
        s.wait_for(fitted, 30, "")
    except ScenarioFailure:
        raise ScenarioFailure(f"the windows' frames not on the screen of {SMALL}: {frames}")
    s.log(f"frames on {SMALL}: {frames}")
    s.screenshot("shrunk.png")
    s.check(frames["main"][2] < large_main[2] and frames["main"][3] < large_main[3],
            f"the main window smaller: {large_main} -> {frames['main']}")
    for title in ("Lernsituation.lsi", PRODUCT_EDITOR):
        w = s.window(title)
        s.check(on_screen(w["rect"], SMALL), f'"{title}" wholly on the screen as the program has it: {w["rect"]}')
    s.check(scrolled(s, "PushSave"), '"Speichern" on a page that scrolls')
    s.expect_text(NAME1, name="EditName1", window=PRODUCT_EDITOR)

    # Finished by the mouse.
    s.press(text="Speichern", window=PRODUCT_EDITOR)
    s.wait_for(lambda: s.query("SELECT name1 FROM products WHERE number = ?", (PRODUCT,)) == [(NAME1,)], 60,
               "the new Bezeichnung 1 stored")
    s.log("ok: Bezeichnung 1 saved on the small screen")
    s.press(text="Schließen", window=PRODUCT_EDITOR)
    s.no_window(PRODUCT_EDITOR)

    # The main window, made smaller, still works by the mouse: the editor opens again, on the screen.
    s.menu("Stammdaten", "Artikel")
    s.window(PRODUCT_EDITOR)
    s.wait_for(lambda: on_screen(s.x_frame(s.window_id(PRODUCT_EDITOR)), SMALL), 30,
               "the product editor opened again wholly on the small screen")
    s.press(text="Schließen", window=PRODUCT_EDITOR)
    s.no_window(PRODUCT_EDITOR)


if __name__ == "__main__":
    Scenario("screen_shrunk", __doc__, screen=f"{LARGE[0]}x{LARGE[1]}").run(body)
