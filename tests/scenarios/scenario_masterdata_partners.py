#!/usr/bin/env python3
"""Master data: customers and suppliers kept in their Stammdaten editors, up to the saved learning situation.

Stammdaten > Kunden: "Neu" (it proposes the next free Debitoren-Konto), a customer number, "weiblich", first and
last name, street, postcode and city typed; on "Kommunikation" an e-mail address, on "Attribute" "Kundenkarte"
ticked; "Speichern". An existing customer clicked in the list, moved to another city, "Speichern"; "Schließen".
Stammdaten > Lieferanten: "Neu", search term, name, street, postcode and city typed, on "Kommunikation" the
telephone, on "Finanzbuchhaltung" the Lieferantenkonto; "Speichern"; another supplier's clerk changed, "Speichern";
"Schließen". The lists show what was saved, the working database holds it and nothing else changed; so do the
saved learning situation and the program started again on it, whose editors list it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import tick  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

CUSTOMERS = "Kundendaten bearbeiten"
SUPPLIERS = "Lieferantendaten bearbeiten"

CUSTOMER_COLUMNS = ("Number, Name, LastName, Sex, Salutation, Street, Postcode, City, Email, Attribute6, "
                    "CorporateClient, AccountReceivable")
NEW_CUSTOMER = ("10013", "Greta", "Sommerfeld", "false", "Frau", "Lindenweg 4", "12345", "Musterstadt",
                "greta.sommerfeld@example.org", "true", "false", "10013")
MOVED_CUSTOMER = 3  # Sophie Brandauer, Musterstadt -> Beispielhausen
SUPPLIER_COLUMNS = "Matchcode, Name1, Street, Postcode, City, Telephone, AccountPayable"
NEW_SUPPLIER = ("KORBWERK", "Korbwerk Ballsport GmbH", "Hallenstraße 9", "54321", "Beispielhausen",
                "0555 123456", "70007")
CHANGED_SUPPLIER = 2  # FitForm Trainingsbedarf KG gets a new clerk


def list_texts(s, window):
    rows = s.rows(name="ListBoxAlle", window=window)
    return [[c["text"] for c in r["cells"]] for r in rows["rows"]] if rows else []


def click_row(s, window, text):
    """Clicks the row of the editor's list that shows text."""
    def cell():
        rows = s.rows(name="ListBoxAlle", window=window)
        for r in (rows or {"rows": []})["rows"]:
            found = next((c for c in r["cells"] if c["text"] == text and c["rect"]), None)
            if found:
                return found
        return None
    s.click(s.wait_for(cell, 60, f'the row "{text}" in {window}')["rect"])


def listed(s, window, *texts):
    s.wait_for(lambda: any(all(t in r for t in texts) for r in list_texts(s, window)), 60,
               f"{window} lists {texts}")
    s.log(f"ok: {window} lists {texts}")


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

    click_row(s, CUSTOMERS, "Brandauer")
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
    click_row(s, SUPPLIERS, "FITFORM")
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


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    others = {i: customer(s, "_rowid = ?", (i,))[0] for (i,) in s.query("SELECT _rowid FROM customers")}
    moved = customers(s, others)
    changed = suppliers(s)

    def stored(db=None):
        return (customer(s, "Number = ?", (NEW_CUSTOMER[0],), db) == [NEW_CUSTOMER] and
                customer(s, "_rowid = ?", (MOVED_CUSTOMER,), db) == [moved] and
                supplier(s, "Matchcode = ?", (NEW_SUPPLIER[0],), db) == [NEW_SUPPLIER] and
                s.query("SELECT * FROM supplier WHERE _rowid = ?", (CHANGED_SUPPLIER,), db=db) == [changed])

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    s.check(stored(), "customers and suppliers still there after reopening")
    s.check(stored(os.path.join(s.saved_lsi(), "vevo.sqlite")), "the saved .lsi holds customers and suppliers")

    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    listed(s, CUSTOMERS, NEW_CUSTOMER[0], NEW_CUSTOMER[2])
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)
    s.menu("Stammdaten", "Lieferanten")
    s.window(SUPPLIERS)
    listed(s, SUPPLIERS, NEW_SUPPLIER[0])
    s.press(text="Schließen", window=SUPPLIERS)
    s.no_window(SUPPLIERS)


if __name__ == "__main__":
    Scenario("masterdata_partners", __doc__).run(body)
