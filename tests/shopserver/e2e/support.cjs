// What the shop's end-to-end tests share: a shop server on copies of the
// template stores and a headless Chromium.
"use strict";
const { chromium } = require("playwright-core");
const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const server = process.env.SHOPSERVER;
const share = process.env.VENTORIX_SHARE;
const shots = process.env.SHOTS || path.join(os.tmpdir(), "shop-shots");

// A new temporary folder with copies of the template's two stores and an
// empty working folder "work".
function copyStores() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "shop-e2e-"));
  fs.mkdirSync(path.join(dir, "work"));
  for (const f of ["prefs.sqlite", "vevo.sqlite"]) fs.copyFileSync(path.join(share, f), path.join(dir, f));
  fs.mkdirSync(shots, { recursive: true });
  return dir;
}

// Starts ShopServer on the stores in `dir` on any free port; resolves with
// the process and the address it printed.
function startServer(dir) {
  return new Promise((resolve, reject) => {
    const proc = spawn(server, [path.join(dir, "work"), path.join(dir, "prefs.sqlite"), path.join(dir, "vevo.sqlite"), "0", "--port=0"], { stdio: ["ignore", "pipe", "pipe"] });
    let out = "", err = "";
    proc.stdout.on("data", (d) => {
      out += d;
      const m = /ShopServer: (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({ proc, url: m[1] });
    });
    proc.stderr.on("data", (d) => { err += d; process.stderr.write(d); });
    proc.on("exit", (code) => reject(new Error(`ShopServer ended (${code}): ${err}`)));
  });
}

// A headless Chromium; `scrollbars` shows scroll bars beside the content,
// as a desktop browser does (headless hides them otherwise).
function launchBrowser({ scrollbars = false } = {}) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run"],
    ...(scrollbars ? { ignoreDefaultArgs: ["--hide-scrollbars"] } : {}),
  });
}

// The rows of a query on a store, columns separated by "|".
function sql(file, statement) {
  return execFileSync("sqlite3", ["-separator", "|", file, statement], { encoding: "utf8" }).trim();
}

// The requests of a page still on their way, and when the last one began
// or ended. The load state "networkidle" is reached once per document: the
// posts the shop's page sends afterwards (events, timers, pictures) are
// only seen by counting them here.
const traffic = new WeakMap();
function trackRequests(page) {
  let t = traffic.get(page);
  if (t) return t;
  t = { open: new Set(), last: Date.now() };
  const begin = (r) => { t.open.add(r); t.last = Date.now(); };
  const end = (r) => { t.open.delete(r); t.last = Date.now(); };
  page.on("request", begin);
  // The answer's headers end it: a body the page never reads (a fetch
  // that only looks at a header) is never reported finished.
  page.on("response", (res) => end(res.request()));
  page.on("requestfinished", end);
  page.on("requestfailed", end);
  traffic.set(page, t);
  return t;
}

// The fields of the page whose delayed report is still to come (the page
// script counts them).
function delayedPosts(page) {
  return page.evaluate(() => (window.shopDelayedPosts ? window.shopDelayedPosts() : 0)).catch(() => 0);
}

// Waits until no field's delayed report is still to come and the page has
// had no request on its way for `quiet` ms (a timer the last answer
// brought posts within that time), at most `limit` ms.
async function settle(page, quiet = 150, limit = 15000) {
  const t = trackRequests(page);
  await page.waitForLoadState("networkidle");
  const until = Date.now() + limit;
  while (Date.now() < until) {
    if (t.open.size === 0 && Date.now() - t.last >= quiet && (await delayedPosts(page)) === 0 && t.open.size === 0) break;
    await page.waitForTimeout(20);
  }
}

// Lets the session send a page to another window of its own (a post that
// names no page the server sent): the page shown is then not the one the
// server sent last, and the next answer to it is the whole page, not only
// what changed.
async function forceWholePage(page) {
  const number = await page.evaluate(async () => {
    const r = await fetch("/event", { method: "POST", headers: { "Content-Type": "application/x-www-form-urlencoded" }, body: "_ev=resized&_seq=0" });
    return r.headers.get("X-Page-Sequence");
  });
  if (!number) throw new Error("forceWholePage: no page of the session came back");
}

// Redraws the page: a new window size (1280 and 1200 pixels wide in turns),
// reported by the page script and answered with the whole page placed anew
// (the session sent another page meanwhile, see forceWholePage). Returns
// once the new page is shown (the footer, which no field lives in, has been
// replaced).
async function redrawWhole(page) {
  await page.evaluate(() => document.getElementById("FooterContainer1").setAttribute("data-before-redraw", "1"));
  await forceWholePage(page);
  const size = page.viewportSize();
  await page.setViewportSize({ width: size && size.width === 1280 ? 1200 : 1280, height: 800 });
  await page.locator("#FooterContainer1[data-before-redraw]").waitFor({ state: "detached" });
  await page.locator("#FooterContainer1").waitFor({ state: "attached" });
}

// Logs the template's web customer in on the login sheet shown and closes
// the welcome message.
async function logIn(page) {
  const login = page.locator(".web-sheet", { hasText: "Anmeldung" });
  await login.waitFor();
  await login.locator("input[type=text]").fill("lhinrichsen");
  await login.locator("input[type=password]").fill("hinrichsen2026");
  await login.getByRole("button", { name: "Anmelden" }).click();
  const welcome = page.locator(".web-sheet", { hasText: "Anmelden erfolgreich" });
  await welcome.waitFor();
  await welcome.getByRole("button", { name: "OK" }).click();
}

// The tile's quantity set and "In den Warenkorb" pressed; returns the sheet
// "Artikel hinzugefügt" once it is shown.
async function addToCart(page, name, quantity) {
  const t = tile(page, name);
  await t.locator("input[type=number]").fill(String(quantity));
  await t.getByRole("button", { name: "In den Warenkorb" }).click();
  const sheet = page.locator(".web-sheet", { hasText: "Artikel hinzugefügt" });
  await sheet.waitFor();
  return sheet;
}

// Tabs of one browser context (one session): `open()` gives a new tab whose
// script errors are collected in `errors`; the newest tab is the one whose
// screenshot a failure leaves.
async function openTabs(shop) {
  const context = await shop.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const errors = [];
  const open = async () => {
    const page = await context.newPage();
    page.setDefaultTimeout(20000);
    page.on("pageerror", (e) => errors.push(String(e)));
    shop.page = page;
    return page;
  };
  return { context, errors, open };
}

// From the sheet "Artikel hinzugefügt" by "zur Kasse" and the login to the
// cashier page, settled and ready to order; returns the cashier's container.
async function goToCashier(page) {
  const added = page.locator(".web-sheet", { hasText: "Artikel hinzugefügt" });
  await added.waitFor();
  await added.getByRole("button", { name: "zur Kasse" }).click();
  await logIn(page);
  const cashier = page.locator("#CashierContainer1");
  await cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).waitFor();
  await settle(page);
  return cashier;
}

// "Kostenpflichtig bestellen" on the cashier page and "Bestellen" in its
// question (pressed by `press`: "click" or "dblclick"); waits for the sheet
// "Bestellung erfolgreich." and returns it with the order number it names.
async function confirmOrder(page, cashier, press = "click") {
  await cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).click();
  const confirm = page.locator(".web-sheet", { hasText: "Kostenpflichtig bestellen?" });
  await confirm.waitFor();
  await confirm.getByRole("button", { name: "Bestellen" })[press]();
  const done = page.locator(".web-sheet", { hasText: "Bestellung erfolgreich." });
  await done.waitFor();
  const number = /Bestellnummer (O\d+) gespeichert/.exec(await done.innerText())[1];
  return { number, done };
}

// Runs `work` against a shop on copies of the template stores with a
// headless Chromium: work({ dir, url, browser }). Whatever the outcome, the
// browser and the server end and the copies go; resolves with what `work`
// resolves with. `prepare(dir)`, when given, changes the copies before the
// server starts.
async function withShop(work, prepare) {
  const dir = copyStores();
  let proc = null, browser = null;
  try {
    if (prepare) prepare(dir);
    const started = await startServer(dir);
    proc = started.proc;
    browser = await launchBrowser();
    return await work({ dir, url: started.url, browser });
  } finally {
    if (browser) await browser.close();
    if (proc) proc.kill("SIGTERM");
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Runs `test` against a shop (see withShop): test({ dir, url, browser,
// newPage }); newPage() gives the page the test drives (1280 x 800, 20 s per
// step) and the script errors it collects. A failure leaves a screenshot of
// the page in `failureShot` and the page's HTML on stderr, and ends the
// process with status 1.
function runShopTest(failureShot, test, prepare) {
  let shown = null;
  withShop(async ({ dir, url, browser }) => {
    const shop = { dir, url, browser, page: null };
    shop.newPage = async () => {
      const page = (shop.page = shown = await browser.newPage({ viewport: { width: 1280, height: 800 } }));
      page.setDefaultTimeout(20000);
      trackRequests(page);
      const errors = [];
      page.on("pageerror", (e) => errors.push(String(e)));
      return { page, errors };
    };
    try {
      await test(shop);
    } catch (e) {
      if (shown) {
        await shown.screenshot({ path: path.join(shots, failureShot) }).catch(() => {});
        console.error(await shown.content().catch(() => ""));
      }
      throw e;
    }
  }, prepare).catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

// The tile of a product in the product list.
function tile(page, name) {
  return page.locator("#MainContainer1\\.OverviewContainer1 > .web-container", { has: page.getByText(name, { exact: true }) });
}

// "Alles anzeigen" in the assortment tree, until the product's tile shows
// and the page has settled.
async function showAll(page, name) {
  await page.locator("#MainContainer1\\.AssortmentContainer1").getByText("Alles anzeigen").click();
  await tile(page, name).waitFor();
  await settle(page);
}

module.exports = {
  server, share, shots, copyStores, startServer, launchBrowser, sql, trackRequests, settle, forceWholePage, logIn,
  goToCashier, confirmOrder, withShop, runShopTest, tile, showAll, redrawWhole, addToCart, openTabs,
};
