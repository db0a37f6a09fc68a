#!/usr/bin/env python3
"""Reports over the products sold: "Umsatzranking" and both "Rohergebnis" reports over November 2026, and
"Aktionsware" over all products.

Each: the entry chosen in the menu, the dates of "Auswertungszeitraum auswählen" typed in full for the first (the
next ones' dialogs show them again), "Vorschau"; the
preview shows its page; "Als PDF speichern", the file named by keyboard; the PDF holds the report's title and
figures the scenario computes from the working database.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import cents_sum, german_amount, record_opened_files, report_to_pdf  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

START, END = "01.11.2026", "30.11.2026"
PERIOD = ("2026-11-01", "2026-11-30")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)

    top_number, top_turnover = s.query(
        "SELECT number, round(sum(round(itemprice, 2)), 2) AS t FROM cashsaleitems WHERE datest >= ? AND datest <= ? "
        "GROUP BY productid ORDER BY t DESC LIMIT 1", PERIOD)[0]
    report_to_pdf(s, ("Auswertungen", "Umsatzranking"), START, END, "ranking.pdf",
                  ["Umsatz-Ranking", "Top 10", top_number, german_amount(top_turnover)])

    # The first product by Art.-Nr.: its average purchase price and, over the period, its cost of goods sold.
    number, purchase = s.query(
        "SELECT number, round(avg(netprice), 2) FROM cashsaleitems WHERE datest >= ? AND datest <= ? "
        "GROUP BY number ORDER BY number LIMIT 1", PERIOD)[0]
    report_to_pdf(s, ("Auswertungen", "Rohergebnis", "Stück"), START, END, "rohergebnis_stueck.pdf",
                  ["Rohergebnis Stück", "Durchschnitt", number, german_amount(purchase)], typed=False)

    cost = s.query("SELECT round(sum(round(round(netprice, 2) * quantity, 2)), 2) FROM cashsaleitems "
                   "WHERE datest >= ? AND datest <= ? AND number = ?", PERIOD + (number,))[0][0]
    report_to_pdf(s, ("Auswertungen", "Rohergebnis", "Stück/Umsatz"), START, END, "rohergebnis_umsatz.pdf",
                  ["Rohergebnis Stück/Umsatz", "Gesamt", number, german_amount(cost)], typed=False)

    gross = cents_sum(s, "totalamount", "cashsales WHERE datest >= ? AND datest <= ?", PERIOD)
    report_to_pdf(s, ("Auswertungen", "Aktionsware"), START, END, "aktionsware.pdf",
                  ["Aktionsware", "Alle Artikel", "Gesamtbetrag brutto", gross], typed=False)


if __name__ == "__main__":
    record_opened_files()
    Scenario("reports_products", __doc__).run(body)
