#!/usr/bin/env python3
"""Sales: a deal followed from the offer to the last dunning letter, as a learner continues documents.

The lesson plays on 2 November 2026: Extras > Programmzeit (Alt+F4 leaves it open: only its buttons end it), the
date and the time "09:30:00" typed in full, "Datum & Zeit setzen"; opened again, the window shows that day. Module > Verkauf > Neuer Vorgang: an "Angebot" to a customer with one item, saved. In "Vorgangsverwaltung" each
document's row is clicked and "Fortführen" continues it into the next type chosen in the menu that opens:
"Auftragsbestätigung", "Lieferschein" (the delivered items booked out of stock), "Rechnung", "Zahlungserinnerung",
"Mahnung", "Letzte Mahnung"; each saved in "Modul Vorgangsbearbeitung" once its "Bestellnummer" is typed on
"Kunde" ("Speichern" follows a change), and listed with its number, dated the lesson's day; the invoice gets the "Frist" 14 on "Kalkulation". Each dunning level opens on "Kalkulation" with the
invoice's "Frist" "14 Tage" beside its due date, 14 days on. The
"Mahnung" is dated a day later, its "Vorgangsdatum" typed in full on "Kunde", and its due date follows; then its due
date is typed in full, Tab goes on to the "Frist" and leaves it unchanged: the typed due date stays, fills the letter
and is stored with it ("Frist", where the focus comes back, keeps showing "14 Tage" while the learner is in it, also
after a pause of 3 s, and once Tab leaves it), and the title stays "Mahnung – Rechnung Nr. <number as stored> vom <date>". The invoice is
printed when the program asks: "Als PDF speichern" in "Vorschau", the file name typed into "PDF speichern als";
the PDF names the customer, the invoice number and the total. The learning situation saved, the program ended and
started again on it: every document with its number and its predecessor's number is still there and listed.
"""
import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_sales_invoice import EDITOR, MANAGEMENT, add_item, euro  # noqa: E402
from tasks import (choose_in_popup_menu, click_row, row_with, save_preview_pdf, stock,  # noqa: E402
                   new_document, stub_desktop_opener, type_date)
from ventorix_scenario import Scenario  # noqa: E402

CUSTOMER = "Hinrichsen"
PRODUCT = ("11102", 2)  # Fußball „Training“, 16,99 € gross
CHAIN = [(2, "Auftragsbestätigung"), (4, "Lieferschein"), (5, "Rechnung"), (6, "Zahlungserinnerung"),
         (7, "Mahnung"), (8, "Letzte Mahnung")]
PDF_NAME = "Rechnung_Hinrichsen"
LESSON_DAY, LESSON_TIME = "02.11.2026", "09:30:00"  # a Monday
DUE = "16.11.2026"  # the lesson's day plus 14 days
DUNNING_DAY, DUNNING_DUE = "03.11.2026", "17.11.2026"  # the "Mahnung"'s own date and the due date it gives
TYPED_DUE = "20.11.2026"
CLOCK = "Programmzeit"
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
    pdf = save_preview_pdf(s, PDF_NAME + ".pdf")
    s.wait_for(lambda: os.path.exists(OPENED) and {pdf, "file://" + pdf} & set(open(OPENED).read().split("\n")),
               60, "the saved PDF handed to the desktop's viewer")
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    amount = euro(total).replace(" €", "")
    for what in (CUSTOMER, shown_number(number), amount):
        s.check(what in text, f'the PDF shows "{what}"')
    s.press(text="Schließen", window="Vorschau")
    s.no_window("Vorschau")


def set_program_time(s):
    """Extras > Programmzeit: the pickers show the system clock's day; the lesson's day and time typed in full,
    "Datum & Zeit setzen"; opened again, the window shows the system clock's day again, Escape leaves it open, and
    the lesson's moment is typed once more."""
    for again in (False, True):
        s.menu("Extras", CLOCK)
        s.window(CLOCK, exact=True)
        if not again:
            # Only its two buttons end the sheet: a close request of the window manager (openbox keeps its
            # close box and Alt+F4 for every window) reaches the program and leaves the sheet open.
            s.settled(s.find(name="DateControl1", window=CLOCK, exact=True))
            closes = s.close_requests()
            s.key("alt+F4")
            s.wait_for(lambda: s.close_requests() > closes, 60, f"the close request handed to {CLOCK}")
            s.window(CLOCK, exact=True)
            s.check((s.state().get("modal") or {}).get("name") == "SystemTime", f"{CLOCK} stays open after Alt+F4")
        # The system clock's day (the moment may cross midnight while the window opens).
        days = {(datetime.date.today() + datetime.timedelta(days=d)).strftime("%d.%m.%Y") for d in (-1, 0)}
        s.expect_text(lambda t: t in days, name="DateControl1", window=CLOCK, exact=True)
        s.log(f"ok: {CLOCK} shows the system clock's day")
        if again:
            s.key("Escape")  # no cancel button: the window stays and takes the typing below
        type_date(s, s.settled(s.find(name="DateControl1", window=CLOCK, exact=True)), LESSON_DAY)
        s.expect_text(LESSON_DAY, name="DateControl1", window=CLOCK, exact=True)
        s.click_into(name="TimeControl1", window=CLOCK, exact=True)
        s.key("ctrl+a")
        s.type(LESSON_TIME)
        s.expect_text(LESSON_TIME, name="TimeControl1", window=CLOCK, exact=True)
        s.press(name="PushButton1", window=CLOCK, exact=True)
        s.no_window(CLOCK, exact=True)


def check_dunning_level(s, type_id, invoice_number):
    """The dunning level just prepared: on "Kalkulation" with "Frist" "14 Tage" beside the due date; the
    "Mahnung"'s date typed anew, the due date following it; then the due date typed anew and the unchanged "Frist"
    passed on the way: the typed due date stays, its letter follows and the title keeps the invoice number."""
    s.wait_for(lambda: s.probe(cmd="tabs", name="TabPanelMain", window=EDITOR).get("index") == 2, 30,
               'the editor opens on "Kalkulation"')
    s.expect_text("14 Tage", name="EditPaymentPeriod", window=EDITOR)
    s.expect_text(DUE, name="EditDueDate", window=EDITOR)
    s.log(f'ok: "Frist" 14 Tage beside the due date {DUE}')
    if type_id != 7:
        return
    title = f"Mahnung – Rechnung Nr. {invoice_number} vom {LESSON_DAY}"
    s.tab("Kunde", name="TabPanelMain", window=EDITOR)
    type_date(s, s.settled(s.find(name="EditNoteDate", window=EDITOR)), DUNNING_DAY)
    s.expect_text(DUNNING_DAY, name="EditNoteDate", window=EDITOR)
    s.tab("Kalkulation", name="TabPanelMain", window=EDITOR)
    s.expect_text(DUNNING_DUE, name="EditDueDate", window=EDITOR)
    s.log(f"ok: the Vorgangsdatum typed in full, {DUNNING_DAY}, gives the due date {DUNNING_DUE}")
    type_date(s, s.settled(s.find(name="EditDueDate", window=EDITOR)), TYPED_DUE)
    # Tab went on to "Frist"; the tab clicked next takes the focus from it, unchanged.
    s.wait_for(lambda: s.focus().get("name") == "EditPaymentPeriod", 30, 'Tab goes on to "Frist"')
    s.tab("Mahnungstext", name="TabPanelMain", window=EDITOR)
    s.expect_text(title, name="EditWarningTitle", window=EDITOR)
    s.expect_text(lambda t: f"bis zum {TYPED_DUE}" in t, name="EditWarningText", window=EDITOR)
    s.tab("Kalkulation", name="TabPanelMain", window=EDITOR)
    s.expect_text(TYPED_DUE, name="EditDueDate", window=EDITOR)
    # The focus is back in "Frist", which keeps its " Tage" while the learner is in it, also longer than the
    # field's change delay; leaving the unchanged field changes nothing.
    s.wait_for(lambda: s.focus().get("name") == "EditPaymentPeriod", 30, 'the focus back in "Frist"')
    s.wait_delayed_changes("the delayed changes done while the focus is in \"Frist\"")
    s.check(s.text_of(name="EditPaymentPeriod", window=EDITOR) == "14 Tage", '"Frist" still shows "14 Tage"')
    s.key("Tab")
    s.wait_for(lambda: s.focus().get("name") != "EditPaymentPeriod", 30, 'Tab leaves "Frist"')
    s.expect_text("14 Tage", name="EditPaymentPeriod", window=EDITOR)
    s.expect_text(TYPED_DUE, name="EditDueDate", window=EDITOR)
    s.log(f'ok: the due date typed in full stays {TYPED_DUE} and fills the letter, the title stays "{title}"; '
          '"Frist" shows "14 Tage" while the focus is in it and once left')


def continue_document(s, source, type_id, type_name, invoice_number=None, source_type=None):
    """Clicks the source document's row in "Vorgangsverwaltung", "Fortführen", the type; saves the follow-up
    and answers the print question; returns the stored follow-up. The row is told by its number and type (each
    dunning level counts its own numbers in the shared range)."""
    source_id, source_number, _, _ = source
    click_row(s, MANAGEMENT, {shown_number(source_number), CUSTOMER} | ({source_type} if source_type else set()))
    s.press(text="Fortführen", window=MANAGEMENT)
    choose_in_popup_menu(s, type_name)
    s.window(EDITOR)
    if type_id in (6, 7, 8):
        check_dunning_level(s, type_id, invoice_number)
    else:
        s.expect_text(type_name, name="PopupNotetypeSel", window=EDITOR)
    # "Speichern" waits for a change of the prepared follow-up: the customer's order number on "Kunde".
    s.tab("Kunde", name="TabPanelMain", window=EDITOR)
    s.fill(f"B-{type_id}-{source_number}", name="EditOrdernumber", window=EDITOR)
    s.key("Tab")
    if type_id == 5:
        # The invoice gets its "Frist"; the dunning levels keep it.
        s.tab("Kalkulation", name="TabPanelMain", window=EDITOR)
        s.fill("14", name="EditPaymentPeriod", window=EDITOR)
        s.key("Tab")
        s.expect_text("14 Tage", name="EditPaymentPeriod", window=EDITOR)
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
    set_program_time(s)
    first = s.query("SELECT max(_rowid) FROM notes")[0][0] or 0
    stock_before = stock(s, PRODUCT[0])

    new_document(s, EDITOR, "Angebot", CUSTOMER)
    add_item(s, *PRODUCT)
    s.wait_for(lambda: len((s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]) == 1, 60,
               "one item listed")
    offer = save_document(s, 1, first)
    chain = [("Angebot", offer)]

    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window(MANAGEMENT)
    for type_id, type_name in CHAIN:
        invoice = dict(chain).get("Rechnung")
        chain.append((type_name, continue_document(s, chain[-1][1], type_id, type_name,
                                                   invoice[1] if invoice else None, chain[-1][0])))
    s.check(abs(stock(s, PRODUCT[0]) - (stock_before - PRODUCT[1])) < 1e-9,
            f"the delivery booked {PRODUCT[1]} out of stock: {stock_before} -> {stock(s, PRODUCT[0])}")
    invoice_number = dict(chain)["Rechnung"][1]
    letter = s.query("SELECT WarningText FROM notes WHERE _rowid = ?", (dict(chain)["Zahlungserinnerung"][0],))
    s.check(str(invoice_number) in (letter[0][0] or ""), f"the reminder's letter names invoice {invoice_number}")
    ids = tuple(row[0] for _, row in chain)
    dates = s.query(f"SELECT NoteTypeID, NoteDate FROM notes WHERE _rowid IN ({','.join('?' * len(ids))})", ids)
    s.check(len(dates) == len(ids) and all(day == ("2026-11-03" if type_id == 7 else "2026-11-02") for type_id, day in dates),
            f"every document is dated the lesson's day, the \"Mahnung\" the day typed: {dates}")
    dunning = s.query("SELECT NoteTypeID, PaymentPeriod, DueDate, WarningTitle, WarningText FROM notes "
                      f"WHERE _rowid IN ({','.join('?' * len(ids))}) AND NoteTypeID IN (6, 7, 8) ORDER BY NoteTypeID",
                      ids)
    due = {6: "2026-11-16", 7: "2026-11-20", 8: "2026-11-16"}
    for type_id, period, due_date, title, text in dunning:
        s.check(int(period) == 14 and due_date == due[type_id],
                f"the dunning level {type_id} stored with Frist 14 and due date {due_date}")
    title = dunning[1][3]
    s.check(title == f"Mahnung \u2013 Rechnung Nr. {invoice_number} vom {LESSON_DAY}" and
            "bis zum 20.11.2026" in dunning[1][4],
            f'the "Mahnung" stored with its title "{title}"')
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
