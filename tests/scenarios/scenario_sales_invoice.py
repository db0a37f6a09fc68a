#!/usr/bin/env python3
"""Sales: an invoice written as a learner writes it, from the template to the saved learning situation.

Module > Verkauf > Neuer Vorgang; Vorgangsart "Rechnung", a customer, "Weiter >"; "Neuer Artikel", a row chosen
in "Artikelsuche", "Schließen", the quantity typed and left with Tab, "Artikel speichern"; a second item found by its Art.-Nr., first with a quantity
whose amount the program cannot carry (999999999999999 × 24,99 €): left with Tab, it is refused with a message
and the field shows the item's value again, no item row holds it (so too on the first item, clicked in the
list); Rabatt, Versand and
Skonto on "Kalkulation" (Versand typed with a pause of 3 s in the middle: the field keeps what was typed);
"Speichern"; "Vorgangsverwaltung" lists it; the learning situation saved, the program ended and started again on
it: the invoice and its numbers are still there.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tasks  # noqa: E402
from tasks import money, new_document  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

EDITOR = "Modul Vorgangsbearbeitung"
MANAGEMENT = "Vorgangsverwaltung"
TOO_MANY = 999999999999999  # pieces: far beyond 999.999.999,99 € at any price




def euro(amount):
    """An amount as the lists show it: "1.234,56 €"."""
    return f"{amount:,.2f}".replace(",", " ").replace(".", ",").replace(" ", ".") + " €"




def refuse_quantity(s, quantity):
    """Types a quantity whose amount the program cannot carry and leaves the field with Tab, as a learner does:
    the message says why; once it is answered the field shows the item's value again and no item row, not even
    one of the unsaved document, holds that quantity."""
    shown = s.text_of(name="EditQuantity", window=EDITOR)
    s.fill(str(quantity), name="EditQuantity", window=EDITOR)
    s.key("Tab")
    box = s.wait_for(lambda: (lambda m: m if m and m["class"] == "QMessageBox" else None)(s.state().get("modal")),
                     60, "the refusal of the quantity")
    for words in ("Die Menge ist zu groß.", "999.999.999,99 €", "kleinere Menge"):
        s.check(words in box["text"], f'"{words}" in the message: {box["text"]}')
    s.answer("OK", title=box["title"])
    s.expect_text(shown, name="EditQuantity", window=EDITOR)
    s.log(f'ok: "Menge" shows "{shown}" again')
    s.check(s.query("SELECT count(*) FROM noteitems WHERE quantity = ?", (quantity,))[0][0] == 0,
            f"no item row with {quantity} pieces")


def add_item(s, number, quantity, refused=None):
    """An item of number and quantity added; with refused, that quantity is typed and refused first."""
    tasks.add_item(s, EDITOR, number, quantity, after_choice=(lambda: refuse_quantity(s, refused)) if refused else None)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = s.query("SELECT count(*) FROM notes")[0][0]

    new_document(s, EDITOR, "Rechnung", "Hinrichsen")

    add_item(s, "11102", 3)  # 3 x 16,99 € gross
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "one item listed")
    # The same on the saved item, clicked in the list: "Menge" shows its 3 again, and it stays stored with 3.
    s.click(next(c for c in s.rows(name="ListboxItems", window=EDITOR)["rows"][0]["cells"] if c["rect"])["rect"])
    s.expect_text("3", name="EditQuantity", window=EDITOR)
    refuse_quantity(s, TOO_MANY)
    s.press(text="Artikel speichern", window=EDITOR)
    s.wait_delayed_changes("the item saved")
    newest = s.query("SELECT quantity FROM noteitems ORDER BY _rowid DESC LIMIT 1")
    s.check(newest == [(3,)], f"the item stored with 3 pieces: {newest}")
    add_item(s, "11201", 2, refused=TOO_MANY)  # 2 x 24,99 € gross
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 2, 60,
               "two items listed")
    s.check(s.query("SELECT count(*) FROM noteitems WHERE quantity = ?", (TOO_MANY,))[0][0] == 0,
            f'no item row with {TOO_MANY} pieces after "Artikel speichern"')

    s.tab("Kalkulation", name="TabPanelMain", window=EDITOR)
    net = 3 * round(16.99 * 100 / 119, 4) + 2 * round(24.99 * 100 / 119, 4)
    s.expect_text(lambda t: abs(money(t) - round(net, 2)) < 0.005, name="EditNetAmountPreRebate", window=EDITOR)
    s.fill("10", name="EditRebate", window=EDITOR)
    # The shipping costs typed with a pause longer than the field's change delay in the middle: the field the
    # learner is typing in is not rewritten (no "5,00 €" before ",00" comes).
    ran = s.delayed()["ran"]
    s.fill("5", name="EditShippingCosts", window=EDITOR)
    s.expect_text("5", name="EditShippingCosts", window=EDITOR)
    s.wait_delayed_changes('the delayed change of "Versandkosten"', since=ran)
    s.check(s.text_of(name="EditShippingCosts", window=EDITOR) == "5", '"Versandkosten" still shows "5"')
    s.type(",00")
    s.expect_text("5,00", name="EditShippingCosts", window=EDITOR)
    s.fill("2", name="EditCashDiscount", window=EDITOR)
    s.key("Tab")
    rebate = round(net * 0.10, 2)
    s.expect_text(lambda t: abs(money(t) - rebate) < 0.011, name="EditRebateAmount", window=EDITOR)
    # The invoice total, each line in cents as the tab shows it: the net after the discount, its 19 % tax,
    # the shipping costs.
    post_rebate = round(round(net, 2) - round(net * 0.10, 2), 2)
    expected = round(post_rebate + round(post_rebate * 0.19 + 1e-9, 2) + 5.00, 2)
    s.expect_text(lambda t: abs(money(t) - expected) < 0.005, name="EditTotalAmount", window=EDITOR)
    total_shown = money(s.text_of(name="EditTotalAmount", window=EDITOR))
    s.log(f"ok: Rechnungsbetrag shown: {total_shown}")

    # "Speichern" stores the invoice and closes the editor.
    s.press(text="Speichern", window=EDITOR)
    s.no_window(EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT _rowid, Notenumber, Totalamount, Rebate, ShippingCosts, Cashdiscount "
                                        "FROM notes WHERE NoteTypeID = 5 ORDER BY _rowid DESC LIMIT 1") if
                        s.query("SELECT count(*) FROM notes")[0][0] > before else None, 60, "the invoice stored")
    note_id, note_number, total, rebate_pct, shipping, cash = stored[0]
    s.check(abs(total - total_shown) < 0.005, f"stored total {total} is the shown {total_shown}")
    s.check((rebate_pct, shipping, cash) == (10, 5, 2), f"Rabatt, Versand, Skonto stored: {stored[0]}")
    items = s.query("SELECT quantity FROM noteitems WHERE noteID = ? ORDER BY position", (note_id,))
    s.check([q for (q,) in items] == [3, 2], f"two items with quantities 3 and 2: {items}")
    s.check(s.query("SELECT count(*) FROM noteitems WHERE quantity = ?", (TOO_MANY,))[0][0] == 0,
            f"no item row with {TOO_MANY} pieces")

    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)

    shown_row = {f"{note_number:,}".replace(",", "."), "Rechnung", "Hinrichsen", euro(total)}

    def listed():
        for w in s.find_all(window=MANAGEMENT, **{"class": "QAbstractItemView"}):
            rows = s.rows(name=w["name"], window=MANAGEMENT)
            if rows and any(shown_row <= {c["text"] for c in r["cells"]} for r in rows["rows"]):
                return True
        return False
    s.wait_for(listed, 60, f"Vorgangsverwaltung lists the invoice: {shown_row}")
    s.log(f"ok: Vorgangsverwaltung lists {shown_row}")
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)

    # Saved, ended, started again on the saved learning situation.
    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    again = s.query("SELECT Totalamount FROM notes WHERE Notenumber = ? AND NoteTypeID = 5", (note_number,))
    s.check(again and abs(again[0][0] - total) < 0.005, f"invoice {note_number} still there with {total}")
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    in_file = s.query("SELECT Totalamount FROM notes WHERE Notenumber = ? AND NoteTypeID = 5", (note_number,),
                      db=saved)
    s.check(in_file and abs(in_file[0][0] - total) < 0.005, f"the saved .lsi holds invoice {note_number}")


if __name__ == "__main__":
    Scenario("sales_invoice", __doc__).run(body)
