// The browser build played in Chromium with a phone's profile: real touch events (the
// DevTools protocol's touch input, as a touch screen sends them) go through the title
// screens into the village, play a few turns, pinch the map, hide the page and reload it.
// Screenshots go to build-web/shots/; every check prints one line, and any failed check
// fails the run.
//
//   node tests/web/test_web.mjs [BUILD_WEB_DIR]
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { changedShare, regionStats } from "../../scripts/web/png.mjs";
import { cdpOf, check, contextOptions, figures, js, profiles, readFiles, results, screens, serve, settled, shot as shotIn,
         sleep, stage, state, steps, tap as tapIn, waitFor, waitForPage } from "./browser.mjs";
import { compressionChecks, exitCheck, manifestChecks, offlineCheck, profileChecks, safeAreaCheck, startFigures,
         updateCheck } from "./phone_release.mjs";

const here = path.dirname(new URL(import.meta.url).pathname);
const repo = path.resolve(here, "../..");
const root = path.resolve(process.argv[2] || path.join(repo, "build-web"));
const shotsDir = path.join(root, "shots");
const phone = profiles.phone;
const shot = (page, name) => shotIn(page, shotsDir, name);
const tap = (page, x, y) => tapIn(page, phone, x, y);
const toPage = (x, y) => ({ x: (x * phone.width) / stage.width, y: (y * phone.height) / stage.height });

function findChromium() {
  if (process.env.MORVATH_CHROMIUM) return process.env.MORVATH_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error("no Chromium on PATH (apt-get install chromium, or set MORVATH_CHROMIUM)");
}

async function main() {
  readFiles(root, ["index.html", "sw.js", "manifest.webmanifest", "icon-192.png"]);
  fs.rmSync(shotsDir, { recursive: true, force: true });
  fs.mkdirSync(shotsDir, { recursive: true });
  const server = await serve(root, repo);
  // A phone's rule for sound: a page may start it only inside a user's activation.
  const args = ["--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--autoplay-policy=document-user-activation-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
  try {
    await startFigures(browser, server.url, server);
    await compressionChecks(server.url, root);
    const context = await browser.newContext(contextOptions(phone));
    const page = await context.newPage();
    await run(context, page, server.url);
    await profileChecks(browser, server.url, shotsDir);
    await updateCheck(browser, root, repo);
  } finally {
    await browser.close();
    server.stop();
  }
}

function watchConsole(page, errors) {
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    if (m.type() === "warning") {
      console.log(`page: ${m.text()}`);  // the game's debug log
      if (/^No (picture|atlas) named/.test(m.text())) errors.push(m.text());
    }
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("requestfailed", (r) => { if (!r.url().includes("/sw.js")) errors.push(`request failed: ${r.url()}`); });
  page.on("response", (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });
}

// Two fingers on a horizontal line through (cx, cy), moved from `from` to `to` apart.
async function pinch(page, cx, cy, from, to, steps) {
  const cdp = await cdpOf(page);
  // The fingers move at a hand's pace: the gesture's timing is what is sent.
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
async function tapOnce(page, x, y, what) {
  const before = (await state(page)).web.presses;
  await tap(page, x, y);
  await waitFor(page, `${what}: the press`, (s) => s.web.presses > before, 3000, true).catch(() => null);
  const after = (await steps(page, `${what}: frames after the press`)).web.presses;  // a mouse copy would be counted by now
  return check(`${what}: the tap reaches the game once`, after - before === 1, `${after - before} presses`);
}

// Frames stepped and drawn per second over a while, and the display frames the browser gave
// the page meanwhile (fewer than the screen's rate when filling and composing the canvas
// takes too long).
const displayFrames = `(() => { if (!window.morvathDisplayFrames) { window.morvathDisplayFrames = 1;
  const count = () => { window.morvathDisplayFrames++; requestAnimationFrame(count); }; requestAnimationFrame(count); }
  return window.morvathDisplayFrames; })()`;
async function rates(page, ms) {
  const a = (await state(page)).web;
  const fa = await js(page, displayFrames);
  const t0 = Date.now();
  await sleep(ms);  // the period measured
  const b = (await state(page)).web;
  const fb = await js(page, displayFrames);
  const s = (Date.now() - t0) / 1000;
  return { steps: (b.steps - a.steps) / s, drawn: (b.drawn - a.drawn) / s, display: (fb - fa) / s };
}

async function run(context, page, url) {
  const errors = [];
  watchConsole(page, errors);
  const t0 = Date.now();
  await page.goto(url);

  // Loading: the game's loading screen, then the language screen over the night backdrop.
  const loading = await waitFor(page, "the loading screen", (s) => s.loading === true && s.frame >= 1, 30000);
  const loadingShot = await shot(page, "01_loading");
  check("the loading screen is drawn", regionStats(loadingShot, 0, 0, loadingShot.width, loadingShot.height).lit > 0.02,
        `text ${JSON.stringify(loading.loading_text)}`);
  await waitFor(page, "the language screen", (s) => screens(s).includes("SetLang"), 30000);
  figures.languageScreenMs = Date.now() - t0;
  await steps(page, "the language screen drawn");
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
  check("the picture fills the phone's screen", W === phone.width * phone.scale && H === phone.height * phone.scale,
        `${W}x${H}`);
  check("the loading screen and the language screen differ", changedShare(loadingShot, lang) > 0.05);

  await manifestChecks(page, url);

  // The title flow by taps: English, New game, Play. The first tap also lets the page play
  // sound and asks for the full screen; it still reaches the game.
  const audioExpr = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
  const audio = () => js(page, audioExpr);
  const audioBefore = await audio();
  // The finger goes down and stays a while: no activation yet, so no sound may start.
  const flag = toPage(272, 204);
  const pressesBefore = (await state(page)).web.presses;
  await (await cdpOf(page)).send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...flag, id: 1 }] });
  await sleep(400);  // a finger held down: time passes, and no sound may start meanwhile
  const audioFingerDown = await audio();
  await (await cdpOf(page)).send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitForPage(page, "the sound to run after the tap", audioExpr, (a) => a === "running", 3000, true).catch(() => null);
  await waitFor(page, "the English flag's press", (s) => s.web.presses > pressesBefore, 3000, true).catch(() => null);
  const pressesAfter = (await steps(page, "frames after the English flag's press")).web.presses;
  const audioAfter = await audio();
  check("English flag: the tap reaches the game once", pressesAfter - pressesBefore === 1, `${pressesAfter - pressesBefore} presses`);
  const asked = await js(page, "({ ...window.morvathPage, fullscreen: Boolean(document.fullscreenElement) })");
  check("the sound, held back until a user's activation, runs after the first tap", audioBefore !== "running" && audioAfter === "running",
        `audio ${audioBefore}, finger down ${audioFingerDown}, lifted ${audioAfter}, after ${asked.audioResumes} resumes`);
  check("the first tap asks for the full screen", asked.fullscreenAsked >= 1,
        `asked ${asked.fullscreenAsked}, refused ${asked.fullscreenRefused}, full screen ${asked.fullscreen}`);
  check("the page asks to keep its stored game", asked.persisted !== null, `persisted ${asked.persisted}`);
  // The game's whole-factor canvas, enlarged by the browser.
  figures.canvas = await js(page, "[Module.canvas.width, Module.canvas.height]");
  await waitFor(page, "the main menu", (s) => screens(s).includes("MainMenu"));
  await steps(page, "the main menu drawn");
  await shot(page, "03_main_menu");
  // The sound stopped from outside (a call, another app's sound): the next tap wakes it.
  const stopped = await js(page, "Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state)");
  await tap(page, 620, 20);
  await waitForPage(page, "the sound to wake", audioExpr, (a) => a === "running", 3000, true).catch(() => null);
  await steps(page, "frames after the tap that wakes the sound");
  const woken = await audio();
  check("a tap wakes the sound again after it was stopped", stopped === "suspended" && woken === "running" &&
        screens(await state(page))[0] === "MainMenu", `${stopped} -> ${woken}`);
  await tapOnce(page, 324, 123, "New game");
  await waitFor(page, "hero creation", (s) => screens(s).includes("CreateHero"));
  await steps(page, "hero creation drawn");
  await shot(page, "04_create_hero");
  await tapOnce(page, 537, 377, "Play");
  const inGame = await waitFor(page, "the village", (s) => screens(s).includes("Game") && s.depth === 0);
  // The welcome words open over the village once the camera has come to the hero.
  await waitFor(page, "the welcome words", (s) => screens(s).includes("Dialog") && s.dialog.shown, 5000, true).catch(() => null);
  await settled(page, "the camera on the hero in the village");
  await shot(page, "05_village_welcome");
  if (screens(inGame).includes("Dialog") || screens(await state(page)).includes("Dialog")) {
    await tap(page, 324, 376);  // the welcome words close with their one button
    await waitFor(page, "the welcome dialog to close", (s) => !screens(s).includes("Dialog"));
  }
  await settled(page, "the village without the welcome words");
  const village = await shot(page, "06_village");
  check("the village is drawn", regionStats(village, Math.round(W * 0.3), Math.round(H * 0.3), Math.round(W * 0.4), Math.round(H * 0.4)).lit > 0.5);

  // A few turns by taps: down, down, up; each tap a step to the cell below or above.
  const start = await state(page);
  const moves = [[324, 252, 0, 1], [324, 252, 0, 1], [324, 156, 0, -1]];
  let x = start.hero.X, y = start.hero.Y, turns = 0;
  for (const [tx, ty, dx, dy] of moves) {
    await tapOnce(page, tx, ty, `step (${dx}, ${dy})`);
    const after = await waitFor(page, "the step", (s) => s.hero.X !== x || s.hero.Y !== y, 5000).catch(() => null);
    if (after) {
      turns += check(`a tap steps the hero to (${x + dx}, ${y + dy})`, after.hero.X === x + dx && after.hero.Y === y + dy,
                     `at (${after.hero.X}, ${after.hero.Y})`) ? 1 : 0;
      x = after.hero.X;
      y = after.hero.Y;
    }
    await settled(page, "the camera after the step");
  }
  check("three turns are played by taps", turns === 3, `${turns}`);
  await shot(page, "07_after_steps");

  // Idle: the frame clock runs at 32 a second, and an unchanged picture is not drawn again.
  await settled(page, "the camera before the idle figures");
  const idle = await rates(page, 3000);
  figures.idle = idle;
  check("the idle game steps 32 frames a second", idle.steps > 28 && idle.steps < 36, `${idle.steps.toFixed(1)}/s`);

  // Two fingers spread: the map zooms in, and the zoom is kept in the settings record.
  const before = await state(page);
  await pinch(page, 324, 204, 100, 220, 10);
  const zoomed = await waitFor(page, "the zoom", (s) => s.level.scale > before.level.scale + 0.2, 5000);
  check("a two-finger pinch zooms the map in", zoomed.level.scale > before.level.scale + 0.2,
        `scale ${before.level.scale.toFixed(2)} -> ${zoomed.level.scale.toFixed(2)}`);
  await settled(page, "the zoom to settle");
  await shot(page, "08_zoomed");
  const savedZoom = (await state(page)).web.settings;
  check("the zoom is stored in the settings record", savedZoom && typeof savedZoom === "object",
        JSON.stringify(savedZoom));
  await waitForPage(page, "the records to reach IndexedDB", "Module.morvathStorage", (m) => m.synced >= 1 || m.errors > 0,
                    5000, true).catch(() => null);
  const synced = await js(page, "Module.morvathStorage");
  check("the settings reach IndexedDB", synced.synced >= 1 && synced.errors === 0, JSON.stringify(synced));

  // Walking: a tap on a far cell in sight starts the automatic walk.
  await pinch(page, 324, 204, 220, 100, 10);
  await waitFor(page, "the zoom back", (s) => Math.abs(s.level.scale - 1) < 0.05, 5000).catch(() => null);
  await settled(page, "the zoom back to settle");
  figures.cpu1 = { idle: figures.idle, walking: await walk(page) };
  // The same with the CPU slowed four times, as on a cheap phone.
  const cdp = await cdpOf(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await steps(page, "frames on the slowed CPU", 8);
  figures.cpu4 = { idle: await rates(page, 2000), walking: await walk(page) };
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  console.log(`figures: drawn frames a second idle and walking, CPU x1 ${JSON.stringify(figures.cpu1)}, x4 ${JSON.stringify(figures.cpu4)}`);
  await settled(page, "the camera after the walks");

  // Hidden page: 2 frames a second, nothing drawn, the music stopped; shown again: 32.
  await hide(context, page, true);
  await waitFor(page, "the hidden page to stop drawing", (s) => !s.web.rendering && s.web.frameRate <= 2, 5000);
  const hidden = await rates(page, 3000);
  const hiddenState = await state(page);
  figures.hidden = hidden;
  check("the hidden page steps 2 frames a second", hidden.steps >= 1 && hidden.steps <= 2.6, `${hidden.steps.toFixed(2)}/s`);
  check("the hidden page draws nothing", hidden.drawn === 0, `${hidden.drawn.toFixed(2)} drawn/s`);
  check("the hidden page has no focus and no music", !hiddenState.web.focused && !hiddenState.web.musicPlaying,
        `focused ${hiddenState.web.focused}, music ${hiddenState.web.musicPlaying}`);
  await hide(context, page, false);
  await waitFor(page, "the shown page to draw again", (s) => s.web.rendering && s.web.frameRate >= 32, 5000);
  await steps(page, "frames on the shown page");
  const shown = await rates(page, 2000);
  check("the page shown again steps 32 frames a second", shown.steps > 28 && shown.steps < 36, `${shown.steps.toFixed(1)}/s`);

  await descendAndFight(page);

  // The browser's back gesture is the game's back key: the page stays, the game goes on.
  const beforeBack = await state(page);
  await page.goBack({ timeout: 3000 }).catch(() => null);
  await waitFor(page, "the back key", (s) => s.web.backs > beforeBack.web.backs, 3000, true).catch(() => null);
  await steps(page, "frames after the back key");
  const afterBack = await state(page).catch(() => null);
  check("the back gesture reaches the game as the back key and the page stays",
        afterBack && afterBack.web.backs === beforeBack.web.backs + 1 &&
        JSON.stringify(screens(afterBack)) === JSON.stringify(screens(beforeBack)),
        afterBack ? `backs ${afterBack.web.backs}, screens ${JSON.stringify(screens(afterBack))}` : "the page is gone");
  await page.keyboard.press("Escape");
  await steps(page, "frames after Escape", 5);  // nothing may change: the game has had the key by then
  check("Escape leaves the game where it was", JSON.stringify(screens(await state(page))) === JSON.stringify(screens(beforeBack)));

  // The desktop keys reach the game in the browser too: 'i' opens the inventory, 'i' closes it.
  await backToTheMap(page);  // the exploration may have left words on the screen
  const beforeKeys = screens(await state(page))[0];
  await page.keyboard.press("i");
  await waitFor(page, "the inventory", (s) => screens(s)[0] === "Inventory", 3000, true).catch(() => null);
  const opened = screens(await state(page))[0];
  await page.keyboard.press("i");
  await waitFor(page, "the inventory to close", (s) => screens(s)[0] === "Game", 3000, true).catch(() => null);
  const closed = screens(await state(page))[0];
  check("the i key opens and closes the inventory", beforeKeys === "Game" && opened === "Inventory" && closed === "Game",
        `${beforeKeys}, then ${opened}, then ${closed}`);

  // Held upright, the page asks for the phone to be turned.
  await page.setViewportSize({ width: phone.height, height: phone.width });
  const hintExpr = `getComputedStyle(document.getElementById("turn")).display`;
  await waitForPage(page, "the turn-your-phone hint", hintExpr, (d) => d === "flex", 3000, true).catch(() => null);
  const hint = await js(page, hintExpr);
  const upright = await shot(page, "11_upright");
  const middle = regionStats(upright, 0, Math.round(upright.height * 0.4), upright.width, Math.round(upright.height * 0.2));
  check("a phone held upright sees the turn-your-phone hint", hint === "flex" && middle.lit > 0.01, `display ${hint}`);
  await waitFor(page, "the game to stop drawing under the hint", (s) => !s.web.rendering, 3000, true).catch(() => null);
  const covered = await rates(page, 2000);
  figures.upright = covered;
  check("nothing is drawn under the hint", covered.drawn === 0, `${covered.drawn.toFixed(2)} drawn/s, ${covered.steps.toFixed(1)} steps/s`);
  await page.setViewportSize({ width: phone.width, height: phone.height });
  await waitFor(page, "the game to draw again held sideways", (s) => s.web.rendering, 5000);

  // Reload with the same storage: the stored zoom comes back.
  const zoomBefore = (await state(page)).web.settings;
  await page.reload();
  await waitFor(page, "the language screen after the reload", (s) => screens(s).includes("SetLang"), 30000);
  const reloaded = await state(page);
  check("a reload finds the stored settings", JSON.stringify(reloaded.web.settings) === JSON.stringify(zoomBefore),
        `${JSON.stringify(reloaded.web.settings)}`);
  // A new game after the reload shows the map at the stored zoom.
  await steps(page, "the language screen after the reload drawn");
  await tap(page, 272, 204);
  await waitFor(page, "the main menu after the reload", (s) => screens(s).includes("MainMenu"));
  await steps(page, "the main menu after the reload drawn");
  await tap(page, 324, 123);
  await waitFor(page, "hero creation after the reload", (s) => screens(s).includes("CreateHero"));
  await steps(page, "hero creation after the reload drawn");
  await tap(page, 537, 377);
  const again = await waitFor(page, "the village after the reload", (s) => screens(s).includes("Game") && s.level);
  const storedZoom = zoomBefore && zoomBefore.zoom;
  check("the new game shows the map at the stored zoom", typeof storedZoom === "number" && Math.abs(again.level.scale - storedZoom) < 1e-6,
        `scale ${again.level.scale}, stored ${storedZoom}`);
  await settled(page, "the camera on the hero after the reload");
  await shot(page, "12_after_reload");
  await safeAreaCheck(page, shotsDir);

  // Offline, then the main menu's Exit and the closing screen's way back in.
  await offlineCheck(context, page);
  await steps(page, "the language screen offline drawn");
  await tap(page, 272, 204);
  await waitFor(page, "the main menu offline", (s) => screens(s).includes("MainMenu"));
  await steps(page, "the main menu offline drawn");
  await exitCheck(page, phone, shotsDir);

  check("no console errors", errors.length === 0, errors.slice(0, 5).join(" | "));
}

// A tap on a floor cell three or four cells away starts the automatic walk; the frame rates
// while it goes.
async function walk(page) {
  // A cell may hold a villager, whom a tap talks to: the next cell is tried then.
  for (const target of farFloorCells(await settled(page)).slice(0, 4)) {
    const here = await settled(page);
    const [sx, sy] = cellOnStage(here, target.x, target.y);
    await tap(page, sx, sy);
    const walking = await waitFor(page, "the walk", (s) => s.level.player_running, 3000, true).catch(() => null);
    if (!walking) {
      console.log(`note: a tap on (${target.x}, ${target.y}) started no walk; screens ${JSON.stringify(screens(await state(page)))}`);
      if (screens(await state(page)).includes("Dialog")) await page.keyboard.press("Escape");
      await waitFor(page, "the words to close", (s) => !screens(s).includes("Dialog"), 3000, true).catch(() => null);
      continue;
    }
    const r = await rates(page, 700);
    await waitFor(page, "the walk's end", (s) => !s.level.player_running, 10000, true).catch(() => null);
    await settled(page, "the camera after the walk");
    check("a tap on a far cell starts the walk", true, `from (${here.hero.X}, ${here.hero.Y}) to (${target.x}, ${target.y})`);
    return r;
  }
  check("a tap on a far cell starts the walk", false, "no far floor cell in sight started one");
  return null;
}

// The stage position of a cell's centre, from the camera (the map's offset) and the zoom.
function cellOnStage(s, x, y) {
  const [cx, cy] = s.level.camera, scale = s.level.scale;
  return [cx + (x * 48 + 24) * scale, cy + (y * 48 + 24) * scale];
}

// Closes whatever stands over the map: Escape first (the screen's own close), then a dialog's
// buttons where they stand — the centre one, the right one (a "no"), the left one — since a
// dialog of two buttons has no CLOSE for Escape to press.
async function backToTheMap(page) {
  const onlyGame = (t) => !screens(t).some((n) => n !== "Game");
  if (onlyGame(await state(page))) return;
  await page.keyboard.press("Escape");
  await waitFor(page, "the screen to close", onlyGame, 2000, true).catch(() => null);
  for (const [x, what] of [[324, "centre"], [533, "right"], [115, "left"]]) {
    if (onlyGame(await state(page))) return;
    await tap(page, x, 376);
    await waitFor(page, `the screen to close by its ${what} button`, onlyGame, 2000, true).catch(() => null);
  }
}

// One step (or blow) by a tap on the neighbouring cell; the new state once the turn is over.
async function stepTo(page, x, y) {
  const s = await settled(page);
  const [sx, sy] = cellOnStage(s, x, y);
  await tap(page, sx, sy);
  // The turn is played once the hero has moved, struck, spoken or been stopped by a screen.
  const turn = (t) => JSON.stringify([t.hero.X, t.hero.Y, t.log, screens(t), (t.monsters || []).map((m) => m.health)]);
  const was = turn(s);
  await waitFor(page, "the turn", (t) => turn(t) !== was, 3000, true).catch(() => null);
  return settled(page, "the camera after the turn");
}

// Up the village road to the church door and down to depth 1; there, steps toward the nearest
// monster in sight until the hero fights it (the level is new each game, so the fight is
// photographed when it happens within the steps allowed, and said when it does not).
async function descendAndFight(page) {
  let s = await state(page);
  // Back to the road below Gildrim's counter, from wherever the walk ended.
  for (let i = 0; i < 24 && (s.hero.X !== 14 || s.hero.Y !== 14); i++) {
    s = await stepTo(page, s.hero.X + Math.sign(14 - s.hero.X), s.hero.Y + Math.sign(14 - s.hero.Y));
    if (screens(s).includes("Dialog")) {
      await tap(page, 533, 376);
      await waitFor(page, "the words to close", (t) => !screens(t).includes("Dialog"), 3000, true).catch(() => null);
      s = await state(page);
    }
  }
  if (!check("the hero is back on the road at (14, 14)", s.hero.X === 14 && s.hero.Y === 14, `at (${s.hero.X}, ${s.hero.Y})`)) return;
  for (const [x, y] of [[15, 13], [16, 12], [16, 11], [16, 10], [16, 9], [16, 8]]) s = await stepTo(page, x, y);
  s = await waitFor(page, "depth 1", (t) => t.depth === 1, 5000).catch(() => s);
  if (!check("the church door leads down to depth 1", s.depth === 1, `depth ${s.depth}`)) return;
  await settled(page, "the camera at depth 1");
  await shot(page, "09_depth1");
  const hpStart = s.hero.health;
  for (let i = 0; i < 60; i++) {
    s = await settled(page);
    if (s.depth !== 1) break;
    if (screens(s).some((n) => n !== "Game")) {  // a dialog or screen opened on the way: back out
      await backToTheMap(page);
      continue;
    }
    const seen = (s.monsters || []).filter((m) => m.alive && m.alpha > 0 && (s.level.map[m.y] || "")[m.x] !== " ");
    if (seen.length === 0) {  // explore: walk to a far cell in sight; the walk stops when one shows
      const target = exploreCell(s);
      if (!target) { console.log("note: no floor cell in sight to walk to"); break; }
      const [sx, sy] = cellOnStage(s, target.x, target.y);
      await tap(page, sx, sy);
      await waitFor(page, "the walk's start", (t) => t.level.player_running || t.hero.X !== s.hero.X || t.hero.Y !== s.hero.Y, 2000, true).catch(() => null);
      await waitFor(page, "the walk's end", (t) => !t.level.player_running, 8000).catch(() => null);
      continue;
    }
    const near = seen.reduce((a, b) => (dist(a, s.hero) <= dist(b, s.hero) ? a : b));
    if (dist(near, s.hero) <= 1) {
      await stepTo(page, near.x, near.y);
      await steps(page, "the blow drawn");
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
    await stepTo(page, nx, ny);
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

// The floor cells in sight 3 to 4 cells from the hero, farthest first, with the map's rows as
// the dump gives them.
function farFloorCells(s) {
  const rows = s.level.map, cells = [];
  for (let d = 4; d >= 3; d--) {
    for (let y = 0; y < rows.length; y++) {
      for (let x = 0; x < rows[y].length; x++) {
        if (rows[y][x] === "." && Math.max(Math.abs(x - s.hero.X), Math.abs(y - s.hero.Y)) === d &&
            Math.abs(y - s.hero.Y) <= 3) cells.push({ x, y });
      }
    }
  }
  return cells;
}

// Hides the page as a phone does when another app comes to the front.
async function hide(context, page, hidden) {
  await js(page, `(() => {
    const h = ${hidden};
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  })()`);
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
