// Browser benchmark of the web shop: headless Chromium (playwright-core),
// first one customer alone, then each count of CUSTOMERS (default "10,30")
// at once, each in a browser context of its own the whole way: registration
// (summary, storing), login, the assortment tree ("Alles anzeigen"), a search, a product into the
// cart, the cart page and a quantity there, the checkout and the order.
// Every click is timed from just before it to the first frame painted after
// the page shows its outcome, on the page's own clock: the page itself looks
// for the outcome at every animation frame and takes the time at the frame
// after the one that first showed it. (Playwright's own wait for an element
// looks again only after 20, 50 and then 100 ms, which put 20-100 ms of its
// own into a click.) The time playwright takes to find and click the element
// counts as well (40-60 ms on a busy machine, its page script put in place
// before the first click). A search is timed from its last key and reported
// without its 300 ms trigger delay, "Alles anzeigen" without the 250 ms the
// assortment's timer waits before it raises the selection. The same times
// from the press (the last mouse button or key pressed on the page) leave
// playwright's part out: what a customer waits for.
// Before each click the customer's page has had no request on its way for
// 150 ms (its timers and pictures done), as a customer would wait for it.
// Prints p50 and p99 per action for each run, and of the server's answers
// to the run's event posts: as the browser saw them (from the post sent to
// the first byte of its answer) and as the server measured them itself
// (its Server-Timing header), once without the posts sent while a password
// was hashed (registration and login; their answers wait for the hash
// aside, on no request thread) and once with all; then the kinds of post
// (control and event) whose own time reaches 10 ms at p99.
// The server runs on the cores SERVER_CPUS (default 0-3), the browsers on
// CLIENT_CPUS (default 4 to the last), as shop_bench.sh pins wrk; PIN=0
// pins nothing.
// Usage: [CUSTOMERS=n,m,...] node bench/shop_browser_bench.cjs [build dir, default build-rel]
"use strict";
const path = require("path");

const build = path.resolve(process.argv[2] || "build-rel");
const { pinShopAndBrowsers, pressTimedPage } = require("./shop_pinning.cjs");
const pinned = pinShopAndBrowsers(build);
if (pinned) console.log(`server on cores ${pinned.serverCpus}, browsers on cores ${pinned.clientCpus}`);
const { withShop, trackRequests, settle } = require("../tests/shopserver/e2e/support.cjs");

const SEARCH_DELAY = 300;
const TREE_TIMER = 250;
const counts = (process.env.CUSTOMERS || "10,30").split(",").map(Number).filter((n) => n > 0);

function tile(page, name) {
  return page.locator("#MainContainer1\\.OverviewContainer1 > .web-container", { has: page.getByText(name, { exact: true }) });
}

// The click's outcome as the page looks for it: elements matching `sel`
// that are laid out, with `text` in them (`exact`: an element among them or
// in them whose whole text it is) and without `not`; `absent`: none such.
const TILE = "#MainContainer1\\.OverviewContainer1 > .web-container";
function outcomeHolds(c) {
  const has = (e) => {
    if (!e.getClientRects().length) return false;
    const text = e.textContent;
    if (c.not && text.includes(c.not)) return false;
    if (!c.text) return true;
    if (!text.includes(c.text)) return false;
    if (!c.exact || text.trim() === c.text) return true;
    for (const d of e.querySelectorAll("*")) if (d.textContent.trim() === c.text) return true;
    return false;
  };
  const found = Array.prototype.some.call(document.querySelectorAll(c.sel), has);
  return c.absent ? !found : found;
}

// Looks for the outcome at every animation frame from now on; resolves
// with the page's clock at the frame after the first one that showed it
// (that one has been painted then).
function watchOutcome(page, outcome) {
  return page.evaluate(([c, holdsSource]) => new Promise((resolve) => {
    const holds = new Function("c", `return (${holdsSource})(c);`);
    const frame = () => {
      if (holds(c)) requestAnimationFrame(() => resolve(performance.now()));
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }), [outcome, outcomeHolds.toString()]);
}

// Runs `act` (the click), waits for `shown` (its outcome, as playwright
// sees it) and records under `name` the time until the frame after the
// first one that showed `outcome` (the same outcome, as the page sees it).
async function timed(times, page, name, act, shown, outcome, minus = 0) {
  const t0 = await page.evaluate(() => { window.benchPress = null; return performance.now(); });
  const watch = watchOutcome(page, outcome);
  page.hashing = name.includes("(hash)");
  await act();
  await shown();
  page.hashing = false;
  const t1 = await Promise.race([watch, new Promise((_, no) => setTimeout(() => no(new Error(`${name}: the page never showed ${JSON.stringify(outcome)}`)), 10000))]);
  const press = await page.evaluate(() => window.benchPress);
  (times[name] = times[name] || []).push(t1 - t0 - minus);
  (times.pressed[name] = times.pressed[name] || []).push(t1 - (press === null ? t0 : press) - minus);
}

// One customer the whole way; `n` makes the user name unique.
async function customer(browser, url, n, times, answers) {
  const { context, page } = await pressTimedPage(browser, 120000);
  trackRequests(page);
  const hashPosts = new WeakSet();
  page.on("request", (r) => { if (page.hashing) hashPosts.add(r); });
  page.on("requestfinished", async (r) => {
    if (r.method() !== "POST" || !r.url().endsWith("/event")) return;
    const t = r.timing();
    const response = await r.response().catch(() => null);
    const own = /dur=([\d.]+)/.exec((response && response.headers()["server-timing"]) || "");
    if (own) {
      answers.serverAll.push(Number(own[1]));
      if (!hashPosts.has(r)) answers.serverPlain.push(Number(own[1]));
      // By what the post was: its control's own name and its event.
      const form = new URLSearchParams(r.postData() || "");
      const kind = `${(form.get("_ctl") || "page").split(".").pop()} ${form.get("_ev") || ""}`;
      (answers.byKind[kind] = answers.byKind[kind] || []).push(Number(own[1]));
    }
    if (t.requestStart < 0 || t.responseStart < t.requestStart) return;
    answers.all.push(t.responseStart - t.requestStart);
    if (!hashPosts.has(r)) answers.plain.push(t.responseStart - t.requestStart);
  });
  await page.goto(url);
  await settle(page);
  const header = page.locator("#HeaderContainer1");
  // Playwright puts its page script in place with its first look into the
  // page (200-600 ms on a busy machine): not within the first click.
  await header.getByRole("button", { name: "Registrieren" }).waitFor();

  // Registration.
  await timed(times, page, "open registration", () => header.getByRole("button", { name: "Registrieren" }).click(),
    () => page.getByPlaceholder("Vorname", { exact: true }).waitFor(), { sel: "input[placeholder=Vorname]" });
  const form = page.locator("[id='RegisterContainer1.RegisterContentContainer1']");
  await settle(page);
  await form.locator("select").selectOption({ label: "Frau" });
  const fields = {
    "Vorname": "Bea", "Familienname": `Bench ${n}`, "Benutzername": `bench${n}`, "Passwort": "Geheim<1>",
    "Passwort (WIederholung)": "Geheim<1>", "E-Mail-Adresse": `bench${n}@muster.example`,
    "E-Mail-Adresse (Wiederholung)": `bench${n}@muster.example`, "Straße": "Am Weg 1", "PLZ": "12345", "Ort": "Ort",
  };
  for (const [cue, value] of Object.entries(fields)) await form.getByPlaceholder(cue, { exact: true }).fill(value);
  await settle(page);
  const modal = page.locator(".web-modal");
  await timed(times, page, "registration summary", () => form.getByRole("button", { name: "Registrieren" }).click(),
    () => modal.waitFor(), { sel: ".web-modal" });
  const success = page.locator(".web-sheet", { hasText: "Konto erfolgreich angelegt" });
  await timed(times, page, "registration stored (hash)", () => modal.getByRole("button", { name: "Registrieren" }).click(),
    () => success.waitFor(), { sel: ".web-sheet", text: "Konto erfolgreich angelegt" });
  await success.getByRole("button", { name: "OK" }).click();
  const mail = page.locator(".web-modal", { hasText: "Registrierungsbestätigung" });
  await mail.getByRole("link", { name: "Registrierung abschließen" }).click();
  const done = page.locator(".web-sheet", { hasText: "Registrierung abgeschlossen" });
  await done.getByRole("button", { name: "OK" }).click();
  await done.waitFor({ state: "detached" });
  await settle(page);

  // Login.
  const login = page.locator(".web-sheet", { hasText: "Anmeldung" });
  await timed(times, page, "open login", () => header.getByRole("button", { name: "Anmelden" }).click(), () => login.waitFor(), { sel: ".web-sheet", text: "Anmeldung" });
  await login.locator("input[type=text]").fill(`bench${n}`);
  await login.locator("input[type=password]").fill("Geheim<1>");
  const welcome = page.locator(".web-sheet", { hasText: "Anmelden erfolgreich" });
  await timed(times, page, "login (hash)", () => login.getByRole("button", { name: "Anmelden" }).click(), () => welcome.waitFor(), { sel: ".web-sheet", text: "Anmelden erfolgreich" });
  await welcome.getByRole("button", { name: "OK" }).click();
  await welcome.waitFor({ state: "detached" });
  await settle(page);

  // The tree, a search, the cart.
  const tree = page.locator("#MainContainer1\\.AssortmentContainer1");
  await timed(times, page, "tree: Alles anzeigen (after its timer)", () => tree.getByText("Alles anzeigen").click(),
    () => tile(page, "Trinkblase").waitFor(), { sel: TILE, text: "Trinkblase", exact: true }, TREE_TIMER);
  await settle(page);
  const search = tree.locator("input[type=search]");
  await search.click();
  await timed(times, page, "search (after its delay)", () => page.keyboard.type("blase"),
    () => tile(page, "Tennisbälle").waitFor({ state: "detached" }),
    { sel: TILE, text: "Tennisbälle", exact: true, absent: true }, SEARCH_DELAY);
  await settle(page);
  const sheet = page.locator(".web-sheet", { hasText: "Artikel hinzugefügt" });
  await timed(times, page, "into the cart", () => tile(page, "Trinkblase").getByRole("button", { name: "In den Warenkorb" }).click(),
    () => sheet.waitFor(), { sel: ".web-sheet", text: "Artikel hinzugefügt" });
  await timed(times, page, "close sheet", () => sheet.getByRole("button", { name: "Einkaufen" }).click(),
    () => sheet.waitFor({ state: "detached" }),
    { sel: ".web-sheet", text: "Artikel hinzugefügt", absent: true });
  await settle(page);
  const cart = page.locator("#CartContainer1");
  await timed(times, page, "cart page", () => header.getByRole("button", { name: "Warenkorb: 1" }).click(),
    () => cart.getByText("1 Artikel im Warenkorb").waitFor(),
    { sel: "#CartContainer1", text: "1 Artikel im Warenkorb", exact: true });
  await settle(page);
  const total = cart.locator("[data-name=TotalCostLabel]");
  const before = await total.innerText();
  const quantity = cart.locator("input[type=number]").first();
  await quantity.fill("3");
  await timed(times, page, "cart quantity", () => quantity.press("Tab"),
    () => cart.locator("[data-name=TotalCostLabel]", { hasNotText: before }).waitFor(),
    { sel: "#CartContainer1 [data-name=TotalCostLabel]", not: before });
  await settle(page);

  // Checkout and order.
  const cashier = page.locator("#CashierContainer1");
  await timed(times, page, "checkout", () => header.getByRole("button", { name: "Kasse" }).click(),
    () => cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).waitFor(),
    { sel: "#CashierContainer1 button", text: "Kostenpflichtig bestellen", exact: true });
  await settle(page);
  await cashier.locator("select").selectOption({ label: "Vorkasse" });
  await settle(page);
  await cashier.locator("label", { hasText: "AGB gelesen" }).locator("input[type=checkbox]").check();
  await cashier.locator("label", { hasText: "Widerrufserklärung gelesen" }).locator("input[type=checkbox]").check();
  await settle(page);
  const confirm = page.locator(".web-sheet", { hasText: "Kostenpflichtig bestellen?" });
  await timed(times, page, "order: question", () => cashier.getByRole("button", { name: "Kostenpflichtig bestellen" }).click(),
    () => confirm.waitFor(), { sel: ".web-sheet", text: "Kostenpflichtig bestellen?" });
  const ordered = page.locator(".web-sheet", { hasText: "Bestellung erfolgreich." });
  await timed(times, page, "order: placed", () => confirm.getByRole("button", { name: "Bestellen" }).click(),
    () => ordered.waitFor(), { sel: ".web-sheet", text: "Bestellung erfolgreich." });
  await context.close();
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
}

function line(name, list, fromPress) {
  const figures = (l) => {
    const sorted = l.slice().sort((a, b) => a - b);
    return percentile(sorted, 50).toFixed(1).padStart(9) + percentile(sorted, 99).toFixed(1).padStart(9);
  };
  console.log(name.padEnd(38) + String(list.length).padStart(7) + figures(list) + (fromPress ? figures(fromPress) : ""));
}

async function run(browser, url, count, first) {
  const times = {}, answers = { all: [], plain: [], serverAll: [], serverPlain: [], byKind: {} };
  Object.defineProperty(times, "pressed", { value: {}, enumerable: false });
  const started = Date.now();
  await Promise.all(Array.from({ length: count }, (_, i) => customer(browser, url, first + i, times, answers)));
  console.log(`== ${count} customer${count === 1 ? "" : "s"} at once (${((Date.now() - started) / 1000).toFixed(1)} s), click to painted in ms`);
  console.log("action".padEnd(38) + "clicks".padStart(7) + "p50".padStart(9) + "p99".padStart(9) +
    "press p50".padStart(11) + "press p99".padStart(10));
  for (const [name, list] of Object.entries(times)) line(name, list, times.pressed[name]);
  line("server answer (no hash)", answers.plain);
  line("server answer (all posts)", answers.all);
  if (answers.serverPlain.length) line("server's own time (no hash)", answers.serverPlain);
  if (answers.serverAll.length) line("server's own time (all)", answers.serverAll);
  // The kinds of post whose own time reaches 10 ms at p99, slowest first:
  // where the time of what is left goes.
  const slow = Object.entries(answers.byKind)
    .map(([kind, list]) => [kind, list, percentile(list.slice().sort((a, b) => a - b), 99)])
    .filter(([, , p99]) => p99 >= 10)
    .sort((a, b) => b[2] - a[2]);
  if (slow.length) console.log("server's own time by post, p99 from 10 ms:");
  for (const [kind, list] of slow) line(`  ${kind}`.slice(0, 29), list);
}

withShop(async ({ url, browser }) => {
  await run(browser, url, 1, 1);
  let first = 100;
  for (const count of counts) {
    await run(browser, url, count, first);
    first += count;
  }
}).catch((e) => {
  console.error(e);
  process.exit(1);
});
