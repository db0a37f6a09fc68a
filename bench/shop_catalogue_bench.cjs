// Browser benchmark of a large catalogue: what one customer waits for when
// a learning situation's assortment holds PRODUCTS products (default 2000;
// 0 leaves the template's 47). The products added are copies of the
// template's online products, photos included, named so that one class
// ("Ballsport") holds 300 online products and a search for "Edition"
// matches 1,000; the rest is spread over the other classes.
// Each round opens the shop in a new browser context and times, from the
// press to the frame painted after the list shows every tile of the
// outcome (the page looks at every animation frame, as in
// shop_browser_bench.cjs): "Alles anzeigen" (without the assortment's
// 250 ms selection timer), the class "Ballsport" (the same), and a search
// (from its last key, without its 300 ms delay). It also collects the
// server's own time (its Server-Timing header) for the posts of each click.
// Prints median, minimum, maximum and p99 (with ROUNDS of at least 9 the
// p99 is the maximum) per click and for the server's own time.
// The server runs on SERVER_CPUS (default 0-3), the browser on CLIENT_CPUS
// (default 4-11); PIN=0 pins nothing.
// Usage: [PRODUCTS=n] [ROUNDS=n] node bench/shop_catalogue_bench.cjs [build dir, default build-rel]
"use strict";
const fs = require("fs");
const path = require("path");

const build = path.resolve(process.argv[2] || "build-rel");
const { pinShopAndBrowsers, pressTimedPage } = require("./shop_pinning.cjs");
pinShopAndBrowsers(build, 11);
const { copyStores, startServer, launchBrowser, sql, trackRequests, settle } = require("../tests/shopserver/e2e/support.cjs");

const PRODUCTS = Number(process.env.PRODUCTS || 2000);
const ROUNDS = Number(process.env.ROUNDS || 9);
const TREE_TIMER = 250;
const SEARCH_DELAY = 300;
const TILE = "#MainContainer1\\.OverviewContainer1 > .web-container";

// Adds products up to `total`: copies of the template's online products
// (every column but the row id), numbered anew. 300 - the template's own
// go to division 1, class 1 ("Ballsport"); 1,000 carry "Edition" in their
// name; the rest take the classes of the products they copy.
function fill(db, total) {
  const add = total - Number(sql(db, "select count(*) from products"));
  if (add <= 0) return;
  const columns = sql(db, "select name from pragma_table_info('products')").split("\n")
    .filter((c) => !["_rowid", "name1", "number", "division", "productclass"].includes(c.toLowerCase()));
  const ball = 300 - Number(sql(db, "select count(*) from products where division = '1' and productclass = '1' and online = 'true'"));
  const list = columns.map((c) => `"${c}"`).join(", ");
  const from = columns.map((c) => `p."${c}"`).join(", ");
  // Sources: every online product for the copies into "Ballsport", the
  // online products of the other classes for the rest.
  const source = (where) => `(select *, row_number() over (order by _rowid) - 1 as k, count(*) over () as c
    from products where online = 'true'${where})`;
  sql(db, `with recursive n(i) as (select 1 union all select i + 1 from n where i < ${add})
    insert into products (name1, number, division, productclass, ${list})
    select p.name1 || case when n.i <= 1000 then ' Edition ' else ' Modell ' end || n.i, 'B' || n.i,
      case when n.i <= ${ball} then '1' else p.division end,
      case when n.i <= ${ball} then '1' else p.productclass end, ${from}
    from n join ${source("")} p on n.i <= ${ball} and p.k = n.i % p.c
    union all
    select p.name1 || case when n.i <= 1000 then ' Edition ' else ' Modell ' end || n.i, 'B' || n.i,
      p.division, p.productclass, ${from}
    from n join ${source(" and not (division = '1' and productclass = '1')")} p on n.i > ${ball} and p.k = n.i % p.c`);
}

function watchOutcome(page, outcome) {
  return page.evaluate((c) => new Promise((resolve) => {
    // The list spans every row (and no more), holds the tiles it should (every row's, or
    // the 60 around the rows shown) and shows the row looked for.
    const holds = () => {
      const list = document.getElementById("MainContainer1.OverviewContainer1");
      if (!list || Math.abs(list.scrollHeight - c.count * 270) > 2) return false;
      const tiles = document.querySelectorAll(c.sel);
      if (tiles.length !== Math.min(c.count, 60) && tiles.length !== c.count) return false;
      return Array.prototype.some.call(tiles, (t) => t.getClientRects().length &&
        Array.prototype.some.call(t.querySelectorAll(".web-label"), (l) => l.textContent === c.text));
    };
    const frame = () => {
      if (holds()) requestAnimationFrame(() => resolve(performance.now()));
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }), outcome);
}

async function timed(record, page, name, act, outcome, minus) {
  const t0 = await page.evaluate(() => { window.benchPress = null; return performance.now(); });
  page.benchKind = name;
  const watch = watchOutcome(page, outcome);
  await act();
  const t1 = await Promise.race([watch, new Promise((_, no) => setTimeout(async () => {
    const seen = await page.evaluate((sel) => {
      const list = document.getElementById("MainContainer1.OverviewContainer1");
      const tiles = document.querySelectorAll(sel);
      return `${tiles.length} tiles, list ${list && list.scrollHeight} high, first: ${tiles.length ? tiles[0].textContent.slice(0, 60) : "none"}`;
    }, outcome.sel).catch(() => "");
    no(new Error(`${name}: never shown (${seen}; looked for ${JSON.stringify(outcome)})`));
  }, 30000))]);
  const press = await page.evaluate(() => window.benchPress);
  (record[name] = record[name] || []).push(t1 - (press === null ? t0 : press) - minus);
  await settle(page);
  page.benchKind = null;
}

async function round(browser, url, expect, record, server) {
  const { context, page } = await pressTimedPage(browser, 60000);
  trackRequests(page);
  if (process.env.DEBUG) page.on("request", (r) => { if (r.method() === "POST") console.log("POST", r.postData().slice(0, 160)); });
  page.on("requestfinished", async (r) => {
    const kind = page.benchKind;
    if (!kind || r.method() !== "POST" || !r.url().endsWith("/event")) return;
    const response = await r.response().catch(() => null);
    const own = /dur=([\d.]+)/.exec((response && response.headers()["server-timing"]) || "");
    if (own) (server[kind] = server[kind] || []).push(Number(own[1]));
  });
  await page.goto(url);
  await settle(page);
  const tree = page.locator("#MainContainer1\\.AssortmentContainer1");
  await tree.getByText("Alles anzeigen").waitFor();
  await timed(record, page, "Alles anzeigen", () => tree.getByText("Alles anzeigen").click(),
    { sel: TILE, count: expect.all, text: expect.allText }, TREE_TIMER);
  const list = page.locator("#MainContainer1\\.OverviewContainer1");
  await timed(record, page, "scroll to the list's end", () => list.evaluate((el) => { el.scrollTop = el.scrollHeight; }),
    { sel: TILE, count: expect.all, text: expect.lastText }, 0);
  await timed(record, page, "scroll back to the top", () => list.evaluate((el) => { el.scrollTop = 0; }),
    { sel: TILE, count: expect.all, text: expect.allText }, 0);
  await timed(record, page, "class Ballsport", () => tree.getByText("Ballsport", { exact: true }).click(),
    { sel: TILE, count: expect.ball, text: expect.ballText }, TREE_TIMER);
  const search = tree.locator("input[type=search]");
  await search.click();
  await timed(record, page, `search "${expect.term}"`, () => page.keyboard.type(expect.term),
    { sel: TILE, count: expect.found, text: expect.foundText }, SEARCH_DELAY);
  await context.close();
}

function figures(name, list) {
  const s = list.slice().sort((a, b) => a - b);
  const at = (p) => s[Math.min(s.length - 1, Math.max(0, Math.ceil((p / 100) * s.length) - 1))];
  console.log(name.padEnd(34) + String(s.length).padStart(6) + at(50).toFixed(1).padStart(9) +
    s[0].toFixed(1).padStart(9) + s[s.length - 1].toFixed(1).padStart(9) + at(99).toFixed(1).padStart(9));
}

(async () => {
  const dir = copyStores();
  const db = path.join(dir, "vevo.sqlite");
  let proc = null, browser = null;
  try {
    if (PRODUCTS > 0) fill(db, PRODUCTS);
    const count = (where) => Number(sql(db, `select count(*) from products where online = 'true'${where}`));
    const big = count(" and name1 like '%Edition%'") > 0;
    // The first and the last row of a list, in the shop's order.
    const order = " order by productclass, productkind, name1";
    const name = (where, tail) => sql(db, `select name1 from products where online = 'true'${where}${tail} limit 1`);
    const term = big ? "Edition" : "ball";
    const expect = {
      all: count(""), allText: name("", order), lastText: name("", " order by productclass desc, productkind desc, name1 desc"),
      ball: count(" and division = '1' and productclass = '1'"),
      ballText: name(" and division = '1' and productclass = '1'", order),
      term, found: count(` and name1 like '%${term}%'`), foundText: name(` and name1 like '%${term}%'`, " order by _rowid"),
    };
    console.log(`${count("")} online products (${Number(sql(db, "select count(*) from products"))} in all); ` +
      `Ballsport ${expect.ball}; search "${expect.term}" ${expect.found}; ${ROUNDS} rounds`);
    const started = await startServer(dir);
    proc = started.proc;
    browser = await launchBrowser();
    const record = {}, server = {};
    for (let i = 0; i < ROUNDS; ++i) await round(browser, started.url, expect, record, server);
    console.log("click to painted, from the press (ms)".padEnd(34) + "n".padStart(6) + "median".padStart(9) +
      "min".padStart(9) + "max".padStart(9) + "p99".padStart(9));
    for (const [name, list] of Object.entries(record)) figures(name, list);
    console.log("server's own time per post (ms)");
    for (const [name, list] of Object.entries(server)) figures(`  ${name}`, list);
  } finally {
    if (browser) await browser.close();
    if (proc) proc.kill("SIGTERM");
    fs.rmSync(dir, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
