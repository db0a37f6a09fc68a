#!/usr/bin/env python3
"""Sales beside the shop: an offer's draft open in the editor while a customer orders online, saved afterwards.

Module > Verkauf > Neuer Vorgang: "Angebot" for Brandauer, "Weiter >", Art.-Nr. 11102 × 2, "Artikel speichern"; the
editor stays open (a window of its own) and the main window is brought before it. Onlineshop > Onlineshop starten, "Onlineshop starten": in headless Chromium
Hinrichsen orders; "Rückkehr zu VENTORIX", "Schließen". The online order took the project number the draft was
prepared with. The editor brought to the front again, "Speichern": the learner is told that the project number was taken
meanwhile and which one the offer got; the offer and the online order are two deals (two projects), the offer with
its item, and "Speichern" of the learning situation keeps both.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import EDITOR, add_item, new_document, order_in_shop, record_opened_files, to_front  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402


# Brandauer's offer and Hinrichsen's online order: (project, type, number, customer) as stored.
DEALS = "SELECT projectID, NoteTypeID, Notenumber, customerID FROM notes WHERE _rowid > ? ORDER BY _rowid"


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    last = s.query("SELECT max(_rowid) FROM notes")[0][0]
    prepared = s.query("SELECT max(projectID) + 1 FROM notes")[0][0]
    brandauer = s.query("SELECT _rowid FROM customers WHERE LastName = 'Brandauer'")[0][0]
    hinrichsen = s.query("SELECT _rowid FROM customers WHERE WebUsername = 'lhinrichsen'")[0][0]

    new_document(s, EDITOR, "Angebot", "Brandauer")
    add_item(s, EDITOR, "11102", 2)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "the item listed")
    s.tab("Kunde", name="TabPanelMain", window=EDITOR)
    offer_number = int(s.text_of(name="EditNotenumber", window=EDITOR).replace(".", ""))
    s.log(f"ok: the editor shows Angebotsnummer {offer_number}")

    to_front(s, "Lernsituation.lsi")
    number = order_in_shop(s)["number"]
    online = s.query("SELECT projectID, customerID FROM notes WHERE NoteTypeID = 30 AND OrderNumber = ?", (number,))
    s.check(online == [(prepared, hinrichsen)],
            f"the online order {number} took project {prepared}, the one the draft was prepared with: {online}")

    to_front(s, EDITOR)
    s.find(text="Speichern", window=EDITOR, enabled=True)
    s.screenshot("editor_after_shop.png")
    s.press(text="Speichern", window=EDITOR)
    # The offer is stored before the learner is told about its number.
    deals = s.wait_for(lambda: (lambda d: d if len(d) == 2 else None)(s.query(DEALS, (last,))), 60,
                       "the offer stored beside the online order")
    s.check(deals == [(prepared, 30, deals[0][2], hinrichsen), (prepared + 1, 1, offer_number, brandauer)],
            f"two deals: the online order in project {prepared}, offer {offer_number} in {prepared + 1}: {deals}")
    offer_id = s.query("SELECT _rowid FROM notes WHERE NoteTypeID = 1 AND Notenumber = ?", (offer_number,))[0][0]
    items = s.query("SELECT productnumber, quantity FROM noteitems WHERE noteID = ?", (offer_id,))
    s.check([(str(p), q) for p, q in items] == [("11102", 2)], f"the offer holds its item: {items}")
    s.check(s.query("SELECT count(*) FROM notes WHERE projectID = ?", (prepared,))[0][0] == 1,
            f"project {prepared} holds the online order alone")

    told = s.modal()
    for words in ("Nummer inzwischen vergeben", f"Projektnummer {prepared} ", f"Projektnummer {prepared + 1} "):
        s.check(words in told["text"], f'"{words}" in the message: {told["text"]}')
    s.screenshot("told.png")
    s.answer("OK", title=told["title"])
    s.no_window(EDITOR)

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    kept = s.query(DEALS, (last,), db=saved)
    s.check(kept == deals, f"the saved learning situation keeps both deals: {kept}")


if __name__ == "__main__":
    record_opened_files()
    Scenario("sales_shop_draft", __doc__).run(body)
