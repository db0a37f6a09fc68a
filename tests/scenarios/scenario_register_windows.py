#!/usr/bin/env python3
"""Register: its windows as a cashier meets them, and the close box during a sale.

Module > Kasse, register and user chosen, "Anmelden": "Kasse" opens centred over the main window, "Kunden-Display"
10 points to its right level with its top edge, "Bon-Drucker" 10 points to its right level with its bottom edge,
all three wholly on the screen. An article with a long name is scanned and booked: on the receipt printer its name
keeps clear of the amount and is printed whole. The subtotal, the amount given, the change: "Gegeben" is disabled
again and looks like the other disabled amount "Summe", not like an enabled field. A second article is scanned and
booked; during this sale "Schließen" is disabled, but the title bar's close (Alt+F4, through the window manager)
closes the register and its companions: the unpaid item is dropped, nothing of it is stored.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import REGISTER, money, register_login  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

MAIN = "Lernsituation.lsi"
DISPLAY = "Kunden-Display"
PRINTER = "Bon-Drucker"
GUIDE = ("23302", "2144711233024", "Wanderführer „Rund um Musterstadt“", 0.0)  # a long name


def frame(s, title):
    """The window's frame as the user sees it (title bar included): left, top, right, bottom."""
    x, y, w, h = s.window(title, exact=title != MAIN)["rect"]
    return x, y, x + w - 1, y + h - 1


def screen(s):
    out = subprocess.run(["xdotool", "getdisplaygeometry"], env=s.xenv, capture_output=True, text=True).stdout
    w, h = (int(v) for v in out.split())
    return 0, 0, w - 1, h - 1


def pixel(s, x, y):
    """The colour the screen shows at x, y, as "#rrggbb"."""
    out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "+repage", "txt:-"], env=s.xenv,
                         capture_output=True, text=True, timeout=60).stdout
    for word in out.split():
        if word.startswith("#") and len(word) >= 7:
            return word[:7].lower()
    raise ScenarioFailure(f"no pixel read at {x}, {y}: {out!r}")


def background(s, name):
    """The colour inside a field, near its left edge (the amounts stand at the right)."""
    x, y, w, h = s.find(name=name, window=REGISTER, exact=True)["rect"]
    return pixel(s, x + 5, y + h // 2)


def item_rows(s):
    rows = s.rows(name="ListBoxItems", window=REGISTER, exact=True)
    return rows["rows"] if rows else []


def settled_frames(s, titles):
    """The frames once the window manager has placed the windows (they no longer move)."""
    last = [None]

    def look():
        now = [frame(s, t) for t in titles]
        same = now == last[0]
        last[0] = now
        return now if same else None
    return s.wait_for(look, 30, "the windows placed")


def body(s):
    s.window(MAIN, timeout=180)
    register_login(s)
    main, cashier, display, printer = settled_frames(s, [MAIN, REGISTER, DISPLAY, PRINTER])
    s.log(f"main {main}, register {cashier}, display {display}, printer {printer}")
    left, top, right, bottom = screen(s)
    for name, f in (("Kasse", cashier), (DISPLAY, display), (PRINTER, printer)):
        s.check(f[0] >= left and f[1] >= top and f[2] <= right and f[3] <= bottom, f"{name} wholly on the screen: {f}")
    centre = lambda f: ((f[0] + f[2]) / 2, (f[1] + f[3]) / 2)  # noqa: E731
    (mx, my), (cx, cy) = centre(main), centre(cashier)
    s.check(abs(mx - cx) <= 1 and abs(my - cy) <= 1, f"Kasse centred over the main window: {cashier} over {main}")
    s.check(display[0] == cashier[2] + 1 + 10 and display[1] == cashier[1],
            f"Kunden-Display 10 points right of Kasse, level with its top edge: {display}")
    s.check(printer[0] == cashier[2] + 1 + 10 and printer[3] == cashier[3],
            f"Bon-Drucker 10 points right of Kasse, level with its bottom edge: {printer}")

    # An article with a long name, scanned and booked.
    number, ean, name, _ = GUIDE
    s.type(ean)
    s.expect_text(number, name="EditNumber", window=REGISTER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditItemQuantity", 60, "the focus in Menge after the scan")
    s.type("2")
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 1, 60, "the item booked")
    roll = s.probe(cmd="roll")["roll"]
    amounts = [c for c in roll if c["kind"] == "number"]
    s.check(amounts, "the receipt printer printed the item's amount")
    for amount in amounts:
        for text in roll:
            if text["kind"] == "text" and text["y"] == amount["y"] and text["x"] < amount["x"]:
                s.check(text["right"] < amount["left"],
                        f'"{text["text"]}" ends at {text["right"]:.1f}, before {amount["text"]} at {amount["left"]:.1f}')
    printed = "".join(c["text"] for c in roll if c["kind"] == "text" and c["x"] == 57)
    s.check(printed.replace(" ", "") == name.replace(" ", ""), f"the whole name printed in its column: {printed}")

    # Paid: "Gegeben" disabled again, looking as disabled as "Summe".
    s.press(text="Abschluss", window=REGISTER, exact=True)
    s.expect_text(lambda t: money(t) > 0, name="TextFieldTotal", window=REGISTER, exact=True)
    s.type("200")
    s.expect_text("200", name="TextFieldCash", window=REGISTER, exact=True)
    s.key("Return")
    s.expect_text(lambda t: money(t) > 0, name="TextFieldChange", window=REGISTER, exact=True)
    s.wait_for(lambda: not s.find(name="TextFieldCash", window=REGISTER, exact=True)["enabled"], 30,
               "Gegeben disabled after the payment")
    s.wait_for(lambda: s.find(name="PushButtonClose", window=REGISTER, exact=True)["enabled"], 30,
               "Schließen enabled after the payment")
    # Drawn a moment after the state changed: wait for the look, then tell what it is.
    s.wait_for(lambda: background(s, "TextFieldCash") == background(s, "TextFieldTotal"), 30,
               "Gegeben drawn as the disabled Summe")
    given, total, number_field = (background(s, n) for n in ("TextFieldCash", "TextFieldTotal", "EditNumber"))
    s.check(given == total, f"Gegeben drawn as the disabled Summe: {given} / {total}")
    s.check(given != number_field, f"Gegeben not drawn as the enabled Art.-Nr.: {given} / {number_field}")

    stored = s.query("SELECT count(*) FROM cashsaleitems WHERE number = ?", (number,))[0][0]
    s.check(stored >= 1, "the sale stored")
    receipts = s.query("SELECT count(*) FROM cashsales")[0][0]
    stock = s.query("SELECT actualstock FROM products WHERE number = ?", (number,))[0][0]

    # A second sale, not paid: "Schließen" disabled, the close box closes all the same.
    s.type(ean)
    s.expect_text(number, name="EditNumber", window=REGISTER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditItemQuantity", 60, "the focus in Menge after the scan")
    s.type("1")
    s.key("Return")
    s.wait_for(lambda: len(item_rows(s)) == 1, 60, "the second item booked")
    s.check(not s.find(name="PushButtonClose", window=REGISTER, exact=True)["enabled"], "Schließen disabled")
    s.key("alt+F4")
    s.no_window(REGISTER, exact=True)
    s.no_window(DISPLAY, exact=True)
    s.no_window(PRINTER, exact=True)
    s.check(s.query("SELECT count(*) FROM cashsaleitems WHERE number = ?", (number,))[0][0] == stored,
            "the unpaid item not stored")
    s.check(s.query("SELECT count(*) FROM cashsales")[0][0] == receipts, "no receipt for the unpaid sale")
    s.check(s.query("SELECT actualstock FROM products WHERE number = ?", (number,))[0][0] == stock,
            "the stock unchanged by the unpaid sale")


if __name__ == "__main__":
    Scenario("register_windows", __doc__).run(body)
