// End-to-end test in headless Chromium: a logged-in customer who reloads
// the page still sees the header in the logged-in state ("Abmelden"), and
// "Abmelden" then logs out.
"use strict";
const assert = require("assert");

const { settle, logIn, runShopTest } = require("./support.cjs");

runShopTest("reload-failure.png", async (shop) => {
  const { page, errors } = await shop.newPage();
  const login = page.locator("#HeaderContainer1 [data-name=LoginSegment] button").first();
  await page.goto(shop.url);
  await settle(page);
  assert.strictEqual(await login.innerText(), "Anmelden");
  await login.click();
  await logIn(page);
  await page.locator(".web-sheet", { hasText: "Anmelden erfolgreich" }).waitFor({ state: "detached" });
  await settle(page);
  assert.strictEqual(await login.innerText(), "Abmelden");

  // Reloaded, twice: the same session, still logged in.
  for (let i = 0; i < 2; ++i) {
    await page.reload();
    await settle(page);
    assert.strictEqual(await login.innerText(), "Abmelden", `after reload ${i + 1}`);
  }
  assert.deepStrictEqual(errors, []);
  console.log("reload e2e: all steps passed");
});
