#!/usr/bin/env python3
"""Options and currency converter, as a learner sets up the shop's calculation and receipt and converts a price.

Extras > Optionen …: on "Nummernkreise" a minimum above its maximum and a letter typed into a range, kept as
typed; on "Kalkulation" a Gewinnzuschlag no price can carry refused, then the Gewinnzuschlag typed, on "Kasse" the
second closing line of the receipt typed, "Speichern" (the ranges stored as typed, without complaint); opened again,
the window shows all of it, the untouched values stay as they were, and the saved learning situation keeps them. Extras > Währungsrechner: "CHF" typed into the source list counts for nothing
(the result 0); from "EUR Euro" chosen into "CHF Schweizer Franken", an amount typed, the converted amount shown.
"""
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402

OPTIONS = "Extras - Optionen bearbeiten"
CONVERTER = "Währungsrechner"
LINE2 = "Umtausch innerhalb von 30 Tagen mit Kassenbon."


def prefs(s, db=None):
    path = db or os.path.join(os.path.dirname(s.working_db), "prefs.sqlite")
    return {n.lower(): v for n, v in s.query("SELECT name, value FROM preferences WHERE name LIKE 'pref.%'", db=path)}


def options(s):
    before = prefs(s)
    s.menu("Extras", "Optionen …")
    s.window(OPTIONS)
    # Number ranges are text as typed: a letter stays, and a minimum above its maximum is no complaint.
    s.tab("Nummernkreise", name="TabPanel1", window=OPTIONS)
    s.fill("5000", name="EditOnlineOrderMin", window=OPTIONS)
    s.fill("49x99", name="EditOnlineOrderMax", window=OPTIONS)
    s.expect_text("49x99", name="EditOnlineOrderMax", window=OPTIONS)
    # A Gewinnzuschlag that no price can carry is refused where it is typed.
    s.tab("Kalkulation", name="TabPanel1", window=OPTIONS)
    s.fill("999999999999999", name="ProfitMargin", window=OPTIONS)
    s.key("Tab")
    box = s.answer("OK")
    s.check(box["text"].startswith("Der Prozentsatz ist zu groß."), f'the surcharge is refused: "{box["text"]}"')
    s.fill("12,5", name="ProfitMargin", window=OPTIONS)
    s.key("Tab")
    s.expect_text("12,50 %", name="ProfitMargin", window=OPTIONS)
    s.tab("Kasse", name="TabPanel1", window=OPTIONS)
    s.fill(LINE2, name="EditCashierEndTextLine2", window=OPTIONS)
    s.press(text="Speichern", window=OPTIONS)
    s.no_window(OPTIONS)

    after = prefs(s)
    s.check(after["pref.editprofitmargin"] == "12.5", f'Gewinnzuschlag stored: {after["pref.editprofitmargin"]}')
    s.check(after["pref.editcashierendtextline2"] == LINE2, "the closing line stored")
    s.check(after["pref.editonlineordermin"] == "5000" and after["pref.editonlineordermax"] == "49x99",
            f'the range stored as typed: {after["pref.editonlineordermin"]} / {after["pref.editonlineordermax"]}')
    changed = {k for k in before if before[k] != after.get(k)}
    s.check(changed == {"pref.editprofitmargin", "pref.profitmargin", "pref.editcashierendtextline2",
                        "pref.editonlineordermin", "pref.editonlineordermax"},
            f"only what was typed changed: {sorted(changed)}")

    s.menu("Extras", "Optionen …")
    s.window(OPTIONS)
    s.expect_text("49x99", name="EditOnlineOrderMax", window=OPTIONS)
    s.tab("Kalkulation", name="TabPanel1", window=OPTIONS)
    s.expect_text("12,50 %", name="ProfitMargin", window=OPTIONS)
    s.expect_text("30,00 %", name="GeneralExpenseOverhead", window=OPTIONS)
    s.tab("Kasse", name="TabPanel1", window=OPTIONS)
    s.expect_text(LINE2, name="EditCashierEndTextLine2", window=OPTIONS)
    s.expect_text(before["pref.editcashierendtextline1"], name="EditCashierEndTextLine1", window=OPTIONS)
    s.log("ok: the options window shows what was saved")
    s.press(text="Schließen", window=OPTIONS)
    s.no_window(OPTIONS)
    s.check(prefs(s) == after, "closing the window writes nothing")


def converter(s):
    factors = dict(s.query("SELECT currency, factor FROM currencies"))
    s.menu("Extras", "Währungsrechner")
    s.window(CONVERTER)
    # The currency lists take typing; typed text counts for nothing, only a row chosen from the list.
    s.click_into(name="PopupSourceCurrency", window=CONVERTER)
    s.type("CHF")
    s.key("Return")
    s.choose("CHF Schweizer Franken", arrow=True, name="PopupDestinationCurrency", window=CONVERTER)
    s.fill("250,50", name="EditSource", window=CONVERTER)
    s.expect_text("0", name="EditDest", window=CONVERTER)
    s.log("ok: a typed source currency counts for nothing")
    s.choose("EUR Euro", arrow=True, name="PopupSourceCurrency", window=CONVERTER)
    s.fill("250,50", name="EditSource", window=CONVERTER)
    value = Decimal("250.50") * Decimal(str(factors["EUR Euro"])) / Decimal(str(factors["CHF Schweizer Franken"]))
    shown = str(value.quantize(Decimal("0.01"), ROUND_HALF_UP)).rstrip("0").rstrip(".")
    s.expect_text(shown, name="EditDest", window=CONVERTER)
    s.log(f"ok: 250,50 EUR shown as {shown} CHF")
    s.press(text="Schließen", window=CONVERTER)
    s.no_window(CONVERTER)


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    options(s)
    converter(s)
    s.save_lsi()
    saved = prefs(s, os.path.join(s.saved_lsi(), "prefs.sqlite"))
    s.check(saved["pref.editprofitmargin"] == "12.5" and saved["pref.editcashierendtextline2"] == LINE2,
            "the saved learning situation keeps the options")


if __name__ == "__main__":
    Scenario("options_converter", __doc__).run(body)
