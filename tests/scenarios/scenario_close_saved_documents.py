#!/usr/bin/env python3
"""Closing after documents were saved in their editor: the closing asks, and "Sichern" keeps them in the archive.

First the learning situation is only read: "Vorgangsverwaltung" opened, the invoice 5.001 clicked, the window
closed; the web shop started and ended without an order; "Lernsituation > Schließen" closes it without a question,
the working folder is emptied and the archive is byte for byte as it was. The program ended and started again on it.
Then Module > Verkauf > Neuer Vorgang: an "Angebot" to Hinrichsen with one item, "Speichern" in the editor. In
"Vorgangsverwaltung" the invoice 5.001 is continued with "Fortführen" into a "Zahlungserinnerung" (its
"Bestellnummer" typed on "Kunde"), saved, the print question answered "Nein". The invoice 5.001 opened again with
"Bearbeiten" and left unchanged, its editor and "Vorgangsverwaltung" open. "Lernsituation > Schließen" asks
"Lernsituation geändert" in "Warnung"; "Abbrechen" keeps the learning situation open with both documents, and the
editor and "Vorgangsverwaltung" open as they were: the editor's "Schließen" shows "Vorgangsverwaltung" again. With
it open, the main window's close box asks
"Lernsituation offen" with "Sichern"; "Sichern" saves and the program ends, the working folder without the files
the opening unpacked: the archive holds the "Angebot" and the "Zahlungserinnerung" with their items.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import (EDITOR, add_item, choose_in_popup_menu, click_row, close_shop,  # noqa: E402
                   closed_without_question, digest, end_shop, new_document, record_opened_files, row_with, start_shop, to_front)
from ventorix_scenario import Scenario  # noqa: E402

MANAGEMENT = "Vorgangsverwaltung"
CUSTOMER = "Hinrichsen"
INVOICE = {"5.001", "Rechnung"}
NEWEST = "SELECT _rowid, NoteTypeID, Notenumber FROM notes WHERE NoteTypeID = ? AND _rowid > ? ORDER BY _rowid DESC"


def stored(s, type_id, after):
    rows = s.query(NEWEST, (type_id, after))
    return rows[0] if rows else None


def only_read(s):
    archive = digest(s.lsi)
    s.menu("Module", "Verkauf", MANAGEMENT)
    s.window(MANAGEMENT)
    click_row(s, MANAGEMENT, INVOICE)
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)
    # A run of the shop in which nobody orders writes nothing.
    start_shop(s)
    end_shop(s)
    close_shop(s)
    s.menu("Lernsituation", "Schließen")
    s.wait_for(lambda: closed_without_question(s), 60, "the learning situation closed without a question")
    s.check(digest(s.lsi) == archive, "the archive only read is byte for byte as it was")
    s.log("ok: a learning situation only read closes without a question")
    s.quit_program()
    s.start_program()


def write_offer(s, first):
    new_document(s, EDITOR, "Angebot", CUSTOMER)
    add_item(s, EDITOR, "11102", 2)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "one item listed")
    s.press(text="Speichern", window=EDITOR)
    offer = s.wait_for(lambda: stored(s, 1, first), 60, 'the "Angebot" stored')
    s.no_window(EDITOR)
    return offer


def write_reminder(s, first):
    s.menu("Module", "Verkauf", MANAGEMENT)
    s.window(MANAGEMENT)
    click_row(s, MANAGEMENT, INVOICE)
    s.press(text="Fortführen", window=MANAGEMENT)
    choose_in_popup_menu(s, "Zahlungserinnerung")
    s.window(EDITOR)
    s.wait_for(lambda: s.probe(cmd="tabs", name="TabPanelMain", window=EDITOR).get("index") == 2, 30,
               'the dunning level opens on "Kalkulation"')
    # "Speichern" of a prepared follow-up waits for a change: the customer's order number.
    s.tab("Kunde", name="TabPanelMain", window=EDITOR)
    s.fill("B-6-5001", name="EditOrdernumber", window=EDITOR)
    s.key("Tab")
    s.press(text="Speichern", window=EDITOR)
    reminder = s.wait_for(lambda: stored(s, 6, first), 60, 'the "Zahlungserinnerung" stored')
    s.no_window(EDITOR)
    s.window(MANAGEMENT)
    s.answer("Nein", title="")
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)
    return reminder


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    only_read(s)
    s.window("Lernsituation.lsi", timeout=180)

    first = s.query("SELECT max(_rowid) FROM notes")[0][0] or 0
    offer = write_offer(s, first)
    reminder = write_reminder(s, first)
    written = sorted([offer, reminder])
    s.log(f"written: {written}")

    # The invoice opened again and left as it is, beside "Vorgangsverwaltung".
    s.menu("Module", "Verkauf", MANAGEMENT)
    s.window(MANAGEMENT)
    click_row(s, MANAGEMENT, INVOICE)
    s.press(text="Bearbeiten", window=MANAGEMENT)
    s.window(EDITOR)
    s.find(text="5.001", window=EDITOR)

    # "Schließen": asked, "Abbrechen" keeps everything, the windows with it. The editor lies over the main
    # window's menu bar: the main window is brought to the front for its menu.
    to_front(s, "Lernsituation.lsi")
    s.menu("Lernsituation", "Schließen")
    warning = s.modal(60, "Warnung")
    s.check("Lernsituation geändert" in warning["text"], f'the closing asks about the change: {warning["text"]!r}')
    s.screenshot("asked.png")
    s.answer("Abbrechen", title="Warnung")
    s.window("Lernsituation.lsi")
    s.window(EDITOR)
    s.find(text="5.001", window=EDITOR)
    s.screenshot("kept-open.png")
    # "Vorgangsverwaltung" waits behind its editor, as it did before the question.
    to_front(s, EDITOR)
    s.press(text="Schließen", window=EDITOR)
    s.no_window(EDITOR)
    s.window(MANAGEMENT)
    s.wait_for(lambda: row_with(s, MANAGEMENT, INVOICE), 60, "Vorgangsverwaltung lists the invoice")
    s.check(s.program.poll() is None and os.path.exists(s.working_db), "the learning situation stays open")
    s.check(sorted(s.query("SELECT _rowid, NoteTypeID, Notenumber FROM notes WHERE _rowid > ?", (first,))) == written,
            "both documents are still in the working database")

    # The main window's close box: "Lernsituation offen" offers "Sichern"; it saves, and the program ends.
    s.close_main_window()
    closing = s.modal(60, "Lernsituation offen")
    buttons = sorted(w["text"] for w in s.find_all(window="Lernsituation offen", exact=True,
                                                   **{"class": "QAbstractButton"}))
    s.check("Sichern" in buttons, f'quitting offers "Sichern": {buttons}')
    s.log(f'question "{closing["title"]}": {closing["text"]}')
    s.answer("Sichern", title="Lernsituation offen")
    s.saved_and_ended()

    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    in_file = sorted(s.query("SELECT _rowid, NoteTypeID, Notenumber FROM notes WHERE _rowid > ?", (first,), db=saved))
    s.check(in_file == written, f"the saved archive holds the Angebot and the Zahlungserinnerung: {in_file}")
    items = s.query("SELECT count(*) FROM noteitems WHERE noteID = ?", (offer[0],), db=saved)[0][0]
    s.check(items == 1, f"the saved Angebot holds its item: {items}")
    items = s.query("SELECT count(*) FROM noteitems WHERE noteID = ?", (reminder[0],), db=saved)[0][0]
    s.check(items > 0, f"the saved Zahlungserinnerung holds the invoice's items: {items}")


if __name__ == "__main__":
    record_opened_files()
    Scenario("close_saved_documents", __doc__).run(body)
