// The shop benchmarks' common set-up (and the timed page below): the build's server and share folder,
// and wrappers that start the server on the cores SERVER_CPUS (default 0-3)
// and the browsers on CLIENT_CPUS (default 4 to `lastClientCpu`), as
// shop_bench.sh pins wrk; PIN=0 pins nothing. Call before requiring the
// end-to-end support, which reads SHOPSERVER and CHROMIUM.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");

function pinShopAndBrowsers(build, lastClientCpu) {
  const serverBinary = process.env.SHOPSERVER || path.join(build, "bin/Helpers/ShopServer/shopserver-test");
  process.env.VENTORIX_SHARE = process.env.VENTORIX_SHARE || path.join(build, "share/ventorix");
  const cpus = os.cpus().length;
  if (process.env.PIN === "0" || cpus < 4) {
    process.env.SHOPSERVER = serverBinary;
    return null;
  }
  const last = Math.min(lastClientCpu ?? cpus - 1, cpus - 1);
  const serverCpus = process.env.SERVER_CPUS || `0-${Math.min(3, Math.floor(cpus / 2) - 1)}`;
  const clientCpus = process.env.CLIENT_CPUS || `${Math.min(4, Math.floor(cpus / 2))}-${last}`;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "shop-bench-pin-"));
  const wrap = (name, cpuList, binary) => {
    const file = path.join(dir, name);
    fs.writeFileSync(file, `#!/bin/sh\nexec taskset -c ${cpuList} "${binary}" "$@"\n`, { mode: 0o755 });
    return file;
  };
  process.env.SHOPSERVER = wrap("server", serverCpus, serverBinary);
  process.env.CHROMIUM = wrap("chromium", clientCpus, process.env.CHROMIUM || "/usr/bin/chromium");
  process.on("exit", () => fs.rmSync(dir, { recursive: true, force: true }));
  return { serverCpus, clientCpus };
}

// A customer's page at 1280 x 800 that remembers in `window.benchPress` the
// page's clock when the last mouse button or key went down, so a click can
// be timed from the press.
async function pressTimedPage(browser, timeout) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(() => {
    const pressed = (e) => { window.benchPress = e.timeStamp; };
    window.addEventListener("mousedown", pressed, true);
    window.addEventListener("keydown", pressed, true);
  });
  const page = await context.newPage();
  page.setDefaultTimeout(timeout);
  return { context, page };
}

module.exports = { pinShopAndBrowsers, pressTimedPage };
