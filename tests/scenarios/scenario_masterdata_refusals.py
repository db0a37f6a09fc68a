#!/usr/bin/env python3
"""Master data: the checks a learner runs into while keeping master data, each answered and put right from the
keyboard, up to the saved learning situation.

Stammdaten > Benutzer: "Neu", a name and a too short password, "Speichern": the message names the minimum length;
after "OK" the keyboard is in the password field, the longer password is typed there and saved. Stammdaten >
Kunden: "Neu", a last name but no customer number, "Speichern": "Bitte geben Sie eine Kundennummer an."; after
"OK" the number of an existing customer is typed straight into the focused field: "Diese Kundennummer existiert
schon"; then a free number, saved. Stammdaten > Sortimentsstruktur: a new Warengruppe in "Sport" without a code:
"*** Sie müssen einen Warengruppen-Code angeben", the code typed into the focused field, saved. Stammdaten >
Kassen: "Neu" and "Speichern" with no location: the message, the location typed into the focused field, saved.
Nothing is stored while a check refuses, what was typed stays in the form, and all of it is in the saved
learning situation opened again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402

USERS = "Benutzerdaten bearbeiten"
CUSTOMERS = "Kundendaten bearbeiten"
ASSORTMENT = "Sortimentsstruktur bearbeiten"
REGISTERS = "Kassen bearbeiten"


def refused(s, window, words, focus):
    """Answers the check's message (which must hold words) with "OK" and waits until the keyboard is in the
    field focus of window; returns the message."""
    m = s.modal(30)
    s.check(words in m["text"], f'the message "{m["text"]}" says "{words}"')
    s.answer("OK", "&OK")
    s.wait_for(lambda: (s.state().get("active") or {}).get("title", "").endswith(window) and
               s.focus().get("name") == focus, 30, f"the keyboard in {focus} of {window}")
    s.log(f"ok: the keyboard is in {focus}")
    return m


def typed_over(s, text):
    """Replaces what the focused field holds by text, from the keyboard alone."""
    s.key("ctrl+a")
    s.type(text)


def users(s):
    s.menu("Stammdaten", "Benutzer")
    s.window(USERS)
    s.press(text="Neu", window=USERS)
    s.fill("Paul Kurz", name="EditName", window=USERS)
    s.fill("abc", name="EditPassword", window=USERS)
    s.press(text="Speichern", window=USERS)
    refused(s, USERS, "mind. 4 Zeichen", "EditPassword")
    s.check(not s.query("SELECT * FROM user WHERE name = 'Paul Kurz'"), "nothing stored while refused")
    s.expect_text("Paul Kurz", name="EditName", window=USERS)
    typed_over(s, "abcd1234")
    s.press(text="Speichern", window=USERS)
    s.wait_for(lambda: s.query("SELECT count(*) FROM user WHERE name = 'Paul Kurz'")[0][0] == 1, 60,
               "the user stored with the longer password")
    s.key("Escape")
    s.no_window(USERS)


def customers(s):
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.press(text="Neu", window=CUSTOMERS)
    s.fill("Nummernlos", name="EditLastName", window=CUSTOMERS)
    s.press(text="Speichern", window=CUSTOMERS)
    refused(s, CUSTOMERS, "Bitte geben Sie eine Kundennummer an.", "EditNumber")
    typed_over(s, "10001")
    s.press(text="Speichern", window=CUSTOMERS)
    refused(s, CUSTOMERS, "Diese Kundennummer existiert schon", "EditNumber")
    s.check(not s.query("SELECT * FROM customers WHERE LastName = 'Nummernlos'"), "nothing stored while refused")
    s.expect_text("Nummernlos", name="EditLastName", window=CUSTOMERS)
    typed_over(s, "10014")
    s.press(text="Speichern", window=CUSTOMERS)
    s.wait_for(lambda: s.query("SELECT Number FROM customers WHERE LastName = 'Nummernlos'") == [("10014",)], 60,
               "the customer stored under the free number")
    s.key("Escape")
    s.no_window(CUSTOMERS)


def assortment(s):
    s.menu("Stammdaten", "Sortimentsstruktur")
    s.window(ASSORTMENT)
    s.choose("(1) Sport", name="PopupDivision", window=ASSORTMENT)
    s.fill("Kampfsport", name="EditProductTypeName", window=ASSORTMENT)
    s.press(name="PushSaveProductType", window=ASSORTMENT)
    refused(s, ASSORTMENT, "Warengruppen-Code", "EditProductTypeCode")
    s.check(not s.query("SELECT * FROM producttypes WHERE name = 'Kampfsport'"), "nothing stored while refused")
    s.type("5")
    s.press(name="PushSaveProductType", window=ASSORTMENT)
    s.wait_for(lambda: s.query("SELECT t.code FROM producttypes t JOIN divisions d ON t.parentID = d._rowid "
                               "WHERE t.name = 'Kampfsport' AND d.code = '1'") == [("5",)], 60,
               "the Warengruppe stored with its code in Sport")
    s.press(text="Schließen", window=ASSORTMENT)
    s.no_window(ASSORTMENT)


def registers(s):
    s.menu("Stammdaten", "Kassen")
    s.window(REGISTERS)
    s.press(text="Neu", window=REGISTERS)
    s.fill("Aushilfskasse", name="EditType", window=REGISTERS)
    s.press(text="Speichern", window=REGISTERS)
    refused(s, REGISTERS, "Standort der Kasse", "EditLocation")
    s.check(not s.query("SELECT * FROM cashier WHERE Type = 'Aushilfskasse'"), "nothing stored while refused")
    s.type("4. Lager")
    s.press(text="Speichern", window=REGISTERS)
    s.wait_for(lambda: s.query("SELECT location FROM cashier WHERE Type = 'Aushilfskasse'") == [("4. Lager",)], 60,
               "the register stored with its location")
    s.press(text="Schließen", window=REGISTERS)
    s.no_window(REGISTERS)


def stored(s, db=None):
    return (s.query("SELECT count(*) FROM user WHERE name = 'Paul Kurz'", db=db) == [(1,)] and
            s.query("SELECT Number FROM customers WHERE LastName = 'Nummernlos'", db=db) == [("10014",)] and
            s.query("SELECT code FROM producttypes WHERE name = 'Kampfsport'", db=db) == [("5",)] and
            s.query("SELECT location FROM cashier WHERE Type = 'Aushilfskasse'", db=db) == [("4. Lager",)])


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    users(s)
    customers(s)
    assortment(s)
    registers(s)
    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    s.check(stored(s), "user, customer, Warengruppe and register still there after reopening")
    s.check(stored(s, os.path.join(s.saved_lsi(), "vevo.sqlite")), "the saved .lsi holds them")


if __name__ == "__main__":
    Scenario("masterdata_refusals", __doc__).run(body)
