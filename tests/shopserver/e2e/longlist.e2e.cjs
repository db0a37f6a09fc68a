// End-to-end test in headless Chromium: a list of far more products than
// the page holds tiles for. The customer scrolls it to its end and finds
// the last product there, puts it into the cart, scrolls back to the first,
// and after a reload (scrolled to the top again) sees the first one.
"use strict";
const assert = require("assert");

const { sql, settle, tile, runShopTest } = require("./support.cjs");

const EXTRA = 500;
let first = "", last = "";

runShopTest("longlist-failure.png", async (shop) => {
  const { page, errors } = await shop.newPage();
  await page.goto(shop.url);
  await settle(page);
  const list = page.locator("#MainContainer1\\.OverviewContainer1");
  await page.locator("#MainContainer1\\.AssortmentContainer1").getByText("Alles anzeigen").click();
  await tile(page, first).waitFor();
  await settle(page);
  assert.ok(await tile(page, last).count() === 0, "the last product's tile is not held while the top is shown");

  // Scrolled to the end, as by the scroll bar: the last product's tile.
  await list.evaluate((el) => { el.scrollTop = el.scrollHeight; });
  await tile(page, last).waitFor();
  await settle(page);
  await tile(page, last).getByRole("button", { name: "In den Warenkorb" }).click();
  const sheet = page.locator(".web-sheet", { hasText: "Artikel hinzugefügt" });
  await sheet.waitFor();
  assert.ok((await sheet.innerText()).includes(`1 x ${last} wurde in den Warenkorb gelegt.`), await sheet.innerText());
  await sheet.getByRole("button", { name: "Einkaufen" }).click();
  await sheet.waitFor({ state: "detached" });
  await settle(page);

  // Back at the top, and after a reload.
  await list.evaluate((el) => { el.scrollTop = 0; });
  await tile(page, first).waitFor();
  await list.evaluate((el) => { el.scrollTop = el.scrollHeight; });
  await tile(page, last).waitFor();
  await settle(page);
  await page.reload();
  await settle(page);
  await tile(page, first).waitFor();
  assert.deepStrictEqual(errors, []);
  console.log("longlist e2e: all steps passed");
}, (dir) => {
  const db = `${dir}/vevo.sqlite`;
  sql(db, `with recursive n(i) as (select 1 union all select i + 1 from n where i < ${EXTRA})
    insert into products (name1, number, grossprice, netprice, taxid, division, productclass, productkind, online)
    select 'Massenartikel ' || printf('%04d', i), 'M' || i, 1.0, 0.84, 1, '1', '1', '1', 'true' from n`);
  const order = (dir) => `select name1 from products where online = 'true'
    order by productclass ${dir}, productkind ${dir}, name1 ${dir} limit 1`;
  first = sql(db, order("asc"));
  last = sql(db, order("desc"));
});
