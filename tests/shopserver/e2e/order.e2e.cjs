// End-to-end test of the shop's catalogue, cart and checkout in headless
// Chromium: browsing the tree, searching, putting products into the cart,
// changing quantities, the minimum order value, the login gate and an order
// with each payment type, which then stands in the main database as an
// online order with its items. Screenshots at 1280 x 800 go to $SHOTS.
"use strict";
const path = require("path");
const assert = require("assert");

const { shots, sql, settle, logIn, confirmOrder, runShopTest, tile, addToCart } = require("./support.cjs");

async function order(page, payment, shotName) {
  await page.locator("#HeaderContainer1").getByRole("button", { name: "Kasse" }).click();
  const cashier = page.locator("#CashierContainer1");
  await cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).waitFor();
  await settle(page);
  await cashier.locator("select").selectOption({ label: payment });
  await settle(page);
  // The boxes keep their state for the session: checked, not toggled.
  await cashier.locator("label", { hasText: "AGB gelesen" }).locator("input[type=checkbox]").check();
  await cashier.locator("label", { hasText: "Widerrufserklärung gelesen" }).locator("input[type=checkbox]").check();
  await settle(page);
  if (shotName) await page.screenshot({ path: path.join(shots, shotName) });
  const { number, done } = await confirmOrder(page, cashier, "dblclick");
  await done.getByRole("button", { name: "OK" }).click();
  const mail = page.locator(".web-palette", { hasText: "Bestelleingangsbestätigung" });
  await mail.waitFor();
  assert.match(await mail.innerText(), new RegExp("Onlineshop-Bestellung " + number + " vom "));
  return { number, mail };
}

runShopTest("order-failure.png", async (shop) => {
  const { dir, url } = shop;
  const db = path.join(dir, "vevo.sqlite");
  const { page, errors } = await shop.newPage();
  await page.goto(url);
  await settle(page);
  const tree = page.locator("#MainContainer1\\.AssortmentContainer1");

  // Browse: all products, then a class with its kinds, then one kind.
  await tree.getByText("Alles anzeigen").click();
  await tile(page, "Fußball „Match Pro“").waitFor();
  await page.locator("#MainContainer1\\.OverviewContainer1 img").first().waitFor();
  await settle(page);
  await page.screenshot({ path: path.join(shots, "catalogue.png") });
  await tile(page, "Fußball „Match Pro“").screenshot({ path: path.join(shots, "tile.png") });
  await tree.getByText("Racketsport").click();
  await tree.getByText("Badminton").waitFor();
  await tile(page, "Fußball „Match Pro“").waitFor({ state: "detached" });
  await tile(page, "Tennisbälle").waitFor();
  await settle(page);
  await tree.getByText("Badminton").click();
  await tile(page, "Tennisbälle").waitFor({ state: "detached" });
  await settle(page);
  assert.deepStrictEqual((await page.locator("#MainContainer1\\.OverviewContainer1 .styPrice").allInnerTexts()).filter((t) => !/€/.test(t)), ["Badminton-Set", "Federbälle Nylon"]);

  // Search by name.
  await tree.locator("input[type=search]").fill("zelt");
  await tile(page, "Kuppelzelt „Weitblick 2“").waitFor();
  await settle(page);
  assert.strictEqual(await page.locator("#MainContainer1\\.OverviewContainer1").getByRole("button", { name: "In den Warenkorb" }).count(), 2);

  // Below the minimum order value (10,00): the hint and no way to the checkout.
  await tree.locator("input[type=search]").fill("Tischtennisbälle");
  await tile(page, "Tischtennisbälle").waitFor();
  await settle(page);
  let sheet = await addToCart(page, "Tischtennisbälle", 1);
  assert.match(await sheet.innerText(), /Der Mindestbestellwert von 10,00 € wurde noch nicht erreicht\./);
  assert.strictEqual(await sheet.getByRole("button", { name: "zur Kasse" }).count(), 0);
  await sheet.getByRole("button", { name: "Einkaufen" }).click();
  await page.locator("#HeaderContainer1").getByRole("button", { name: "Kasse" }).click();
  await page.locator(".web-sheet", { hasText: "Mindestbestellwert nicht erreicht." }).waitFor();
  await page.locator(".web-sheet").getByRole("button", { name: "OK" }).click();
  await settle(page);

  // A second product; then quantities on the cart page.
  await tree.locator("input[type=search]").fill("Tennisschläger");
  await tile(page, "Tennisschläger „Court 100“").waitFor();
  await settle(page);
  sheet = await addToCart(page, "Tennisschläger „Court 100“", 2);
  assert.match(await sheet.innerText(), /2 x Tennisschläger „Court 100“ wurde in den Warenkorb gelegt\.\s+Möchten Sie zur Kasse gehen/);
  await sheet.getByRole("button", { name: "Einkaufen" }).click();
  await page.locator("#HeaderContainer1").getByRole("button", { name: "Warenkorb: 2" }).click();
  const cart = page.locator("#CartContainer1");
  await cart.getByText("2 Artikel im Warenkorb").waitFor();
  const box = cart.locator("#CartContainer1\\.TotalCartBox1");
  assert.strictEqual(await box.locator("[data-name=TotalCostLabel]").innerText(), "182,99 €");
  const line = cart.locator(".web-container", { has: page.getByText("Tischtennisbälle", { exact: true }) }).last();
  await line.locator("input[type=number]").fill("3");
  await line.locator("input[type=number]").press("Tab");
  await box.locator("[data-name=TotalCostLabel]", { hasText: "192,97 €" }).waitFor();
  await settle(page);
  await page.screenshot({ path: path.join(shots, "cart.png") });

  // The login gate: "Zur Kasse" asks for the login first, then the checkout.
  await box.getByRole("button", { name: "Zur Kasse" }).click();
  await logIn(page);
  await page.locator("#CashierContainer1").getByText("Gesamtpreis inkl. USt.").waitFor();

  // An order with each payment type.
  const first = await order(page, "Vorkasse", "checkout.png");
  assert.match(await first.mail.innerText(), /Tennisschläger „Court 100“/);
  await page.screenshot({ path: path.join(shots, "mail.png") });
  await first.mail.getByRole("button", { name: "E-Mail schließen" }).click();
  await first.mail.waitFor({ state: "detached" });
  assert.strictEqual(await page.locator("#HeaderContainer1").getByRole("button", { name: "Warenkorb", exact: true }).count(), 1);

  await tree.locator("input[type=search]").fill("Laufsocken");
  await tile(page, "Laufsocken").waitFor();
  await settle(page);
  sheet = await addToCart(page, "Laufsocken", 4);
  await sheet.getByRole("button", { name: "zur Kasse" }).click();
  const second = await order(page, "Rechnung");
  await second.mail.getByRole("button", { name: "E-Mail schließen" }).click();
  assert.notStrictEqual(first.number, second.number);

  // Both orders stand in the shared database as online orders with items.
  const rows = sql(db, "select OrderNumber, PaymentMode, Totalamount, (select count(*) from noteitems where NoteID = notes._rowid) from notes where NoteTypeID = 30 order by _rowid").split("\n");
  assert.deepStrictEqual(rows, [`${first.number}|Vorkasse|192.97|2`, `${second.number}|Rechnung|51.8|1`]);
  assert.strictEqual(sql(path.join(dir, "prefs.sqlite"), "select value from preferences where name = 'pref.editonlineorderactual'"), "11002");
  assert.deepStrictEqual(errors, []);
  console.log("shop order e2e: all steps passed; screenshots in " + shots);
});
