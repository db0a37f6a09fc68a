// Browser benchmark of the shop page's script: how long putting a whole
// new page in place of the one shown takes in headless Chromium (the page
// script's part of a redraw: from the answer's arrival at the page script
// to the new page in place, the customer's fields set and htmx told of the
// new elements; then with the styles and layout of the new page computed,
// painting not counted). The catalogue
// ("Alles anzeigen", every product tile) is redrawn ROUNDS times (default
// 60) by a new window size, which the server answers with the whole page;
// once with no field focused, once while the search field is being typed in
// (the field then stays, the page is put in place around it).
// Prints the page's element count and p50/p99 per case in ms, of the
// script alone and with the layout.
// Usage: [ROUNDS=n] node bench/shop_swap_bench.cjs [build dir, default build-rel]
// (SHOPSERVER and VENTORIX_SHARE choose another server and stores.)
"use strict";
const path = require("path");

const build = path.resolve(process.argv[2] || "build-rel");
process.env.SHOPSERVER = process.env.SHOPSERVER || path.join(build, "bin/Helpers/ShopServer/shopserver-test");
process.env.VENTORIX_SHARE = process.env.VENTORIX_SHARE || path.join(build, "share/ventorix");
const { withShop, trackRequests, settle, showAll, redrawWhole } = require("../tests/shopserver/e2e/support.cjs");

const rounds = Number(process.env.ROUNDS || 60);

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

withShop(async ({ url, browser }) => {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.setDefaultTimeout(60000);
  trackRequests(page);
  await page.goto(url);
  await settle(page);
  await showAll(page, "Trinkblase");
  // The time from the answer's "htmx:beforeSwap" reaching the window (before
  // any listener of the page) to its reaching the document's listeners
  // added last (the page script has put the page in place by then).
  await page.evaluate(() => {
    window.swapTimes = [];
    let t0 = 0;
    window.addEventListener("htmx:beforeSwap", () => { t0 = performance.now(); }, true);
    document.addEventListener("htmx:beforeSwap", () => {
      const t1 = performance.now();
      // The styles and the layout of the new page, computed now.
      document.body.getBoundingClientRect();
      window.swapTimes.push([t1 - t0, performance.now() - t0]);
    });
  });
  const elements = await page.evaluate(() => document.querySelectorAll("#page *").length);
  console.log(`catalogue page: ${elements} elements, ${rounds} redraws per case, whole-page swap in ms`);
  console.log("case".padEnd(24) + "script p50".padStart(12) + "p99".padStart(8) + "with layout p50".padStart(17) + "p99".padStart(8));
  const search = page.locator("input[type=search]");
  for (const typing of [false, true]) {
    if (typing) {
      await search.click();
      await page.keyboard.type("x");
      await page.keyboard.press("Backspace");
      await settle(page);
    }
    await page.evaluate(() => { window.swapTimes = []; });
    for (let i = 0; i < rounds; ++i) await redrawWhole(page);
    await settle(page);
    const pairs = await page.evaluate(() => window.swapTimes);
    const script = pairs.map((p) => p[0]).sort((a, b) => a - b);
    const laid = pairs.map((p) => p[1]).sort((a, b) => a - b);
    const name = typing ? "typing in the search" : "no field focused";
    console.log(name.padEnd(24) + percentile(script, 50).toFixed(1).padStart(12) + percentile(script, 99).toFixed(1).padStart(8) +
      percentile(laid, 50).toFixed(1).padStart(17) + percentile(laid, 99).toFixed(1).padStart(8) + `  (${pairs.length} swaps)`);
  }
}).catch((e) => {
  console.error(e);
  process.exit(1);
});
