#!/usr/bin/env python3
"""Reports on the business and its stock: "Leistungskennzahlen" over November 2026, "Bestellvorschläge" (no
period), and "Aktionsware" limited to one article chosen in "Artikelsuche" (by the arrow key and Return, then by "Suche" and
"Auswählen"); an impossible date typed first is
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


def open_article_search(s, caption):
    """"Begrenzen auf" (the button shows caption) opens its menu, "Artikel" opens "Artikelsuche"."""
    s.press(text=caption, window=INTERVAL)

    def entry():
        answer = s.probe(cmd="menu")
        return answer["menu"] is not None and next(
            (e for e in answer["entries"] if e["text"] == "Artikel" and e["enabled"] and e["rect"]), None)
    s.click(s.wait_for(entry, 30, 'the menu entry "Artikel"')["rect"])
    s.window(SELECTOR)
    # A click or key before the window manager has placed and activated the selector can miss its row.
    return s.settled(s.find(name="ListBoxAlle", window=SELECTOR))


def take_by_keys(s):
    """In "Artikelsuche" the list has the keys: Up on the first row highlights it, Return takes it; returns its
    Art.-Nr. as the button shows it."""
    open_article_search(s, "Alle")
    s.wait_for(lambda: s.focus().get("name") == "ListBoxAlle", 30, "the list of Artikelsuche has the keys")
    s.key("Up")

    def highlighted():
        rows = (s.rows(name="ListBoxAlle", window=SELECTOR) or {"rows": []})["rows"]
        marked = [i for i, r in enumerate(rows) if r["selected"]]
        return rows[0]["cells"][6]["text"] if marked == [0] else None
    number = s.wait_for(highlighted, 30, "the first row highlighted")
    s.log(f"the first row highlighted: Art.-Nr. {number}")
    s.key("Return")
    s.no_window(SELECTOR)
    s.expect_text(f"Art. {number}", text=f"Art. {number}", window=INTERVAL)
    s.log(f"ok: the arrow key and Return took Art.-Nr. {number}")
    return number


def take_by_search(s, caption, number):
    """"Artikelsuche" again: the Art.-Nr. typed as "Suchkriterium", "Suche", "Weiter" at hits in other
    products, "Auswählen" at the one whose Art.-Nr. it is: that row selected, the window open; Return takes it."""
    open_article_search(s, caption)
    s.fill(number, name="EditSearchArgument", window=SELECTOR)
    s.press(text="Suche", window=SELECTOR)

    def question():
        m = s.state().get("modal")
        return m if m and m["active"] and m.get("dialog") and "Suchkriterium" in m["text"] else None
    for _ in range(40):
        box = s.wait_for(question, 30, 'the question "Suchkriterium in folgendem Feldinhalt gefunden"')
        s.log(f'question: {box["text"]}')
        here = f"In Art.-Nr. {number}" in box["text"].split("\n")
        caption = "Auswählen" if here else "Weiter"
        # The question belongs to the selector and bears its title: its buttons are listed under both windows.
        button = s.wait_for(lambda: next((w for w in s.find_all(window=box["title"], exact=True, text=caption,
                                                                 **{"class": "QAbstractButton"}) if w["enabled"]),
                                         None), 30, f'the button "{caption}"')
        s.log(f"answer {caption}")
        s.click(button)
        s.wait_for(lambda: (s.state().get("modal") or {}).get("text") != box["text"] or
                   (s.state().get("modal") or {}).get("name") != box["name"], 30, "the question answered")
        if here:
            break
    s.window(SELECTOR)
    s.wait_for(lambda: s.focus().get("name") == "ListBoxAlle", 30, "the list of Artikelsuche has the keys")
    s.key("Return")
    s.no_window(SELECTOR)
    s.expect_text(f"Art. {number}", text=f"Art. {number}", window=INTERVAL)
    s.log(f'ok: "Auswählen" took Art.-Nr. {number}')
    return number


def limit_to_article(s, sold):
    """"Begrenzen auf": an article taken by the keyboard in "Artikelsuche", then, searched there by its Art.-Nr.,
    an article sold in the period taken by "Auswählen"; returns that one's Art.-Nr."""
    first = take_by_keys(s)
    return take_by_search(s, f"Art. {first}", sorted(sold)[0])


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
    # What the lines were sold for, as stored: euros off are taken off the whole line.
    gross = s.query("SELECT round(sum(round(itemprice, 2)), 2) FROM cashsaleitems "
                    "WHERE datest >= ? AND datest <= ? AND number = ?",
                    PERIOD + (number,))[0][0]
    for wanted in (f"Aktionsware \u2013 Art. {number} ({name})", german_amount(gross)):
        s.check(wanted in text, f'the article\'s PDF shows "{wanted}"')


if __name__ == "__main__":
    record_opened_files()
    Scenario("reports_company", __doc__).run(body)
