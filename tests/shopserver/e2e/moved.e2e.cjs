// End-to-end test in headless Chromium with two tabs of one session: a
// press that leaves with the session id a login in the other tab has just
// replaced is not answered with nothing: the tab gets the page the session
// shows now (here: logged in).
"use strict";
const assert = require("assert");

const { settle, runShopTest, openTabs } = require("./support.cjs");

runShopTest("moved-failure.png", async (shop) => {
  const { url } = shop;
  const { context, errors, open } = await openTabs(shop);
  const a = await open();
  await a.goto(url);
  await settle(a);
  const b = await open();
  await b.goto(url);
  await settle(b);

  // A logs in: the session gets a new id, and the browser its cookie.
  const old = (await context.cookies()).find((c) => c.name === "vxshop").value;
  await a.locator("#HeaderContainer1").getByRole("button", { name: "Anmelden" }).click();
  const login = a.locator(".web-sheet", { hasText: "Anmeldung" });
  await login.waitFor();
  await login.locator("input[type=text]").fill("lhinrichsen");
  await login.locator("input[type=password]").fill("hinrichsen2026");
  await login.getByRole("button", { name: "Anmelden" }).click();
  await a.locator(".web-sheet", { hasText: "Anmelden erfolgreich" }).waitFor();
  assert.notStrictEqual((await context.cookies()).find((c) => c.name === "vxshop").value, old);

  // B's press left before that cookie came (it carries the old id).
  let once = false;
  await b.route("**/event", (route) => {
    if (once) return route.continue();
    once = true;
    return route.continue({ headers: { ...route.request().headers(), cookie: "vxshop=" + old } });
  });
  const moved = b.waitForResponse((r) => r.url().endsWith("/event") && r.headers()["x-session-moved"] === "1");
  await b.locator("#HeaderContainer1").getByRole("button", { name: "Registrieren" }).click();
  assert.strictEqual((await moved).status(), 200);

  // B shows the session's page: logged in, the welcome message in front.
  await b.locator(".web-sheet", { hasText: "Anmelden erfolgreich" }).waitFor();
  await b.locator("#HeaderContainer1").getByRole("button", { name: "Abmelden" }).waitFor();
  await b.unroute("**/event");
  assert.deepStrictEqual(errors, []);
  console.log("moved e2e: all steps passed");
  await context.close();
});
