// End-to-end test in headless Chromium: what a product tile and a cart
// line show of a quantity typed into them, and what lands in the cart.
// - A tile whose quantity is refused shows the "1" put back with the total
//   of one piece, and "In den Warenkorb" adds one.
// - Leading zeros are no digits of their own: "0000000000000000007" is 7,
//   in a tile and in a cart line.
// - A cart line given a quantity the cart refuses, twice without the cart
//   drawn anew, refuses it twice and shows the cart's quantity both times.
"use strict";
const assert = require("assert");

const { settle, runShopTest, tile, showAll } = require("./support.cjs");

function cartLine(page, name) {
  return page.locator("#CartContainer1\\.OverviewContainer1 > .web-container", { has: page.getByText(name, { exact: true }) });
}

// A label's text, its blanks as plain blanks.
async function textOf(locator) {
  return (await locator.innerText()).replace(/\s+/g, " ").trim();
}

// The quantity typed into the field, which reports it once left.
async function type(field, text) {
  await field.fill(text);
  await field.press("Tab");
}

// Waits for the message box that says `text`, closes it with "OK" and
// waits for the page to settle.
async function dismiss(page, text) {
  const box = page.locator(".web-msgbox", { hasText: text });
  await box.waitFor();
  await box.getByRole("button", { name: "OK" }).click();
  await box.waitFor({ state: "detached" });
  await settle(page);
}

// "In den Warenkorb" on the tile; checks the sheet's line and goes on
// shopping.
async function add(page, name, said) {
  await tile(page, name).getByRole("button", { name: "In den Warenkorb" }).click();
  const sheet = page.locator(".web-sheet", { hasText: "Artikel hinzugefügt" });
  await sheet.waitFor();
  assert.ok((await sheet.innerText()).includes(said), await sheet.innerText());
  await sheet.getByRole("button", { name: "Einkaufen" }).click();
  await sheet.waitFor({ state: "detached" });
  await settle(page);
}

runShopTest("quantities-failure.png", async (shop) => {
  const { page, errors } = await shop.newPage();
  await page.goto(shop.url);
  await settle(page);
  await showAll(page, "Trinkblase");

  // The tile (21,99 €): 3 pieces, then 0, refused and put back to 1.
  const bladder = tile(page, "Trinkblase");
  const bladderQuantity = bladder.locator("input[type=number]");
  const bladderTotal = bladder.locator("[data-name=ArticelTotalLabel]");
  await type(bladderQuantity, "3");
  await bladder.locator("[data-name=ArticelTotalLabel]", { hasText: "65,97" }).waitFor();
  await settle(page);
  await type(bladderQuantity, "0");
  await dismiss(page, "Ungültige Artikelanzahl");
  assert.strictEqual(await bladderQuantity.inputValue(), "1");
  assert.strictEqual(await textOf(bladderTotal), "= 21,99 €");
  await add(page, "Trinkblase", "1 x Trinkblase wurde in den Warenkorb gelegt.");

  // The tile (7,99 €): seven pieces behind 18 zeros.
  const balls = tile(page, "Tennisbälle");
  await type(balls.locator("input[type=number]"), "0000000000000000007");
  await balls.locator("[data-name=ArticelTotalLabel]", { hasText: "55,93" }).waitFor();
  assert.strictEqual(await textOf(balls.locator("[data-name=ArticelTotalLabel]")), "= 55,93 €");
  await settle(page);
  await add(page, "Tennisbälle", "7 x Tennisbälle wurde in den Warenkorb gelegt.");

  // The cart: one bladder, seven balls, 77,92 € (no shipping from 50 €).
  await page.locator("#HeaderContainer1").getByRole("button", { name: /^Warenkorb/ }).click();
  const line = cartLine(page, "Tennisbälle");
  const lineQuantity = line.locator("input[type=number]");
  await lineQuantity.waitFor();
  await settle(page);
  const cartTotal = page.locator("#CartContainer1 [data-name=TotalCostLabel]");
  assert.strictEqual(await cartLine(page, "Trinkblase").locator("input[type=number]").inputValue(), "1");
  assert.strictEqual(await lineQuantity.inputValue(), "7");
  assert.strictEqual(await textOf(cartTotal), "77,92 €");

  // The line: three pieces behind 18 zeros; 45,96 € and 4,90 € shipping.
  await type(lineQuantity, "0000000000000000003");
  await page.locator("#CartContainer1 [data-name=TotalCostLabel]", { hasText: "50,86" }).waitFor();
  await settle(page);
  assert.strictEqual(await textOf(line.locator("[data-name=ArticelTotalLabel]")), "23,97 €");

  // A quantity whose total the program cannot carry, typed twice: refused
  // both times, the field back at 3.
  for (const time of ["typed", "typed again"]) {
    await type(lineQuantity, "999999999999999");
    await dismiss(page, "Der Betrag ist zu groß.");
    assert.strictEqual(await lineQuantity.inputValue(), "3", time);
    assert.strictEqual(await textOf(cartTotal), "50,86 €", time);
  }

  // The cart drawn anew holds what the page showed.
  await page.reload();
  await settle(page);
  await lineQuantity.waitFor();
  assert.strictEqual(await lineQuantity.inputValue(), "3");
  assert.strictEqual(await cartLine(page, "Trinkblase").locator("input[type=number]").inputValue(), "1");
  assert.strictEqual(await textOf(cartTotal), "50,86 €");
  assert.deepStrictEqual(errors, []);
  console.log("quantities e2e: all steps passed");
});
