#!/usr/bin/env python3
"""Sales: a picking list made from "Neu" to its PDF, as a learner makes it.

Module > Verkauf > Vorgangsverwaltung, "Neu"; Vorgangsart "Kommissionierliste": the picking-list page shows at
once, "Weiter >" off; "< Zurück", a customer, "Weiter >"; "Neuer Artikel", a row chosen in "Artikelsuche", the
quantity typed and left with Tab, "Artikel speichern"; "Weiter >" to "Kalkulation", the delivery terms typed, "Weiter >" again: the
picking-list page lists the item; "PDF-Export …", the file named by keyboard: the PDF's title is the type and the
document's number in plain digits, and it shows the item and the delivery terms. "Schließen" brings the document
management back where it was.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, add_item, choose_type, export_picking_list, picking_page_shown  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

MANAGEMENT = "Vorgangsverwaltung"
TERMS = "frei Haus, Rampe 3"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    placed = s.window(MANAGEMENT)["rect"]
    s.press(text="Neu", window=MANAGEMENT)
    s.window(EDITOR)

    choose_type(s, "Kommissionierliste")
    s.wait_for(lambda: picking_page_shown(s), 60, "the picking-list page shown at once")
    s.find(text="Weiter >", window=EDITOR, enabled=False)
    s.log("ok: the type popup shows the picking-list page, Weiter > off")

    s.press(text="< Zurück", window=EDITOR)
    s.wait_for(lambda: not picking_page_shown(s), 60, "back on the tabs")
    number = re.sub(r"\D", "", s.text_of(name="EditNotenumber", window=EDITOR))
    s.check(number != "", f"a number is proposed: {number}")
    s.choose("Hinrichsen", name="PopupCustomerSel", window=EDITOR)
    s.press(text="Weiter >", window=EDITOR)
    s.wait_for(lambda: s.probe(cmd="tabs", name="TabPanelMain", window=EDITOR).get("index") == 1, 60,
               'the tab "Artikel"')
    add_item(s, EDITOR, "11102", 7)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "one item listed")

    s.press(text="Weiter >", window=EDITOR)
    s.wait_for(lambda: s.probe(cmd="tabs", name="TabPanelMain", window=EDITOR).get("index") == 2, 60,
               'the tab "Kalkulation"')
    terms = s.settled(s.find(name="EditTerms", window=EDITOR))
    s.click(terms)
    s.wait_for(lambda: s.focus().get("rect") and s.focus()["rect"][1] == terms["rect"][1], 30,
               "the delivery terms take the keyboard")
    s.key("ctrl+a")
    s.type(TERMS)
    s.expect_text(TERMS, name="EditTerms", window=EDITOR)

    s.press(text="Weiter >", window=EDITOR)
    s.wait_for(lambda: picking_page_shown(s), 60, 'the picking-list page after "Weiter >"')
    s.find(text="Weiter >", window=EDITOR, enabled=False)

    def listed():
        rows = (s.rows(name="ListboxCommisioning", window=EDITOR) or {"rows": []})["rows"]
        return any({"11102", "7"} <= {c["text"] for c in r["cells"]} for r in rows)
    s.wait_for(listed, 60, "the picking list lists item 11102 with 7 pieces")
    s.log("ok: the picking list lists the item")

    path = os.path.join(s.home, "kommissionierliste.pdf")
    text = export_picking_list(s, path)
    for wanted in (f"Kommissionierliste {number}", "11102", TERMS, "Lieferbedingungen"):
        if wanted not in text:
            raise ScenarioFailure(f'the PDF lacks "{wanted}":\n{text}')
    s.log(f'ok: the PDF is titled "Kommissionierliste {number}" and shows the item and the terms')

    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)
    back = s.window(MANAGEMENT)
    s.wait_for(lambda: s.window(MANAGEMENT)["rect"] == placed, 30,
               f'"{MANAGEMENT}" back where it was, {placed} (now {s.window(MANAGEMENT)["rect"]})')
    s.log(f"ok: {MANAGEMENT} back at {back['rect']}")


if __name__ == "__main__":
    Scenario("sales_picking_list", __doc__).run(body)
