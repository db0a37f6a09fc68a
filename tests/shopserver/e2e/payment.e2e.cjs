// End-to-end test in headless Chromium: customers order at the same
// time, and each chooses "Vorkasse" and ticks both boxes while the post of
// a click that changes the page is still on its way ("Kostenpflichtig
// bestellen" pressed too early: its answer, held back by the test as a
// busy server would, shows "Keine Zahlungsart"). What they set must
// survive the new page, and every order must store its payment type.
"use strict";
const path = require("path");
const assert = require("assert");

const { shots, sql, settle, goToCashier, confirmOrder, runShopTest } = require("./support.cjs");

// Customers at once (SHOP_CUSTOMERS overrides): a class's worth.
const CUSTOMERS = Number(process.env.SHOP_CUSTOMERS) || 20;

function eventPost(request, pattern) {
  return request.url().endsWith("/event") && pattern.test(request.postData() || "");
}
const isOrderPress = (r) => eventPost(r, /(^|&)_ctl=CashierContainer1\.Button1(&|$)/);
const isBuyPress = (r) => eventPost(r, /(^|&)_ctl=[^&]*\.BuyButton(&|$)/);
const isCountChange = (r) => eventPost(r, /(^|&)_ctl=[^&]*\.ArticleCountField&_ev=change(&|$)/);

// Holds the first event post that `matches` back until release().
async function holdFirst(page, matches) {
  let release = null;
  const gate = new Promise((resolve) => (release = resolve));
  let seen = false;
  await page.route("**/event", async (route) => {
    if (!seen && matches(route.request())) {
      seen = true;
      await gate;
    }
    await route.fallback();
  });
  return release;
}

function checkBox(cashier, caption) {
  return cashier.locator("label", { hasText: caption }).locator("input[type=checkbox]");
}

// The choice and both boxes as the customer set them.
async function expectChoices(cashier, index, when) {
  const select = cashier.locator("select");
  assert.strictEqual(await select.evaluate((s) => s.options[s.selectedIndex].text), "Vorkasse", `customer ${index} ${when}: payment type`);
  assert.ok(await checkBox(cashier, "AGB gelesen").isChecked(), `customer ${index} ${when}: AGB`);
  assert.ok(await checkBox(cashier, "Widerrufserklärung gelesen").isChecked(), `customer ${index} ${when}: Widerruf`);
}

async function customer(browser, url, index) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  page.setDefaultTimeout(240000);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e.stack || e)));
  // The first press of "In den Warenkorb" and of "Kostenpflichtig
  // bestellen" wait until the test lets them go.
  const releaseBuy = await holdFirst(page, isBuyPress);
  const releaseOrder = await holdFirst(page, isOrderPress);
  // Pictures play no part here: the browser answers them itself, which
  // spares the server (and its connections) the work.
  await page.route("**/pic/**", (route) => route.fulfill({ status: 404, body: "" }));
  try {
    // The customers arrive within half a minute, not in the same instant.
    await page.waitForTimeout(index * 1500);
    await page.goto(url);
    await settle(page);

    // A product into the cart, then the login on the way to the checkout.
    const tree = page.locator("#MainContainer1\\.AssortmentContainer1");
    const tile = page.locator("#MainContainer1\\.OverviewContainer1 > .web-container", {
      has: page.getByText("Laufsocken", { exact: true }),
    });
    await tree.locator("input[type=search]").fill("Laufsocken");
    await tile.waitFor();
    await settle(page);
    // The press leaves the quantity field, whose change goes out after
    // it; that answer arrives first and replaces the page the press was
    // sent from: the press's answer must still show its sheet.
    await tile.locator("input[type=number]").fill("4");
    const buyHeld = page.waitForRequest(isBuyPress);
    const changed = page.waitForResponse((r) => isCountChange(r.request()), { timeout: 20000 }).catch(() => null);
    await tile.getByRole("button", { name: "In den Warenkorb" }).click();
    await buyHeld;
    // (A new page arriving during the typing can leave the field without a
    // change to report; the press then goes on alone.)
    await changed;
    releaseBuy();
    const cashier = await goToCashier(page);

    // Pressed before choosing: while the answer is on its way the customer
    // chooses and ticks; the answer is the message that no payment type was
    // chosen, on a new page.
    const held = page.waitForRequest(isOrderPress);
    const answered = page.waitForResponse((r) => isOrderPress(r.request()));
    await cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).click();
    await held;
    await cashier.locator("select").selectOption({ label: "Vorkasse" });
    await checkBox(cashier, "AGB gelesen").check();
    await checkBox(cashier, "Widerrufserklärung gelesen").check();
    releaseOrder();
    assert.strictEqual((await answered).status(), 200, "the press answers a new page");
    const none = page.locator(".web-sheet", { hasText: "Keine Zahlungsart" });
    await none.waitFor();
    await expectChoices(cashier, index, "after the new page");
    await none.getByRole("button", { name: "OK" }).click();
    await none.waitFor({ state: "detached" });
    await settle(page);
    await expectChoices(cashier, index, "after the message");

    // The order.
    const { number } = await confirmOrder(page, cashier);
    assert.deepStrictEqual(errors, []);
    return number;
  } catch (e) {
    await page.screenshot({ path: path.join(shots, `payment-failure-${index}.png`) }).catch(() => {});
    throw e;
  } finally {
    releaseBuy();
    releaseOrder();
    await context.close();
  }
}

runShopTest("payment-failure.png", async ({ dir, url, browser }) => {
  const db = path.join(dir, "vevo.sqlite");
  const results = await Promise.allSettled(Array.from({ length: CUSTOMERS }, (_, i) => customer(browser, url, i)));
  const failed = results.filter((r) => r.status === "rejected");
  failed.forEach((r) => console.error(r.reason));
  assert.strictEqual(failed.length, 0, `${failed.length} of ${CUSTOMERS} customers failed`);
  const numbers = results.map((r) => r.value).sort();
  assert.strictEqual(new Set(numbers).size, CUSTOMERS);
  // Every order stands in the database with its payment type.
  const rows = sql(db, "select OrderNumber, PaymentMode from notes where NoteTypeID = 30").split("\n").sort();
  assert.deepStrictEqual(rows, numbers.map((n) => `${n}|Vorkasse`));
  console.log(`shop payment e2e: ${CUSTOMERS} parallel orders kept their payment type`);
});
