-- Two open purchase orders for articles that have fallen below their
-- minimum stock, with supplier, own company and article data copied in as
-- the purchase-order editor copies them.
WITH wanted(internal, productnumber, quantity, orderdate) AS (
  VALUES ('10001', '12302', 30, '2026-11-26 10:15:00'),
         ('10002', '13302', 40, '2026-11-27 16:40:00')
)
INSERT INTO orders (
  orderTypeID, orderDate, description, OrderNumberInternal, SupplierCustomerNumber,
  CompanyName1, CompanyName2, CompanyClerk, CompanyStreet, CompanyPostcode, CompanyCity, CompanyCountry,
  SalesTaxID, BankIBAN, BankBIC, username,
  SupplierID, SupplierMatchcode, SupplierName1, SupplierName2, SupplierName3, SupplierSalutation, SupplierClerk,
  SupplierStreet, SupplierPostcode, SupplierCity, SupplierTelefax, SupplierTelephone, SupplierEmail,
  SupplierWebsite, SupplierBankdata, SupplierBankcode, SupplierAccountnumber, SupplierTaxnumber,
  SupplierSalestaxid, SupplierAccountpayable, SupplierRemarks, SupplierBankIBAN, SupplierBankBIC,
  ProductNumber, ean, name1, name2, division, department, productclass, productkind, ordernumber,
  listprice, Rebate, cashdiscount, purchasingcosts, netprice, generalexpenseoverhead, profitmargin, taxID,
  grossprice, paymentperiod, terms, unitID, deliverytime, Quantity, SuppliedQuantity, OrderAmount,
  datest, timest)
SELECT
  20, w.orderdate, 'Nachbestellung unter Mindestbestand', w.internal, substr(s.Remarks, 23),
  'FreiRaum Sport & Freizeit GmbH', 'Sport · Outdoor · Freizeit', 'Sabine Hartmann', 'Am Sportpark 12', '12345',
  'Musterstadt', 'Deutschland', 'DE123456789', 'DE32990707000012345678', 'MUSTDEX1XXX', 'Anna Berger',
  s._rowid, s.Matchcode, s.Name1, s.Name2, s.Name3, s.Salutation, s.Clerk,
  s.Street, s.Postcode, s.City, s.Telefax, s.Telephone, s.Email,
  s.Website, s.BankData, s.BankCode, s.AccountNumber, s.TaxNumber,
  s.SalesTaxID, s.AccountPayable, s.Remarks, s.BankIBAN, s.BankBIC,
  p.number, p.ean, p.name1, p.name2, p.division, p.department, p.productclass, p.productkind, p.ordernumber,
  round(p.listprice * w.quantity, 2), p.rebate, p.cashdiscount, p.purchasingcosts, p.netprice,
  p.generalexpenseoverhead, p.profitmargin, p.taxid, p.grossprice, p.paymentperiod, p.terms, p.unitID,
  p.deliverytime, w.quantity, 0, round(p.netprice * w.quantity, 2),
  substr(w.orderdate, 1, 10), substr(w.orderdate, 12)
FROM wanted w
JOIN products p ON p.number = w.productnumber
JOIN supplier s ON s._rowid = p.supplierid;
