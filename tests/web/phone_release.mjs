// The browser build as a phone gets it: what goes over the wire and how soon the game
// starts (figures, printed, not held to timings: the machine is shared), the manifest and
// its icons, the compressed files, the offline start, a new build replacing a kept one, the
// closing screen and the other screen sizes.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { decodePng, regionStats } from "../../scripts/web/png.mjs";
import { check, contextOptions, figures, js, median, profiles, screens, serve, shot, sleep, steps, tap, touchAt, waitFor,
         waitForPage } from "./browser.mjs";

const sentSince = (server, from) => server.log.slice(from).reduce((n, r) => n + r.bytes, 0);

// From navigation to the language screen, in the page's own clock.
async function startToLanguage(page, go) {
  await go();
  await waitFor(page, "the language screen", (s) => screens(s).includes("SetLang"), 60000);
  return js(page, "performance.now()");
}

// Five cold starts (a new browser profile each) and the warm reload after each, with the CPU
// as it is and slowed four times.
export async function startFigures(browser, url, server) {
  for (const cpu of [1, 4]) {
    const cold = [], warm = [], coldBytes = [], warmBytes = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.newContext(contextOptions(profiles.phone));
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
      let from = server.log.length;
      cold.push(await startToLanguage(page, () => page.goto(url)));
      await js(page, "navigator.serviceWorker.ready.then(() => true)");
      // The worker's own requests are over once it is ready, but the server's log reaches us
      // through a pipe, with nothing to say when its last line has come: a while is given.
      await sleep(300);
      coldBytes.push(sentSince(server, from));
      from = server.log.length;
      warm.push(await startToLanguage(page, () => page.reload()));
      warmBytes.push(sentSince(server, from));
      await context.close();
    }
    figures[`startMs_cpu${cpu}`] = { cold: Math.round(median(cold)), warm: Math.round(median(warm)), coldAll: cold.map(Math.round) };
    if (cpu === 1) {
      // What the first visit takes on a slow mobile line of 1.6 Mbit/s, from the bytes alone.
      const cold = median(coldBytes);
      figures.bytesOnWire = { cold, warm: median(warmBytes), coldSecondsAt1600kbit: Number(((cold * 8) / 1.6e6).toFixed(1)) };
    }
  }
  console.log(`figures: start ${JSON.stringify(figures.startMs_cpu1)} ms at CPU x1, ${JSON.stringify(figures.startMs_cpu4)} ms at x4; ` +
              `bytes on the wire ${JSON.stringify(figures.bytesOnWire)}`);
  check("a cold start sends at most 2.0 MB", figures.bytesOnWire.cold <= 2.0e6, `${figures.bytesOnWire.cold} bytes`);
  check("a warm start takes the game from the service worker", figures.bytesOnWire.warm < 20000, `${figures.bytesOnWire.warm} bytes`);
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

// The server sends the build's compressed copies with the type of the file itself.
export async function compressionChecks(url, root) {
  const page = fs.readFileSync(path.join(root, "index.html"), "utf8");
  const named = (ext) => new RegExp(`(morvath\\.[0-9a-f]+\\.${ext})`).exec(page)?.[1];
  const files = [["index.html", "text/html"], [named("js"), "text/javascript"], [named("wasm"), "application/wasm"],
                 [named("data"), "application/octet-stream"]];
  for (const [name, type] of files) {
    const size = fs.statSync(path.join(root, name)).size;
    const br = await get(url + name, { "Accept-Encoding": "gzip, deflate, br" });
    const gz = await get(url + name, { "Accept-Encoding": "gzip" });
    const plain = await get(url + name);
    const lasting = name !== "index.html";
    check(`${name} goes out as Brotli, gzip or plain with its own type`,
          br.headers["content-encoding"] === "br" && gz.headers["content-encoding"] === "gzip" &&
          !plain.headers["content-encoding"] && plain.body.length === size &&
          [br, gz, plain].every((r) => r.status === 200 && r.headers["content-type"].startsWith(type)),
          `br ${br.body.length}, gzip ${gz.body.length}, plain ${plain.body.length} bytes; ${br.headers["content-type"]}`);
    check(`${name} is ${lasting ? "kept for a year" : "checked on every visit"}`,
          lasting ? /max-age=31536000/.test(br.headers["cache-control"]) : br.headers["cache-control"] === "no-cache",
          br.headers["cache-control"]);
  }
}

// The manifest as the browser reads it, its icons as pictures of their sizes, the favicon.
export async function manifestChecks(page, url) {
  const cdp = await page.context().newCDPSession(page);
  const app = await cdp.send("Page.getAppManifest");
  const m = JSON.parse(app.data || "null") || {};
  check("the page links a manifest that parses without errors", app.url.endsWith("manifest.webmanifest") && app.errors.length === 0,
        `${app.url}; ${JSON.stringify(app.errors)}`);
  check("the manifest names the game, its full screen and its landscape",
        m.name === "Morvath" && m.short_name === "Morvath" && m.display === "fullscreen" &&
        JSON.stringify(m.display_override) === JSON.stringify(["fullscreen", "standalone"]) && m.orientation === "landscape" &&
        /^#[0-9a-f]{6}$/i.test(m.theme_color) && /^#[0-9a-f]{6}$/i.test(m.background_color) && m.start_url === "./",
        JSON.stringify({ display: m.display, orientation: m.orientation, theme: m.theme_color }));
  const icons = m.icons || [];
  for (const [size, purpose] of [[192, "any"], [512, "any"], [512, "maskable"]]) {
    const icon = icons.find((i) => i.sizes === `${size}x${size}` && i.purpose === purpose);
    const r = icon ? await get(new URL(icon.src, url).href) : null;
    const png = r && r.status === 200 ? decodePng(r.body) : null;
    check(`the ${purpose} icon of ${size} pixels loads`, png && png.width === size && png.height === size &&
          regionStats(png, 0, 0, size, size).colourful > 0.05, icon ? `${icon.src}: ${png ? `${png.width}x${png.height}` : r.status}` : "not listed");
  }
  const favicon = await js(page, `document.querySelector("link[rel=icon]").href`);
  const f = await get(favicon);
  check("the favicon is a picture", f.status === 200 && f.headers["content-type"] === "image/png", favicon);
  await cdp.detach();
}

// After a visit, the game starts with the network gone.
export async function offlineCheck(context, page) {
  await js(page, "navigator.serviceWorker.ready.then(() => true)");
  const worker = await js(page, "window.morvathPage.worker + ', controlled: ' + Boolean(navigator.serviceWorker.controller)");
  check("the service worker is registered", worker.startsWith("registered"), worker);
  await context.setOffline(true);
  try {
    await page.reload();
    const s = await waitFor(page, "the language screen offline", (t) => screens(t).includes("SetLang"), 30000).catch(() => null);
    check("with the network gone a reload starts the game", s, s ? "" : "no language screen");
  } finally {
    await context.setOffline(false);
  }
}

// Exit in the main menu: a closing screen whose button starts the game again.
export async function exitCheck(page, profile, shotsDir) {
  await tap(page, profile, 324, 355);
  const endedExpr = `({ note: getComputedStyle(document.getElementById("ended")).display, ended: Boolean(Module.morvathEnded) })`;
  await waitForPage(page, "the closing screen", endedExpr, (e) => e.note === "flex" && e.ended, 5000, true).catch(() => null);
  const ended = await js(page, endedExpr);
  const picture = await shot(page, shotsDir, "14_closed");
  check("Exit shows the closing screen", ended.note === "flex" && ended.ended &&
        regionStats(picture, 0, 0, picture.width, picture.height).lit > 0.005, JSON.stringify(ended));
  const box = await js(page, `(() => { const r = document.getElementById("again").getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
  await touchAt(page, box[0], box[1]);
  const again = await waitFor(page, "the language screen after Play again", (s) => screens(s).includes("SetLang"), 30000).catch(() => null);
  check("the closing screen's button starts the game again", again);
}

// The language screen and the main menu on a small phone and on a tablet.
export async function profileChecks(browser, url, shotsDir) {
  for (const name of ["smallPhone", "tablet"]) {
    const profile = profiles[name];
    const context = await browser.newContext(contextOptions(profile));
    const page = await context.newPage();
    await page.goto(url);
    await waitFor(page, `the language screen (${name})`, (s) => screens(s).includes("SetLang"), 30000);
    await steps(page, `the language screen drawn (${name})`);
    const lang = await shot(page, shotsDir, `${name}_language`);
    const W = lang.width, H = lang.height;
    const flags = regionStats(lang, Math.round(W * 0.36), Math.round(H * 0.45), Math.round(W * 0.28), Math.round(H * 0.1));
    const canvas = await js(page, `[Module.canvas.width, Module.canvas.height]`);
    check(`${name}: the language screen fills ${profile.width} x ${profile.height} with both flags`,
          W === profile.width * profile.scale && H === profile.height * profile.scale && flags.colourful > 0.3,
          `shot ${W}x${H}, canvas ${canvas.join("x")}, flags ${flags.colourful.toFixed(2)}`);
    await tap(page, profile, 272, 204);
    await waitFor(page, `the main menu (${name})`, (s) => screens(s).includes("MainMenu"));
    await steps(page, `the main menu drawn (${name})`);
    await shot(page, shotsDir, `${name}_main_menu`);
    await context.close();
  }
}

// A notch: the canvas keeps out of the unsafe edges.
export async function safeAreaCheck(page, shotsDir) {
  const cdp = await page.context().newCDPSession(page);
  const insets = { top: 0, left: 47, right: 47, bottom: 21 };
  const set = await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets }).then(() => true, (e) => String(e.message || e));
  const boxExpr = `(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, innerWidth - r.right, innerHeight - r.bottom]; })()`;
  const inside = (b) => b[0] === insets.left && b[2] === insets.right && b[3] === insets.bottom;
  if (set === true) await waitForPage(page, "the canvas inside the safe area", boxExpr, inside, 3000, true).catch(() => null);
  await steps(page, "the game drawn inside the safe area");
  const box = await js(page, boxExpr);
  await shot(page, shotsDir, "13_safe_area");
  check("the canvas keeps inside the safe area of a notched phone",
        set === true && box[0] === insets.left && box[2] === insets.right && box[3] === insets.bottom && box[1] === 0,
        set === true ? `insets left, top, right, bottom ${box.join(", ")}` : set);
  if (set === true) {
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 0, left: 0, right: 0, bottom: 0 } });
    await waitForPage(page, "the canvas back to the whole page", boxExpr, (b) => b.every((v) => v === 0), 3000, true)
      .catch(() => null);
  }
  await cdp.detach();
}

// A new build served over one already kept: the visit after it arrives fetches it, and the
// start after that runs it, with the old cache gone and the stored records untouched.
export async function updateCheck(browser, root, repo) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "morvath-update-"));
  for (const f of fs.readdirSync(root)) {
    if (fs.statSync(path.join(root, f)).isFile()) fs.copyFileSync(path.join(root, f), path.join(dir, f));
  }
  const server = await serve(dir, repo);
  const context = await browser.newContext(contextOptions(profiles.phone));
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await waitFor(page, "the language screen of the first build", (s) => screens(s).includes("SetLang"), 30000);
    await js(page, "navigator.serviceWorker.ready.then(() => true)");
    const oldCaches = await js(page, "caches.keys()");
    const databases = await js(page, "indexedDB.databases().then((d) => d.map((x) => x.name).sort())");
    // The next build: another page and another worker (a new cache name and the same files).
    const index = fs.readFileSync(path.join(dir, "index.html"), "utf8").replace("<title>", '<meta name="build" content="next"><title>');
    const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8").replace(/const CACHE = "morvath-([0-9a-f]+)"/, 'const CACHE = "morvath-$1next"');
    for (const f of ["index.html", "sw.js"]) for (const z of [".br", ".gz"]) fs.rmSync(path.join(dir, f + z), { force: true });
    fs.writeFileSync(path.join(dir, "index.html"), index);
    fs.writeFileSync(path.join(dir, "sw.js"), worker);
    await page.reload();
    await waitFor(page, "the language screen of the kept build", (s) => screens(s).includes("SetLang"), 30000);
    const build = `(document.querySelector("meta[name=build]") || { content: "first" }).content`;
    const kept = await js(page, build);
    const onlyNext = (c) => c.length === 1 && c[0].endsWith("next");
    await waitForPage(page, "the next build's cache alone", "caches.keys()", onlyNext, 10000, true).catch(() => null);
    const caches = await js(page, "caches.keys()");
    await page.reload();
    await waitFor(page, "the language screen of the next build", (s) => screens(s).includes("SetLang"), 30000);
    const next = await js(page, build);
    const after = await js(page, "indexedDB.databases().then((d) => d.map((x) => x.name).sort())");
    check("a new build replaces the kept one at the start after the visit that finds it",
          kept === "first" && next === "next" && caches.length === 1 && caches[0].endsWith("next") &&
          oldCaches.length === 1 && !caches.includes(oldCaches[0]),
          `pages of the ${kept} build, then of the ${next}; caches ${JSON.stringify(oldCaches)} -> ${JSON.stringify(caches)}`);
    check("the stored records stay through the new build", databases.length > 0 && JSON.stringify(after) === JSON.stringify(databases),
          `${JSON.stringify(databases)} -> ${JSON.stringify(after)}`);
  } finally {
    await context.close();
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
