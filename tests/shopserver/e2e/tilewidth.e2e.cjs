// End-to-end test in headless Chromium: the product list's tiles keep the
// width and the inner layout of their fill when the browser window is
// resized (narrower and wider), and the next fill places its tiles at the
// list's new width; with scroll bars beside the content (as a desktop
// browser shows them) the tiles fill the list inside its scroll bar.
"use strict";
const assert = require("assert");

const { settle, runShopTest, tile, showAll, launchBrowser, trackRequests } = require("./support.cjs");

runShopTest("tilewidth-failure.png", async (shop) => {
  // The list's width (outside and inside its scroll bar), how far its
  // content reaches, and every tile's place, width and inner layout (the
  // name, details and article-number labels, the separator, the buy
  // button), in pixels within the list and the tile.
  const geometry = (page) =>
    page.evaluate(() => {
      const list = document.getElementById("MainContainer1.OverviewContainer1");
      const part = (t, name) => t.querySelector(`[data-name="${name}"]`);
      const tiles = [...list.children].filter((c) => c.classList.contains("web-container") && part(c, "BuyButton"));
      return {
        outer: list.offsetWidth,
        inner: list.clientWidth,
        reach: list.scrollWidth,
        tiles: tiles.map((t) => ({
          id: t.id,
          left: t.offsetLeft,
          top: t.offsetTop,
          width: t.offsetWidth,
          name: part(t, "Name1Label").offsetWidth,
          details: part(t, "DetailsArea").offsetWidth,
          number: part(t, "Artikellabel").offsetWidth,
          separator: part(t, "Separator1").offsetWidth,
          button: part(t, "BuyButton").offsetLeft,
        })),
      };
    });

  // What a fill gives every tile for a list of width w: the tile as wide as
  // the list, the labels d = w - 294 wide (150 to 700), the separator to
  // 176 + d and the button (121 wide) ending there.
  const layoutFor = (w) => {
    const d = Math.max(150, Math.min(700, w - 294));
    return { left: 0, width: w, name: d, details: d, number: d, separator: 176 + d, button: 176 + d - 121 };
  };
  // A fill: every tile as wide as the list inside its scroll bar, one below
  // the other, and nothing beside them to scroll to.
  const assertFilled = (g, what) => {
    assert.ok(g.tiles.length > 1, `${what}: tiles shown`);
    g.tiles.forEach((t, k) => {
      const { id, top, ...rest } = t;
      assert.deepStrictEqual(rest, layoutFor(g.inner), `${what}: ${id}`);
      assert.strictEqual(top, 270 * k, `${what}: ${id} at its row`);
    });
    assert.strictEqual(g.reach, g.inner, `${what}: no horizontal scrolling`);
  };

  const cases = [
    { name: "scroll bars over the content", scrollbars: false },
    { name: "scroll bars beside the content", scrollbars: true },
  ];
  for (const c of cases) {
    const browser = c.scrollbars ? await launchBrowser({ scrollbars: true }) : shop.browser;
    try {
      const page = (shop.page = await browser.newPage({ viewport: { width: 1280, height: 800 } }));
      page.setDefaultTimeout(20000);
      trackRequests(page);
      const errors = [];
      page.on("pageerror", (e) => errors.push(String(e)));
      await page.goto(shop.url);
      await settle(page);
      const tree = page.locator("#MainContainer1\\.AssortmentContainer1");

      // A new window size, once the server has answered the page's report
      // of it and the page has settled.
      const resize = async (width) => {
        const answered = page.waitForResponse((r) => {
          const post = new URLSearchParams(r.request().postData() || "");
          return r.url().endsWith("/event") && post.get("_ev") === "resized" && post.get("_w") === String(width);
        });
        await page.setViewportSize({ width, height: 800 });
        await answered;
        await settle(page);
      };

      await showAll(page, "Fußball „Match Pro“");
      const filled = await geometry(page);
      assertFilled(filled, `${c.name}, the fill at 1280 pixels`);

      // Narrower (the tiles wider than the list) and wider (a gap beside
      // them): the tiles stay as the fill placed them while the list
      // follows the window.
      for (const width of [1000, 1440]) {
        await resize(width);
        const now = await geometry(page);
        assert.strictEqual(now.outer, filled.outer + width - 1280, `${c.name}: the list follows the window at ${width} pixels`);
        assert.deepStrictEqual(now.tiles, filled.tiles, `${c.name}: the tiles unchanged at ${width} pixels`);
      }

      // The next fill: its tiles at the list's new width.
      await tree.getByText("Racketsport").click();
      await tile(page, "Fußball „Match Pro“").waitFor({ state: "detached" });
      await tile(page, "Tennisbälle").waitFor();
      await settle(page);
      const refilled = await geometry(page);
      assert.strictEqual(refilled.outer, filled.outer + 160);
      assertFilled(refilled, `${c.name}, the fill at 1440 pixels`);
      assert.deepStrictEqual(errors, []);
      console.log(`${c.name}: tiles ${filled.tiles[0].width} pixels wide at 1280, kept, then ${refilled.tiles[0].width} at 1440`);
      await page.close();
    } finally {
      if (browser !== shop.browser) await browser.close();
    }
  }
});
