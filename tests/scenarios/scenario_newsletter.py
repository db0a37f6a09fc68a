#!/usr/bin/env python3
"""Newsletter: one written, stored and sent as the program offers it, up to the saved learning situation.

Module > Newsletter, "Neu"; on "Empfänger" the box "Preisbewusst" ticked: the list keeps only those customers;
on "Inhalt" a subject and a text of two lines typed; "Speichern" stores it, "Newsletter Verwaltung" lists it as not
sent; "Versenden", the confirmation answered with "Ja": the preview of the newsletter, saved as PDF by keyboard;
the list shows the send moment. The learning situation is saved and holds the newsletter.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import PREVIEW, pdf_text, record_opened_files, save_preview_pdf  # noqa: E402
from ventorix_scenario import Scenario  # noqa: E402

MANAGEMENT = "Newsletter Verwaltung"
EDITOR = "Newsletter"
SUBJECT = "Herbstaktion Laufschuhe"
LINES = ("Liebe Kundin, lieber Kunde,", "ab Montag gibt es 15 % auf alle Laufschuhe.")


def listed(s):
    rows = s.rows(name="NewsletterList", window=MANAGEMENT)
    return [[c["text"] for c in r["cells"]] for r in (rows or {"rows": []})["rows"]]


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    before = s.query("SELECT count(*) FROM Newsletter")[0][0]
    wanted = sorted(n for (n,) in s.query(
        "SELECT number FROM customers WHERE Attribute1 = 'true' AND Attribute7 <> 'true' AND email <> ''"))

    s.menu("Module", "Newsletter")
    s.window(MANAGEMENT)
    s.press(text="Neu", window=MANAGEMENT)
    s.window(EDITOR, exact=True)

    s.press(text="Preisbewusst", window=EDITOR, exact=True)

    def recipients():
        rows = s.rows(name="CustomerList", window=EDITOR, exact=True)
        return sorted(r["cells"][0]["text"] for r in (rows or {"rows": []})["rows"])
    s.wait_for(lambda: recipients() == wanted, 30, f"the recipients are the price-conscious customers {wanted}")
    s.log(f"ok: recipients {wanted}")

    s.tab("Inhalt", name="NewsletterPanel", window=EDITOR, exact=True)
    s.fill(SUBJECT, name="SubjectField", window=EDITOR, exact=True)
    s.click_into(name="ContentArea", window=EDITOR, exact=True)
    s.type(LINES[0])
    s.key("Return")
    s.type(LINES[1])
    s.expect_text("\n".join(LINES), name="ContentArea", window=EDITOR, exact=True)

    s.press(text="Speichern", window=EDITOR, exact=True)
    stored = s.wait_for(lambda: s.query("SELECT ID, Content, SendDate FROM Newsletter WHERE Subject = ?",
                                        (SUBJECT,)), 30, "the newsletter stored")
    news_id, content, sent = stored[0]
    s.check(sent is None, "stored as not sent")
    s.check(all(line in content for line in LINES), "the stored content holds the text")
    emails = {e for (e,) in s.query(f"SELECT email FROM customers WHERE number IN ({','.join('?' * len(wanted))})",
                                    wanted)}
    s.check(all(e in content for e in emails), f"the stored content names the recipients {sorted(emails)}")
    s.wait_for(lambda: any(r[:2] == [str(news_id), SUBJECT] and r[3] == "-" for r in listed(s)), 30,
               "Newsletter Verwaltung lists it as not sent")

    s.press(text="Versenden", window=EDITOR, exact=True)
    box = s.answer("Ja", timeout=60)
    s.check(SUBJECT in box["text"] and "erfolgreich versendet" in box["text"], "the send is confirmed")
    s.window(PREVIEW, exact=True)
    pdf = pdf_text(save_preview_pdf(s, "newsletter.pdf"))
    s.check(SUBJECT in pdf and all(line in pdf for line in LINES), "the newsletter's PDF shows subject and text")
    s.press(name="PushClose", window=PREVIEW, exact=True)
    s.no_window(PREVIEW, exact=True)

    s.wait_for(lambda: s.query("SELECT SendDate FROM Newsletter WHERE ID = ?", (news_id,))[0][0], 30,
               "the send moment stored")
    s.wait_for(lambda: any(r[:2] == [str(news_id), SUBJECT] and r[3] not in ("", "-") for r in listed(s)), 30,
               "Newsletter Verwaltung shows the send moment")
    s.check(not s.find(text="Speichern", window=EDITOR, exact=True)["enabled"], "a sent newsletter is not saved again")
    s.press(text="Schließen", window=EDITOR, exact=True)
    s.no_window(EDITOR, exact=True)
    s.press(text="Schließen", window=MANAGEMENT)
    s.no_window(MANAGEMENT)
    s.check(s.query("SELECT count(*) FROM Newsletter")[0][0] == before + 1, "exactly one newsletter added")

    s.save_lsi()
    saved = os.path.join(s.saved_lsi(), "vevo.sqlite")
    row = s.query("SELECT Content, SendDate FROM Newsletter WHERE Subject = ?", (SUBJECT,), db=saved)
    s.check(row and row[0][1] and all(line in row[0][0] for line in LINES),
            "the saved learning situation holds the sent newsletter")


if __name__ == "__main__":
    record_opened_files()
    Scenario("newsletter", __doc__).run(body)
