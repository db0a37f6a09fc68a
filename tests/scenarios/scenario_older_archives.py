#!/usr/bin/env python3
"""Learning situations of older releases opened, saved and read back.

Each archive is built here from the template basis.lsi as an older release wrote it: the upgrade steps from its
version on undone (German date texts, no customer data in the documents, the old names and codes of the document
types, no payment period, payment mode or newsletter table), the documents' column "CorporateClient" missing (the
opening's top-up adds it) and order dates in the old text form ("5 Mrz 2019, 10:15"); a business customer has a tax
id. The program starts with it open: the main window comes up with no message box, "Lernsituation > Speichern",
"Schließen", "Quit". The saved archive (unpacked and queried) is at version 10 and holds every step's work: each
document carries its customer's company flag and tax id, the order dates are read (date and time at version 0,
German dates after the later rewrite), the picking list's and the online order's types have their current names and
codes.
"""
import io
import os
import sqlite3
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario  # noqa: E402

OPENED = "::: Lernsituation geöffnet: "
TAX_ID = "DE123456789"

# What each step from a version on changed in the template, put back (index: the step).
UNDO = [
    ["UPDATE orders SET orderDate = strftime('%d.%m.%Y %H:%M', orderDate) WHERE datetime(orderDate) IS NOT NULL"],
    ["UPDATE notes SET NoteDate = strftime('%d.%m.%Y', NoteDate) WHERE date(NoteDate) IS NOT NULL",
     "UPDATE notes SET DeliveryDate = strftime('%d.%m.%Y', DeliveryDate) WHERE date(DeliveryDate) IS NOT NULL"],
    ["UPDATE notes SET CorporateClient = NULL, SalesTaxID = NULL"],
    ["UPDATE noteitems SET taxid = NULL WHERE producttaxamount = 19"],
    ["UPDATE notetypes SET Name = 'Kommissionierungsbeleg' WHERE Name = 'Kommissionierliste'"],
    [],  # the template has no register location of the old name
    ["DELETE FROM notetypes WHERE sindex IN (7, 8, 11)",
     "UPDATE notetypes SET Name = 'Mahnung' WHERE Name = 'Zahlungserinnerung'",
     "UPDATE notes SET NoteTypeID = CASE CAST(NoteTypeID AS INTEGER) WHEN 10 THEN 7 WHEN 12 THEN 8 WHEN 15 THEN 9 "
     "WHEN 20 THEN 10 WHEN 30 THEN 11 WHEN 35 THEN 12 ELSE NoteTypeID END",
     "UPDATE notetypes SET sindex = CASE sindex WHEN 10 THEN 7 WHEN 12 THEN 8 WHEN 15 THEN 9 WHEN 20 THEN 10 "
     "WHEN 30 THEN 11 WHEN 35 THEN 12 ELSE sindex END"],
    [f"ALTER TABLE notes DROP COLUMN {c}" for c in (
        "WarningTitle", "WarningText", "DueDate", "LastDueDate", "LastNoteDate", "PreviousNoteNumber", "InvoiceNr",
        "InvoiceDate", "WarningDate", "RemindDate", "PaymentPeriod")],
    ["ALTER TABLE notes DROP COLUMN PaymentMode"],
    ["DROP TABLE Newsletter"],
]

# version, the two order dates as stored, as the saved archive holds them.
CASES = [
    (0, ("5 Mrz 2019, 10:15", "31 Dez 2019, 23:59"), ("2019-03-05 10:15:00", "2019-12-31 23:59:00")),
    (1, ("1 Oct 2019, 10:00", "7 Okt 2019, 08:30"), ("01.10.2019", "07.10.2019")),
    (2, ("5 Mrz 2019, 10:15", "31 Dez 2019, 23:59"), ("05.03.2019", "31.12.2019")),
]


def older_archive(template, version, dates, target):
    """The template learning situation as a release of `version` wrote it, written to target."""
    with zipfile.ZipFile(template) as z:
        entries = {name: z.read(name) for name in z.namelist()}
    with tempfile.TemporaryDirectory() as tmp:
        db = os.path.join(tmp, "vevo.sqlite")
        with open(db, "wb") as f:
            f.write(entries["vevo.sqlite"])
        con = sqlite3.connect(db)
        statements = ["UPDATE customers SET SalesTaxID = ? WHERE _rowid = 8",
                      "UPDATE notes SET SalesTaxID = ? WHERE CustomerID = 8"]
        for sql in statements:
            con.execute(sql, (TAX_ID,))
        for step in range(9, version - 1, -1):
            for sql in UNDO[step]:
                con.execute(sql)
        con.execute("ALTER TABLE notes DROP COLUMN CorporateClient")
        for number, date in zip(("10001", "10002"), dates):
            con.execute("UPDATE orders SET orderDate = ? WHERE OrderNumberInternal = ?", (date, number))
        con.execute(f"PRAGMA user_version = {version}")
        con.commit()
        con.close()
        with open(db, "rb") as f:
            entries["vevo.sqlite"] = f.read()
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name in ["manifest.txt"] + [n for n in entries if n != "manifest.txt"]:
            z.writestr(name, entries[name])
    with open(target, "wb") as f:
        f.write(buffer.getvalue())


class OlderArchives(Scenario):
    def __init__(self):
        super().__init__("older_archives", __doc__)
        self.case = 0

    def start_program(self):
        """Each start opens the next older archive, written in place of the scenario's learning situation."""
        version, dates, _ = CASES[self.case]
        older_archive(self.template, version, dates, self.lsi)
        super().start_program()


def body(s):
    for index, (version, dates, saved_dates) in enumerate(CASES):
        s.log(f"version {version}, order dates {dates}")
        if index > 0:
            s.case = index
            s.start_program()
        s.window("Lernsituation.lsi", timeout=180)
        # A failing upgrade step would stop the opening at its message box.
        s.wait_for(lambda: OPENED in s.start_log() or s.state().get("modal"), 120,
                   "the learning situation opened (log) or a message box")
        box = s.state().get("modal")
        s.check(box is None, f"version {version}: no message box at the opening ({box and box['text']})")
        s.check(OPENED in s.start_log(), f"version {version}: the learning situation opened (log)")
        s.screenshot(f"opened_version_{version}.png")
        s.save_lsi()
        s.quit()

        db = os.path.join(s.saved_lsi(), "vevo.sqlite")
        s.check(s.query("PRAGMA user_version", db=db) == [(10,)], f"version {version}: saved at version 10")
        missing = s.query("SELECT n._rowid FROM notes n JOIN customers c ON c._rowid = n.CustomerID "
                          "WHERE n.CorporateClient IS NOT c.CorporateClient OR n.SalesTaxID IS NOT c.SalesTaxID",
                          db=db)
        s.check(missing == [], f"version {version}: every document carries its customer's data ({missing} do not)")
        business = s.query("SELECT count(*) FROM notes WHERE CustomerID = 8 AND CorporateClient = 'true' AND "
                           "SalesTaxID = ?", (TAX_ID,), db=db)
        s.check(business == [(4,)], f"version {version}: the business customer's 4 documents with {TAX_ID}")
        stored = s.query("SELECT orderDate FROM orders ORDER BY OrderNumberInternal", db=db)
        s.check(stored == [(d,) for d in saved_dates], f"version {version}: order dates {stored}")
        types = dict(s.query("SELECT sindex, Name FROM notetypes WHERE sindex IN (3, 11, 30)", db=db))
        s.check(types == {3: "Kommissionierliste", 11: "Retourenschein", 30: "Onlinebestellung"},
                f"version {version}: document types {types}")
        columns = {r[0].lower() for r in s.query("SELECT name FROM pragma_table_info('notes')", db=db)}
        s.check({"corporateclient", "paymentperiod", "paymentmode"} <= columns,
                f"version {version}: the documents' added columns")
        s.check(s.query("SELECT count(*) FROM notes WHERE PaymentPeriod IS NOT 14", db=db) == [(0,)],
                f"version {version}: every document's payment period 14")
        s.check(s.query("SELECT count(*) FROM sqlite_master WHERE name = 'Newsletter'", db=db) == [(1,)],
                f"version {version}: the newsletter table")


if __name__ == "__main__":
    OlderArchives().run(body)
