// End-to-end test of the web shop in headless Chromium: the main page, the
// login (wrong and right) with the welcome message, a legal text in its
// dialog, quitting. Screenshots at 1280 x 800 go to $SHOTS.
"use strict";
const path = require("path");
const assert = require("assert");

const { shots, settle, runShopTest } = require("./support.cjs");

runShopTest("failure.png", async (shop) => {
  const { url } = shop;
  const { page, errors } = await shop.newPage();
  page.on("requestfailed", (r) => console.log("failed", r.url(), r.failure() && r.failure().errorText));

  // Main page: title, header, footer, placed by their locks.
  await page.goto(url);
  await page.waitForLoadState("networkidle");
  await page.waitForFunction(() => document.title === "FreiRaum Sport & Freizeit GmbH Onlineshop");
  const header = page.locator("#HeaderContainer1");
  await header.getByRole("button", { name: "Onlineshop verlassen" }).waitFor();
  assert.strictEqual(await page.locator("#HeaderContainer1\\.CompanyLabel").innerText(), "FreiRaum Sport & Freizeit GmbH");
  const hb = await header.boundingBox();
  assert.deepStrictEqual([hb.x, hb.y, hb.width, hb.height], [0, 0, 1280, 148]);
  const fb = await page.locator("#FooterContainer1").boundingBox();
  assert.deepStrictEqual([fb.x, fb.y, fb.width, fb.height], [0, 772, 1280, 28]);
  const shopRow = await page.locator("#HeaderContainer1\\.SegmentedControl1").boundingBox();
  assert.strictEqual(shopRow.x + shopRow.width, 1280 - 25);
  await page.screenshot({ path: path.join(shots, "main.png") });

  // Login: a wrong password first, then the right one.
  await header.getByRole("button", { name: "Anmelden" }).click();
  const dialog = page.locator(".web-sheet", { hasText: "Anmeldung" });
  await dialog.waitFor();
  const db = await dialog.boundingBox();
  assert.deepStrictEqual([db.width, db.height, db.y], [388, 214, 0]);
  await page.screenshot({ path: path.join(shots, "login.png") });
  await dialog.locator("input[type=text]").fill("lhinrichsen");
  await dialog.locator("input[type=password]").fill("falsch");
  await dialog.getByRole("button", { name: "Anmelden" }).click();
  await page.getByText("Benutzer und/oder Passwort sind unbekannt").waitFor();
  await page.getByRole("button", { name: "OK" }).click();
  // The message is gone once the server's new page has been swapped in.
  await page.getByText("Benutzer und/oder Passwort sind unbekannt").waitFor({ state: "detached" });
  await page.waitForLoadState("networkidle");
  assert.strictEqual(await page.locator(".web-sheet", { hasText: "Anmeldung" }).locator("input[type=text]").inputValue(), "lhinrichsen");
  await page.locator(".web-sheet input[type=password]").fill("hinrichsen2026");
  // "Anmelden" is no default button: Enter in a field logs nobody in.
  await page.locator(".web-sheet input[type=password]").press("Enter");
  await settle(page);
  assert.strictEqual(await page.locator(".web-sheet", { hasText: "Anmelden erfolgreich" }).count(), 0);
  await page.locator(".web-sheet", { hasText: "Anmeldung" }).getByRole("button", { name: "Anmelden" }).click();
  const welcome = page.locator(".web-sheet", { hasText: "Anmelden erfolgreich" });
  await welcome.waitFor();
  assert.match(await welcome.innerText(), /Herzlich willkommen zum Onlineshop,\s+\S*\s*Hinrichsen!/);
  await page.screenshot({ path: path.join(shots, "welcome.png") });
  await welcome.getByRole("button", { name: "OK" }).click();
  await header.getByRole("button", { name: "Abmelden" }).waitFor();
  await page.waitForSelector("#HeaderContainer1\\.Canvas1 img", { state: "attached", timeout: 5000 }).catch(() => {});

  // A legal text in the modal dialog, rendered from its stored HTML.
  await page.locator("#FooterContainer1").getByRole("button", { name: "Impressum" }).click();
  const viewer = page.locator("iframe.web-html");
  await viewer.waitFor();
  assert.strictEqual(await viewer.getAttribute("sandbox"), "");
  assert.match(await viewer.getAttribute("srcdoc"), /Impressum/);
  await page.frameLocator("iframe.web-html").locator("body").waitFor({ state: "attached" });
  const modal = await page.locator(".web-modal").boundingBox();
  assert.deepStrictEqual([modal.width, modal.height], [580, 600]);
  const vb = await viewer.boundingBox();
  assert.deepStrictEqual([vb.x - modal.x, vb.y - modal.y, vb.width, vb.height], [0, 0, 580, 565]);
  const close = await page.getByRole("button", { name: "Schließen" }).boundingBox();
  assert.deepStrictEqual([close.x - modal.x, close.y - modal.y], [471, 571]);
  await page.screenshot({ path: path.join(shots, "dialog.png") });
  await page.getByRole("button", { name: "Schließen" }).click();
  await page.locator(".web-modal").waitFor({ state: "detached" });

  // Quitting ends the session and shows the closing text.
  await header.getByRole("button", { name: "Onlineshop verlassen" }).click();
  // The ended shop asks the browser to close its window (a tab the
  // customer opened stays: the browser decides).
  await page.evaluate(() => { window.closeAsked = 0; window.close = () => { window.closeAsked += 1; }; });
  await page.getByRole("button", { name: "Beenden" }).click();
  const closed = page.locator(".web-closed");
  await closed.waitFor();
  assert.strictEqual(await closed.innerText(), "Der Onlineshop wurde beendet.\nSie können diesen Browsertab jetzt schließen.");
  for (let i = 0; i < 100 && (await page.evaluate(() => window.closeAsked)) !== 1; ++i) await page.waitForTimeout(20);
  assert.strictEqual(await page.evaluate(() => window.closeAsked), 1);
  await page.screenshot({ path: path.join(shots, "closed.png") });
  assert.deepStrictEqual(errors, []);
  console.log("shop e2e: all steps passed; screenshots in " + shots);
});
