// End-to-end test in headless Chromium: a new page arriving while a
// customer types (here: a changed window size, which the server answers with
// the page placed anew) never changes the field being typed in. For each
// kind of field (number, search, text, password, popup menu) the customer
// sets a selection or puts the cursor somewhere, the page is redrawn
// between two keys, and the field keeps its value, selection and cursor;
// what the customer typed is what lands in the cart or the stored customer.
"use strict";
const path = require("path");
const assert = require("assert");

const { sql, settle, runShopTest, tile, showAll, redrawWhole } = require("./support.cjs");

// The field's value, selection and whether it still has the focus (the
// same element, not a new one of the same id).
async function state(page, locator) {
  return locator.evaluate((el) => ({
    value: el.value,
    start: el.selectionStart === undefined ? null : el.selectionStart,
    end: el.selectionEnd === undefined ? null : el.selectionEnd,
    focused: document.activeElement === el,
    same: el.typingMark === true,
  }));
}

runShopTest("typing-failure.png", async (shop) => {
  const { dir, url } = shop;
  const db = path.join(dir, "vevo.sqlite");
  const { page, errors } = await shop.newPage();
  page.on("console", (m) => console.log("console:", m.text()));
  page.on("pageerror", (e) => console.log("pageerror:", String(e)));
  page.on("response", (r) => { if (r.url().endsWith("/event")) console.log("event answer", r.status(), r.request().postData()); });

  const redraw = () => redrawWhole(page);

  // Marks the element (a property of the object, not an attribute the new
  // page would set), so that state() tells whether it is still the same.
  async function mark(locator) {
    await locator.evaluate((el) => { el.typingMark = true; });
  }

  await page.goto(url);
  await settle(page);

  // Number: the tile's quantity, all of it selected, then "2" typed.
  await showAll(page, "Trinkblase");
  const quantity = tile(page, "Trinkblase").locator("input[type=number]");
  await quantity.click();
  await page.keyboard.press("Control+A");
  await mark(quantity);
  await redraw();
  let s = await state(page, quantity);
  assert.deepStrictEqual([s.value, s.focused, s.same], ["1", true, true]);
  await page.keyboard.type("2");
  s = await state(page, quantity);
  assert.deepStrictEqual([s.value, s.focused], ["2", true]);
  await tile(page, "Trinkblase").getByRole("button", { name: "In den Warenkorb" }).click();
  const added = page.locator(".web-sheet", { hasText: "Artikel hinzugefügt" });
  await added.waitFor();
  assert.ok((await added.innerText()).includes("2 x Trinkblase wurde in den Warenkorb gelegt."), await added.innerText());
  await added.getByRole("button", { name: "Einkaufen" }).click();
  await added.waitFor({ state: "detached" });
  await settle(page);

  // A field kept through a redraw that brings it another trigger reports
  // by the new one (here the answer is rewritten: the quantity reports
  // while typed, not only when left).
  const kept = tile(page, "Tennisbälle").locator("input[type=number]");
  const keptId = await kept.getAttribute("id");
  await kept.click();
  await page.keyboard.press("Control+A");
  await mark(kept);
  await page.route("**/event", async (route) => {
    const response = await route.fetch();
    const body = (await response.text()).replace(
      new RegExp(`(id="${keptId.replace(/\./g, "\\.")}"[^>]*hx-trigger=")change(")`), "$1input$2");
    await route.fulfill({ response, body });
  });
  await redraw();
  await page.unroute("**/event");
  assert.strictEqual(await kept.getAttribute("hx-trigger"), "input");
  const reported = page.waitForRequest((r) => r.url().endsWith("/event") &&
    new URLSearchParams(r.postData() || "").get("_ctl") === keptId);
  await page.keyboard.type("4");
  assert.strictEqual(new URLSearchParams((await reported).postData()).get("f:" + keptId), "4");
  s = await state(page, kept);
  assert.deepStrictEqual([s.value, s.same], ["4", true]);
  await settle(page);

  // A field that has not the focus is kept through a redraw as well (the
  // same element) and, given another trigger, reports by the new one.
  const unfocused = tile(page, "Trinkblase").locator("input[type=number]");
  const unfocusedId = await unfocused.getAttribute("id");
  await mark(unfocused);
  await page.route("**/event", async (route) => {
    const response = await route.fetch();
    const body = (await response.text()).replace(
      new RegExp(`(id="${unfocusedId.replace(/\./g, "\\.")}"[^>]*hx-trigger=")change(")`), "$1input$2");
    await route.fulfill({ response, body });
  });
  await redraw();
  await page.unroute("**/event");
  s = await state(page, unfocused);
  assert.deepStrictEqual([s.focused, s.same], [false, true]);
  assert.strictEqual(await unfocused.getAttribute("hx-trigger"), "input");
  await unfocused.click();
  await page.keyboard.press("Control+A");
  const unfocusedReported = page.waitForRequest((r) => r.url().endsWith("/event") &&
    new URLSearchParams(r.postData() || "").get("_ctl") === unfocusedId);
  await page.keyboard.type("3");
  assert.strictEqual(new URLSearchParams((await unfocusedReported).postData()).get("f:" + unfocusedId), "3");
  await settle(page);

  // Search: "blase" typed, the cursor put at the start, "Trink" typed after
  // the redraw; the search finds the one product.
  const search = page.locator("input[type=search]");
  await search.click();
  await page.keyboard.type("blase");
  await settle(page);
  await page.keyboard.press("Home");
  await mark(search);
  await redraw();
  s = await state(page, search);
  assert.deepStrictEqual(s, { value: "blase", start: 0, end: 0, focused: true, same: true });
  await page.keyboard.type("Trink");
  s = await state(page, search);
  assert.deepStrictEqual([s.value, s.start, s.end, s.focused], ["Trinkblase", 5, 5, true]);
  await settle(page);
  await tile(page, "Trinkblase").waitFor();
  assert.strictEqual(await tile(page, "Tennisbälle").count(), 0);

  // The registration form: text, password and the popup menu.
  await page.locator("#HeaderContainer1").getByRole("button", { name: "Registrieren" }).click();
  const form = page.locator("[id='RegisterContainer1.RegisterContentContainer1']");
  await form.getByText("Registrierung", { exact: true }).waitFor();
  await settle(page);
  const field = (cue) => form.getByPlaceholder(cue, { exact: true });

  // Text: "Mx", the cursor between the letters, "a" after the redraw.
  const first = field("Vorname");
  await first.click();
  await page.keyboard.type("Mx");
  await page.keyboard.press("ArrowLeft");
  await mark(first);
  await redraw();
  s = await state(page, first);
  assert.deepStrictEqual(s, { value: "Mx", start: 1, end: 1, focused: true, same: true });
  await page.keyboard.type("a");
  s = await state(page, first);
  assert.deepStrictEqual([s.value, s.start, s.focused], ["Max", 2, true]);

  // Password: a first try selected whole and typed over after the redraw.
  const password = field("Passwort");
  await password.click();
  await page.keyboard.type("vorher");
  await page.keyboard.press("Control+A");
  await mark(password);
  await redraw();
  s = await state(page, password);
  assert.deepStrictEqual(s, { value: "vorher", start: 0, end: 6, focused: true, same: true });
  await page.keyboard.type("Geheim<1>");
  s = await state(page, password);
  assert.deepStrictEqual([s.value, s.focused], ["Geheim<1>", true]);

  // Popup menu: "Herr" chosen by key, the redraw, then "Frau" by key.
  const popup = form.locator("select");
  await popup.focus();
  await page.keyboard.press("ArrowDown");
  await settle(page);
  assert.strictEqual(await popup.inputValue(), "0");
  await mark(popup);
  await redraw();
  s = await state(page, popup);
  assert.deepStrictEqual([s.value, s.focused, s.same], ["0", true, true]);
  await page.keyboard.press("ArrowDown");
  assert.strictEqual(await popup.inputValue(), "1");
  await settle(page);

  await field("Familienname").fill("Tippmann");
  await field("Benutzername").fill("tippt");
  await field("Passwort (WIederholung)").fill("Geheim<1>");
  await field("E-Mail-Adresse").fill("tipp@muster.example");
  await field("E-Mail-Adresse (Wiederholung)").fill("tipp@muster.example");
  await field("Straße").fill("Am Weg 1");
  await field("PLZ").fill("12345");
  await field("Ort").fill("Ort");
  await form.getByRole("button", { name: "Registrieren" }).click();
  const modal = page.locator(".web-modal");
  await modal.waitFor();
  await modal.getByRole("button", { name: "Registrieren" }).click();
  await page.locator(".web-sheet", { hasText: "Konto erfolgreich angelegt" }).waitFor();
  assert.strictEqual(sql(db, "select Salutation, Name, LastName from customers where WebUsername = 'tippt'"), "Frau|Max|Tippmann");

  // The password stored is the one typed: the new account logs in with it
  // (in a browser of its own).
  const other = await (await shop.browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
  await other.goto(url);
  await settle(other);
  await other.locator("#HeaderContainer1").getByRole("button", { name: "Anmelden" }).click();
  const login = other.locator(".web-sheet", { hasText: "Anmeldung" });
  await login.locator("input[type=text]").fill("tippt");
  await login.locator("input[type=password]").fill("Geheim<1>");
  await login.getByRole("button", { name: "Anmelden" }).click();
  await other.locator(".web-sheet", { hasText: "Anmelden erfolgreich" }).waitFor();
  assert.deepStrictEqual(errors, []);
  console.log("typing e2e: all steps passed");
});
