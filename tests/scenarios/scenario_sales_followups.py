#!/usr/bin/env python3
"""Sales: a deal followed from the offer to the last dunning letter, as a learner continues documents.

Module > Verkauf > Neuer Vorgang: an "Angebot" to a customer with one item, saved. In "Vorgangsverwaltung" each
document's row is clicked and "Fortführen" continues it into the next type chosen in the menu that opens:
"Auftragsbestätigung", "Lieferschein" (the delivered items booked out of stock), "Rechnung", "Zahlungserinnerung",
"Mahnung", "Letzte Mahnung"; each saved in "Modul Vorgangsbearbeitung" and listed with its number. The invoice is
printed when the program asks: "Als PDF speichern" in "Vorschau", the file name typed into "PDF speichern als";
the PDF names the customer, the invoice number and the total. The learning situation saved, the program ended and
started again on it: every document with its number and its predecessor's number is still there and listed.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_sales_invoice import EDITOR, MANAGEMENT, add_item, euro  # noqa: E402
from tasks import (choose_in_popup_menu, click_row, row_with, stock,  # noqa: E402
                   stub_desktop_opener)
from ventorix_scenario import Scenario  # noqa: E402

CUSTOMER = "Hinrichsen"
PRODUCT = ("11102", 2)  # Fußball „Training“, 16,99 € gross
CHAIN = [(2, "Auftragsbestätigung"), (4, "Lieferschein"), (5, "Rechnung"), (6, "Zahlungserinnerung"),
         (7, "Mahnung"), (8, "Letzte Mahnung")]
PDF_NAME = "Rechnung_Hinrichsen"
OPENED = stub_desktop_opener()


def shown_number(number):
    """A document number as the list shows it: "12.345"."""
    return f"{number:,}".replace(",", ".")


def newest(s, type_id, after):
    """The newest stored document of that type above the row id after: (row id, number, total, previous)."""
    rows = s.query("SELECT _rowid, Notenumber, Totalamount, PreviousNoteNumber FROM notes WHERE NoteTypeID = ? "
                   "AND _rowid > ? ORDER BY _rowid DESC", (type_id, after))
    return rows[0] if rows else None


def save_document(s, type_id, after):
    """"Speichern" in the editor; waits for the editor to close and the document to be stored."""
    s.press(text="Speichern", window=EDITOR)
    stored = s.wait_for(lambda: newest(s, type_id, after), 60, f"a document of type {type_id} stored")
    s.no_window(EDITOR)
    return stored


def save_invoice_as_pdf(s, number, total):
    """In "Vorschau": "Als PDF speichern", the name typed into "PDF speichern als", Return; the PDF checked."""
    s.press(window="Vorschau", text="Als PDF speichern")
    dialog = s.modal(title="PDF speichern als")
    s.wait_for(lambda: s.focus().get("window") == dialog["title"] and s.focus().get("class") == "QLineEdit", 30,
               "the file name field of the save dialog has the focus")
    s.key("ctrl+a")
    s.type(PDF_NAME)
    s.key("Return")
    s.no_window("PDF speichern als")
    pdf = os.path.join(s.home, "Documents", PDF_NAME + ".pdf")
    s.wait_for(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, 60, f"{pdf} written")
    s.wait_for(lambda: os.path.exists(OPENED) and {pdf, "file://" + pdf} & set(open(OPENED).read().split("\n")),
               60, "the saved PDF handed to the desktop's viewer")
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    amount = euro(total).replace(" €", "")
    for what in (CUSTOMER, shown_number(number), amount):
        s.check(what in text, f'the PDF shows "{what}"')
    s.press(text="Schließen", window="Vorschau")
    s.no_window("Vorschau")


def continue_document(s, source, type_id, type_name):
    """Clicks the source document's row in "Vorgangsverwaltung", "Fortführen", the type; saves the follow-up
    and answers the print question; returns the stored follow-up."""
    source_id, source_number, _, _ = source
    click_row(s, MANAGEMENT, {shown_number(source_number), CUSTOMER})
    s.press(text="Fortführen", window=MANAGEMENT)
    choose_in_popup_menu(s, type_name)
    s.window(EDITOR)
    s.expect_text(type_name, name="PopupNotetypeSel", window=EDITOR)
    s.press(text="Speichern", window=EDITOR)
    if type_id == 4:
        box = s.modal(title="Vorgang gesichert")
        s.check("Lager abbuchen" in box["text"], f"the delivery asks to book the stock: {box['text']}")
        s.answer("Ja", title="Vorgang gesichert")
    stored = s.wait_for(lambda: newest(s, type_id, source_id), 60, f'the "{type_name}" stored')
    s.no_window(EDITOR)
    s.check(stored[3] == source_number, f'the "{type_name}" {stored[1]} follows {source_number}')
    # Back in the management window, the program offers to print the new document.
    s.window(MANAGEMENT)
    s.answer("Ja" if type_id == 5 else "Nein", title="")
    if type_id == 5:
        save_invoice_as_pdf(s, stored[1], stored[2])
    s.wait_for(lambda: row_with(s, MANAGEMENT, {shown_number(stored[1]), type_name, CUSTOMER}), 60,
               f'"{MANAGEMENT}" lists the "{type_name}" {stored[1]}')
    return stored


def listed_chain(s, chain):
    for type_name, (_, number, _, _) in chain:
        s.wait_for(lambda: row_with(s, MANAGEMENT, {shown_number(number), type_name, CUSTOMER}), 60,
                   f'"{MANAGEMENT}" lists the "{type_name}" {number}')
    s.log(f"ok: {MANAGEMENT} lists all {len(chain)} documents")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    first = s.query("SELECT max(_rowid) FROM notes")[0][0] or 0
    stock_before = stock(s, PRODUCT[0])

    s.menu("Module", "Verkauf", "Neuer Vorgang")
    s.window(EDITOR)
    s.choose("Angebot", name="PopupNotetypeSel", window=EDITOR)
    s.choose(CUSTOMER, name="PopupCustomerSel", window=EDITOR)
    s.press(text="Weiter >", window=EDITOR)
    add_item(s, *PRODUCT)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "one item listed")
    offer = save_document(s, 1, first)
    chain = [("Angebot", offer)]

    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)
    for type_id, type_name in CHAIN:
        chain.append((type_name, continue_document(s, chain[-1][1], type_id, type_name)))
    s.check(abs(stock(s, PRODUCT[0]) - (stock_before - PRODUCT[1])) < 1e-9,
            f"the delivery booked {PRODUCT[1]} out of stock: {stock_before} -> {stock(s, PRODUCT[0])}")
    invoice_number = dict(chain)["Rechnung"][1]
    letter = s.query("SELECT WarningText FROM notes WHERE _rowid = ?", (dict(chain)["Zahlungserinnerung"][0],))
    s.check(str(invoice_number) in (letter[0][0] or ""), f"the reminder's letter names invoice {invoice_number}")
    listed_chain(s, chain)
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)

    # Saved, ended, started again: every document, number and predecessor still there.
    expected = [(row[0], row[1], row[3]) for _, row in chain]
    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    sql = "SELECT _rowid, Notenumber, PreviousNoteNumber FROM notes WHERE _rowid > ? ORDER BY _rowid"
    again = s.query(sql, (first,))
    s.check(again == expected, f"the working database holds the chain {expected}")
    in_file = s.query(sql, (first,), db=os.path.join(s.saved_lsi(), "vevo.sqlite"))
    s.check(in_file == expected, "the saved .lsi holds the chain")
    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)
    listed_chain(s, chain)


if __name__ == "__main__":
    Scenario("sales_followups", __doc__).run(body)
