-- Reference rows that every learning situation starts with: document types,
-- item types, tax rates, units, currencies, reasons for cash deposits and
-- removals, and the web shop's payment types.

-- Document types with the codes the whole program relies on. `_rowid`
-- equals the code so that lists keyed by either show the same order.
INSERT INTO notetypes (_rowid, sindex, Name) VALUES
  (1, 1, 'Angebot'),
  (2, 2, 'Auftragsbestätigung'),
  (3, 3, 'Kommissionierliste'),
  (4, 4, 'Lieferschein'),
  (5, 5, 'Rechnung'),
  (6, 6, 'Zahlungserinnerung'),
  (7, 7, 'Mahnung'),
  (8, 8, 'Letzte Mahnung'),
  (10, 10, 'Storno'),
  (11, 11, 'Retourenschein'),
  (12, 12, 'Retoure'),
  (15, 15, 'Gutschrift'),
  (20, 20, 'Bestellung'),
  (30, 30, 'Onlinebestellung'),
  (35, 35, 'Onlinebestellung – Versandmitteilung');

-- Kinds of document item lines: 1 and 2 carry a quantity, 3 is a text line.
INSERT INTO noteitemtypes (_rowid, sindex, name) VALUES
  (1, 1, 'Artikel'),
  (2, 2, 'Dienstleistung'),
  (3, 3, 'Text');

-- VAT rates; the web shop looks up the first two by their names.
INSERT INTO tax (_rowid, type, amount) VALUES
  (1, 'USt normal', 19),
  (2, 'USt vermindert', 7),
  (3, 'steuerfrei', 0);

INSERT INTO units (_rowid, name) VALUES
  (1, 'Stück'),
  (2, 'Paar'),
  (3, 'Packung'),
  (4, 'Set'),
  (5, 'Meter'),
  (6, 'Liter'),
  (7, 'Kilogramm'),
  (8, 'Karton');

-- Conversion factors: the value of one unit of the currency in euro.
INSERT INTO currencies (_rowid, currency, factor) VALUES
  (1, 'EUR Euro', 1.0),
  (2, 'USD US-Dollar', 0.92),
  (3, 'GBP Britisches Pfund', 1.17),
  (4, 'CHF Schweizer Franken', 1.05),
  (5, 'DKK Dänische Krone', 0.134),
  (6, 'PLN Polnischer Złoty', 0.23),
  (7, 'CZK Tschechische Krone', 0.04),
  (8, 'SEK Schwedische Krone', 0.088),
  (9, 'NOK Norwegische Krone', 0.086),
  (10, 'JPY Japanischer Yen', 0.0062);

INSERT INTO cashinputtypes (_rowid, type) VALUES
  (1, 'Wechselgeld'),
  (2, 'Einlage aus dem Tresor'),
  (3, 'Rückgabe Portokasse'),
  (4, 'Sonstige Einlage');

INSERT INTO cashremovaltypes (_rowid, type) VALUES
  (1, 'Abschöpfung in den Tresor'),
  (2, 'Bankeinzahlung'),
  (3, 'Portokasse'),
  (4, 'Bewirtung'),
  (5, 'Sonstige Entnahme');

INSERT INTO onlinepaymenttypes ("_rowid", "Type", "OrderPos") VALUES
  (1, 'Vorkasse', 0),
  (2, 'Rechnung', 1);
