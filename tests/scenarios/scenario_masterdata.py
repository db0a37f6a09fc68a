#!/usr/bin/env python3
"""Master data: units, tax rates and registers kept in their Stammdaten editors, up to the saved learning situation.

Stammdaten > Einheiten: "Neu", a name typed, "Speichern"; an existing unit clicked in the list, renamed,
"Speichern"; "Schließen". Stammdaten > Steuersätze: "Neu", a name and a rate typed, "Speichern"; the new rate
clicked in the list, changed, "Speichern"; "Schließen". Stammdaten > Kassen: "Neu", location, type and sales
area typed, "Speichern"; another register's sales area changed, "Speichern"; "Schließen". The lists show what
was saved, the working database holds it, and so do the saved learning situation and the program started again
on it, whose editors list it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import listed  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

UNITS = "Einheiten bearbeiten"
TAXES = "Steuersätze bearbeiten"
REGISTERS = "Kassen bearbeiten"


def units(s):
    s.menu("Stammdaten", "Einheiten")
    s.window(UNITS)
    s.press(text="Neu", window=UNITS)
    s.fill("Palette", name="EditName", window=UNITS)
    s.press(text="Speichern", window=UNITS)
    listed(s, UNITS, "Palette")
    s.wait_for(lambda: s.query("SELECT count(*) FROM units WHERE name = 'Palette'")[0][0] == 1, 60,
               "the new unit stored")

    s.click_row_showing("Meter", UNITS)
    s.expect_text("Meter", name="EditName", window=UNITS)
    s.fill("Laufmeter", name="EditName", window=UNITS)
    s.press(text="Speichern", window=UNITS)
    listed(s, UNITS, "Laufmeter")
    s.wait_for(lambda: s.query("SELECT name FROM units WHERE _rowid = 5") == [("Laufmeter",)], 60,
               "the unit renamed in place")
    s.check(s.query("SELECT count(*) FROM units WHERE name = 'Meter'")[0][0] == 0, "no unit Meter left")
    s.press(text="Schließen", window=UNITS)
    s.no_window(UNITS)


def taxes(s):
    s.menu("Stammdaten", "Steuersätze")
    s.window(TAXES)
    s.press(text="Neu", window=TAXES)
    s.fill("USt Sonder", name="EditType", window=TAXES)
    s.fill("10,7", name="EditAmount", window=TAXES)
    s.press(text="Speichern", window=TAXES)
    s.wait_for(lambda: s.query("SELECT amount FROM tax WHERE type = 'USt Sonder'") == [(10.7,)], 60,
               "the new tax rate stored as 10.7")
    listed(s, TAXES, "USt Sonder")

    s.click_row_showing("USt Sonder", TAXES)
    s.expect_text("USt Sonder", name="EditType", window=TAXES)
    s.fill("5,5", name="EditAmount", window=TAXES)
    s.press(text="Speichern", window=TAXES)
    s.wait_for(lambda: s.query("SELECT amount FROM tax WHERE type = 'USt Sonder'") == [(5.5,)], 60,
               "the tax rate changed in place to 5.5")
    # The rates the user did not touch stay as they were.
    s.check(s.query("SELECT type, amount FROM tax WHERE type <> 'USt Sonder' ORDER BY _rowid") ==
            [("USt normal", 19.0), ("USt vermindert", 7.0), ("steuerfrei", 0.0)], "the other tax rates unchanged")
    s.press(text="Schließen", window=TAXES)
    s.no_window(TAXES)


REGISTERS_AFTER = [(1, "1. Sport und Fitness", "Hauptkasse", 450.0),
                   (2, "2. Outdoor und Freizeit", "Nebenkasse", 300.0),
                   (3, "3. Eingang", "Expresskasse", 12.5)]


def registers(s):
    s.menu("Stammdaten", "Kassen")
    s.window(REGISTERS)
    s.press(text="Neu", window=REGISTERS)
    s.fill("3. Eingang", name="EditLocation", window=REGISTERS)
    s.fill("Expresskasse", name="EditType", window=REGISTERS)
    s.fill("12,5", name="EditSQM", window=REGISTERS)
    s.press(text="Speichern", window=REGISTERS)
    listed(s, REGISTERS, "3. Eingang", "Expresskasse")
    s.wait_for(lambda: s.query("SELECT SQM FROM cashier WHERE location = '3. Eingang'") == [(12.5,)], 60,
               "the new register stored with 12.5 m²")

    s.click_row_showing("2. Outdoor und Freizeit", REGISTERS)
    s.expect_text("2. Outdoor und Freizeit", name="EditLocation", window=REGISTERS)
    s.fill("300", name="EditSQM", window=REGISTERS)
    s.press(text="Speichern", window=REGISTERS)
    s.wait_for(lambda: s.query("SELECT _rowid, location, Type, SQM FROM cashier ORDER BY _rowid") == REGISTERS_AFTER,
               60, f"the registers stored: {REGISTERS_AFTER}")
    s.log(f"ok: registers stored: {REGISTERS_AFTER}")
    s.press(text="Schließen", window=REGISTERS)
    s.no_window(REGISTERS)


def stored(s, db=None):
    unit_names = {n for (n,) in s.query("SELECT name FROM units", db=db)}
    tax = s.query("SELECT amount FROM tax WHERE type = 'USt Sonder'", db=db)
    cash = s.query("SELECT _rowid, location, Type, SQM FROM cashier ORDER BY _rowid", db=db)
    return ({"Palette", "Laufmeter"} <= unit_names and "Meter" not in unit_names and tax == [(5.5,)] and
            cash == REGISTERS_AFTER)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    units(s)
    taxes(s)
    registers(s)

    s.save_and_reopen()
    s.window("Lernsituation.lsi", timeout=180)
    s.check(stored(s), "units, tax rate and registers still there after reopening")
    s.check(stored(s, os.path.join(s.saved_lsi(), "vevo.sqlite")), "the saved .lsi holds units, tax rate, registers")

    # What the editors show after reopening.
    s.menu("Stammdaten", "Einheiten")
    s.window(UNITS)
    listed(s, UNITS, "Palette")
    listed(s, UNITS, "Laufmeter")
    s.press(text="Schließen", window=UNITS)
    s.no_window(UNITS)
    s.menu("Stammdaten", "Steuersätze")
    s.window(TAXES)
    listed(s, TAXES, "USt Sonder", "5,50")
    s.press(text="Schließen", window=TAXES)
    s.no_window(TAXES)


if __name__ == "__main__":
    Scenario("masterdata", __doc__).run(body)
