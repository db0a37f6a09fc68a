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

function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run"],
  });
}

// The rows of a query on a store, columns separated by "|".
function sql(file, statement) {
  return execFileSync("sqlite3", ["-separator", "|", file, statement], { encoding: "utf8" }).trim();
}

// Waits until the page has sent nothing for a while, twice over.
async function settle(page) {
  await page.waitForLoadState("networkidle");
  await page.waitForTimeout(150);
  await page.waitForLoadState("networkidle");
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

// Runs `test` against a shop on copies of the template stores with a
// headless Chromium: test({ dir, url, browser, newPage }); newPage() gives
// the page the test drives (1280 x 800, 20 s per step) and the script
// errors it collects. Whatever the outcome, the browser and the server end and
// the copies go; a failure leaves a screenshot of the page in `failureShot`
// and the page's HTML on stderr, and ends the process with status 1.
function runShopTest(failureShot, test) {
  (async () => {
    const dir = copyStores();
    let proc = null, browser = null;
    const shop = { dir, url: null, browser: null, page: null };
    shop.newPage = async () => {
      const page = (shop.page = await shop.browser.newPage({ viewport: { width: 1280, height: 800 } }));
      page.setDefaultTimeout(20000);
      const errors = [];
      page.on("pageerror", (e) => errors.push(String(e)));
      return { page, errors };
    };
    try {
      ({ proc, url: shop.url } = await startServer(dir));
      browser = shop.browser = await launchBrowser();
      await test(shop);
    } catch (e) {
      if (shop.page) {
        await shop.page.screenshot({ path: path.join(shots, failureShot) }).catch(() => {});
        console.error(await shop.page.content().catch(() => ""));
      }
      throw e;
    } finally {
      if (browser) await browser.close();
      if (proc) proc.kill("SIGTERM");
      fs.rmSync(dir, { recursive: true, force: true });
    }
  })().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

module.exports = { server, share, shots, copyStores, startServer, launchBrowser, sql, settle, logIn, goToCashier, confirmOrder, runShopTest };
