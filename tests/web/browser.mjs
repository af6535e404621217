// What the browser test's parts share: the checks and figures, the server, the page's state
// read without a user gesture, touch input through the DevTools protocol, and screenshots.
import fs from "node:fs";
import path from "node:path";
import { spawn } from "node:child_process";
import { decodePng } from "../../scripts/web/png.mjs";

export const stage = { width: 648, height: 408 };
export const profiles = {
  phone: { width: 844, height: 390, scale: 3 },        // a phone held sideways
  smallPhone: { width: 640, height: 360, scale: 2 },
  tablet: { width: 1180, height: 820, scale: 2 },
};
export const results = [];
export const figures = {};

export function check(name, ok, detail = "") {
  results.push({ name, ok: Boolean(ok) });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ` (${detail})` : ""}`);
  return Boolean(ok);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// scripts/web/serve on a free port of the loopback; `sent()` is what it has sent so far:
// the bytes of the bodies and the requests, as its log tells them.
export function serve(folder, root) {
  const child = spawn("python3", [path.join(root, "scripts/web/serve"), folder, "--bind", "127.0.0.1", "--port", "0"],
                      { stdio: ["ignore", "pipe", "pipe"] });
  const log = [];
  let rest = "";
  child.stderr.on("data", (d) => {
    rest += d;
    const lines = rest.split("\n");
    rest = lines.pop();
    for (const line of lines) {
      const m = /"(\w+) (\S+) [^"]*" (\d+) (\d+|-) (\S+)/.exec(line);
      if (m) log.push({ path: m[2], status: Number(m[3]), bytes: Number(m[4]) || 0, coding: m[5] });
    }
  });
  return new Promise((resolve, reject) => {
    child.on("exit", (code) => reject(new Error(`serve stopped (${code})`)));
    child.stdout.once("data", (d) => {
      const port = Number(/localhost:(\d+)/.exec(String(d))[1]);
      resolve({ url: `http://127.0.0.1:${port}/`, port, log, stop: () => child.kill() });
    });
  });
}

export function contextOptions(profile) {
  return { viewport: { width: profile.width, height: profile.height }, deviceScaleFactor: profile.scale,
           isMobile: true, hasTouch: true };
}

// An expression evaluated in the page as a script of its own would be: not as a user's
// gesture (Playwright's own evaluation counts as one, and would let the page start sound).
const sessions = new WeakMap();
export async function cdpOf(page) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  return sessions.get(page);
}
export async function js(page, expression) {
  const cdp = await cdpOf(page);
  const r = await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
  return r.result.value;
}

export const state = (page) => js(page, "window.Module && Module._morvath_state ? JSON.parse(Module.UTF8ToString(Module._morvath_state())) : null");
export const screens = (s) => (s && s.screens ? s.screens.map((x) => x.name) : []);

// Polls `read()` until `test` holds of what it gives; a check that fails names what was
// awaited when it does not within the time (unless `quiet`, for a caller that says it itself).
export async function waitUntil(what, read, test, timeoutMs = 20000, quiet = false, describe = () => "") {
  const start = Date.now();
  let v = null;
  while (Date.now() - start < timeoutMs) {
    v = await read().catch(() => null);
    if (v !== null && test(v)) return v;
    await sleep(50);  // the polling interval
  }
  if (!quiet) check(`waits for ${what}`, false, `not within ${timeoutMs} ms; ${describe(v)}`);
  throw new Error(`gave up waiting for ${what}`);
}

// Until the game's state (the dump with the page's counters) passes `test`.
export const waitFor = (page, what, test, timeoutMs = 20000, quiet = false) =>
  waitUntil(what, () => state(page), test, timeoutMs, quiet, (s) => `screens ${JSON.stringify(screens(s))}`);

// Until an expression evaluated in the page passes `test`.
export const waitForPage = (page, what, expression, test, timeoutMs = 20000, quiet = false) =>
  waitUntil(what, () => js(page, expression), test, timeoutMs, quiet, (v) => `last ${JSON.stringify(v)}`);

// Until the game has stepped `frames` more frames: by then it has handled what was sent to it
// before, and drawn the picture of the state it is in.
export async function steps(page, what, frames = 3) {
  const from = (await state(page)).web.steps;
  return waitFor(page, what, (s) => s.web.steps >= from + frames);
}

// Until the camera and the zoom have stopped gliding (a cell is then where a tap will land)
// and the game has drawn them.
export async function settled(page, what = "the camera to settle") {
  let last = null;
  const still = (s) => {
    const view = s.level ? JSON.stringify([s.level.camera, s.level.scale]) : "";
    const same = last && last.view === view && s.web.steps >= last.steps + 2;
    if (!last || last.view !== view) last = { view, steps: s.web.steps };
    return same;
  };
  return waitFor(page, what, still, 10000);
}

export async function shot(page, dir, name) {
  const buffer = await page.screenshot({ path: path.join(dir, `${name}.png`) });
  return decodePng(buffer);
}

// Stage units to the page's CSS pixels (the canvas fills the page).
export const toPage = (profile, x, y) => ({ x: (x * profile.width) / stage.width, y: (y * profile.height) / stage.height });

// One finger at a point of the page, as a touch screen reports it.
export async function touchAt(page, x, y) {
  const cdp = await cdpOf(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(60);  // the finger rests as long as a tap does
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// One finger at a point of the stage.
export async function tap(page, profile, x, y) {
  const p = toPage(profile, x, y);
  await touchAt(page, p.x, p.y);
}

export function readFiles(root, names) {
  for (const f of names) {
    if (!fs.existsSync(path.join(root, f))) throw new Error(`${root}/${f} is missing: run scripts/build-web first`);
  }
}
