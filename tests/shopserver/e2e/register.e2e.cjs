// End-to-end test of the web shop's registration in headless Chromium: the
// form and its refusals, markup typed into every field shown as text in the
// summary, storing, the success message, the simulated e-mail with its
// link, the completion, the way back to the shop, and logging in with the
// new account. Screenshots at 1280 x 800 go to $SHOTS.
"use strict";
const path = require("path");
const assert = require("assert");

const { shots, runShopTest } = require("./support.cjs");

// The form's fields by their cue texts.
const cues = {
  first: "Vorname", last: "Familienname", user: "Benutzername", pw: "Passwort", pw1: "Passwort (WIederholung)",
  mail: "E-Mail-Adresse", mail1: "E-Mail-Adresse (Wiederholung)", street: "Straße", plz: "PLZ", city: "Ort",
  tel: "Telefon", mobile: "Mobilnummer", fax: "Fax", bank: "Bankverbindung", iban: "IBAN", bic: "BIC",
};

runShopTest("register-failure.png", async (shop) => {
  const { url } = shop;
  const { page, errors } = await shop.newPage();

  await page.goto(url);
  await page.waitForLoadState("networkidle");
  const header = page.locator("#HeaderContainer1");
  await header.getByRole("button", { name: "Registrieren" }).click();
  const form = page.locator("[id='RegisterContainer1.RegisterContentContainer1']");
  await form.getByText("Registrierung", { exact: true }).waitFor();
  const field = (k) => form.getByPlaceholder(cues[k], { exact: true });

  // The form: centred in the page, the fields' input types, the company
  // fields hidden until "Unternehmen" is ticked, no salutation yet.
  const fb = await form.boundingBox();
  assert.deepStrictEqual([fb.x, fb.y, fb.width], [(1280 - 650) / 2, 147, 650]);
  assert.strictEqual(await field("pw").getAttribute("type"), "password");
  assert.strictEqual(await field("mail1").getAttribute("type"), "email");
  assert.strictEqual(await field("iban").getAttribute("type"), "tel");
  const popup = form.locator("select");
  assert.deepStrictEqual(await popup.locator("option:not([hidden])").allInnerTexts(), ["Herr", "Frau"]);
  assert.strictEqual(await popup.inputValue(), "-1");
  assert.strictEqual(await form.getByPlaceholder("Abteilung o.ä.").isVisible(), false);
  await form.getByLabel("Unternehmen").check();
  await form.getByPlaceholder("Abteilung o.ä.").waitFor();
  assert.strictEqual(await form.getByText("Ansprechpartner (opt.)").isVisible(), true);
  await page.screenshot({ path: path.join(shots, "register-company.png") });
  await form.getByLabel("Unternehmen").uncheck();
  await form.getByPlaceholder("Abteilung o.ä.").waitFor({ state: "hidden" });
  await page.screenshot({ path: path.join(shots, "register-form.png") });

  // Refusals: the message in the form's sheet, then the focus on the field.
  const sheet = page.locator(".web-sheet");
  async function refused(title, focusCue) {
    await form.getByRole("button", { name: "Registrieren" }).click();
    await sheet.getByText(title, { exact: true }).waitFor();
    await sheet.getByRole("button", { name: "OK" }).click();
    await sheet.waitFor({ state: "detached" });
    // The field to correct has the focus (a cue text, or the popup).
    await page.waitForFunction((cue) => {
      const a = document.activeElement;
      return a && (cue === "Anrede" ? a.tagName === "SELECT" : a.placeholder === cue);
    }, focusCue);
  }
  await refused("Vorname fehlt", cues.first);
  await field("first").fill("  <b>Max</b>  ");
  await field("last").fill("   ");
  await refused("Familienname fehlt", cues.last);
  await field("last").fill("Müller & <i>Söhne</i>");
  await refused("Anrede fehlt", "Anrede");
  await popup.selectOption({ label: "Herr" });
  await field("user").fill("lhinrichsen");
  await field("pw").fill("Geheim<1>");
  await field("pw1").fill("geheim<1>");
  await refused("Passworte gleichen sich nicht", cues.pw1);
  await field("pw1").fill("Geheim<1>");
  await field("mail").fill("max\"<x>@muster.example");
  await field("mail1").fill("MAX\"<X>@muster.example");
  await field("street").fill("Am <Anger> 3");
  await field("plz").fill("<12345>");
  await field("city").fill("Ort & Stelle");
  await field("tel").fill("<030> 1");
  await field("mobile").fill("<0170> 2");
  await field("fax").fill("<030> 3");
  await field("iban").fill("DE<00>");
  await refused("Unvollständige Bankangaben", cues.bank);
  await field("bank").fill("Bank & <Co>");
  await field("bic").fill("BIC<X>");
  await refused("Unzulässiger Benutzername", cues.user);
  await field("user").fill("<max>");

  // The summary: a sandboxed frame showing every entry as typed.
  await form.getByRole("button", { name: "Registrieren" }).click();
  const modal = page.locator(".web-modal");
  await modal.waitFor();
  // The dialog and its frame are named by the summary's heading.
  await page.getByRole("dialog", { name: "Ihr Benutzerkonto" }).waitFor();
  assert.strictEqual(await page.locator("iframe.web-html").getAttribute("aria-label"), "Ihr Benutzerkonto");
  const frame = page.frameLocator("iframe.web-html");
  await frame.locator("h1", { hasText: "Ihr Benutzerkonto" }).waitFor();
  const text = await frame.locator("body").innerText();
  for (const shown of ["Herr <b>Max</b> Müller & <i>Söhne</i>", "Adresse: Am <Anger> 3, <12345> Ort & Stelle",
    "Benutzername: <max> Passwort: *********", "E-Mail: max\"<x>@muster.example", "Festnetz: <030> 1",
    "Mobil: <0170> 2", "Telefax: <030> 3", "Bankverbindung: Bank & <Co>", "IBAN: DE<00>", "BIC: BIC<X>",
    "„Registrieren“"]) {
    assert.ok(text.includes(shown), `summary lacks ${shown}:\n${text}`);
  }
  assert.strictEqual(await frame.locator("b, i, x, co, anger").count(), 0);
  assert.strictEqual(await page.locator("iframe.web-html").getAttribute("sandbox"), "");
  await page.screenshot({ path: path.join(shots, "register-summary.png") });

  // "Abbruch" closes the summary and keeps the entries.
  await modal.getByRole("button", { name: "Abbruch" }).click();
  await modal.waitFor({ state: "detached" });
  assert.strictEqual(await field("city").inputValue(), "Ort & Stelle");
  await form.getByRole("button", { name: "Registrieren" }).click();
  await modal.getByRole("button", { name: "Registrieren" }).click();

  // Success message, then the e-mail, its link, the completion, the shop.
  const success = page.locator(".web-sheet", { hasText: "Konto erfolgreich angelegt" });
  await success.waitFor();
  const message = await success.innerText();
  assert.ok(message.includes("Vielen Dank, Sehr geehrter Herr Müller & <i>Söhne</i>!"), message);
  assert.ok(message.includes("eine E-Mail an max\"<x>@muster.example mit einem Bestätigungslink."), message);
  await page.screenshot({ path: path.join(shots, "register-success.png") });
  await success.getByRole("button", { name: "OK" }).click();
  const mail = page.locator(".web-modal", { hasText: "Registrierungsbestätigung" });
  await mail.waitFor();
  const mailText = await mail.innerText();
  assert.ok(mailText.includes("Sehr geehrter Herr Müller & <i>Söhne</i>,"), mailText);
  assert.ok(mailText.includes("Registrierung beim Onlineshop FreiRaum Sport & Freizeit GmbH"), mailText);
  assert.ok(mailText.includes("max\"<x>@muster.example"), mailText);
  await mail.locator(".web-canvas img").waitFor();
  await page.screenshot({ path: path.join(shots, "register-mail.png") });
  // The attachment shows the privacy text (or says there is none); the
  // e-mail stays open behind it.
  await mail.locator(".web-canvas").click();
  const gdpr = page.locator(".web-msgbox, iframe.web-html").first();
  await gdpr.waitFor();
  if (await page.locator(".web-msgbox").count()) {
    await page.locator(".web-msgbox").getByRole("button", { name: "OK" }).click();
  } else {
    await page.getByRole("button", { name: "Schließen" }).click();
  }
  await gdpr.waitFor({ state: "detached" });
  await mail.getByRole("link", { name: "Registrierung abschließen" }).click();
  const done = page.locator(".web-sheet", { hasText: "Registrierung abgeschlossen" });
  await done.waitFor();
  assert.strictEqual(await mail.count(), 0);
  await done.getByRole("button", { name: "OK" }).click();
  await done.waitFor({ state: "detached" });
  await form.waitFor({ state: "hidden" });
  assert.strictEqual(await page.locator("#MainContainer1").isVisible(), true);

  // The new account logs in at once.
  await header.getByRole("button", { name: "Anmelden" }).click();
  const login = page.locator(".web-sheet", { hasText: "Anmeldung" });
  await login.locator("input[type=text]").fill("<max>");
  await login.locator("input[type=password]").fill("Geheim<1>");
  await login.getByRole("button", { name: "Anmelden" }).click();
  const welcome = page.locator(".web-sheet", { hasText: "Anmelden erfolgreich" });
  await welcome.waitFor();
  assert.match(await welcome.innerText(), /Herr Müller & <i>Söhne<\/i>!/);
  await welcome.getByRole("button", { name: "OK" }).click();
  await header.getByRole("button", { name: "Abmelden" }).click();
  await header.getByRole("button", { name: "Anmelden" }).waitFor();

  // Registering again: the form is empty and shows "Herr".
  await header.getByRole("button", { name: "Registrieren" }).click();
  await form.waitFor();
  assert.strictEqual(await field("user").inputValue(), "");
  assert.strictEqual(await popup.inputValue(), "0");
  // "Abbrechen" goes back to the shop without a dialog.
  await field("city").fill("Irgendwo");
  await form.getByRole("button", { name: "Abbrechen" }).click();
  await form.waitFor({ state: "hidden" });
  assert.strictEqual(await page.locator(".web-sheet, .web-modal").count(), 0);
  assert.deepStrictEqual(errors, []);
  console.log("register e2e: all steps passed; screenshots in " + shots);
});
