#!/usr/bin/env python3
"""Sales: an invoice whose item text holds characters beyond the document's font, saved as PDF.

Module > Verkauf > Neuer Vorgang; a "Rechnung" to a customer, "Neuer Artikel", a product chosen, the item text
typed: the Chinese name "王小明", a check mark "✓", an emoji "😀" and a character of the private use area that no
installed font has; "Artikel speichern", "Speichern". In "Vorgangsverwaltung" the invoice's row is clicked,
"Drucken"; in "Vorschau" "Als PDF speichern", the file name typed into "PDF speichern als". The program says once
which character no installed font can draw; the PDF holds every character of the text as typed, the ones the
document's font lacks drawn from the fallback fonts fontconfig chooses (Droid Sans Fallback for the name), each
embedded as a subset.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_sales_invoice import EDITOR, MANAGEMENT  # noqa: E402
from tasks import choose_product, click_row, new_document, save_preview_pdf, stub_desktop_opener  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

CUSTOMER = "Hinrichsen"
NONE = "\ue123"  # no installed font has it
TEXT = "Kunde 王小明 ✓ Anna 😀 " + NONE
PDF_NAME = "Rechnung_Zeichen"
OPENED = stub_desktop_opener()


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = s.query("SELECT max(_rowid) FROM notes")[0][0] or 0

    new_document(s, EDITOR, "Rechnung", CUSTOMER)
    s.press(text="Neuer Artikel", window=EDITOR)
    choose_product(s, "11102", EDITOR)
    s.fill("1", name="EditQuantity", window=EDITOR)
    s.click_into(name="EditText", window=EDITOR)
    s.type(TEXT)
    s.expect_text(TEXT, name="EditText", window=EDITOR)
    s.press(text="Artikel speichern", window=EDITOR)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "one item listed")
    s.press(text="Speichern", window=EDITOR)
    s.no_window(EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT _rowid, Notenumber FROM notes WHERE _rowid > ? AND NoteTypeID = 5",
                                        (before,)), 60, "the invoice stored")
    note_id, number = stored[0]
    texts = s.query("SELECT text FROM noteitems WHERE noteID = ?", (note_id,))
    s.check(texts and texts[0][0] == TEXT, f"the item text stored as typed: {texts}")

    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)
    click_row(s, MANAGEMENT, {f"{number:,}".replace(",", "."), CUSTOMER})
    s.press(text="Drucken", window=MANAGEMENT)
    s.window("Vorschau")
    pdf = save_preview_pdf(s, PDF_NAME + ".pdf")
    # Told once, before the PDF is shown: the one character no font has.
    box = s.modal()
    s.check(box["text"].strip() == "Diese Zeichen kann keine installierte Schrift darstellen; das PDF zeigt an ihrer "
            "Stelle ein Kästchen: " + NONE, f"the message names the character: {box['text']!r}")
    s.answer("OK")
    s.wait_for(lambda: os.path.exists(OPENED) and {pdf, "file://" + pdf} & set(open(OPENED).read().split("\n")),
               60, "the saved PDF handed to the desktop's viewer")
    s.check((s.state().get("modal") or {}).get("class") != "QMessageBox", "no second message")
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    s.check(TEXT in text, f"the PDF holds the item text as typed: {text!r}")
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, check=True).stdout
    # The document's font and the fallbacks fontconfig chose (with scripts/deps.sh: Droid Sans Fallback for the
    # name), each embedded as a subset ("+" after the tag) with its ToUnicode map.
    subsets = [line.split()[0].split("+", 1)[1] for line in fonts.splitlines()
               if "+" in line.split()[0] and line.split()[-5:-2] == ["yes", "yes", "yes"]]
    s.check("LiberationSans" in subsets and len(subsets) >= 2,
            f"the fallback fonts embedded as subsets:\n{fonts}")
    s.press(text="Schließen", window="Vorschau")
    s.no_window("Vorschau")


if __name__ == "__main__":
    Scenario("sales_characters", __doc__).run(body)
