-- Two newsletters of the model company: one sent in November to the holders
-- of a customer card, one draft for December. The content is the JSON object
-- the newsletter editor writes: body text, sender and recipients' addresses.
INSERT INTO Newsletter (Subject, Content, CreationDate, SendDate)
SELECT 'Herbstaktion: 15 % auf Laufschuhe',
       json_object(
         'Text', 'Liebe Kundinnen und Kunden,' || char(10) || char(10) ||
                 'bis zum 21. November erhalten Sie mit Ihrer Kundenkarte 15 % auf alle Laufschuhe.' || char(10) ||
                 'Wir freuen uns auf Ihren Besuch im Sportpark!' || char(10) || char(10) ||
                 'Ihr Team von FreiRaum Sport & Freizeit',
         'From', 'info@freiraum-sport.example',
         'Recipients', (SELECT json_group_array(Email) FROM (
                          SELECT Email FROM customers
                          WHERE Attribute6 = 'true' AND Attribute7 <> 'true' AND Email <> ''
                          ORDER BY _rowid))),
       '2026-11-10 11:20:00', '2026-11-10 11:45:00';

INSERT INTO Newsletter (Subject, Content, CreationDate, SendDate)
SELECT 'Geschenkideen für den Winter',
       json_object(
         'Text', 'Liebe Kundinnen und Kunden,' || char(10) || char(10) ||
                 'Schlafsäcke, Trinkflaschen und Wanderführer sind schöne Geschenke für alle, die gern draußen sind.' ||
                 char(10) || 'Im Dezember verpacken wir Ihre Geschenke kostenlos.' || char(10) || char(10) ||
                 'Ihr Team von FreiRaum Sport & Freizeit',
         'From', 'info@freiraum-sport.example',
         'Recipients', (SELECT json_group_array(Email) FROM (
                          SELECT Email FROM customers
                          WHERE Attribute3 = 'true' AND Attribute7 <> 'true' AND Email <> ''
                          ORDER BY _rowid))),
       '2026-11-28 16:05:00', NULL;
