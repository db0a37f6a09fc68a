#!/usr/bin/env python3
"""Master data: customers, suppliers and users kept in their Stammdaten editors, up to the saved learning situation.

Stammdaten > Kunden: "Neu" (it proposes the next free Debitoren-Konto), a customer number, "weiblich", first and
last name, street, postcode and city typed; on "Kommunikation" an e-mail address, on "Attribute" "Kundenkarte"
ticked; "Speichern". An existing customer clicked in the list, moved to another city, "Speichern"; "Schließen".
Stammdaten > Lieferanten: "Neu", search term, name, street, postcode and city typed, on "Kommunikation" the
telephone, on "Finanzbuchhaltung" the Lieferantenkonto; "Speichern"; another supplier's clerk changed, "Speichern";
"Schließen". Stammdaten > Benutzer: "Neu", a name and a password typed, "Speichern"; an existing user clicked in
the list and renamed without touching the password, "Speichern"; "Schließen". The lists show what was saved, the
working database holds it (the password only as a hash, the renamed user's unchanged) and nothing else changed;
so do the saved learning situation and the program started again on it, whose editors list it and where the new
user logs in at the register with the password typed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import LOGIN, REGISTER, listed, tick  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

CUSTOMERS = "Kundendaten bearbeiten"
SUPPLIERS = "Lieferantendaten bearbeiten"
USERS = "Benutzerdaten bearbeiten"
NEW_USER, NEW_PASSWORD = "Lena Vogt", "lena-2024"
RENAMED_FROM, RENAMED_TO = "Anna Berger", "Anna Berger-Roth"

CUSTOMER_COLUMNS = ("Number, Name, LastName, Sex, Salutation, Street, Postcode, City, Email, Attribute6, "
                    "CorporateClient, AccountReceivable")
NEW_CUSTOMER = ("10013", "Greta", "Sommerfeld", "false", "Frau", "Lindenweg 4", "12345", "Musterstadt",
                "greta.sommerfeld@example.org", "true", "false", "10013")
MOVED_CUSTOMER = 3  # Sophie Brandauer, Musterstadt -> Beispielhausen
SUPPLIER_COLUMNS = "Matchcode, Name1, Street, Postcode, City, Telephone, AccountPayable"
# Typed texts hold no umlaut: xdotool types a character missing from the keyboard map by remapping a key for
# a moment, and under load the program may read the key after the map was put back.
NEW_SUPPLIER = ("KORBWERK", "Korbwerk Ballsport GmbH", "Hallenweg 9", "54321", "Beispielhausen",
                "0555 123456", "70007")
CHANGED_SUPPLIER = 2  # FitForm Trainingsbedarf KG gets a new clerk


def customer(s, where, params=(), db=None):
    return s.query(f"SELECT {CUSTOMER_COLUMNS} FROM customers WHERE {where}", params, db=db)


def customers(s, others):
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.press(text="Neu", window=CUSTOMERS)
    s.fill(NEW_CUSTOMER[0], name="EditNumber", window=CUSTOMERS)
    s.press(text="weiblich", window=CUSTOMERS)
    s.expect_text("Frau", name="EditSalutation", window=CUSTOMERS)
    s.fill(NEW_CUSTOMER[1], name="EditName", window=CUSTOMERS)
    s.fill(NEW_CUSTOMER[2], name="EditLastName", window=CUSTOMERS)
    s.fill(NEW_CUSTOMER[5], name="EditStreet", window=CUSTOMERS)
    s.fill(NEW_CUSTOMER[6], name="EditPostcode", window=CUSTOMERS)
    s.fill(NEW_CUSTOMER[7], name="EditCity", window=CUSTOMERS)
    s.tab("Kommunikation", name="TabPanel1", window=CUSTOMERS)
    s.fill(NEW_CUSTOMER[8], name="EditEmail", window=CUSTOMERS)
    s.tab("Attribute", name="TabPanel1", window=CUSTOMERS)
    tick(s, "Kundenkarte", CUSTOMERS)
    s.press(text="Speichern", window=CUSTOMERS)
    s.wait_for(lambda: customer(s, "Number = ?", (NEW_CUSTOMER[0],)), 60, "the new customer stored")
    s.check(customer(s, "Number = ?", (NEW_CUSTOMER[0],)) == [NEW_CUSTOMER],
            f"the new customer stored as typed: {customer(s, 'Number = ?', (NEW_CUSTOMER[0],))}")
    listed(s, CUSTOMERS, NEW_CUSTOMER[0], NEW_CUSTOMER[2])

    s.click_row_showing("Brandauer", CUSTOMERS)
    s.tab("Stammdaten", name="TabPanel1", window=CUSTOMERS)
    s.expect_text("Brandauer", name="EditLastName", window=CUSTOMERS)
    s.fill("Beispielhausen", name="EditCity", window=CUSTOMERS)
    s.press(text="Speichern", window=CUSTOMERS)
    moved = others[MOVED_CUSTOMER][:7] + ("Beispielhausen",) + others[MOVED_CUSTOMER][8:]
    s.wait_for(lambda: customer(s, "_rowid = ?", (MOVED_CUSTOMER,)) == [moved], 60,
               f"the customer moved in place: {moved}")
    s.log(f"ok: customer {MOVED_CUSTOMER} stored as {moved}")
    after = {i: customer(s, "_rowid = ?", (i,))[0] for i in others}
    s.check({i: r for i, r in after.items() if i != MOVED_CUSTOMER} ==
            {i: r for i, r in others.items() if i != MOVED_CUSTOMER}, "no other customer changed")
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)
    return moved


def supplier(s, where, params=(), db=None):
    return s.query(f"SELECT {SUPPLIER_COLUMNS} FROM supplier WHERE {where}", params, db=db)


def suppliers(s):
    s.menu("Stammdaten", "Lieferanten")
    s.window(SUPPLIERS)
    s.press(text="Neu", window=SUPPLIERS)
    s.tab("Stammdaten", name="TabPanel1", window=SUPPLIERS)
    for value, field in zip(NEW_SUPPLIER[:5], ("EditMatchcode", "EditName1", "EditStreet", "EditPostcode",
                                                "EditCity")):
        s.fill(value, name=field, window=SUPPLIERS)
    s.tab("Kommunikation", name="TabPanel1", window=SUPPLIERS)
    s.fill(NEW_SUPPLIER[5], name="EditTelephone", window=SUPPLIERS)
    s.tab("Finanzbuchhaltung", name="TabPanel1", window=SUPPLIERS)
    s.fill(NEW_SUPPLIER[6], name="EditAccountPayable", window=SUPPLIERS)
    s.press(text="Speichern", window=SUPPLIERS)
    s.wait_for(lambda: supplier(s, "Matchcode = ?", (NEW_SUPPLIER[0],)), 60, "the new supplier stored")
    s.check(supplier(s, "Matchcode = ?", (NEW_SUPPLIER[0],)) == [NEW_SUPPLIER],
            f"the new supplier stored as typed: {supplier(s, 'Matchcode = ?', (NEW_SUPPLIER[0],))}")
    listed(s, SUPPLIERS, NEW_SUPPLIER[0])

    before = s.query("SELECT * FROM supplier WHERE _rowid = ?", (CHANGED_SUPPLIER,))[0]
    s.click_row_showing("FITFORM", SUPPLIERS)
    s.tab("Stammdaten", name="TabPanel1", window=SUPPLIERS)
    s.expect_text("FitForm Trainingsbedarf KG", name="EditName1", window=SUPPLIERS)
    s.fill("Jana Kowalski", name="EditClerk", window=SUPPLIERS)
    s.press(text="Speichern", window=SUPPLIERS)
    expected = before[:6] + ("Jana Kowalski",) + before[7:]
    s.wait_for(lambda: s.query("SELECT * FROM supplier WHERE _rowid = ?", (CHANGED_SUPPLIER,))[0] == expected,
               60, "the supplier's clerk changed in place, nothing else of it")
    s.log(f"ok: supplier {CHANGED_SUPPLIER} stored as {expected}")
    s.press(text="Schließen", window=SUPPLIERS)
    s.no_window(SUPPLIERS)
    return expected


def users(s):
    s.menu("Stammdaten", "Benutzer")
    s.window(USERS)
    s.press(text="Neu", window=USERS)
    s.fill(NEW_USER, name="EditName", window=USERS)
    s.fill(NEW_PASSWORD, name="EditPassword", window=USERS)
    s.press(text="Speichern", window=USERS)
    listed(s, USERS, NEW_USER)
    stored = s.query("SELECT password FROM user WHERE name = ?", (NEW_USER,))
    s.check(len(stored) == 1 and stored[0][0].startswith("$argon2") and NEW_PASSWORD not in stored[0][0],
            "the new user stored once, with a hash of the password, never the password itself")

    anna = s.query("SELECT _rowid, password FROM user WHERE name = ?", (RENAMED_FROM,))[0]

    s.click_row_showing(RENAMED_FROM, USERS)
    s.expect_text(RENAMED_FROM, name="EditName", window=USERS)
    s.expect_text("", name="EditPassword", window=USERS)
    s.fill(RENAMED_TO, name="EditName", window=USERS)
    s.press(text="Speichern", window=USERS)
    s.wait_for(lambda: s.query("SELECT _rowid, password FROM user WHERE name = ?", (RENAMED_TO,)) == [anna], 60,
               "the user renamed in place, the stored password hash unchanged")
    s.log(f"ok: {RENAMED_FROM} renamed to {RENAMED_TO}, password kept")
    listed(s, USERS, RENAMED_TO)
    s.press(text="Schließen", window=USERS)
    s.no_window(USERS)


def login(s, user, password):
    """Logs in at register 1 as user; the register opens and is closed again."""
    s.menu("Module", "Kasse")
    s.window(LOGIN)
    s.choose("1. Sport und Fitness", name="PopupCashierSel", window=LOGIN)
    s.choose(user, name="PopupUserSel", window=LOGIN)
    s.click_into(name="EditPassword", window=LOGIN)
    s.type(password)
    s.press(text="Anmelden", window=LOGIN)
    s.no_window(LOGIN)
    s.window(REGISTER, exact=True)
    s.log(f"ok: {user} logged in at the register")
    s.press(text="Schließen", window=REGISTER, exact=True)
    s.no_window(REGISTER, exact=True)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    others = {i: customer(s, "_rowid = ?", (i,))[0] for (i,) in s.query("SELECT _rowid FROM customers")}
    moved = customers(s, others)
    changed = suppliers(s)
    users(s)
    users_after = s.query("SELECT _rowid, name, password FROM user ORDER BY _rowid")

    def stored(db=None):
        return (customer(s, "Number = ?", (NEW_CUSTOMER[0],), db) == [NEW_CUSTOMER] and
                customer(s, "_rowid = ?", (MOVED_CUSTOMER,), db) == [moved] and
                supplier(s, "Matchcode = ?", (NEW_SUPPLIER[0],), db) == [NEW_SUPPLIER] and
                s.query("SELECT * FROM supplier WHERE _rowid = ?", (CHANGED_SUPPLIER,), db=db) == [changed] and
                s.query("SELECT _rowid, name, password FROM user ORDER BY _rowid", db=db) == users_after)

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    s.check(stored(), "customers, suppliers and users still there after reopening")
    s.check(stored(os.path.join(s.saved_lsi(), "vevo.sqlite")), "the saved .lsi holds customers, suppliers, users")

    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    listed(s, CUSTOMERS, NEW_CUSTOMER[0], NEW_CUSTOMER[2])
    s.key("Escape")  # the cancel button "Schließen"
    s.no_window(CUSTOMERS)
    s.menu("Stammdaten", "Lieferanten")
    s.window(SUPPLIERS)
    listed(s, SUPPLIERS, NEW_SUPPLIER[0])
    s.press(text="Schließen", window=SUPPLIERS)
    s.no_window(SUPPLIERS)
    # The new user's password, stored as a hash only, lets the user in.
    login(s, NEW_USER, NEW_PASSWORD)


if __name__ == "__main__":
    Scenario("masterdata_people", __doc__).run(body)
