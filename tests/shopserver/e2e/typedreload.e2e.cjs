// End-to-end test in headless Chromium: what a customer typed or chose and
// no post has carried yet survives a reload of the page and a new window
// size: the registration's texts (names beyond Windows-1252) and the
// cashier's payment choice; a password is never stored for it.
"use strict";
const assert = require("assert");

const { settle, goToCashier, runShopTest, tile, showAll } = require("./support.cjs");

runShopTest("typedreload-failure.png", async (shop) => {
  let { page, errors } = await shop.newPage();
  await page.goto(shop.url);
  await settle(page);

  // The registration: two names typed, then a new window size (its post
  // carries them), then a third name typed and the page reloaded.
  await page.locator("#HeaderContainer1").getByRole("button", { name: "Registrieren" }).click();
  const form = page.locator("[id='RegisterContainer1.RegisterContentContainer1']");
  await form.getByText("Registrierung", { exact: true }).waitFor();
  await settle(page);
  const field = (cue) => form.getByPlaceholder(cue, { exact: true });
  await field("Vorname").fill("Łukasz");
  await field("Familienname").fill("Şahin-王");
  const resized = page.waitForResponse((r) => r.url().endsWith("/event") && /(^|&)_ev=resized(&|$)/.test(r.request().postData() || ""));
  await page.setViewportSize({ width: 1200, height: 800 });
  const post = new URLSearchParams((await resized).request().postData());
  const carried = Object.fromEntries([...post.entries()].filter(([k]) => k.startsWith("f:")).map(([k, v]) => [k.split(".").pop(), v]));
  assert.deepStrictEqual(carried, { FirstNameField: "Łukasz", LastNameField: "Şahin-王" });
  await settle(page);
  await field("Ort").fill("Köln ✓");
  await field("Passwort").fill("Geheim<1>");
  // What the leaving page keeps: the texts, never the password.
  const kept = await page.evaluate(() => {
    window.dispatchEvent(new Event("pagehide"));
    return window.sessionStorage.getItem("shop.typed") || "";
  });
  assert.ok(kept.includes("Köln ✓") && !kept.includes("Geheim"), kept);
  await page.reload();
  await settle(page);
  await form.getByText("Registrierung", { exact: true }).waitFor();
  assert.deepStrictEqual([await field("Vorname").inputValue(), await field("Familienname").inputValue(), await field("Ort").inputValue()],
                         ["Łukasz", "Şahin-王", "Köln ✓"]);
  assert.strictEqual(await field("Passwort").inputValue(), "");

  // The cashier (another customer): the payment chosen, then the page
  // reloaded.
  const other = await shop.newPage();
  page = other.page;
  other.errors.forEach((e) => errors.push(e));
  await page.goto(shop.url);
  await settle(page);
  await showAll(page, "Trinkblase");
  await tile(page, "Trinkblase").getByRole("button", { name: "In den Warenkorb" }).click();
  const cashier = await goToCashier(page);
  await cashier.locator("select").selectOption({ label: "Rechnung" });
  await page.reload();
  await settle(page);
  await cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).waitFor();
  assert.strictEqual(await cashier.locator("select").evaluate((s) => s.options[s.selectedIndex].text), "Rechnung");
  assert.deepStrictEqual(errors, []);
  console.log("typedreload e2e: all steps passed");
});
