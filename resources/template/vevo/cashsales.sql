-- Four weeks of cash sales before 1 December 2026 (3 to 30 November, Monday
-- to Saturday, 9 to 19 o'clock) at both registers. The receipts follow a
-- fixed arithmetic pattern, so every build produces the same data: the
-- number of receipts per day, their times, lines, articles, quantities and
-- payment kinds are derived from the day and receipt index.

-- Opening days: d counts days from 3 November; Sundays are closed.
CREATE TEMP TABLE sale_days AS
WITH RECURSIVE days(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM days WHERE d < 27)
SELECT d, date('2026-11-03', '+' || d || ' days') AS day,
       strftime('%w', date('2026-11-03', '+' || d || ' days')) AS weekday
FROM days
WHERE strftime('%w', date('2026-11-03', '+' || d || ' days')) <> '0';

-- Receipts: 9 to 15 per day, Saturdays 6 more, spread over the opening hours.
CREATE TEMP TABLE sale_receipts AS
WITH RECURSIVE counts AS (
  SELECT d, day, 9 + (d * 5) % 7 + (CASE weekday WHEN '6' THEN 6 ELSE 0 END) AS n FROM sale_days
), receipts(d, day, n, r) AS (
  SELECT d, day, n, 0 FROM counts
  UNION ALL SELECT d, day, n, r + 1 FROM receipts WHERE r + 1 < n
), timed AS (
  SELECT d, day, r,
         9 * 3600 + 300 + (r * 35400) / n + ((d * 13 + r * 7) % 15) * 60 + (d * 31 + r * 17) % 60 AS secs,
         1 + (d + r) % 2 AS cashier
  FROM receipts
)
SELECT row_number() OVER (ORDER BY day, secs, cashier) AS number, d, day, r, cashier,
       printf('%02d:%02d:%02d', secs / 3600, (secs / 60) % 60, secs % 60) AS time,
       -- register 1 is worked by users 1 and 2, register 2 by users 3 and 4, changing daily
       CASE cashier WHEN 1 THEN 1 + d % 2 ELSE 3 + d % 2 END AS userid,
       (d + r) % 10 AS payment
FROM timed;

-- Lines: one to three per receipt, mostly one piece each.
-- Two of three lines take the cheaper of two candidate articles, so small
-- articles sell more often than tents and rucksacks.
CREATE TEMP TABLE sale_lines AS
WITH RECURSIVE lines(number, d, r, l, n) AS (
  SELECT number, d, r, 0, 1 + (d * 3 + r * 5) % 3 FROM sale_receipts
  UNION ALL SELECT number, d, r, l + 1, n FROM lines WHERE l + 1 < n
), candidates AS (
  SELECT number, d, r, l,
         1 + (d * 17 + r * 29 + l * 11) % (SELECT count(*) FROM products) AS a,
         1 + (d * 23 + r * 13 + l * 19 + 7) % (SELECT count(*) FROM products) AS b
  FROM lines
)
SELECT number, l,
       CASE WHEN (d + r + l) % 3 = 0 THEN a
            ELSE (SELECT _rowid FROM products WHERE _rowid IN (a, b) ORDER BY grossprice, _rowid LIMIT 1)
       END AS productid,
       CASE WHEN (d + r + l) % 5 = 0 THEN 2 ELSE 1 END AS quantity
FROM candidates;

-- Tax classes as the cash register numbers them: the rates of `tax` in
-- ascending order are classes 1 to 4 (0 % in 1, 7 % in 2, 19 % in 3).
CREATE TEMP TABLE sale_tax_classes AS
SELECT row_number() OVER (ORDER BY amount, _rowid) AS k, amount AS rate FROM tax;

-- The receipts with totals, taxes per class and payment. A class holds its
-- rate and tax only when the receipt has lines in it.
INSERT INTO cashsales (
  _rowid, number, username, userID, datest, timest, datetime, cashierName, cashierID, totalamount,
  tax1, taxamount1, tax2, taxamount2, tax3, taxamount3, tax4, taxamount4, itemcount,
  cashyes, cashamount, changeamount, electroniccashYES, electroniccashamount, directdebitYES,
  directdebitamount, customercardYES, customercardamount)
SELECT s.number, s.number, u.name, u._rowid, s.day, s.time, s.day || ' ' || s.time, c.location, c._rowid,
       t.total,
       CASE WHEN t.gross1 > 0 THEN t.rate1 ELSE 0 END, round(t.gross1 * t.rate1 / (100 + t.rate1), 2),
       CASE WHEN t.gross2 > 0 THEN t.rate2 ELSE 0 END, round(t.gross2 * t.rate2 / (100 + t.rate2), 2),
       CASE WHEN t.gross3 > 0 THEN t.rate3 ELSE 0 END, round(t.gross3 * t.rate3 / (100 + t.rate3), 2),
       CASE WHEN t.gross4 > 0 THEN t.rate4 ELSE 0 END, round(t.gross4 * t.rate4 / (100 + t.rate4), 2),
       t.pieces,
       CASE WHEN s.payment < 6 THEN 'true' ELSE 'false' END,
       CASE WHEN s.payment < 6 THEN t.given ELSE 0 END,
       CASE WHEN s.payment < 6 THEN round(t.given - t.total, 2) ELSE 0 END,
       CASE WHEN s.payment BETWEEN 6 AND 8 THEN 'true' ELSE 'false' END, CASE WHEN s.payment BETWEEN 6 AND 8 THEN t.total ELSE 0 END,
       CASE WHEN s.payment = 9 THEN 'true' ELSE 'false' END, CASE WHEN s.payment = 9 THEN t.total ELSE 0 END,
       'false', 0
FROM sale_receipts s
JOIN user u ON u._rowid = s.userid
JOIN cashier c ON c._rowid = s.cashier
JOIN (
  SELECT number, total, gross1, gross2, gross3, gross4, pieces,
         coalesce((SELECT rate FROM sale_tax_classes WHERE k = 1), 0) AS rate1,
         coalesce((SELECT rate FROM sale_tax_classes WHERE k = 2), 0) AS rate2,
         coalesce((SELECT rate FROM sale_tax_classes WHERE k = 3), 0) AS rate3,
         coalesce((SELECT rate FROM sale_tax_classes WHERE k = 4), 0) AS rate4,
         -- cash handed over: the next full 10 euro, or the next 50 euro from 50 euro on
         CASE WHEN total < 50 THEN 10 * (CAST(total / 10 AS INTEGER) + 1)
              ELSE 50 * (CAST(total / 50 AS INTEGER) + 1) END AS given
  FROM (
    SELECT l.number, round(total(l.quantity * p.grossprice), 2) AS total,
           round(total(CASE WHEN c.k = 1 THEN l.quantity * p.grossprice END), 2) AS gross1,
           round(total(CASE WHEN c.k = 2 THEN l.quantity * p.grossprice END), 2) AS gross2,
           round(total(CASE WHEN c.k = 3 THEN l.quantity * p.grossprice END), 2) AS gross3,
           round(total(CASE WHEN c.k = 4 THEN l.quantity * p.grossprice END), 2) AS gross4,
           sum(l.quantity) AS pieces
    FROM sale_lines l JOIN products p ON p._rowid = l.productid
    JOIN tax x ON x._rowid = p.taxid
    JOIN sale_tax_classes c ON c.k = (SELECT min(k) FROM sale_tax_classes WHERE rate = x.amount)
    GROUP BY l.number
  )
) t ON t.number = s.number
ORDER BY s.number;

INSERT INTO cashsaleitems (
  quantity, productid, number, name1, name2, netprice, grossprice, taxamount, itemprice, cashsaleID,
  division, productclass, productkind, datest, discountItemPercent, discountItemPrice, TimeSt)
SELECT l.quantity, p._rowid, p.number, p.name1, p.name2, p.netprice, p.grossprice, t.amount,
       round(l.quantity * p.grossprice, 2), s._rowid, p.division, p.productclass, p.productkind, s.datest, 0.0, 0.0,
       s.timest
FROM sale_lines l
JOIN cashsales s ON s.number = l.number
JOIN products p ON p._rowid = l.productid
JOIN tax t ON t._rowid = p.taxid
ORDER BY l.number, l.l;

DROP TABLE sale_tax_classes;
DROP TABLE sale_lines;
DROP TABLE sale_receipts;
DROP TABLE sale_days;
