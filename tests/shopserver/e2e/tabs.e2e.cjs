// End-to-end test in headless Chromium with two tabs of one session: a post
// changes only what its customer changed on the page they see. A field
// whose value is what that tab's page showed is no change, however the
// other tab changed it meanwhile: cart quantities, tile quantities, the
// search field, the cashier's boxes and its payment choice. A value the
// server refuses and puts back is what the browser shows afterwards.
"use strict";
const assert = require("assert");

const { settle, logIn, runShopTest, tile, showAll, addToCart, openTabs } = require("./support.cjs");

// Into the cart, then "Einkaufen" back to the catalogue.
async function addAndGoOn(page, name, quantity) {
  const sheet = await addToCart(page, name, quantity);
  await sheet.getByRole("button", { name: "Einkaufen" }).click();
  await sheet.waitFor({ state: "detached" });
  await settle(page);
}

// The cart page's lines as "name quantity" and its total.
async function cartShown(page) {
  const cart = page.locator("#CartContainer1");
  await cart.waitFor();
  await settle(page);
  const lines = await page.evaluate(() =>
    Array.from(document.querySelectorAll("#CartContainer1\\.OverviewContainer1 > .web-container"))
      .filter((l) => l.offsetParent !== null)
      .map((l) => l.querySelector("[data-name=Name1Label]").textContent + " " + l.querySelector("input[type=number]").value));
  const total = await cart.locator("[data-name=TotalCostLabel]").innerText();
  return { lines, total };
}

function cartLine(page, name) {
  return page.locator("#CartContainer1\\.OverviewContainer1 > .web-container", { has: page.getByText(name, { exact: true }) });
}

async function openCart(page) {
  await page.locator("#HeaderContainer1").getByRole("button", { name: /^Warenkorb/ }).click();
  return cartShown(page);
}

runShopTest("tabs-failure.png", async (shop) => {
  const { url } = shop;
  const { context, errors, open } = await openTabs(shop);
  const a = await open();
  await a.goto(url);
  await settle(a);
  await showAll(a, "Trinkblase");

  // A quantity refused (one whose total the program cannot carry, or none
  // of 1 or more): the field shows the 1 the server put back, and the
  // press that follows sends nothing of the refused value.
  for (const [typed, text] of [
    ["999999999999999", "Der Betrag ist zu groß."],
    ["-3", "Die Anzahl wird auf 1 zurückgesetzt."],
    ["0", "Die Anzahl wird auf 1 zurückgesetzt."],
  ]) {
    const quantity = tile(a, "Trinkblase").locator("input[type=number]");
    await quantity.fill(typed);
    await quantity.press("Tab");
    const refused = a.locator(".web-msgbox", { hasText: text });
    await refused.waitFor();
    await refused.getByRole("button", { name: "OK" }).click();
    await refused.waitFor({ state: "detached" });
    await settle(a);
    assert.strictEqual(await quantity.inputValue(), "1", typed);
  }

  // Tile quantities: B (the same list) sets Laufsocken to 3; A, whose page
  // shows 1 there, puts Trinkblase into the cart: Laufsocken keeps 3.
  const b = await open();
  await b.goto(url);
  await settle(b);
  const socks = tile(b, "Laufsocken").locator("input[type=number]");
  await socks.fill("3");
  await socks.press("Tab");
  await settle(b);
  await tile(a, "Trinkblase").getByRole("button", { name: "In den Warenkorb" }).click();
  const added = a.locator(".web-sheet", { hasText: "1 x Trinkblase wurde in den Warenkorb gelegt." });
  await added.waitFor();
  await added.getByRole("button", { name: "Einkaufen" }).click();
  await added.waitFor({ state: "detached" });
  await settle(a);
  await b.reload();
  await settle(b);
  assert.strictEqual(await tile(b, "Laufsocken").locator("input[type=number]").inputValue(), "3");

  // The search field: B searches; A, whose page shows no search, presses a
  // button of its list: the search stays B's, also in A.
  await b.locator("input[type=search]").fill("socken");
  await tile(b, "Trinkblase").waitFor({ state: "detached" });
  await settle(b);
  await tile(a, "Tennisbälle").getByRole("button", { name: "In den Warenkorb" }).click();
  await tile(a, "Trinkblase").waitFor({ state: "detached" });
  await settle(a);
  assert.strictEqual(await a.locator("input[type=search]").inputValue(), "socken");
  await b.reload();
  await settle(b);
  assert.strictEqual(await b.locator("input[type=search]").inputValue(), "socken");
  await tile(b, "Laufsocken").waitFor();

  await showAll(a, "Trinkblase");
  await addAndGoOn(a, "Laufsocken", 2);
  await addAndGoOn(a, "Tennisbälle", 3);
  const before = await openCart(a);
  assert.deepStrictEqual(before.lines, ["Trinkblase 1", "Laufsocken 2", "Tennisbälle 3"]);

  // Tab B shows the same cart; tab A sets Trinkblase to 7.
  await b.reload();
  await settle(b);
  assert.deepStrictEqual((await cartShown(b)).lines, before.lines);
  await cartLine(a, "Trinkblase").locator("input[type=number]").fill("7");
  await cartLine(a, "Trinkblase").locator("input[type=number]").press("Tab");
  const seven = await a.locator("#CartContainer1 [data-name=TotalCostLabel]", { hasText: "203,80 €" });
  await seven.waitFor();
  await settle(a);

  // In B: remove Laufsocken. Trinkblase stays at 7, in B and after a reload.
  await cartLine(b, "Laufsocken").getByRole("button", { name: "Artikel entfernen" }).click();
  await cartLine(b, "Laufsocken").waitFor({ state: "detached" });
  let shownB = await cartShown(b);
  assert.deepStrictEqual(shownB.lines, ["Trinkblase 7", "Tennisbälle 3"]);
  await b.reload();
  await settle(b);
  assert.deepStrictEqual((await cartShown(b)).lines, ["Trinkblase 7", "Tennisbälle 3"]);

  // A still shows Laufsocken: its next post brings the cart as it is (the
  // lines drawn anew), and Trinkblase keeps 7 there too.
  await cartLine(a, "Tennisbälle").locator("input[type=number]").fill("4");
  await cartLine(a, "Tennisbälle").locator("input[type=number]").press("Tab");
  await cartLine(a, "Laufsocken").waitFor({ state: "detached" });
  await settle(a);
  assert.deepStrictEqual((await cartShown(a)).lines, ["Trinkblase 7", "Tennisbälle 3"]);
  await cartLine(a, "Tennisbälle").locator("input[type=number]").fill("4");
  await cartLine(a, "Tennisbälle").locator("input[type=number]").press("Tab");
  await settle(a);
  assert.deepStrictEqual((await cartShown(a)).lines, ["Trinkblase 7", "Tennisbälle 4"]);

  // A refused quantity: the field shows what the server put back.
  const field = cartLine(a, "Tennisbälle").locator("input[type=number]");
  for (const [typed, text] of [
    ["0", "Ungültige Artikelanzahl"],
    ["999999999999999", "Der Betrag ist zu groß."],
  ]) {
    await field.fill(typed);
    await field.press("Tab");
    const message = a.locator(".web-msgbox", { hasText: text });
    await message.waitFor();
    await message.getByRole("button", { name: "OK" }).click();
    await message.waitFor({ state: "detached" });
    await settle(a);
    assert.strictEqual(await field.inputValue(), "4", typed);
  }

  // Tab B, whose page still shows Tennisbälle 3, goes to the cashier: the
  // cart stays as A left it.
  await b.locator("#CartContainer1\\.TotalCartBox1").getByRole("button", { name: "Zur Kasse" }).click();
  await logIn(b);
  const cashier = b.locator("#CashierContainer1");
  await cashier.getByText("Gesamtpreis inkl. USt.").waitFor();
  await settle(b);
  const cashierText = await cashier.innerText();
  assert.match(cashierText, /7 x Trinkblase|7 × Trinkblase|Trinkblase[\s\S]*7/);
  assert.ok(!/Laufsocken/.test(cashierText), cashierText);

  // The cashier in both tabs: B chooses the payment and ticks the boxes; A,
  // whose page shows none of that, presses the order button: B's choices
  // hold (the question to confirm comes, not a message about the payment
  // or the boxes).
  await a.reload();
  await settle(a);
  await cashier.locator("select").selectOption({ label: "Rechnung" });
  await cashier.locator("label", { hasText: "AGB gelesen" }).locator("input[type=checkbox]").check();
  await cashier.locator("label", { hasText: "Widerrufserklärung gelesen" }).locator("input[type=checkbox]").check();
  // B's press carries them to the server; B cancels the question.
  await cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).click();
  const asked = b.locator(".web-sheet", { hasText: "Kostenpflichtig bestellen?" });
  await asked.waitFor();
  await asked.getByRole("button", { name: "Abbrechen" }).click();
  await asked.waitFor({ state: "detached" });
  await settle(b);
  const cashierA = a.locator("#CashierContainer1");
  await cashierA.getByRole("button", { name: "Kostenpflichtig bestellen" }).waitFor();
  await cashierA.getByRole("button", { name: "Kostenpflichtig bestellen" }).click();
  const confirm = a.locator(".web-sheet", { hasText: "Kostenpflichtig bestellen?" });
  await confirm.waitFor();
  await confirm.getByRole("button", { name: "Abbrechen" }).click();
  await confirm.waitFor({ state: "detached" });
  await settle(a);
  // A's page now shows B's choices.
  assert.strictEqual(await cashierA.locator("select").evaluate((s) => s.options[s.selectedIndex].text), "Rechnung");

  console.log("tabs e2e: all steps passed");
  assert.deepStrictEqual(errors, []);
  await context.close();
});
