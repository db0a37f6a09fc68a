// End-to-end test in headless Chromium: a click is never lost to another
// page arriving meanwhile, and its result stays shown.
// - A click while the answer to the post before is held back (over real
//   HTTP: the server has answered it, the browser gets it later): the
//   click's post waits for that answer, then leaves from the page it
//   brought, and the registration form it opens stays shown.
// - A redraw between pressing and releasing the mouse button: the page
//   arrives while the button "Registrieren" is held down; releasing it
//   over the new page's button opens the registration form.
"use strict";
const assert = require("assert");

const { settle, runShopTest, redrawWhole } = require("./support.cjs");

runShopTest("redraw-failure.png", async (shop) => {
  const { url } = shop;
  let page = null, errors = null;
  const header = () => page.locator("#HeaderContainer1");
  const form = () => page.getByPlaceholder("Vorname", { exact: true });

  const redraw = () => redrawWhole(page);

  // The middle of the element on the screen (a new page that lands while
  // it is looked up is waited out; at most 50 tries).
  async function centre(locator) {
    for (let i = 0; i < 50; ++i) {
      const box = await locator.boundingBox().catch(() => null);
      if (box) return [box.x + box.width / 2, box.y + box.height / 2];
      await page.waitForTimeout(100);
    }
    throw new Error("the button is not shown");
  }

  // A new customer (a session of its own) on the start page.
  async function start() {
    if (page) await page.close();
    ({ page, errors } = await shop.newPage());
    await page.goto(url);
    await settle(page);
    assert.strictEqual(await form().isVisible(), false, "the start page shows no registration form");
  }

  const cases = [
    {
      name: "a click while the answer before it is held back",
      async run() {
        // The post of "Alles anzeigen" is answered by the server at once,
        // but its answer reaches the page only when released.
        let release = null, held = null;
        // Each post, and whether the held answer had been let through then.
        const posts = [];
        let released = false;
        page.on("request", (r) => {
          if (r.url().endsWith("/event")) posts.push({ control: new URLSearchParams(r.postData() || "").get("_ctl"), released });
        });
        const fetched = new Promise((resolve) => {
          page.route("**/event", async (route) => {
            if (held || !/_ev=mousedown/.test(route.request().postData() || "")) return route.continue();
            held = await route.fetch();
            resolve();
            await new Promise((r) => { release = r; });
            await route.fulfill({ response: held });
          });
        });
        await page.locator("#MainContainer1\\.AssortmentContainer1").getByText("Alles anzeigen").click();
        await fetched;
        await header().getByRole("button", { name: "Registrieren" }).click();
        assert.strictEqual(held.status(), 200, "the held answer brings a page");
        released = true;
        release();
        await form().waitFor();
        await settle(page);
        await page.unroute("**/event");
        const press = posts.filter((p) => p.control === "HeaderContainer1.LoginSegment");
        assert.deepStrictEqual(press.map((p) => p.released), [true], "the click's post waits for the answer before it");
      },
    },
    {
      name: "a new page between pressing and releasing the mouse button",
      async run() {
        // Tiles on the page: the redraw sends them with the whole page.
        await page.locator("#MainContainer1\\.AssortmentContainer1").getByText("Alles anzeigen").click();
        await settle(page);
        const button = header().getByRole("button", { name: "Registrieren" });
        await page.mouse.move(...(await centre(button)));
        await page.mouse.down();
        await redraw();
        await page.mouse.move(...(await centre(button)));
        await page.mouse.up();
        await form().waitFor({ timeout: 10000 }).catch(() => {});
        await settle(page);
      },
    },
  ];

  const failed = [];
  for (const c of cases) {
    await start();
    await c.run();
    const shown = await form().isVisible();
    console.log(`${c.name}: registration form ${shown ? "shown" : "missing"}`);
    if (!shown) failed.push(c.name);
    assert.deepStrictEqual(errors, []);
  }
  assert.deepStrictEqual(failed, [], "the click's result is shown in every case");
});
