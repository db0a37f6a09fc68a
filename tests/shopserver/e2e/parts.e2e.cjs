// End-to-end test in headless Chromium: events are answered with what
// changed (a tile's quantity, the cart's count and its dialog), and the page
// the browser puts together from those parts is the page a fresh load shows,
// in its elements, their attributes and the fields' values.
// - A quantity typed on while the answer to the quantity before it is on
//   its way: the field the answer brings again is not replaced, it keeps
//   what was typed, its cursor and the focus.
// - After clicks in the tree, the search, a tile's quantity, "In den
//   Warenkorb" and the sheet's "Einkaufen", the cart page and its quantity,
//   the page equals the page a fresh load of the session shows; the tiles
//   of each new list post, and no timer posted twice from one page.
"use strict";
const assert = require("assert");

const { settle, runShopTest, tile, showAll } = require("./support.cjs");

// Every element of the page "#page" of `doc` as a line: depth, tag, classes
// (not htmx's passing ones), the other attributes, a field's value, a leaf's
// text.
function snapshot(doc) {
  const out = [];
  const walk = (el, depth) => {
    const attrs = Array.from(el.attributes).filter((a) => a.name !== "class").map((a) => `${a.name}=${a.value}`).sort();
    const cls = (el.getAttribute("class") || "").split(/\s+/).filter((c) => c && !c.startsWith("htmx-")).join(" ");
    let value = "";
    if (el.tagName === "INPUT") value = el.type === "checkbox" || el.type === "radio" ? String(el.checked) : el.value;
    else if (el.tagName === "SELECT" || el.tagName === "TEXTAREA") value = el.value;
    out.push(`${depth} ${el.tagName} [${cls}] ${attrs.join(" ")} =${value}${el.children.length ? "" : " :" + el.textContent}`);
    for (const c of el.children) walk(c, depth + 1);
  };
  walk(doc.getElementById("page"), 0);
  return out;
}

runShopTest("parts-failure.png", async (shop) => {
  const { url } = shop;
  const { page, errors } = await shop.newPage();
  // The answers to event posts: their size and whether they held parts.
  const answers = [];
  page.on("response", async (r) => {
    if (!r.url().endsWith("/event")) return;
    const body = r.status() === 200 ? await r.body().catch(() => Buffer.alloc(0)) : Buffer.alloc(0);
    answers.push({ post: r.request().postData() || "", status: r.status(), parts: r.headers()["x-page-base"] !== undefined, bytes: body.length });
  });
  const answerTo = (pattern) => answers.filter((a) => pattern.test(a.post)).pop();
  // Presses Tab in a quantity field (whose change is posted after a delay)
  // and waits for the answer to that change.
  async function tabAndWait(control) {
    const answered = page.waitForResponse((r) => r.url().endsWith("/event") &&
      new URLSearchParams(r.request().postData() || "").get("_ctl") === control);
    await page.keyboard.press("Tab");
    await answered;
    await settle(page);
  }

  await page.goto(url);
  await settle(page);
  await showAll(page, "Trinkblase");

  // A quantity typed on while the answer to the one before is held back.
  const quantity = tile(page, "Trinkblase").locator("input[type=number]");
  let release = null;
  const held = new Promise((resolve) => {
    page.route("**/event", async (route) => {
      const post = route.request().postData() || "";
      if (release || !/(^|&)_ctl=[^&]*ArticleCountField(&|$)/.test(post) || !/(^|&)_ev=change(&|$)/.test(post)) {
        return route.continue();
      }
      const response = await route.fetch();
      await new Promise((r) => { release = r; resolve(); });
      await route.fulfill({ response });
    });
  });
  await quantity.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("3");
  await quantity.evaluate((el) => { el.partsMark = true; el.dispatchEvent(new Event("change", { bubbles: true })); });
  await held;
  await page.keyboard.type("4");
  release();
  await settle(page);
  await page.unroute("**/event");
  const typed = await quantity.evaluate((el) => ({ value: el.value, same: el.partsMark === true, focused: document.activeElement === el, start: el.selectionStart }));
  assert.deepStrictEqual(typed, { value: "34", same: true, focused: true, start: null });
  const change = answerTo(/(^|&)_ctl=[^&]*ArticleCountField(&|$)/);
  assert.ok(change && change.parts, `the quantity's answer holds parts: ${JSON.stringify(change)}`);
  assert.ok(change.bytes < 10000, `the quantity's answer is small: ${change.bytes} bytes`);

  // Into the cart: the count and the sheet, as parts.
  await tile(page, "Trinkblase").getByRole("button", { name: "In den Warenkorb" }).click();
  const added = page.locator(".web-sheet", { hasText: "Artikel hinzugefügt" });
  await added.waitFor();
  assert.ok((await added.innerText()).includes("34 x Trinkblase wurde in den Warenkorb gelegt."), await added.innerText());
  const buy = answerTo(/(^|&)_ctl=[^&]*BuyButton(&|$)/);
  assert.ok(buy && buy.parts && buy.bytes < 10000, `the cart's answer holds small parts: ${JSON.stringify(buy)}`);
  await added.getByRole("button", { name: "Einkaufen" }).click();
  await added.waitFor({ state: "detached" });
  assert.ok((await page.locator("#HeaderContainer1").innerText()).includes("Warenkorb: 1"));
  await settle(page);

  // The search, a tree entry, another quantity.
  await page.locator("input[type=search]").fill("ball");
  await settle(page);
  await tile(page, "Volleyball „Beach Soft“").waitFor();
  await tile(page, "Trinkblase").waitFor({ state: "detached" });
  await showAll(page, "Trinkblase");
  const tennis = tile(page, "Tennisbälle").locator("input[type=number]");
  await tennis.fill("2");
  await tabAndWait(await tennis.getAttribute("id"));

  // The cart's page and a quantity there.
  await page.locator("#HeaderContainer1").getByRole("button", { name: /Warenkorb/ }).click();
  const cart = page.locator("#CartContainer1");
  await cart.getByText("Trinkblase").first().waitFor();
  await settle(page);
  const cartQuantity = cart.locator("input[type=number]").first();
  await cartQuantity.fill("5");
  await tabAndWait(await cartQuantity.getAttribute("id"));

  // The page as it stands equals the page a fresh load shows.
  const shown = await page.evaluate("(" + snapshot.toString() + ")(document)");
  const html = await (await page.context().request.get(url)).text();
  const loaded = await page.evaluate(({ fn, html }) => {
    const doc = new DOMParser().parseFromString(html, "text/html");
    return eval("(" + fn + ")")(doc);
  }, { fn: snapshot.toString(), html });
  // The cart page (the catalogue, hidden, is not in it) holds some 50.
  assert.ok(shown.length > 40, `the page has ${shown.length} elements`);
  const firstDiff = shown.findIndex((line, i) => line !== loaded[i]);
  assert.strictEqual(firstDiff < 0 && shown.length === loaded.length, true,
                     `differs at element ${firstDiff}:\n shown:  ${shown[firstDiff]}\n loaded: ${loaded[firstDiff]}`);
  // Every timer left once from each page it came with: the elements htmx
  // already held were not taken again when a new list came (a timer taken
  // again would post twice).
  const timerPosts = answers.map((a) => new URLSearchParams(a.post)).filter((f) => f.get("_ev") === "timer")
    .map((f) => `${f.get("_ctl")} from page ${f.get("_seq")}`);
  assert.ok(timerPosts.length >= 2, `timer posts: ${timerPosts.join(", ")}`);
  assert.deepStrictEqual(timerPosts.filter((t, i) => timerPosts.indexOf(t) !== i), [], "a timer posted twice from one page");
  const partAnswers = answers.filter((a) => a.parts).length;
  assert.ok(partAnswers >= 4, `answers with parts: ${partAnswers} of ${answers.length}`);
  assert.deepStrictEqual(errors, []);
  console.log(`parts e2e: ${answers.length} answers, ${partAnswers} with parts; the page equals a fresh load`);
});
