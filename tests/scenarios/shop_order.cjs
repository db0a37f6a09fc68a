// The customer's part of the shop scenario: in headless Chromium, on the shop
// the desktop program started (its address is the first argument), one
// product is put into the cart, the customer logs in and orders it with
// "Vorkasse". Prints what the order confirmation said, as one JSON line:
// {"number": "O11001", "product": ..., "quantity": ...}.
"use strict";
const path = require("path");
const { launchBrowser, goToCashier, confirmOrder, settle } = require("../shopserver/e2e/support.cjs");

const PRODUCT = "Fußball „Match Pro“";
const QUANTITY = 2;

async function main() {
  const url = process.argv[2];
  const shot = process.argv[3];
  const browser = await launchBrowser();
  let page = null;
  try {
    page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    page.setDefaultTimeout(30000);
    await page.goto(url);
    await settle(page);
    const tree = page.locator("#MainContainer1\\.AssortmentContainer1");
    await tree.getByText("Alles anzeigen").click();
    const tile = page.locator("#MainContainer1\\.OverviewContainer1 > .web-container", { has: page.getByText(PRODUCT, { exact: true }) });
    await tile.waitFor();
    await settle(page);
    await tile.locator("input[type=number]").fill(String(QUANTITY));
    await tile.getByRole("button", { name: "In den Warenkorb" }).click();
    const cashier = await goToCashier(page);
    await cashier.locator("select").selectOption({ label: "Vorkasse" });
    await settle(page);
    await cashier.locator("label", { hasText: "AGB gelesen" }).locator("input[type=checkbox]").check();
    await cashier.locator("label", { hasText: "Widerrufserklärung gelesen" }).locator("input[type=checkbox]").check();
    await settle(page);
    const { number, done } = await confirmOrder(page, cashier);
    await done.getByRole("button", { name: "OK" }).click();
    await page.locator(".web-palette", { hasText: "Bestelleingangsbestätigung" }).waitFor();
    console.log(JSON.stringify({ number, product: PRODUCT, quantity: QUANTITY }));
  } catch (e) {
    if (page && shot) await page.screenshot({ path: shot }).catch(() => {});
    throw e;
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
