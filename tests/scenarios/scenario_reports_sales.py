#!/usr/bin/env python3
"""Reports over the register's sales: each entry of "Auswertungen" over November 2026, as a learner hands them in.

For Finanzbericht, Warengruppenbericht, Verkäuferbericht and Stundenfrequenz: the entry chosen in the menu, the
dates of "Auswertungszeitraum auswählen" typed in full (the next report's dialog shows them again), "Vorschau";
the preview shows its page; "Als PDF speichern", the file named by keyboard in "PDF speichern als …"; the PDF
holds the report's title and a figure the scenario computes from the working database. The financial report is
numbered and its run stored.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import cents_sum, record_opened_files, report_to_pdf  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

START, END = "01.11.2026", "30.11.2026"
PERIOD = ("2026-11-01", "2026-11-30")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    reports_before = s.query("SELECT count(*) FROM FinancialReports")[0][0]

    gross = cents_sum(s, "totalamount", "cashsales WHERE datest >= ? AND datest <= ?", PERIOD)
    text = report_to_pdf(s, ("Auswertungen", "Finanzbericht"), START, END, "finanzbericht.pdf",
                         ["Finanzbericht", "Gesamtbetrag brutto", gross])
    s.check(s.query("SELECT count(*) FROM FinancialReports")[0][0] > reports_before,
            "the financial report's run is stored with its number")
    number = s.query("SELECT max(_rowid) FROM FinancialReports")[0][0]
    s.check(f"{number}" in text.split(), f"the PDF shows report number {number}")

    turnover = cents_sum(s, "cashsaleitems.itemprice",
                         "cashsaleitems, divisions, producttypes WHERE cashsaleitems.division = divisions.code "
                         "AND producttypes.code = cashsaleitems.productclass "
                         "AND producttypes.parentid = divisions._rowid "
                         "AND cashsaleitems.datest >= ? AND cashsaleitems.datest <= ?", PERIOD)
    report_to_pdf(s, ("Auswertungen", "Warengruppenbericht"), START, END, "warengruppen.pdf",
                  ["Warengruppenbericht", "Gesamt", turnover], typed=False)

    seller, name = s.query("SELECT userID, username FROM cashsales WHERE datest >= ? AND datest <= ? "
                           "ORDER BY userID, _rowid LIMIT 1", PERIOD)[0]
    own = cents_sum(s, "totalamount", "cashsales WHERE datest >= ? AND datest <= ? AND userID = ?",
                    PERIOD + (seller,))
    report_to_pdf(s, ("Auswertungen", "Verkäuferbericht"), START, END, "verkaeufer.pdf",
                  ["Verkäuferbericht", name, own], typed=False)

    # One day only: the report asks for its start date and counts the hours from 8 to 20 o'clock.
    day = s.query("SELECT datest FROM cashsales WHERE datest >= ? AND datest <= ? AND timest >= '08:00' "
                  "AND timest < '20:00' GROUP BY datest ORDER BY count(*) DESC, datest LIMIT 1", PERIOD)[0][0]
    that_day = cents_sum(s, "totalamount", "cashsales WHERE datest = ? AND timest >= '08:00' AND timest < '20:00'",
                         (day,))
    y, m, d = day.split("-")
    report_to_pdf(s, ("Auswertungen", "Stundenfrequenz"), f"{d}.{m}.{y}", None, "stunden.pdf",
                  ["Stundenfrequenz", that_day])


if __name__ == "__main__":
    record_opened_files()
    Scenario("reports_sales", __doc__).run(body)
