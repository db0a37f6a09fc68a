// End-to-end test of the shop's markup for assistive technology in headless
// Chromium: axe-core (npm, pinned by package-lock.json) checks the start
// page, the login sheet, the catalogue with the sheet "Artikel hinzugefügt",
// the cart, the registration, the checkout and a legal text; any critical or serious
// finding fails the test. Colour contrast is left out: the shop's colours
// are its own. The document's title stands in its head.
"use strict";
const assert = require("assert");
const fs = require("fs");

const { settle, goToCashier, runShopTest, tile, showAll } = require("./support.cjs");

const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// The critical and serious findings on the page as it is now, one line each.
async function findings(page) {
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    // The legal texts' frames hold the company's stored HTML, sandboxed
    // without scripts: the page around them is checked.
    const r = await window.axe.run(document, { resultTypes: ["violations"], iframes: false });
    return r.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(" ")) }));
  });
  return violations
    .filter((v) => (v.impact === "critical" || v.impact === "serious") && v.id !== "color-contrast")
    .map((v) => `${v.impact} ${v.id}: ${v.nodes.join(", ")}`);
}

runShopTest("access-failure.png", async (shop) => {
  const { url } = shop;
  const { page, errors } = await shop.newPage();
  const found = {};
  const check = async (where, settled = true) => {
    if (settled) await settle(page);
    found[where] = await findings(page);
  };

  await page.goto(url);
  await settle(page);
  // The title in the document's head, none in its body.
  assert.strictEqual(await page.locator("head > title").count(), 1);
  assert.strictEqual(await page.locator("body title").count(), 0);
  assert.strictEqual(await page.title(), "FreiRaum Sport & Freizeit GmbH Onlineshop");
  await check("Startseite");
  await page.locator("#FooterContainer1").getByRole("button", { name: "Impressum" }).click();
  const imprint = page.getByRole("dialog", { name: "Impressum" });
  await imprint.waitFor();
  await page.frameLocator("iframe.web-html").locator("body").waitFor({ state: "attached" });
  await check("Impressum", false);
  await imprint.getByRole("button", { name: "Schließen" }).click();
  await imprint.waitFor({ state: "detached" });

  const header = page.locator("#HeaderContainer1");
  await header.getByRole("button", { name: "Anmelden" }).click();
  await page.getByRole("dialog", { name: "Anmeldung" }).waitFor();
  await page.getByRole("textbox", { name: "Benutzername" }).waitFor();
  await check("Anmeldung");
  // The password field hands the focus to "Anmelden" whenever it loses it.
  const password = page.getByRole("textbox", { name: "Passwort" });
  await password.focus();
  await password.evaluate((el) => el.blur());
  await page.waitForFunction(() => document.activeElement && document.activeElement.textContent === "Anmelden");
  await page.getByRole("dialog", { name: "Anmeldung" }).getByRole("button", { name: "Abbrechen" }).click();
  await page.getByRole("dialog", { name: "Anmeldung" }).waitFor({ state: "detached" });

  await showAll(page, "Tennisbälle");
  await check("Katalog");
  await tile(page, "Tennisbälle").getByRole("button", { name: "In den Warenkorb" }).click();
  const added = page.getByRole("dialog", { name: "Artikel hinzugefügt" });
  await added.waitFor();
  await check("Artikel hinzugefügt");
  await added.getByRole("button", { name: "Einkaufen", exact: true }).click();
  await added.waitFor({ state: "detached" });

  await header.getByRole("button", { name: "Warenkorb" }).click();
  await page.locator("#CartContainer1").getByText("Tennisbälle").first().waitFor();
  await check("Warenkorb");

  await header.getByRole("button", { name: "Registrieren" }).click();
  await page.locator("[id='RegisterContainer1.RegisterContentContainer1']").getByText("Registrierung", { exact: true }).waitFor();
  await page.getByRole("combobox", { name: "Anrede" }).waitFor();
  await check("Registrierung");
  const form = page.locator("[id='RegisterContainer1.RegisterContentContainer1']");
  await form.getByRole("button", { name: "Abbrechen" }).click();
  await form.waitFor({ state: "detached" });

  await showAll(page, "Tennisbälle");
  await tile(page, "Tennisbälle").getByRole("button", { name: "In den Warenkorb" }).click();
  await goToCashier(page);
  await check("Kasse");

  const all = Object.entries(found).flatMap(([where, list]) => list.map((f) => `${where}: ${f}`));
  assert.deepStrictEqual(all, []);
  assert.deepStrictEqual(errors, []);
  console.log("access e2e: no critical or serious finding on " + Object.keys(found).join(", "));
});
