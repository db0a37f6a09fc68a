#!/usr/bin/env python3
"""Master data: the company with its shop's payment types, and the assortment structure, kept in their Stammdaten
editors, up to the saved learning situation.

Stammdaten > Unternehmen: the contact person, the telephone, the sales area and the shop's shipping costs
retyped; on "Onlineshop" a payment type added by "Neu" and its "Speichern", another renamed, the new one moved up
by the arrow; "Speichern". Stammdaten > Sortimentsstruktur: in the area "Sport" a new Warengruppe with its code,
in it a new Warenart, each by its "Speichern"; an existing area renamed under its code, the question answered
with "Ja"; "Schließen". The working database and preferences hold all of it and nothing else changed; so do the
saved learning situation and the program started again on it: the company editor shows the new texts and
payment types (and Escape closes it as its "Schließen" does), the assortment editor lists the new entries.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402

COMPANY = "Unternehmensdaten bearbeiten"
ASSORTMENT = "Sortimentsstruktur bearbeiten"

# Field, tab, new text, preference key.
COMPANY_CHANGES = [("EditContactPerson", "Kontakt", "Jonas Albrecht", "company.editcontactperson"),
                   ("EditTelephone", "Kontakt", "0123 456799", "company.edittelephone"),
                   ("EditSalesRoomSQM", "Verkaufsfläche", "815", "company.editsalesroomsqm"),
                   ("EditDeliveryCosts", "Onlineshop", "5,90", "company.editdeliverycosts")]


def prefs_db(s, home_db=None):
    return os.path.join(os.path.dirname(home_db or s.working_db), "prefs.sqlite")


def company_prefs(s, db):
    keys = [k for *_, k in COMPANY_CHANGES]
    rows = dict(s.query(f"SELECT lower(name), value FROM preferences WHERE lower(name) IN "
                        f"({','.join('?' * len(keys))})", keys, db=db))
    return [rows.get(k) for k in keys]


def all_prefs(s, db):
    return dict(s.query("SELECT name, value FROM preferences", db=db))


def company(s):
    before = all_prefs(s, prefs_db(s))
    s.menu("Stammdaten", "Unternehmen")
    s.window(COMPANY)
    s.expect_text("Sabine Hartmann", name="EditContactPerson", window=COMPANY)
    for field, tab, text, _ in COMPANY_CHANGES:
        s.tab(tab, name="TabPanel1", window=COMPANY)
        s.fill(text, name=field, window=COMPANY)
    s.key("Tab")
    s.expect_text("5,90", name="EditDeliveryCosts", window=COMPANY)
    payment_types(s)
    s.press(name="PushSave", window=COMPANY)
    s.no_window(COMPANY)
    expected = [text for _, _, text, _ in COMPANY_CHANGES]
    s.wait_for(lambda: company_prefs(s, prefs_db(s)) == expected, 60, f"the company data stored: {expected}")
    s.log(f"ok: company data stored: {expected}")
    after = all_prefs(s, prefs_db(s))
    changed = {k for k in set(before) | set(after) if before.get(k) != after.get(k)}
    # The payment-type fields are text fields of the window too and are stored like all others.
    allowed = {k for *_, k in COMPANY_CHANGES} | {"company.edittype", "company.editorderpos", "company.editid"}
    s.check({k.lower() for k in changed} <= allowed, f"no other preference changed: {sorted(changed)}")


def payment_rows(s):
    rows = s.rows(name="ListBoxAlle", window=COMPANY)
    return [[c["text"] for c in r["cells"] if c["rect"]] for r in rows["rows"]] if rows else []


def click_payment_type(s, text):
    s.click_row_showing(text, COMPANY)


def payment_types(s):
    """On "Onlineshop" (shown): a payment type added, one renamed, the new one moved up a place."""
    s.press(name="PushNew", window=COMPANY)
    s.fill("PayPal", name="EditType", window=COMPANY)
    s.press(name="PushSave1", window=COMPANY)
    s.wait_for(lambda: stored_payment_types(s) == [("Vorkasse", 0), ("Rechnung", 1), ("PayPal", 2)], 60,
               "the new payment type stored last")
    click_payment_type(s, "Rechnung")
    s.expect_text("Rechnung", name="EditType", window=COMPANY)
    s.fill("Rechnung (14 Tage)", name="EditType", window=COMPANY)
    s.press(name="PushSave1", window=COMPANY)
    s.wait_for(lambda: stored_payment_types(s) == [("Vorkasse", 0), ("Rechnung (14 Tage)", 1), ("PayPal", 2)],
               60, "the payment type renamed in place")
    click_payment_type(s, "PayPal")
    s.press(name="UpDownArrows1Up", window=COMPANY)
    s.wait_for(lambda: stored_payment_types(s) == PAYMENT_TYPES_AFTER, 60, f"the payment types {PAYMENT_TYPES_AFTER}")
    s.wait_for(lambda: payment_rows(s) == [[t] for t, _ in PAYMENT_TYPES_AFTER], 60, "the list in the new order")
    s.log(f"ok: payment types stored and listed: {PAYMENT_TYPES_AFTER}")


PAYMENT_TYPES_AFTER = [("Vorkasse", 0), ("PayPal", 1), ("Rechnung (14 Tage)", 2)]


def stored_payment_types(s, db=None):
    return s.query("SELECT Type, OrderPos FROM onlinepaymenttypes ORDER BY OrderPos", db=db)


def assortment_rows(s, db=None):
    return (s.query("SELECT code, name FROM divisions ORDER BY code", db=db),
            s.query("SELECT t.code, t.name FROM producttypes t JOIN divisions d ON t.parentID = d._rowid "
                    "WHERE d.code = '1' AND t.code = '4'", db=db),
            s.query("SELECT k.code, k.name FROM productkinds k JOIN producttypes t ON k.parentID = t._rowid "
                    "WHERE t.name = 'Wassersport'", db=db))


ASSORTMENT_AFTER = ([("1", "Sport"), ("2", "Outdoor und Camping"), ("3", "Freizeit und Mode")],
                    [("4", "Wassersport")], [("1", "Schwimmbrillen")])


def assortment(s):
    counts = s.query("SELECT (SELECT count(*) FROM divisions), (SELECT count(*) FROM producttypes), "
                     "(SELECT count(*) FROM productkinds)")[0]
    s.menu("Stammdaten", "Sortimentsstruktur")
    s.window(ASSORTMENT)
    s.choose("(1) Sport", name="PopupDivision", window=ASSORTMENT)
    s.fill("Wassersport", name="EditProductTypeName", window=ASSORTMENT)
    s.fill("4", name="EditProductTypeCode", window=ASSORTMENT)
    s.press(name="PushSaveProductType", window=ASSORTMENT)
    s.wait_for(lambda: assortment_rows(s)[1] == ASSORTMENT_AFTER[1], 60, "the new Warengruppe stored in Sport")
    s.choose("(4) Wassersport", name="PopupProductType", window=ASSORTMENT)
    s.fill("Schwimmbrillen", name="EditProductKindName", window=ASSORTMENT)
    s.fill("1", name="EditProductKindCode", window=ASSORTMENT)
    s.press(name="PushSaveProductKind", window=ASSORTMENT)
    s.wait_for(lambda: assortment_rows(s)[2] == ASSORTMENT_AFTER[2], 60, "the new Warenart stored")

    # A name saved under a code that exists renames that entry, after a question.
    s.fill("Freizeit und Mode", name="EditDivisionName", window=ASSORTMENT)
    s.fill("3", name="EditDivisionCode", window=ASSORTMENT)
    s.press(name="PushSaveDivision", window=ASSORTMENT)
    s.answer("Ja", "&Ja", "Yes", "&Yes")
    s.wait_for(lambda: assortment_rows(s) == ASSORTMENT_AFTER, 60, f"the assortment stored: {ASSORTMENT_AFTER}")
    s.check(s.query("SELECT (SELECT count(*) FROM divisions), (SELECT count(*) FROM producttypes), "
                    "(SELECT count(*) FROM productkinds)")[0] == (counts[0], counts[1] + 1, counts[2] + 1),
            "one Warengruppe and one Warenart more, no Bereich more")
    s.press(text="Schließen", window=ASSORTMENT)
    s.no_window(ASSORTMENT)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    company(s)
    assortment(s)
    expected_company = [text for _, _, text, _ in COMPANY_CHANGES]

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    saved = s.saved_lsi()
    for label, db in (("after reopening", s.working_db), ("in the saved .lsi", os.path.join(saved, "vevo.sqlite"))):
        s.check(company_prefs(s, prefs_db(s, db)) == expected_company, f"the company data {label}")
        s.check(assortment_rows(s, db) == ASSORTMENT_AFTER, f"the assortment {label}")
        s.check(stored_payment_types(s, db) == PAYMENT_TYPES_AFTER, f"the payment types {label}")

    s.menu("Stammdaten", "Unternehmen")
    s.window(COMPANY)
    s.expect_text("Jonas Albrecht", name="EditContactPerson", window=COMPANY)
    s.tab("Onlineshop", name="TabPanel1", window=COMPANY)
    s.expect_text("5,90", name="EditDeliveryCosts", window=COMPANY)
    s.wait_for(lambda: payment_rows(s) == [[t] for t, _ in PAYMENT_TYPES_AFTER], 60, "the payment types listed")
    s.key("Escape")  # the cancel button "Schließen"
    s.no_window(COMPANY)
    s.menu("Stammdaten", "Sortimentsstruktur")
    s.window(ASSORTMENT)
    s.choose("(1) Sport", name="PopupDivision", window=ASSORTMENT)
    s.choose("(4) Wassersport", name="PopupProductType", window=ASSORTMENT)
    s.choose("(1) Schwimmbrillen", name="PopupProductKind", window=ASSORTMENT)
    s.press(text="Schließen", window=ASSORTMENT)
    s.no_window(ASSORTMENT)


if __name__ == "__main__":
    Scenario("masterdata_company", __doc__).run(body)
