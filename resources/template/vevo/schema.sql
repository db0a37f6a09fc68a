-- Tables of the main database vevo.sqlite at schema version 10.
--
-- Conventions of this file:
--  * every table that is addressed by its row key declares `_rowid INTEGER
--    PRIMARY KEY` (an alias of SQLite's row id, returned by "select *");
--    `orders` has no such column and `Newsletter` is keyed by `ID`;
--  * numbers that are sorted, compared or used as links to other rows have
--    INTEGER affinity, amounts, rates and stocks DOUBLE (REAL affinity);
--  * yes/no columns are BOOLEAN and hold "true"/"false"; the payment flags of
--    `cashsales` hold 1/0, because the sales reports test them as bare SQL
--    conditions;
--  * columns that the program adds or creates with statements of its own are
--    declared exactly as those statements declare them.

-- Assortment: divisions, product classes below a division, product kinds
-- below a product class. Products refer to them by code.
CREATE TABLE divisions (
  _rowid INTEGER PRIMARY KEY,
  code VARCHAR,
  name VARCHAR
);

CREATE TABLE producttypes (
  _rowid INTEGER PRIMARY KEY,
  code VARCHAR,
  name VARCHAR,
  parentID INTEGER
);

CREATE TABLE productkinds (
  _rowid INTEGER PRIMARY KEY,
  code VARCHAR,
  name VARCHAR,
  parentID INTEGER
);

CREATE TABLE units (
  _rowid INTEGER PRIMARY KEY,
  name VARCHAR
);

CREATE TABLE tax (
  _rowid INTEGER PRIMARY KEY,
  type VARCHAR,
  amount DOUBLE
);

CREATE TABLE currencies (
  _rowid INTEGER PRIMARY KEY,
  currency VARCHAR,
  factor DOUBLE
);

CREATE TABLE products (
  _rowid INTEGER PRIMARY KEY,
  ean VARCHAR,
  name1 VARCHAR,
  grossprice DOUBLE,
  netprice DOUBLE,
  number VARCHAR,
  taxid INTEGER,
  supplierid INTEGER,
  division VARCHAR,
  department VARCHAR,
  productclass VARCHAR,
  productkind VARCHAR,
  minimumstock DOUBLE,
  ordernumber VARCHAR,
  listprice DOUBLE,
  rebate DOUBLE,
  cashdiscount DOUBLE,
  paymentperiod VARCHAR,
  terms VARCHAR,
  purchasingcosts DOUBLE,
  name2 VARCHAR,
  unitID INTEGER,
  actualstock DOUBLE,
  maximumstock DOUBLE,
  generalexpenseoverhead DOUBLE,
  profitmargin DOUBLE,
  rackposition VARCHAR,
  deliverytime VARCHAR,
  externalstock BOOLEAN,
  inventorystock DOUBLE,
  alertstock DOUBLE,
  name3 VARCHAR,
  details VARCHAR,
  ComparisonAmount VARCHAR,
  ComparisonPrice DOUBLE,
  online BOOLEAN,
  ProductPhoto BLOB,
  SEOTags VARCHAR,
  suppliedquantity DOUBLE
);

CREATE TABLE supplier (
  _rowid INTEGER PRIMARY KEY,
  Matchcode VARCHAR,
  Name1 VARCHAR,
  Name2 VARCHAR,
  Name3 VARCHAR,
  Salutation VARCHAR,
  Clerk VARCHAR,
  Street VARCHAR,
  Postcode VARCHAR,
  City VARCHAR,
  Telefax VARCHAR,
  Telephone VARCHAR,
  Email VARCHAR,
  Website VARCHAR,
  BankData VARCHAR,
  BankCode VARCHAR,
  AccountNumber VARCHAR,
  TaxNumber VARCHAR,
  AccountPayable VARCHAR,
  Remarks VARCHAR,
  SalesTaxID VARCHAR,
  BankIBAN VARCHAR,
  BankBIC VARCHAR
);

CREATE TABLE customers (
  _rowid INTEGER PRIMARY KEY,
  Number VARCHAR,
  CompanyName1 VARCHAR,
  CompanyName2 VARCHAR,
  CompanyName3 VARCHAR,
  CompanySalutation VARCHAR,
  CompanyClerk VARCHAR,
  CompanyStreet VARCHAR,
  CompanyPostcode VARCHAR,
  CompanyCity VARCHAR,
  Name VARCHAR,
  LastName VARCHAR,
  Sex BOOLEAN,
  Salutation VARCHAR,
  Street VARCHAR,
  Postcode VARCHAR,
  City VARCHAR,
  CorporateClient BOOLEAN,
  Attribute1 BOOLEAN,
  Attribute2 BOOLEAN,
  Attribute3 BOOLEAN,
  Attribute4 BOOLEAN,
  Attribute5 BOOLEAN,
  Attribute6 BOOLEAN,
  Telefax VARCHAR,
  Telephone VARCHAR,
  Mobile VARCHAR,
  Email VARCHAR,
  Website VARCHAR,
  Remarks VARCHAR,
  BankData VARCHAR,
  BankCode VARCHAR,
  AccountNumber VARCHAR,
  TaxNumber VARCHAR,
  SalesTaxID VARCHAR,
  AccountReceivable VARCHAR,
  Turnover DOUBLE,
  AgentID INTEGER,
  Commission DOUBLE,
  CashDiscount DOUBLE,
  BankIBAN VARCHAR,
  BankBIC VARCHAR,
  Attribute7 VARCHAR,
  WebUserName VARCHAR,
  WebPassword VARCHAR,
  CorporateName VARCHAR,
  CorporateAddressAddition VARCHAR
);

CREATE TABLE agents (
  _rowid INTEGER PRIMARY KEY,
  Matchcode VARCHAR,
  Name1 VARCHAR,
  Name2 VARCHAR,
  Name3 VARCHAR,
  Salutation VARCHAR,
  Clerk VARCHAR,
  Street VARCHAR,
  Postcode VARCHAR,
  City VARCHAR,
  Telefax VARCHAR,
  Telephone VARCHAR,
  Email VARCHAR,
  Website VARCHAR,
  BankData VARCHAR,
  BankCode VARCHAR,
  AccountNumber VARCHAR,
  TaxNumber VARCHAR,
  AccountPayable VARCHAR,
  Commission DOUBLE,
  Remarks VARCHAR
);

CREATE TABLE tasks (
  _rowid INTEGER PRIMARY KEY,
  Matchcode VARCHAR,
  TaskTypeID INTEGER,
  FileASide VARCHAR,
  FileBSide VARCHAR,
  MustFlip BOOLEAN,
  Acceptable BOOLEAN,
  Comment VARCHAR,
  Trials INTEGER,
  Successful INTEGER,
  LastTrialDatest VARCHAR,
  LastTrialTimest VARCHAR,
  Answer VARCHAR,
  Question VARCHAR,
  Answer1 VARCHAR,
  Answer2 VARCHAR,
  Answer3 VARCHAR,
  Answer1Correct BOOLEAN,
  Answer2Correct BOOLEAN,
  Answer3Correct BOOLEAN,
  Tasktype VARCHAR,
  PictureCode VARCHAR
);

-- Users of the program; `password` holds an Argon2id hash string.
CREATE TABLE user (
  _rowid INTEGER PRIMARY KEY,
  name VARCHAR,
  password VARCHAR
);

CREATE TABLE cashier (
  _rowid INTEGER PRIMARY KEY,
  location VARCHAR,
  Type VARCHAR,
  SQM DOUBLE
);

-- Business documents and their item lines.
CREATE TABLE notetypes (
  _rowid INTEGER PRIMARY KEY,
  Name VARCHAR,
  sindex INTEGER
);

CREATE TABLE noteitemtypes (
  _rowid INTEGER PRIMARY KEY,
  sindex INTEGER,
  name VARCHAR
);

CREATE TABLE notes (
  _rowid INTEGER PRIMARY KEY,
  NoteTypeID INTEGER,
  NoteDate VARCHAR,
  DeliveryDate VARCHAR,
  Description VARCHAR,
  ProjectID INTEGER,
  Reminder VARCHAR,
  OrderNumber VARCHAR,
  CustomerID INTEGER,
  Number VARCHAR,
  CompanyName1 VARCHAR,
  CompanyName2 VARCHAR,
  CompanyName3 VARCHAR,
  CompanySalutation VARCHAR,
  CompanyClerk VARCHAR,
  CompanyStreet VARCHAR,
  CompanyPostcode VARCHAR,
  CompanyCity VARCHAR,
  CompanyCountry VARCHAR,
  DeliveryName1 VARCHAR,
  DeliveryName2 VARCHAR,
  DeliveryName3 VARCHAR,
  DeliverySalutation VARCHAR,
  DeliveryClerk VARCHAR,
  DeliveryStreet VARCHAR,
  DeliveryPostcode VARCHAR,
  DeliveryCity VARCHAR,
  DeliveryCountry VARCHAR,
  UserName VARCHAR,
  Notenumber INTEGER,
  CashierName VARCHAR,
  CashierID INTEGER,
  Netamountprerebate DOUBLE,
  Rebate DOUBLE,
  RebateAmount DOUBLE,
  Netamountpostrebate DOUBLE,
  Taxamount1 DOUBLE,
  Taxamount2 DOUBLE,
  Taxamount3 DOUBLE,
  Taxamount4 DOUBLE,
  Tax1 DOUBLE,
  Tax2 DOUBLE,
  Tax3 DOUBLE,
  Tax4 DOUBLE,
  Totalamount DOUBLE,
  TaxNet1 DOUBLE,
  TaxNet2 DOUBLE,
  TaxNet3 DOUBLE,
  TaxNet4 DOUBLE,
  ChangeAmount DOUBLE,
  Cashdiscount DOUBLE,
  CashdiscountAmount DOUBLE,
  Directdebitamount DOUBLE,
  Electroniccashamount DOUBLE,
  Customercardamount DOUBLE,
  BanktransferYES BOOLEAN,
  PrepaymentYES BOOLEAN,
  Itemcount INTEGER,
  Datest VARCHAR,
  Timest VARCHAR,
  Paymentterms VARCHAR,
  Deliveryterms VARCHAR,
  SalesTaxID VARCHAR,
  CorporateClient BOOLEAN,
  ShippingCosts DOUBLE,
  WasProcessed BOOLEAN,
  CorporateName VARCHAR,
  CorporateAddressAddition VARCHAR,
  WarningTitle VarChar,
  WarningText VarChar,
  DueDate DateTime,
  LastDueDate DateTime,
  LastNoteDate DateTime,
  PreviousNoteNumber Num,
  InvoiceNr VarChar,
  InvoiceDate DateTime,
  WarningDate DateTime,
  RemindDate DateTime,
  PaymentPeriod DEFAULT 14,
  PaymentMode VarChar
);

CREATE TABLE noteitems (
  _rowid INTEGER PRIMARY KEY,
  Position INTEGER,
  Productnumber VARCHAR,
  Quantity INTEGER,
  ProductName1 VARCHAR,
  productName2 VARCHAR,
  netSellingPrice DOUBLE,
  grossSellingPrice DOUBLE,
  itemrebate DOUBLE,
  itemrebateAmount DOUBLE,
  itemnetprice DOUBLE,
  itemgrossprice DOUBLE,
  producttaxAmount DOUBLE,
  NoteID INTEGER,
  ProductDivision VARCHAR,
  ProductClass VARCHAR,
  ProductKind VARCHAR,
  DateSt VARCHAR,
  TimeSt VARCHAR,
  productID INTEGER,
  text VARCHAR,
  statisticalrelevant BOOLEAN,
  sortposition INTEGER,
  ItemTypeID INTEGER,
  Unitname VARCHAR,
  Weight DOUBLE,
  netprice DOUBLE,
  TaxID INTEGER,
  productEAN VARCHAR,
  unitID INTEGER
);

-- Purchase orders: declared exactly as the program's own CREATE TABLE
-- statement declares them, then the four bank columns it tops up.
CREATE TABLE orders (
  orderTypeID INTEGER, orderDate DATE, deliverydate DATE, description VARCHAR,
  projectID INTEGER, Reminder TIME, OrderNumberInternal VARCHAR, customerID INTEGER,
  SupplierCustomerNumber VARCHAR, CompanyName1 VARCHAR, CompanyName2 VARCHAR,
  CompanyName3 VARCHAR, CompanySalutation VARCHAR, CompanyClerk VARCHAR,
  CompanyStreet VARCHAR, CompanyPostcode VARCHAR, CompanyCity VARCHAR,
  CompanyCountry VARCHAR, DeliveryName1 VARCHAR, DeliveryName2 VARCHAR,
  DeliveryName3 VARCHAR, DeliverySalutation VARCHAR, DeliveryClerk VARCHAR,
  DeliveryStreet VARCHAR, DeliveryPostcode VARCHAR, DeliveryCity VARCHAR,
  DeliveryCountry VARCHAR, username VARCHAR, cashierName VARCHAR, cashierID INTEGER,
  Netamountprerebate DOUBLE, RebateAmount DOUBLE, Netamountpostrebate DOUBLE,
  taxamount1 DOUBLE, tax1 DOUBLE, taxamount2 DOUBLE, tax2 DOUBLE,
  taxamount3 DOUBLE, tax3 DOUBLE, taxamount4 DOUBLE, tax4 DOUBLE,
  OrderAmount DOUBLE, cashYES BOOLEAN, changeamount DOUBLE, cashdiscount DOUBLE,
  cashdiscountamount DOUBLE, directdebitYES BOOLEAN, directdebitamount DOUBLE,
  electroniccashYES BOOLEAN, electroniccashamount DOUBLE, customercardYES BOOLEAN,
  customercardamount DOUBLE, banktransferYES BOOLEAN, prepaymentYES BOOLEAN,
  itemcount DOUBLE, datest DATE, timest TIME, paymentterms VARCHAR,
  deliveryterms VARCHAR, SalesTaxID VARCHAR, SupplierID INTEGER,
  SupplierMatchcode VARCHAR, SupplierName1 VARCHAR, SupplierName2 VARCHAR,
  SupplierName3 VARCHAR, SupplierSalutation VARCHAR, SupplierClerk VARCHAR,
  SupplierStreet VARCHAR, SupplierPostcode VARCHAR, SupplierCity VARCHAR,
  SupplierTelefax VARCHAR, SupplierTelephone VARCHAR, SupplierEmail VARCHAR,
  SupplierWebsite VARCHAR, SupplierBankdata VARCHAR, SupplierBankcode VARCHAR,
  SupplierAccountnumber VARCHAR, SupplierTaxnumber VARCHAR,
  SupplierSalestaxid VARCHAR, SupplierAccountpayable VARCHAR,
  SupplierRemarks VARCHAR, ProductNumber VARCHAR, ean VARCHAR, name1 VARCHAR,
  name2 VARCHAR, division VARCHAR, department VARCHAR, productclass VARCHAR,
  productkind VARCHAR, ordernumber VARCHAR, listprice DOUBLE, Rebate DOUBLE,
  purchasingcosts DOUBLE, netprice DOUBLE, generalexpenseoverhead DOUBLE,
  profitmargin DOUBLE, taxID INTEGER, grossprice DOUBLE, paymentperiod VARCHAR,
  terms VARCHAR, unitID INTEGER, deliverytime VARCHAR, Quantity DOUBLE,
  SuppliedQuantity DOUBLE,
  SupplierBankBIC VARCHAR, SupplierBankIBAN VARCHAR, BankBIC VARCHAR, BankIBAN VARCHAR
);

-- Cash register receipts and their lines.
CREATE TABLE cashsales (
  _rowid INTEGER PRIMARY KEY,
  number INTEGER,
  username VARCHAR,
  userID INTEGER,
  datest VARCHAR,
  timest VARCHAR,
  datetime VARCHAR,
  cashierName VARCHAR,
  cashierID INTEGER,
  cashamount DOUBLE,
  changeamount DOUBLE,
  cashyes BOOLEAN,
  totalamount DOUBLE,
  tax1 DOUBLE,
  tax2 DOUBLE,
  tax3 DOUBLE,
  tax4 DOUBLE,
  taxamount1 DOUBLE,
  taxamount2 DOUBLE,
  taxamount3 DOUBLE,
  taxamount4 DOUBLE,
  directdebitYES BOOLEAN,
  directdebitamount DOUBLE,
  electroniccashYES BOOLEAN,
  electroniccashamount DOUBLE,
  customercardYES BOOLEAN,
  customercardamount DOUBLE,
  itemcount DOUBLE
);

CREATE TABLE cashsaleitems (
  _rowid INTEGER PRIMARY KEY,
  quantity INTEGER,
  productid INTEGER,
  number VARCHAR,
  name1 VARCHAR,
  name2 VARCHAR,
  netprice DOUBLE,
  grossprice DOUBLE,
  taxamount DOUBLE,
  itemprice DOUBLE,
  cashsaleID INTEGER,
  division VARCHAR,
  productclass VARCHAR,
  productkind VARCHAR,
  datest VARCHAR,
  discountItemPercent REAL,
  discountItemPrice REAL,
  -- time of day at which the register took the line (HH:mm:ss)
  TimeSt VARCHAR
);

-- Cash deposits and removals with their reasons.
CREATE TABLE cashinputtypes (
  _rowid INTEGER PRIMARY KEY,
  type VARCHAR
);

CREATE TABLE cashremovaltypes (
  _rowid INTEGER PRIMARY KEY,
  type VARCHAR
);

CREATE TABLE cashremovalinputs (
  _rowid INTEGER PRIMARY KEY,
  username VARCHAR,
  userid INTEGER,
  datest VARCHAR,
  timest VARCHAR,
  DateTime VARCHAR,
  cashierName VARCHAR,
  cashierID INTEGER,
  cashamount DOUBLE
);

CREATE TABLE cashremovalinputitems (
  _rowid INTEGER PRIMARY KEY,
  cashremovalinputID INTEGER,
  TypeID INTEGER,
  Type VARCHAR,
  Notice VARCHAR,
  Amount DOUBLE,
  DateSt VARCHAR,
  TimeSt VARCHAR
);

-- One row per printed financial report; its row id is the report number.
CREATE TABLE FinancialReports (
  _rowid INTEGER PRIMARY KEY,
  datest VARCHAR,
  timest VARCHAR
);

-- Web shop payment types and newsletters, declared as the program declares them.
CREATE TABLE IF NOT EXISTS "onlinepaymenttypes" ("Type" varchar, "OrderPos" Integer, "_rowid" Integer PRIMARY KEY Not NULL);

CREATE TABLE If Not EXISTS Newsletter (ID Integer PRIMARY KEY AUTOINCREMENT, Subject Text Not NULL, Content Text, CreationDate Text Not NULL, SendDate Text);
