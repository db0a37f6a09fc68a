// Default legal texts of the web shop (fictional company, teaching use).
#include "LegalTexts.h"

namespace LegalTexts {

namespace {

// Goes inside a double-quoted style attribute, so the value must hold no double quote; it ends
// with a semicolon because p() and the table in contact() append a font size to it. It is read as
// Latin-1.
const char* const kFont = "font-family: Arial, Helvetica, sans-serif;";

// Wraps text in one styled paragraph. The text goes in as it stands, with nothing escaped: callers
// pass finished HTML, where an ampersand is already an entity and inline elements such as strong,
// em or br are allowed. Block elements do not belong here, since an HTML parser ends a paragraph
// at one of them.
QString p(const QString& text) {
  return QStringLiteral("<p style=\"") + QLatin1String(kFont) + QStringLiteral(" font-size: 12px;\">") + text +
         QStringLiteral("</p>\n");
}

// Builds a heading of the given level; h(2, text) gives an h2 element and a line break after it.
// The level is not checked, and HTML knows only 1 to 6; the calls here pass 1 to 3. As in p(), the
// text must be finished HTML.
QString h(int level, const QString& text) {
  // The text is joined on after the arg() calls and not passed through them, so a percent sign
  // followed by a digit in a heading is never taken for a placeholder.
  return QStringLiteral("<h%1 style=\"%2\">").arg(level).arg(QLatin1String(kFont)) + text +
         QStringLiteral("</h%1>\n").arg(level);
}

// This value and the next two are HTML already, so escaping them again would make the entities
// visible. They are objects set up at program start: an initialiser of a global in another source
// file must not call the text functions, as these may not be built yet.
const QString kCompany = QStringLiteral("FreiRaum Sport &amp; Freizeit GmbH");
const QString kAddress = QStringLiteral("Am Sportpark 12<br>12345 Musterstadt");
// Like the address, this has line breaks between its parts but none at either end; whoever joins
// the blocks puts one between them.
const QString kContact = QStringLiteral(
    "Telefon: 0123 456780<br>Telefax: 0123 456789<br>E-Mail: info@freiraum-sport.example");

}  // namespace

// Joins the numbered sections in reading order. The numbers are part of the heading strings, so a
// section added or removed in the middle means renumbering those after it.
QString agb() {
  QString s = h(1, QStringLiteral("Allgemeine Gesch&auml;ftsbedingungen"));
  s += h(2, QStringLiteral("1. Geltungsbereich"));
  s += p(QStringLiteral("F&uuml;r alle Bestellungen &uuml;ber unseren Onlineshop gelten die nachfolgenden "
                        "Allgemeinen Gesch&auml;ftsbedingungen. Abweichende Bedingungen des Kunden erkennen wir "
                        "nicht an, es sei denn, wir stimmen ihrer Geltung ausdr&uuml;cklich zu."));
  s += h(2, QStringLiteral("2. Vertragspartner, Vertragsschluss"));
  // The sentence puts a feminine article before the company name, so a new name in kCompany has to
  // fit that grammar.
  s += p(QStringLiteral("Der Kaufvertrag kommt zustande mit der ") + kCompany +
         QStringLiteral(". Die Darstellung der Waren im Onlineshop ist kein rechtlich bindendes Angebot, sondern "
                        "eine Aufforderung zur Bestellung. Mit dem Absenden der Bestellung geben Sie ein "
                        "verbindliches Angebot ab. Wir best&auml;tigen den Eingang umgehend per E-Mail."));
  s += h(3, QStringLiteral("2.1 Rechnung und Kreditkarte"));
  s += p(QStringLiteral("Bei Zahlung auf Rechnung oder per Kreditkarte nehmen wir Ihr Angebot mit dem Versand "
                        "der Ware an."));
  s += h(3, QStringLiteral("2.2 Vorkasse"));
  s += p(QStringLiteral("Bei Vorkasse nennen wir Ihnen in der Bestellbest&auml;tigung unsere Bankverbindung. "
                        "Der Vertrag kommt mit dieser Best&auml;tigung zustande."));
  s += h(3, QStringLiteral("2.3 PayPal"));
  s += p(QStringLiteral("Bei Zahlung &uuml;ber PayPal kommt der Vertrag zustande, sobald Sie die Zahlung "
                        "beim Zahlungsdienst freigeben."));
  s += h(3, QStringLiteral("2.4 Sofort&uuml;berweisung"));
  s += p(QStringLiteral("Bei Sofort&uuml;berweisung kommt der Vertrag mit der Best&auml;tigung der "
                        "&Uuml;berweisung durch den Zahlungsdienst zustande."));
  s += h(2, QStringLiteral("3. Vertragssprache, Vertragstextspeicherung"));
  s += p(QStringLiteral("Die Vertragssprache ist Deutsch. Wir speichern den Vertragstext und senden Ihnen "
                        "die Bestelldaten und diese AGB per E-Mail zu."));
  s += h(2, QStringLiteral("4. Lieferbedingungen"));
  s += p(QStringLiteral("Wir liefern innerhalb Deutschlands. Die Lieferzeit betr&auml;gt, sofern beim Artikel "
                        "nicht anders angegeben, zwei bis vier Werktage. Zuz&uuml;glich zu den Preisen "
                        "berechnen wir Versandkosten, die wir im Bestellvorgang ausweisen."));
  s += h(2, QStringLiteral("5. Bezahlung"));
  s += p(QStringLiteral("In unserem Shop stehen Ihnen die im Bestellvorgang angezeigten Zahlungsarten zur "
                        "Verf&uuml;gung. Rechnungsbetr&auml;ge sind innerhalb von 14 Tagen ohne Abzug "
                        "f&auml;llig."));
  s += h(2, QStringLiteral("6. Eigentumsvorbehalt"));
  s += p(QStringLiteral("Die Ware bleibt bis zur vollst&auml;ndigen Bezahlung unser Eigentum."));
  s += h(2, QStringLiteral("7. Gew&auml;hrleistung und Garantien"));
  s += p(QStringLiteral("Es gilt das gesetzliche M&auml;ngelhaftungsrecht. Informationen zu gegebenenfalls "
                        "geltenden zus&auml;tzlichen Garantien finden Sie beim jeweiligen Artikel."));
  s += h(2, QStringLiteral("8. Streitbeilegung"));
  s += p(QStringLiteral("Wir sind nicht verpflichtet und nicht bereit, an einem Streitbeilegungsverfahren vor "
                        "einer Verbraucherschlichtungsstelle teilzunehmen."));
  s += p(QStringLiteral("<em>&Uuml;bungsunternehmen f&uuml;r den Unterricht &ndash; alle Angaben sind "
                        "erfunden.</em>"));
  return s;
}

// Unlike the other four texts, which are bare fragments, this one is a whole HTML page with its
// own head and body, so it cannot be placed inside another page as they can.
QString contact() {
  // The style rule sets only the paragraph margin. Font and size come from the inline style p()
  // writes, so the two do not compete.
  QString s = QStringLiteral(
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title></title>"
      "<style>p { margin: 0 0 8px 0; }</style></head><body>\n");
  s += h(1, QStringLiteral("KONTAKT"));
  // Gives one paragraph of six lines: name, two of address, three of contact details.
  s += p(QStringLiteral("<strong>") + kCompany + QStringLiteral("</strong><br>") + kAddress + QStringLiteral("<br>") +
         kContact);
  s += h(2, QStringLiteral("Direkt-Einkauf vor Ort"));
  // The table is appended directly because it may not stand inside a paragraph; it therefore
  // repeats the font and size that p() would have set.
  s += QStringLiteral("<table style=\"") + QLatin1String(kFont) +
       QStringLiteral(" font-size: 12px;\"><caption>&Ouml;ffnungszeiten</caption>"
                      "<tr><td>Montag bis Freitag</td><td>9:00 &ndash; 19:00 Uhr</td></tr>"
                      "<tr><td>Samstag</td><td>9:00 &ndash; 16:00 Uhr</td></tr></table>\n");
  s += h(2, QStringLiteral("Online-Streitbeilegung"));
  s += p(QStringLiteral("Die Europ&auml;ische Kommission stellt eine Plattform zur Online-Streitbeilegung "
                        "bereit. Die Adresse finden Sie in den Unterlagen Ihrer Lehrkraft."));
  // Closes the body and html elements opened in the first string; anything added to the page must
  // come before this.
  s += QStringLiteral("</body></html>");
  return s;
}

QString imprint() {
  QString s = h(1, QStringLiteral("Impressum"));
  // The same blocks as on the contact page, with the owner after the name and the register and tax
  // lines at the end: nine lines in one paragraph.
  s += p(QStringLiteral("<strong>") + kCompany + QStringLiteral("</strong><br>Inhaberin: Sabine Hartmann<br>") +
         kAddress + QStringLiteral("<br>") + kContact +
         QStringLiteral("<br>Registergericht: Amtsgericht Musterstadt, HRB 12345<br>"
                        "Umsatzsteuer-Identifikationsnummer: DE123456789"));
  return s;
}

QString revocation() {
  QString s = h(1, QStringLiteral("Widerrufsbelehrung"));
  s += h(2, QStringLiteral("Widerrufsrecht"));
  // Address and contact details are written out here with commas, since the shared constants carry
  // line breaks that would split the sentence. Only the name comes from kCompany, so a change to
  // kAddress or kContact must be repeated here.
  s += p(QStringLiteral("Sie haben das Recht, binnen vierzehn Tagen ohne Angabe von Gr&uuml;nden diesen Vertrag "
                        "zu widerrufen. Die Frist beginnt an dem Tag, an dem Sie oder ein von Ihnen benannter "
                        "Dritter die Waren in Besitz genommen haben. Um Ihr Widerrufsrecht auszu&uuml;ben, "
                        "m&uuml;ssen Sie uns (") +
         kCompany + QStringLiteral(", ") + QStringLiteral("Am Sportpark 12, 12345 Musterstadt, Telefon 0123 456780, "
                                                         "Telefax 0123 456789, E-Mail info@freiraum-sport.example) "
                                                         "mittels einer eindeutigen Erkl&auml;rung &uuml;ber Ihren "
                                                         "Entschluss informieren."));
  s += h(2, QStringLiteral("Folgen des Widerrufs"));
  // The refund period is spelled out separately from the withdrawal period in the first section; a
  // change to one does not reach the other.
  s += p(QStringLiteral("Wenn Sie diesen Vertrag widerrufen, zahlen wir Ihnen alle Zahlungen, die wir von Ihnen "
                        "erhalten haben, einschlie&szlig;lich der Lieferkosten unverz&uuml;glich und "
                        "sp&auml;testens binnen vierzehn Tagen zur&uuml;ck. Sie haben die Waren "
                        "unverz&uuml;glich an uns zur&uuml;ckzusenden."));
  s += h(2, QStringLiteral("Ausschluss des Widerrufsrechtes"));
  s += p(QStringLiteral("Das Widerrufsrecht besteht nicht bei Waren, die nach Kundenspezifikation angefertigt "
                        "wurden oder eindeutig auf die pers&ouml;nlichen Bed&uuml;rfnisse zugeschnitten sind."));
  return s;
}

QString gdpr() {
  QString s = h(1, QStringLiteral("Datenschutzerkl&auml;rung"));
  // The address is on one line here too, and has to be changed along with kAddress.
  s += p(QStringLiteral("Verantwortlich f&uuml;r die Datenverarbeitung ist Sabine Hartmann, ") + kCompany +
         QStringLiteral(", ") + QStringLiteral("Am Sportpark 12, 12345 Musterstadt."));
  s += h(2, QStringLiteral("Ihre Rechte als betroffene Person"));
  s += p(QStringLiteral("Sie haben das Recht auf Auskunft, Berichtigung, L&ouml;schung, Einschr&auml;nkung der "
                        "Verarbeitung, Daten&uuml;bertragbarkeit und Widerspruch sowie das Recht auf Beschwerde "
                        "bei einer Aufsichtsbeh&ouml;rde."));
  // One row for each kind of processing; a new row is enough to add a complete block to the
  // notice. Both strings reach the page unescaped, so they follow the same HTML rule as the text
  // for p().
  const struct {
    const char* title;
    // Completes the sentence in the loop, so it is a phrase in the accusative without a full stop.
    const char* purpose;
  } sections[] = {
      {"Besuch der Website", "die Auslieferung der Seiten und die Sicherheit des Angebots"},
      {"Registrierung", "die Einrichtung und Verwaltung Ihres Kundenkontos"},
      {"Kostenpflichtige Leistungen", "die Abwicklung Ihrer Bestellungen"},
      {"Kontaktformular", "die Beantwortung Ihrer Anfrage"},
  };
  // Each row yields its own heading and five subheadings with a paragraph each, so the four rows
  // give twenty such pairs. Only title and purpose vary; a row needing another legal basis or
  // storage period would need a further field.
  for (const auto& sec : sections) {
    s += h(2, QString::fromUtf8(sec.title));
    s += h(3, QStringLiteral("Zweck"));
    // For the second row this reads as processing the details for setting up and managing the
    // customer account, with the full stop added here.
    s += p(QStringLiteral("Wir verarbeiten Ihre Angaben f&uuml;r ") + QString::fromUtf8(sec.purpose) + QStringLiteral("."));
    s += h(3, QStringLiteral("Rechtsgrundlage"));
    s += p(QStringLiteral("Die Verarbeitung beruht auf der Erf&uuml;llung eines Vertrags oder unserem berechtigten "
                          "Interesse."));
    s += h(3, QStringLiteral("Empf&auml;nger"));
    s += p(QStringLiteral("Empf&auml;nger sind nur die mit der Abwicklung betrauten Stellen."));
    s += h(3, QStringLiteral("Speicherdauer"));
    s += p(QStringLiteral("Wir l&ouml;schen die Daten, sobald sie f&uuml;r den Zweck nicht mehr erforderlich "
                          "sind und keine Aufbewahrungspflichten bestehen."));
    s += h(3, QStringLiteral("Bereitstellung vorgeschrieben oder erforderlich"));
    s += p(QStringLiteral("Ohne diese Angaben k&ouml;nnen wir die Leistung nicht erbringen."));
  }
  s += h(2, QStringLiteral("&Auml;nderung dieser Datenschutzerkl&auml;rung"));
  s += p(QStringLiteral("Wir passen diese Erkl&auml;rung an, wenn sich unser Angebot oder die Rechtslage "
                        "&auml;ndert."));
  return s;
}

}  // namespace LegalTexts
