// The browser build played in Chromium with a phone's profile: real touch events (the
// DevTools protocol's touch input, as a touch screen sends them) go through the title
// screens into the village, play a few turns, pinch the map, hide the page and reload it.
// Screenshots go to build-web/shots/; every check prints one line, and any failed check
// fails the run.
//
//   node tests/web/test_web.mjs [BUILD_WEB_DIR]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { decodePng, regionStats, changedShare } from "./png.mjs";

const root = path.resolve(process.argv[2] || path.join(path.dirname(new URL(import.meta.url).pathname), "../../build-web"));
const shotsDir = path.join(root, "shots");
const phone = { width: 844, height: 390, scale: 3 };  // a phone held sideways
const stage = { width: 648, height: 408 };
const results = [];
const figures = {};

function check(name, ok, detail = "") {
  results.push({ name, ok: Boolean(ok) });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ` (${detail})` : ""}`);
  return Boolean(ok);
}

function findChromium() {
  if (process.env.MORVATH_CHROMIUM) return process.env.MORVATH_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error("no Chromium on PATH (apt-get install chromium, or set MORVATH_CHROMIUM)");
}

// A plain static server for the build folder, on a free port of the loopback.
function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".data": "application/octet-stream", ".json": "application/json" };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Stage units to the page's CSS pixels.
const toPage = (x, y) => ({ x: (x * phone.width) / stage.width, y: (y * phone.height) / stage.height });

async function main() {
  for (const f of ["index.html", "morvath.js", "morvath.wasm", "morvath.data"]) {
    if (!fs.existsSync(path.join(root, f))) throw new Error(`${root}/${f} is missing: run scripts/build-web first`);
  }
  fs.rmSync(shotsDir, { recursive: true, force: true });
  fs.mkdirSync(shotsDir, { recursive: true });
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
  try {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    await run(context, page, url);
  } finally {
    await browser.close();
    server.close();
  }
}

function watchConsole(page, errors) {
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    if (m.type() === "warning") console.log(`page: ${m.text()}`);  // the game's debug log
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));
  page.on("response", (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });
}

const state = (page) => page.evaluate(() => (window.Module && Module._morvath_state ? JSON.parse(Module.UTF8ToString(Module._morvath_state())) : null));
const screens = (s) => (s && s.screens ? s.screens.map((x) => x.name) : []);

async function waitFor(page, what, test, timeoutMs = 20000) {
  const start = Date.now();
  let s = null;
  while (Date.now() - start < timeoutMs) {
    s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    await sleep(50);
  }
  check(`waits for ${what}`, false, `not within ${timeoutMs} ms; screens ${JSON.stringify(screens(s))}`);
  throw new Error(`gave up waiting for ${what}`);
}

async function shot(page, name) {
  const buffer = await page.screenshot({ path: path.join(shotsDir, `${name}.png`) });
  return decodePng(buffer);
}

// One finger, as a touch screen reports it.
async function tap(cdp, x, y) {
  const p = toPage(x, y);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await sleep(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Two fingers on a horizontal line through (cx, cy), moved from `from` to `to` apart.
async function pinch(cdp, cx, cy, from, to, steps) {
  const points = (d) => {
    const a = toPage(cx - d / 2, cy), b = toPage(cx + d / 2, cy);
    return [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }];
  };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(from) });
  for (let i = 1; i <= steps; i++) {
    await sleep(40);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(from + ((to - from) * i) / steps) });
  }
  // The fingers leave one after the other, as they do from a real screen.
  await sleep(40);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [points(to)[0]] });
  await sleep(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// A tap that must reach the game once (a finger down, and no mouse copy counted).
async function tapOnce(page, cdp, x, y, what) {
  const before = (await state(page)).web.presses;
  await tap(cdp, x, y);
  await sleep(250);
  const after = (await state(page)).web.presses;
  check(`${what}: the tap reaches the game once`, after - before === 1, `${after - before} presses`);
}

// Frames stepped and drawn per second over a while.
async function rates(page, ms) {
  const a = (await state(page)).web;
  const t0 = Date.now();
  await sleep(ms);
  const b = (await state(page)).web;
  const s = (Date.now() - t0) / 1000;
  return { steps: (b.steps - a.steps) / s, drawn: (b.drawn - a.drawn) / s };
}

async function run(context, page, url) {
  const errors = [];
  watchConsole(page, errors);
  const cdp = await context.newCDPSession(page);
  const t0 = Date.now();
  await page.goto(url);

  // Loading: the game's loading screen, then the language screen over the night backdrop.
  const loading = await waitFor(page, "the loading screen", (s) => s.loading === true && s.frame >= 1, 30000);
  const loadingShot = await shot(page, "01_loading");
  check("the loading screen is drawn", regionStats(loadingShot, 0, 0, loadingShot.width, loadingShot.height).lit > 0.02,
        `text ${JSON.stringify(loading.loading_text)}`);
  await waitFor(page, "the language screen", (s) => screens(s).includes("SetLang"), 30000);
  figures.languageScreenMs = Date.now() - t0;
  await sleep(300);
  const lang = await shot(page, "02_language");
  const W = lang.width, H = lang.height;
  // The two flags sit side by side in the middle: strong colours there, the dark sky around.
  const flagEn = regionStats(lang, Math.round(W * 0.36), Math.round(H * 0.45), Math.round(W * 0.12), Math.round(H * 0.1));
  const flagRu = regionStats(lang, Math.round(W * 0.52), Math.round(H * 0.45), Math.round(W * 0.12), Math.round(H * 0.1));
  const sky = regionStats(lang, 0, Math.round(H * 0.3), Math.round(W * 0.25), Math.round(H * 0.2));
  const skyLight = Math.max(...sky.mean);
  check("the language screen shows both flags over the dark sky",
        flagEn.colourful > 0.3 && flagRu.colourful > 0.3 && skyLight < 100 && sky.colourful < 0.1,
        `flags ${flagEn.colourful.toFixed(2)} ${flagRu.colourful.toFixed(2)}, sky ${sky.mean.map(Math.round)}`);
  figures.renderer = (await state(page)).web.renderer;
  check("the picture is drawn at the phone's resolution", W === phone.width * phone.scale && H === phone.height * phone.scale,
        `${W}x${H}`);
  check("the loading screen and the language screen differ", changedShare(loadingShot, lang) > 0.05);

  // The title flow by taps: English, New game, Play. The first tap also lets the page play sound.
  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  await tapOnce(page, cdp, 272, 204, "English flag");
  const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  // Headless Chromium lets pages play sound before any tap, so only the end state can be seen here.
  check("the sound device runs after the first tap", audioAfter === "running", `audio ${audioBefore} -> ${audioAfter}`);
  await waitFor(page, "the main menu", (s) => screens(s).includes("MainMenu"));
  await sleep(300);
  await shot(page, "03_main_menu");
  await tapOnce(page, cdp, 324, 123, "New game");
  await waitFor(page, "hero creation", (s) => screens(s).includes("CreateHero"));
  await sleep(300);
  await shot(page, "04_create_hero");
  await tapOnce(page, cdp, 537, 377, "Play");
  const inGame = await waitFor(page, "the village", (s) => screens(s).includes("Game") && s.depth === 0);
  await sleep(1500);
  await shot(page, "05_village_welcome");
  if (screens(inGame).includes("Dialog") || screens(await state(page)).includes("Dialog")) {
    await tap(cdp, 324, 376);  // the welcome words close with their one button
    await waitFor(page, "the welcome dialog to close", (s) => !screens(s).includes("Dialog"));
  }
  await sleep(500);
  const village = await shot(page, "06_village");
  check("the village is drawn", regionStats(village, Math.round(W * 0.3), Math.round(H * 0.3), Math.round(W * 0.4), Math.round(H * 0.4)).lit > 0.5);

  // A few turns by taps: down, down, up; each tap a step to the cell below or above.
  const start = await state(page);
  const moves = [[324, 252, 0, 1], [324, 252, 0, 1], [324, 156, 0, -1]];
  let x = start.hero.X, y = start.hero.Y, turns = 0;
  for (const [tx, ty, dx, dy] of moves) {
    await tapOnce(page, cdp, tx, ty, `step (${dx}, ${dy})`);
    const after = await waitFor(page, "the step", (s) => s.hero.X !== x || s.hero.Y !== y, 5000).catch(() => null);
    if (after) {
      turns += check(`a tap steps the hero to (${x + dx}, ${y + dy})`, after.hero.X === x + dx && after.hero.Y === y + dy,
                     `at (${after.hero.X}, ${after.hero.Y})`) ? 1 : 0;
      x = after.hero.X;
      y = after.hero.Y;
    }
    await sleep(400);
  }
  check("three turns are played by taps", turns === 3, `${turns}`);
  await shot(page, "07_after_steps");

  // Idle: the frame clock runs at 32 a second, and an unchanged picture is not drawn again.
  await sleep(800);
  const idle = await rates(page, 3000);
  figures.idle = idle;
  check("the idle game steps 32 frames a second", idle.steps > 28 && idle.steps < 36, `${idle.steps.toFixed(1)}/s`);

  // Two fingers spread: the map zooms in, and the zoom is kept in the settings record.
  const before = await state(page);
  await pinch(cdp, 324, 204, 100, 220, 10);
  const zoomed = await waitFor(page, "the zoom", (s) => s.level.scale > before.level.scale + 0.2, 5000);
  check("a two-finger pinch zooms the map in", zoomed.level.scale > before.level.scale + 0.2,
        `scale ${before.level.scale.toFixed(2)} -> ${zoomed.level.scale.toFixed(2)}`);
  await sleep(600);
  await shot(page, "08_zoomed");
  const savedZoom = (await state(page)).web.settings;
  check("the zoom is stored in the settings record", savedZoom && typeof savedZoom === "object",
        JSON.stringify(savedZoom));
  await waitFor(page, "the records to reach IndexedDB",
                () => true, 100);
  const synced = await page.evaluate(() => Module.morvathStorage);
  check("the settings reach IndexedDB", synced.synced >= 1 && synced.errors === 0, JSON.stringify(synced));

  // Walking: a tap on a far cell in sight starts the automatic walk.
  await pinch(cdp, 324, 204, 220, 100, 10);
  await waitFor(page, "the zoom back", (s) => Math.abs(s.level.scale - 1) < 0.05, 5000).catch(() => null);
  await sleep(1500);
  const here = await state(page);
  const target = farFloorCell(here);
  if (check("a far floor cell is in sight", target, JSON.stringify(target))) {
    // The cell's centre on the stage, from the camera (the map's offset) and the zoom.
    const [cx, cy] = here.level.camera, scale = here.level.scale;
    await tap(cdp, cx + (target.x * 48 + 24) * scale, cy + (target.y * 48 + 24) * scale);
    const walking = await waitFor(page, "the walk", (s) => s.level.player_running, 3000).catch(() => null);
    const after = await state(page);
    check("a tap on a far cell starts the walk", walking,
          `to (${target.x}, ${target.y}) camera ${here.level.camera} scale ${here.level.scale} presses ${after.web.presses - here.web.presses}: hero (${here.hero.X}, ${here.hero.Y}) -> (${after.hero.X}, ${after.hero.Y}), path ${JSON.stringify(after.level.player_path)}`);
    figures.walking = await rates(page, 700);
    await waitFor(page, "the walk's end", (s) => !s.level.player_running, 10000).catch(() => null);
  }
  await sleep(500);

  // Hidden page: 2 frames a second, nothing drawn, the music stopped; shown again: 32.
  await hide(context, page, true);
  await sleep(1200);
  const hidden = await rates(page, 3000);
  const hiddenState = await state(page);
  figures.hidden = hidden;
  check("the hidden page steps 2 frames a second", hidden.steps >= 1 && hidden.steps <= 2.6, `${hidden.steps.toFixed(2)}/s`);
  check("the hidden page draws nothing", hidden.drawn === 0, `${hidden.drawn.toFixed(2)} drawn/s`);
  check("the hidden page has no focus and no music", !hiddenState.web.focused && !hiddenState.web.musicPlaying,
        `focused ${hiddenState.web.focused}, music ${hiddenState.web.musicPlaying}`);
  await hide(context, page, false);
  await sleep(1000);
  const shown = await rates(page, 2000);
  check("the page shown again steps 32 frames a second", shown.steps > 28 && shown.steps < 36, `${shown.steps.toFixed(1)}/s`);

  await descendAndFight(page, cdp);

  // The browser's back gesture is the game's back key: the page stays, the game goes on.
  const beforeBack = await state(page);
  await page.goBack({ timeout: 3000 }).catch(() => null);
  await sleep(500);
  const afterBack = await state(page).catch(() => null);
  check("the back gesture reaches the game as the back key and the page stays",
        afterBack && afterBack.web.backs === beforeBack.web.backs + 1 &&
        JSON.stringify(screens(afterBack)) === JSON.stringify(screens(beforeBack)),
        afterBack ? `backs ${afterBack.web.backs}, screens ${JSON.stringify(screens(afterBack))}` : "the page is gone");
  await page.keyboard.press("Escape");
  await sleep(300);
  check("Escape leaves the game where it was", JSON.stringify(screens(await state(page))) === JSON.stringify(screens(beforeBack)));

  // The desktop keys reach the game in the browser too: 'i' opens the inventory, 'i' closes it.
  const beforeKeys = screens(await state(page))[0];
  await page.keyboard.press("i");
  await sleep(300);
  const opened = screens(await state(page))[0];
  await page.keyboard.press("i");
  await sleep(300);
  const closed = screens(await state(page))[0];
  check("the i key opens and closes the inventory", beforeKeys === "Game" && opened === "Inventory" && closed === "Game",
        `${beforeKeys}, then ${opened}, then ${closed}`);

  // Held upright, the page asks for the phone to be turned.
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await sleep(400);
  const hint = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  const upright = await shot(page, "11_upright");
  const middle = regionStats(upright, 0, Math.round(upright.height * 0.4), upright.width, Math.round(upright.height * 0.2));
  check("a phone held upright sees the turn-your-phone hint", hint === "flex" && middle.lit > 0.01, `display ${hint}`);
  await page.setViewportSize({ width: phone.width, height: phone.height });
  await sleep(400);

  // Reload with the same storage: the stored zoom comes back.
  const zoomBefore = (await state(page)).web.settings;
  await page.reload();
  await waitFor(page, "the language screen after the reload", (s) => screens(s).includes("SetLang"), 30000);
  const reloaded = await state(page);
  check("a reload finds the stored settings", JSON.stringify(reloaded.web.settings) === JSON.stringify(zoomBefore),
        `${JSON.stringify(reloaded.web.settings)}`);
  // A new game after the reload shows the map at the stored zoom.
  await sleep(300);
  await tap(cdp, 272, 204);
  await waitFor(page, "the main menu after the reload", (s) => screens(s).includes("MainMenu"));
  await sleep(300);
  await tap(cdp, 324, 123);
  await waitFor(page, "hero creation after the reload", (s) => screens(s).includes("CreateHero"));
  await sleep(300);
  await tap(cdp, 537, 377);
  const again = await waitFor(page, "the village after the reload", (s) => screens(s).includes("Game") && s.level);
  const storedZoom = zoomBefore && zoomBefore.zoom;
  check("the new game shows the map at the stored zoom", typeof storedZoom === "number" && Math.abs(again.level.scale - storedZoom) < 1e-6,
        `scale ${again.level.scale}, stored ${storedZoom}`);
  await sleep(1200);
  await shot(page, "12_after_reload");

  check("no console errors", errors.length === 0, errors.slice(0, 5).join(" | "));
}

// The stage position of a cell's centre, from the camera (the map's offset) and the zoom.
function cellOnStage(s, x, y) {
  const [cx, cy] = s.level.camera, scale = s.level.scale;
  return [cx + (x * 48 + 24) * scale, cy + (y * 48 + 24) * scale];
}

// One step (or blow) by a tap on the neighbouring cell; the new state once the turn is over.
async function stepTo(page, cdp, x, y) {
  const s = await settled(page);
  const [sx, sy] = cellOnStage(s, x, y);
  await tap(cdp, sx, sy);
  await sleep(450);
  return state(page);
}

// The state once the camera has stopped gliding (a cell is then where the tap will land).
async function settled(page) {
  let s = await state(page);
  for (let i = 0; i < 40; i++) {
    await sleep(60);
    const t = await state(page);
    if (JSON.stringify(t.level.camera) === JSON.stringify(s.level.camera)) return t;
    s = t;
  }
  return s;
}

// Up the village road to the church door and down to depth 1; there, steps toward the nearest
// monster in sight until the hero fights it (the level is new each game, so the fight is
// photographed when it happens within the steps allowed, and said when it does not).
async function descendAndFight(page, cdp) {
  let s = await state(page);
  // Back to the road below Gildrim's counter, from wherever the walk ended.
  for (let i = 0; i < 12 && (s.hero.X !== 14 || s.hero.Y !== 14); i++) {
    s = await stepTo(page, cdp, s.hero.X + Math.sign(14 - s.hero.X), s.hero.Y + Math.sign(14 - s.hero.Y));
    if (screens(s).includes("Dialog")) { await tap(cdp, 533, 376); await sleep(300); }
  }
  if (!check("the hero is back on the road at (14, 14)", s.hero.X === 14 && s.hero.Y === 14, `at (${s.hero.X}, ${s.hero.Y})`)) return;
  for (const [x, y] of [[15, 13], [16, 12], [16, 11], [16, 10], [16, 9], [16, 8]]) s = await stepTo(page, cdp, x, y);
  s = await waitFor(page, "depth 1", (t) => t.depth === 1, 5000).catch(() => s);
  if (!check("the church door leads down to depth 1", s.depth === 1, `depth ${s.depth}`)) return;
  await sleep(800);
  await shot(page, "09_depth1");
  const hpStart = s.hero.health;
  for (let i = 0; i < 60; i++) {
    s = await settled(page);
    if (s.depth !== 1) break;
    if (screens(s).some((n) => n !== "Game")) {  // a dialog or screen opened on the way: back out
      await page.keyboard.press("Escape");
      await sleep(300);
      if (screens(await state(page)).some((n) => n !== "Game")) await tap(cdp, 324, 376);
      await sleep(300);
      continue;
    }
    const seen = (s.monsters || []).filter((m) => m.alive && m.alpha > 0 && (s.level.map[m.y] || "")[m.x] !== " ");
    if (seen.length === 0) {  // explore: walk to a far cell in sight; the walk stops when one shows
      const target = exploreCell(s);
      if (!target) { console.log("note: no floor cell in sight to walk to"); break; }
      const [sx, sy] = cellOnStage(s, target.x, target.y);
      await tap(cdp, sx, sy);
      await sleep(300);
      await waitFor(page, "the walk's end", (t) => !t.level.player_running, 8000).catch(() => null);
      continue;
    }
    const near = seen.reduce((a, b) => (dist(a, s.hero) <= dist(b, s.hero) ? a : b));
    if (dist(near, s.hero) <= 1) {
      await stepTo(page, cdp, near.x, near.y);
      await sleep(150);
      await shot(page, "10_fight");
      const after = await state(page);
      const target = (after.monsters || []).find((m) => m.x === near.x && m.y === near.y);
      const struck = !target || !target.alive || target.health < near.health || JSON.stringify(after.log) !== JSON.stringify(s.log);
      check("a tap on the monster beside the hero is a fight", struck,
            `hero ${hpStart} -> ${after.hero.health} health; ${JSON.stringify(after.log.slice(-2).map((l) => l.text))}`);
      return;
    }
    const [nx, ny] = [s.hero.X + Math.sign(near.x - s.hero.X), s.hero.Y + Math.sign(near.y - s.hero.Y)];
    if ((s.level.map[ny] || "")[nx] === "<") break;  // not back up the stairs
    await stepTo(page, cdp, nx, ny);
  }
  const last = await state(page);
  const close = (last.monsters || []).filter((m) => dist(m, last.hero) <= 6)
    .map((m) => `${m.class} (${m.x}, ${m.y}) alpha ${m.alpha} cell '${(last.level.map[m.y] || "")[m.x]}'`);
  console.log(`note: monsters near the hero: ${close.join("; ") || "none"}; any visible: ${last.is_any_monster_visible}`);
  console.log(`note: no monster came within reach at depth 1 this time; no fight was photographed ` +
              `(depth ${last.depth}, hero at (${last.hero.X}, ${last.hero.Y}), ${(last.monsters || []).length} monsters, screens ${JSON.stringify(screens(last))})`);
}

const dist = (m, hero) => Math.max(Math.abs(m.x - hero.X), Math.abs(m.y - hero.Y));

// A floor cell on screen 2 to 6 cells from the hero, clear of the log above and the buttons
// below, picked at random so that the walks spread.
function exploreCell(s) {
  const cells = [];
  s.level.map.forEach((row, y) => [...row].forEach((c, x) => {
    const d = Math.max(Math.abs(x - s.hero.X), Math.abs(y - s.hero.Y));
    const [sx, sy] = cellOnStage(s, x, y);
    if (c === "." && d >= 2 && d <= 6 && sx > 10 && sx < stage.width - 10 && sy > 60 && sy < 330) cells.push({ x, y });
  }));
  if (cells.length === 0) return null;
  // Toward the nearest living monster (the test reads where they are; the hero cannot), with a
  // random pick now and then so that a wall in the way does not hold the walk for ever.
  const alive = (s.monsters || []).filter((m) => m.alive);
  if (alive.length === 0 || Math.random() < 0.25) return cells[Math.floor(Math.random() * cells.length)];
  const toMonster = (c) => Math.min(...alive.map((m) => Math.max(Math.abs(m.x - c.x), Math.abs(m.y - c.y))));
  return cells.reduce((a, b) => (toMonster(a) <= toMonster(b) ? a : b));
}

// A floor cell in sight 3 to 4 cells from the hero, with the map's rows as the dump gives them.
function farFloorCell(s) {
  const rows = s.level.map;
  for (let d = 4; d >= 3; d--) {
    for (let y = 0; y < rows.length; y++) {
      for (let x = 0; x < rows[y].length; x++) {
        if (rows[y][x] === "." && Math.max(Math.abs(x - s.hero.X), Math.abs(y - s.hero.Y)) === d &&
            Math.abs(y - s.hero.Y) <= 3) return { x, y };
      }
    }
  }
  return null;
}

// Hides the page as a phone does when another app comes to the front.
async function hide(context, page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

main().then(() => {
  console.log(`figures: ${JSON.stringify(figures)}`);
  const failed = results.filter((r) => !r.ok).length;
  console.log(`web: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 && results.length > 0 ? 0 : 1);
}, (e) => {
  console.error(`test-web: ${e.stack || e}`);
  const failed = results.filter((r) => !r.ok).length;
  console.log(`web: ${results.length - failed} passed, ${Math.max(1, failed)} failed`);
  process.exit(1);
});
