-- One complete deal of the model company, project 1: the sports club
-- TSV Musterstadt (customer 8) asks for footballs, goalkeeper gloves and
-- protein bars. Offer -> order confirmation -> delivery note -> invoice, each
-- with the same item lines; the totals are computed from the item lines the
-- way the document editor's calculation computes them.

-- The four documents, with the customer's address copied in.
WITH docs(id, type, notenumber, notedate, deliverydate, description, processed, banktransfer, duedate, created) AS (
  VALUES
    (1, 1, 1001, '2026-11-09', '2026-11-19', 'Angebot Trainingsausstattung Saison 2027', 'false', 'false', NULL, '10:14:32'),
    (2, 2, 2001, '2026-11-12', '2026-11-19', 'Auftragsbestätigung Trainingsausstattung', 'false', 'false', NULL, '09:02:11'),
    (3, 4, 4001, '2026-11-19', '2026-11-19', 'Lieferung Trainingsausstattung', 'true', 'false', NULL, '08:31:45'),
    (4, 5, 5001, '2026-11-19', '2026-11-19', 'Rechnung Trainingsausstattung', 'false', 'true', '2026-12-03', '15:47:03')
)
INSERT INTO notes (
  _rowid, NoteTypeID, NoteDate, DeliveryDate, Description, ProjectID, Reminder, OrderNumber, CustomerID, Number,
  CompanyName1, CompanyName2, CompanyName3, CompanySalutation, CompanyClerk, CompanyStreet, CompanyPostcode,
  CompanyCity, CompanyCountry, DeliveryName1, DeliveryName2, DeliveryName3, DeliverySalutation, DeliveryClerk,
  DeliveryStreet, DeliveryPostcode, DeliveryCity, DeliveryCountry, UserName, Notenumber, CashierName, CashierID,
  Rebate, Cashdiscount, ShippingCosts, Directdebitamount, Electroniccashamount, Customercardamount, ChangeAmount,
  BanktransferYES, PrepaymentYES, Datest, Timest, Paymentterms, Deliveryterms, SalesTaxID, CorporateClient,
  WasProcessed, CorporateName, CorporateAddressAddition, DueDate, PaymentPeriod, PaymentMode)
SELECT
  d.id, d.type, d.notedate, d.deliverydate, d.description, 1, '', 'Anfrage per E-Mail vom 06.11.2026', c._rowid, c.Number,
  c.CompanyName1, c.CompanyName2, c.CompanyName3, c.CompanySalutation, c.CompanyClerk, c.CompanyStreet,
  c.CompanyPostcode, c.CompanyCity, 'Deutschland', c.CompanyName1, c.CompanyName2, c.CompanyName3,
  c.CompanySalutation, c.CompanyClerk, c.CompanyStreet, c.CompanyPostcode, c.CompanyCity, 'Deutschland',
  'Anna Berger', d.notenumber, '', NULL,
  5, 2, 0, 0, 0, 0, 0,
  d.banktransfer, 'false', d.notedate, d.created,
  'Zahlbar innerhalb von 14 Tagen ohne Abzug, innerhalb von 7 Tagen mit 2 % Skonto.',
  'Lieferung frei Haus', c.SalesTaxID, c.CorporateClient, d.processed, c.CorporateName,
  c.CorporateAddressAddition, d.duedate, 14, 'Rechnung'
FROM docs d JOIN customers c ON c._rowid = 8;

-- The article lines of every document of the project; unit prices are net
-- prices derived from the gross price and the tax rate, to four decimals.
WITH lines(position, productnumber, quantity) AS (
  VALUES (1, '11101', 10), (2, '11102', 20), (3, '11103', 4), (4, '12301', 5)
)
INSERT INTO noteitems (
  NoteID, Position, sortposition, ItemTypeID, Quantity, productID, Productnumber, productEAN, ProductName1,
  productName2, ProductDivision, ProductClass, ProductKind, netSellingPrice, grossSellingPrice, itemrebate,
  itemrebateAmount, itemnetprice, itemgrossprice, producttaxAmount, TaxID, netprice, unitID, Unitname, Weight,
  text, statisticalrelevant, DateSt, TimeSt)
SELECT
  n._rowid, l.position, l.position, 1, l.quantity, p._rowid, p.number, p.ean, p.name1,
  p.name2, p.division, p.productclass, p.productkind,
  round(p.grossprice * 100.0 / (100 + t.amount), 4), p.grossprice, 0,
  0, round(l.quantity * round(p.grossprice * 100.0 / (100 + t.amount), 4), 4), round(l.quantity * p.grossprice, 2),
  t.amount, p.taxid, p.netprice, p.unitID, u.name, 0,
  '', 'true', n.NoteDate, n.Timest
FROM notes n
JOIN lines l
JOIN products p ON p.number = l.productnumber
JOIN tax t ON t._rowid = p.taxid
JOIN units u ON u._rowid = p.unitID
WHERE n.ProjectID = 1
ORDER BY n._rowid, l.position;

-- A closing text line on the offer.
INSERT INTO noteitems (NoteID, Position, sortposition, ItemTypeID, Quantity, itemnetprice, itemgrossprice,
                       text, statisticalrelevant, DateSt, TimeSt)
SELECT _rowid, 5, 5, 3, 0, 0, 0, 'Das Angebot gilt bis zum 30.11.2026. Vereinsrabatt 5 % bereits berücksichtigt.',
       'false', NoteDate, Timest
FROM notes WHERE ProjectID = 1 AND NoteTypeID = 1;

-- Totals. The rebate applies to every line; each tax class collects the
-- rebated net and tax of its lines; amounts are rounded to cents where the
-- calculation rounds them.
CREATE TEMP VIEW deal_lines AS
SELECT i.NoteID AS noteid, i.TaxID AS k, i.producttaxAmount AS p, i.itemnetprice AS n,
       round(i.itemnetprice - i.itemnetprice * d.Rebate / 100.0, 4) AS n1,
       round(i.itemgrossprice - i.itemgrossprice * d.Rebate / 100.0, 4) AS g1
FROM noteitems i JOIN notes d ON d._rowid = i.NoteID
WHERE i.TaxID BETWEEN 1 AND 4;

UPDATE notes SET
  Netamountprerebate = (SELECT round(total(n), 4) FROM deal_lines WHERE noteid = notes._rowid),
  RebateAmount = (SELECT round(total(n) - total(n1), 4) FROM deal_lines WHERE noteid = notes._rowid),
  Tax1 = (SELECT max(p) FROM deal_lines WHERE noteid = notes._rowid AND k = 1),
  Tax2 = (SELECT max(p) FROM deal_lines WHERE noteid = notes._rowid AND k = 2),
  TaxNet1 = (SELECT round(total(n1), 2) FROM deal_lines WHERE noteid = notes._rowid AND k = 1),
  TaxNet2 = (SELECT round(total(n1), 2) FROM deal_lines WHERE noteid = notes._rowid AND k = 2),
  Taxamount1 = (SELECT round(total(g1 - n1), 4) FROM deal_lines WHERE noteid = notes._rowid AND k = 1),
  Taxamount2 = (SELECT round(total(g1 - n1), 4) FROM deal_lines WHERE noteid = notes._rowid AND k = 2),
  Itemcount = (SELECT count(*) FROM noteitems WHERE NoteID = notes._rowid)
WHERE ProjectID = 1;

UPDATE notes SET Netamountpostrebate = round(Netamountprerebate - round(RebateAmount, 2), 2) WHERE ProjectID = 1;

UPDATE notes SET Totalamount = round(Netamountpostrebate + round(Taxamount1, 2) + round(Taxamount2, 2)
                                     + ShippingCosts, 2)
WHERE ProjectID = 1;

UPDATE notes SET CashdiscountAmount = round(Totalamount * Cashdiscount / 100.0, 4) WHERE ProjectID = 1;

DROP VIEW deal_lines;
