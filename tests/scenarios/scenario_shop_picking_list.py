#!/usr/bin/env python3
"""Shop: the document editor's picking-list page used while the web shop holds the stores, nothing lost.

Module > Verkauf > Vorgangsverwaltung, the "Auftragsbestätigung" 2.001, "Fortführen" > "Kommissionierliste": the
editor, a window of its own, opens on its picking-list page with the confirmation's items; on "Kunde" the
customer's order number is typed, "Weiter >" leads back to the page, and the editor is dragged down by its title
bar, the main window's menu bar in sight. Onlineshop > Onlineshop starten, the button "Onlineshop starten": while
the shop runs, the window "Onlineshop" is the program's modal window and stays in front, its text telling the
learner to end the shop before working with VENTORIX again; clicks on the editor's "Drucken …", "PDF-Export …",
"Speichern", "Schließen" and list (in sight below the main window) and Escape do nothing: no dialog, nothing
stored, the editor as it was (before, its picking-list actions ended the program). After "Rückkehr zu VENTORIX"
and "Schließen" the same editor goes on: "externe Lager anzeigen" shows the column "extern", "PDF-Export …"
writes the list with the typed order number, and "Speichern" stores the picking list with its items, no draft
rows left; the saved learning situation keeps it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import (EDITOR, PICKING_PDF_DIALOG, SHOP, choose_in_popup_menu, click_row, close_shop,  # noqa: E402
                   end_shop, export_picking_list, picking_page_shown, record_opened_files, start_shop, tick)
from ventorix_scenario import Scenario  # noqa: E402

MAIN = "Lernsituation.lsi - VENTORIX"
MANAGEMENT = "Vorgangsverwaltung"
EXTERNAL = "externe Lager anzeigen"
ORDER_NUMBER = "B-Shop-4711"


def headings(s):
    return (s.rows(name="ListboxCommisioning", window=EDITOR) or {}).get("headers", [])


def listed_numbers(s):
    rows = (s.rows(name="ListboxCommisioning", window=EDITOR) or {"rows": []})["rows"]
    return {c["text"] for r in rows for c in r["cells"]}


def external_box(s):
    return s.find(text=EXTERNAL, window=EDITOR, **{"class": "QCheckBox"})


def drag_down(s, title, by):
    """Drags the window by its title bar down by `by` pixels, as a learner makes room on the screen."""
    w = s.window(title)
    (x, y, width, _), (_, top, _, _) = w["rect"], w["client"]
    grab = (x + width // 2, (y + top) // 2)
    s.log(f'drag "{title}" down by {by}')
    s.xdotool("mousemove", "--sync", str(grab[0]), str(grab[1]))
    s.xdotool("mousedown", "1")
    for step in range(1, 5):
        s.xdotool("mousemove", "--sync", str(grab[0]), str(grab[1] + by * step // 4))
    s.xdotool("mouseup", "1")
    s.wait_for(lambda: s.window(title)["rect"][1] >= y + by - 20, 30, f'"{title}" moved down')


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    confirmation = s.query("SELECT _rowid FROM notes WHERE NoteTypeID = 2 AND Notenumber = 2001")[0][0]
    items = sorted(s.query("SELECT productnumber, quantity FROM noteitems WHERE NoteID = ?", (confirmation,)))
    before = s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 3")[0][0]

    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)
    click_row(s, MANAGEMENT, {"2.001"})
    s.press(text="Fortführen", window=MANAGEMENT)
    choose_in_popup_menu(s, "Kommissionierliste")
    s.window(EDITOR)
    s.wait_for(lambda: picking_page_shown(s), 60, "the editor on its picking-list page")
    s.wait_for(lambda: {n for n, _ in items} <= listed_numbers(s), 60, "the picking list lists the items")

    # The learner's work: the customer's order number on "Kunde", then back to the page.
    s.press(text="< Zurück", window=EDITOR)
    s.wait_for(lambda: not picking_page_shown(s), 60, "back on the tabs")
    s.tab("Kunde", name="TabPanelMain", window=EDITOR)
    s.fill(ORDER_NUMBER, name="EditOrdernumber", window=EDITOR)
    s.key("Tab")
    for _ in range(3):
        if picking_page_shown(s):
            break
        s.press(text="Weiter >", window=EDITOR)
        s.wait_delayed_changes('after "Weiter >"')
    s.wait_for(lambda: picking_page_shown(s), 60, 'the picking-list page after "Weiter >"')
    s.check(not external_box(s)["checked"], f'"{EXTERNAL}" not ticked')
    # The editor lies over the main window's menu bar: moved aside, as a learner would.
    drag_down(s, EDITOR, 300)

    # The shop started from the main window.
    start_shop(s)
    modal = s.modal(title=SHOP)
    s.check(modal["title"] == SHOP, f'"{SHOP}" is the program\'s modal window while the shop runs: {modal}')
    told = s.find(name="Label1", window=SHOP, exact=True)["text"]
    s.check("um wieder mit VENTORIX zu arbeiten" in told, f"the shop's window tells how to go on: {told!r}")

    # The picking-list page while the shop holds the stores: its buttons in sight below the main window
    # ("Drucken …", "PDF-Export …", "Speichern") and its list are clicked; the shop's window stays in front.
    covered = s.window(MAIN)["rect"]
    below = covered[1] + covered[3]
    for name in ("PushPrintCommission1", "PushPDFCommission", "PushSave", "PushAbort", "ListboxCommisioning"):
        w = s.find(name=name, window=EDITOR)
        x, y, width, height = w["rect"]
        spot = (x + width // 2, max(y, below + 10) + min(10, height // 2))
        s.check(spot[1] < y + height and spot[1] < 1000, f"{name} in sight below the main window: {w['rect']}")
        s.log(f"click {name} of the editor while the shop runs")
        s.click_at(*spot)
    s.key("Escape")  # to the window in front, the shop's, which keeps running
    s.screenshot("while_the_shop_runs.png")
    # "Rückkehr zu VENTORIX" comes after those clicks: once the shop is back, they have been handled.
    end_shop(s)
    s.check(not any(w["title"] in (PICKING_PDF_DIALOG, "Drucken", "Seite einrichten")
                    or w["modal"] and w["title"] != SHOP for w in s.windows()),
            f"no dialog opened while the shop ran: {s.windows()}")
    s.check(s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 3")[0][0] == before,
            "nothing stored while the shop ran")
    close_shop(s)
    s.window(EDITOR)
    s.check(picking_page_shown(s), "the editor still on its picking-list page")
    s.check(not external_box(s)["checked"], f'"{EXTERNAL}" as it was')
    s.log("ok: the program stayed up, the editor as it was")

    # A click on the editor's visible part brings it to the front again.
    s.click_at(s.window(EDITOR)["rect"][0] + 200, below + 20)
    s.wait_for(lambda: (s.state().get("active") or {}).get("title") == EDITOR, 30, "the editor in front")

    # The same editor goes on.
    tick(s, EXTERNAL, EDITOR)
    s.wait_for(lambda: "extern" in headings(s), 60, 'the column "extern"')
    path = os.path.join(s.home, "kommissionierliste_shop.pdf")
    text = export_picking_list(s, path)
    for wanted in [ORDER_NUMBER] + [n for n, _ in items]:
        s.check(wanted in text, f'the PDF shows "{wanted}"')

    s.press(text="Speichern", window=EDITOR)
    s.no_window(EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT _rowid FROM notes WHERE NoteTypeID = 3 AND OrderNumber = ?",
                                        (ORDER_NUMBER,)), 60, "the picking list stored")
    note = stored[0][0]
    s.check(s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 3")[0][0] == before + 1,
            "one picking list more in the working database")
    kept = sorted(s.query("SELECT productnumber, quantity FROM noteitems WHERE NoteID = ?", (note,)))
    s.check(kept == items, f"the picking list keeps the confirmation's items: {kept}")
    s.check(s.query("SELECT count(*) FROM noteitems WHERE NoteID < 0")[0][0] == 0, "no draft rows left")

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    s.check(s.query("SELECT count(*) FROM notes WHERE NoteTypeID = 3 AND OrderNumber = ?", (ORDER_NUMBER,),
                    db=saved)[0][0] == 1, "the saved learning situation keeps the picking list")


if __name__ == "__main__":
    record_opened_files()
    Scenario("shop_picking_list", __doc__).run(body)
