#!/usr/bin/env python3
"""Reports on the business and its stock: "Leistungskennzahlen" over November 2026, "Bestellvorschläge" (no
period), and "Aktionsware" limited to one article chosen in "Artikelsuche"; an impossible date typed first is
refused.

Each: the entry chosen in the menu, what "Auswertungszeitraum auswählen" asks for typed in full, "Vorschau"; the
preview shows its page; "Als PDF speichern", the file named by keyboard; the PDF holds the report's title and
figures the scenario computes from the working database.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import INTERVAL, SELECTOR, cents_sum, type_date, german_amount, record_opened_files, report_to_pdf  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

START, END = "01.11.2026", "30.11.2026"
PERIOD = ("2026-11-01", "2026-11-30")


def limit_to_article(s, sold):
    """"Begrenzen auf": "Alle" opens its menu, "Artikel" opens "Artikelsuche", one click on a row of an article
    sold in the period takes it; returns its Art.-Nr. as the button shows it."""
    s.press(text="Alle", window=INTERVAL)

    def entry():
        answer = s.probe(cmd="menu")
        return answer["menu"] is not None and next(
            (e for e in answer["entries"] if e["text"] == "Artikel" and e["enabled"] and e["rect"]), None)
    s.click(s.wait_for(entry, 30, 'the menu entry "Artikel"')["rect"])
    s.window(SELECTOR)
    # A click before the window manager has placed and activated the selector can miss its row.
    s.settled(s.find(name="ListBoxAlle", window=SELECTOR))

    def visible_sold_row():
        rows = s.rows(name="ListBoxAlle", window=SELECTOR)
        for r in (rows or {"rows": []})["rows"]:
            hits = [c["text"] for c in r["cells"] if c["text"] in sold]
            cell = next((c for c in r["cells"] if c["rect"]), None)
            if hits and cell:
                return hits[0], cell
        return None
    number, cell = s.wait_for(visible_sold_row, 60, "a row of an article sold in the period")
    s.log(f"take Art.-Nr. {number}")
    s.click(cell["rect"])
    s.no_window(SELECTOR)
    s.expect_text(f"Art. {number}", text=f"Art. {number}", window=INTERVAL)
    return number


def impossible_date(s):
    """A date that does not exist, typed into the start date: refused with a message, the date shown before kept."""
    edit = min(s.find_all(window=INTERVAL, **{"class": "QDateEdit"}), key=lambda w: w["rect"][1])
    type_date(s, edit, "31.02.2026")
    box = s.answer("OK", timeout=30)
    s.check("Ungültiges Datum: 31.02.2026" in box["text"], f'the impossible date is refused: "{box["text"]}"')
    s.wait_for(lambda: any(w["rect"] == edit["rect"] and w["text"] == edit["text"]
                           for w in s.find_all(window=INTERVAL, **{"class": "QDateEdit"})), 30,
               f"the start date still shows {edit['text']}")
    s.log(f"ok: the start date still shows {edit['text']}")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)

    turnover = cents_sum(s, "totalamount", "cashsales WHERE datest >= ? AND datest <= ?", PERIOD)
    user, user_total = s.query(
        "SELECT min(username), sum(cast(round(round(totalamount, 2) * 100) AS integer)) FROM cashsales "
        "WHERE datest >= ? AND datest <= ? GROUP BY coalesce(userID, 0) ORDER BY coalesce(userID, 0) LIMIT 1",
        PERIOD)[0]
    report_to_pdf(s, ("Auswertungen", "Leistungskennzahlen"), START, END, "kennzahlen.pdf",
                  ["Leistungskennzahlen", "1. Umsatz", turnover, user, german_amount(user_total / 100)],
                  before_dates=lambda: impossible_date(s))

    # Stock at or below the alert level, as the products list keeps it.
    suggested = s.query("SELECT number, ordernumber FROM products WHERE actualstock <= alertstock ORDER BY number")
    if not suggested:
        raise ScenarioFailure("the template holds no product at its alert stock")
    report_to_pdf(s, ("Auswertungen", "Bestellvorschläge"), None, None, "bestellvorschlag.pdf",
                  ["Bestellvorschlag"] + [t for row in suggested for t in row])

    sold = {n for (n,) in s.query("SELECT DISTINCT number FROM cashsaleitems WHERE datest >= ? AND datest <= ?",
                                  PERIOD)}
    chosen = []
    text = report_to_pdf(s, ("Auswertungen", "Aktionsware"), START, END, "aktionsware_artikel.pdf",
                         ["Aktionsware", "Rabatte"], before_preview=lambda: chosen.append(limit_to_article(s, sold)),
                         typed=False)
    number = chosen[0]
    name = s.query("SELECT name1 FROM products WHERE number = ?", (number,))[0][0]
    # Each line at its discounted price where it has one, else at the list price.
    gross = s.query("SELECT round(sum(quantity * CASE WHEN discountitemprice <> 0 THEN discountitemprice "
                    "ELSE grossprice END), 2) FROM cashsaleitems WHERE datest >= ? AND datest <= ? AND number = ?",
                    PERIOD + (number,))[0][0]
    for wanted in (f"Aktionsware \u2013 Art. {number} ({name})", german_amount(gross)):
        s.check(wanted in text, f'the article\'s PDF shows "{wanted}"')


if __name__ == "__main__":
    record_opened_files()
    Scenario("reports_company", __doc__).run(body)
