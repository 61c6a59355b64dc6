// The web build played by touch in headless Chromium, as on a phone held in landscape: from the
// title through the story and the map into mission 0, which is won by buying units with taps;
// then the page is reloaded and the map must show the mission won. Every tap is a real touch
// (the DevTools protocol's touch events) at a button's centre as the game reports it, and each
// tap must be followed by what it does, so a tap that does not reach the game fails the test.
//   node tests/web/play.mjs URL [--shots DIR] [--chromium PATH]
//                           [--refuse-storage | --broken-download | --missing-pack]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(process.env.SC_PUPPETEER_DIR ? path.join(process.env.SC_PUPPETEER_DIR, "x.js") : import.meta.url);
const puppeteer = require("puppeteer-core");

const args = process.argv.slice(2);
const url = args.find((a) => !a.startsWith("--") && /^https?:/.test(a));
const opt = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };
const shots = opt("--shots");
const refuseStorage = args.includes("--refuse-storage");
const missingPack = args.includes("--missing-pack");
const brokenPack = args.includes("--broken-download");
const isMain = import.meta.url === `file://${process.argv[1]}`;
if (isMain && !url) {
  console.error("usage: node play.mjs URL [--shots DIR] [--chromium PATH] [--refuse-storage | --broken-download | --missing-pack]");
  process.exit(2);
}

function findChromium() {
  const given = opt("--chromium") || process.env.CHROMIUM;
  if (given) return given;
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  throw new Error("no chromium on PATH (set CHROMIUM or pass --chromium)");
}

export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const UA = "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36";

export async function launch(extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sc-web-profile-"));
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=user-gesture-required", `--user-data-dir=${profile}`, ...extra];
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args: flags,
    defaultViewport: null, protocolTimeout: 120000 });
  browser.profile = profile;
  return browser;
}

export async function openPage(browser, { refuse = false } = {}) {
  const page = await browser.newPage();
  await page.setUserAgent(UA);
  await page.setViewport(PHONE);
  page.problems = [];
  page.log = [];
  page.on("pageerror", (e) => page.problems.push("page error: " + e.message));
  page.on("console", (m) => page.log.push(m.text()));
  // As a phone's browser does: sound is held back until the first tap. (Headless Chromium lets
  // audio start at once, so each audio context starts suspended here.)
  await page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext || window.webkitAudioContext;
    if (!Real) return;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...a) { super(...a); this.suspend(); }
    };
  });
  if (refuse)  // private mode: the browser's database refuses every request
    await page.evaluateOnNewDocument(() => {
      const no = () => { throw new DOMException("storage refused", "SecurityError"); };
      Object.defineProperty(window, "indexedDB", { get() { return { open: no, deleteDatabase: no }; } });
    });
  return page;
}

export async function state(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module._sc_state) return { started: false };
    return JSON.parse(Module.UTF8ToString(Module._sc_state()));
  });
}

// Waits until `test(state)` holds; fails with what was last seen.
export async function until(page, what, test, ms = 30000) {
  const end = Date.now() + ms;
  let s;
  for (;;) {
    if (page.problems.length) throw new Error(page.problems.join("\n"));
    const failed = await page.evaluate(() => window.scFailed);
    if (failed) throw new Error("the page says: " + failed);
    s = await state(page);
    if (s.started && test(s)) return s;
    if (Date.now() > end)
      throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify({ ...s, buttons: Object.keys(s.buttons || {}) })}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const settled = (s) => !s.fading;

// The design area for a drawable, widened to its aspect as on a phone (landscape order).
export function designFor([w, h]) {
  if (h > w) [w, h] = [h, w];
  if (w / h > 760 / 500) return [760 + Math.floor(500 / h * w - 760), 500];
  if (w / h < 760 / 500) return [760, 500 + Math.floor(760 / w * h - 500)];
  return [760, 500];
}
function expectLayout(page, s, set) {
  const [x, y] = designFor(s.drawable);
  if (s.scr_X !== x || s.scr_Y !== y) throw new Error(`design area ${s.scr_X}x${s.scr_Y} for ${s.drawable}, not ${x}x${y}`);
  const line = page.log.filter((l) => /pictures for a/.test(l)).pop() || "";
  if (!line.includes(`${set}x pictures for a ${s.drawable[0]}x${s.drawable[1]}`)) throw new Error(`not the ${set}x set: ${line}`);
}

// A touch at a button's centre, then what the tap must bring about.
// The button must stand still first: a board sliding in moves its buttons, and ignores taps.
export async function tap(page, name, then, what, ms) {
  let s = await until(page, `the button ${name}`, (t) => settled(t) && t.buttons && t.buttons[name]);
  for (let i = 0; i < 50; ++i) {
    await new Promise((r) => setTimeout(r, 150));
    const again = await until(page, `the button ${name}`, (t) => settled(t) && t.buttons && t.buttons[name]);
    const [ax, ay] = again.buttons[name], [bx, by] = s.buttons[name];
    s = again;
    if (Math.abs(ax - bx) < 0.5 && Math.abs(ay - by) < 0.5) break;
  }
  const [x, y] = s.buttons[name];
  await page.touchscreen.tap(x, y);
  if (then) return until(page, `${what} after tapping ${name}`, then, ms);
  return s;
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
}

// From the title to the first episode's missions (through the story on a first Play).
async function toMissions(page) {
  let s = await until(page, "the title", (t) => t.screen === "Title" && settled(t));
  await tap(page, "Title.play", (t) => t.screen !== "Title" && settled(t), "the next screen");
  for (let i = 0; i < 10; ++i) {
    s = await until(page, "a settled screen", settled);
    if (s.screen === "Map") break;
    // A story: its continue button, else a tap anywhere goes on.
    const next = Object.keys(s.buttons).find((n) => n.startsWith(s.screen + "."));
    const before = s.screen;
    if (next) await tap(page, next, (t) => t.screen !== before || t.overlay, "the story to go on");
    else throw new Error(`the screen ${s.screen} offers nothing to tap`);
  }
  s = await until(page, "the map", (t) => t.screen === "Map" && settled(t));
  if (!s.buttons["Map.mission0"])
    s = await tap(page, "Map.episode0", (t) => t.buttons["Map.mission0"] && settled(t), "the missions");
  return s;
}

async function winMission0(page) {
  await tap(page, "Map.mission0", (t) => t.screen === "Game" && settled(t), "mission 0", 20000);
  await shot(page, "web_briefing.png");
  const deadline = Date.now() + 240000;
  let bought = 0, shotTaken = false;
  for (;;) {
    const s = await state(page);
    if (page.problems.length) throw new Error(page.problems.join("\n"));
    if (s.overlay === "Complete") break;
    if (s.overlay === "Fail") throw new Error(`mission 0 was lost (${bought} units bought by taps): ` + JSON.stringify({ ...s, buttons: Object.keys(s.buttons) }));
    if (Date.now() > deadline) throw new Error("mission 0 not won in time: " + JSON.stringify({ ...s, buttons: Object.keys(s.buttons) }));
    if (s.fading) { await new Promise((r) => setTimeout(r, 100)); continue; }
    if (s.buttons["card.ok"]) {
      await tap(page, "card.ok", (t) => !t.buttons["card.ok"], "the card to close");
      continue;
    }
    if (!s.isPlay && !s.overlay && bought === 0) {
      // The briefing: a tap on the battlefield closes it.
      await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.76);
      await new Promise((r) => setTimeout(r, 300));
    }
    if (s.buttons.unit0 && s.mon >= 100) {
      const heroes = s.heroes, mon = s.mon;
      await tap(page, "unit0", (t) => t.heroes > heroes || t.mon < mon || t.overlay, "a unit to be bought", 5000);
      if (bought === 0) {
        // One tap, one unit: the touch must not also arrive as a mouse click.
        await new Promise((r) => setTimeout(r, 400));
        const t = await state(page);
        if (t.heroes !== heroes + 1 || mon - t.mon >= 200)
          throw new Error(`one tap bought ${t.heroes - heroes} units for ${mon - t.mon}`);
      }
      ++bought;
      if (bought === 6 && !shotTaken) { shotTaken = true; await new Promise((r) => setTimeout(r, 2500)); await shot(page, "web_battle.png"); }
      continue;
    }
    await new Promise((r) => setTimeout(r, 250));
  }
  if (bought === 0) throw new Error("no unit was bought by a tap");
  await new Promise((r) => setTimeout(r, 1500));
  await shot(page, "web_complete.png");
  return bought;
}

async function main() {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    const t0 = Date.now();
    await page.goto(url, { waitUntil: "load" });
    await until(page, "the first frame", () => true, 60000);
    await page.waitForFunction(() => window.scFirstFrameAt, { timeout: 60000 });
    let s = await until(page, "the title", (t) => t.screen === "Title" && settled(t), 60000);
    console.log(`title after ${Date.now() - t0} ms; drawable ${s.drawable}, design ${s.scr_X}x${s.scr_Y}`);
    // The drawable is the page's size in device pixels, and the design area has its aspect.
    const [dw, dh] = s.drawable;
    if (Math.abs(dw - PHONE.width * PHONE.deviceScaleFactor) > 2 || Math.abs(dh - PHONE.height * PHONE.deviceScaleFactor) > 2)
      throw new Error(`the drawable is ${dw}x${dh}, not the page's device pixels`);
    expectLayout(page, s, 2);
    await shot(page, "web_title.png");
    // Sound waits for the first tap, as browsers require; until then the game runs silent.
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    const before = await audio();
    if (before === "running") throw new Error("sound ran before any tap");
    // Back (Escape) on the title does nothing: a page cannot close itself.
    await page.focus("#canvas");
    await page.keyboard.press("Escape");
    await new Promise((r) => setTimeout(r, 500));
    s = await until(page, "the title after Escape", (t) => t.screen === "Title" && settled(t), 5000);
    if (s.overlay) throw new Error("Escape on the title opened " + s.overlay);
    await toMissions(page);
    const after = await audio();
    if (after !== "running") throw new Error(`sound did not start at the first tap (${before} -> ${after})`);
    console.log(`sound: ${before} before the first tap, ${after} after it`);
    await shot(page, "web_map.png");
    const bought = await winMission0(page);
    s = await state(page);
    if (s.levels[0] !== 2) throw new Error("the won mission is not recorded: " + JSON.stringify(s.levels));
    console.log(`mission 0 won with ${bought} units bought by taps`);
    // Wait for the browser's database to have the save, then reload.
    await page.waitForFunction(() => (Module.scSyncs || 0) > 0 && !Module.scSyncing, { timeout: 10000 });
    await page.reload({ waitUntil: "load" });
    s = await until(page, "the title after the reload", (t) => t.screen === "Title" && settled(t), 60000);
    if (s.levels[0] !== 2 || s.levels[1] < 1)
      throw new Error("the save did not survive the reload: levels " + JSON.stringify(s.levels.slice(0, 3)));
    // Rate opens the store page in a new tab (the page itself stays).
    const opened = new Promise((res) => browser.once("targetcreated", res));
    await tap(page, "Title.rate");
    const target = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 10000))]);
    if (!target) throw new Error("Rate opened no tab");
    const tabUrl = target.url();
    if (!/^https:\/\//.test(tabUrl)) throw new Error("Rate opened " + tabUrl);
    const tab = await target.page();
    if (tab) await tab.close();
    console.log("Rate opened " + tabUrl + " in a new tab");
    // No online services on the web: Restore answers that they are not supported; Escape closes it.
    await tap(page, "Title.restore", (t) => t.overlay === "Restore" && !t.fading, "the Restore board");
    await new Promise((r) => setTimeout(r, 500));  // the board slides in
    s = await tap(page, "Restore.restore", (t) => /Game Services are not supported!/.test(t.restoreText || ""), "the answer");
    await page.keyboard.press("Escape");
    await until(page, "Escape to close Restore", (t) => !t.overlay && t.screen === "Title", 10000);
    console.log("Restore answers that the services are not supported");
    s = await toMissions(page);
    await shot(page, "web_map_after_reload.png");
    if (page.log.some((l) => /progress will not be kept/.test(l)))
      throw new Error("the storage was refused in a normal page");
    console.log("after the reload the map shows mission 0 won and mission 1 open");

    // The tab going to the background pauses a running mission; Escape (Back) continues it.
    await tap(page, "Map.mission0", (t) => t.screen === "Game" && settled(t), "mission 0 again", 20000);
    for (let i = 0; i < 40 && !(await state(page)).isPlay; ++i) {
      const t = await state(page);
      if (t.buttons["card.ok"]) await page.touchscreen.tap(...t.buttons["card.ok"]);
      else if (t.buttons.unit0 && t.mon >= 100) await page.touchscreen.tap(...t.buttons.unit0);
      else await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.76);
      await new Promise((r) => setTimeout(r, 400));
    }
    await until(page, "the mission running", (t) => t.isPlay, 10000);
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => false });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "visible" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await until(page, "the pause board after the tab was hidden", (t) => t.overlay === "Pause" && !t.isPlay, 10000);
    await new Promise((r) => setTimeout(r, 1800));  // the cover fades out a second after the return
    await shot(page, "web_paused.png");
    console.log("hiding the tab paused the mission");
    await page.keyboard.press("Escape");
    await until(page, "Escape to continue the mission", (t) => !t.overlay && t.isPlay, 10000);
    console.log("Escape continued it");

    // Turned to portrait, the page asks for landscape over the game; turned back, the game
    // goes on with the layout of its start, and taps still land on its buttons.
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await new Promise((r) => setTimeout(r, 500));
    const notice = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
    if (notice === "none") throw new Error("no notice to turn the phone in portrait");
    await shot(page, "web_portrait.png");
    await page.setViewport({ ...PHONE, width: 800, height: 412 });
    await new Promise((r) => setTimeout(r, 500));
    s = await until(page, "the game in a narrower window", (t) => t.window[0] === 800, 10000);
    await tap(page, "pause", (t) => t.overlay === "Pause", "the pause board in the narrower window");
    await shot(page, "web_resized.png");
    console.log("portrait shows the notice; a narrower window keeps the layout with bars");

    // A stored save that does not read is set aside, as on the desktop: defaults and a log line.
    const folder = "/libsdl/StrikeColumn/StrikeColumn/";
    await page.evaluate((f) => { Module.FS.writeFile(f + "MySaveWEN03.json", "{not json"); Module.scSyncStore(); }, folder);
    await page.waitForFunction(() => !Module.scSyncing, { timeout: 10000 });
    page.log.length = 0;
    await page.reload({ waitUntil: "load" });
    s = await until(page, "the title after a bad save", (t) => t.screen === "Title" && settled(t), 60000);
    expectLayout(page, s, 2);  // laid out for the narrower window it started in
    if (s.levels[0] !== 1 || s.levels[1] !== 0) throw new Error("a bad save did not give the defaults: " + JSON.stringify(s.levels.slice(0, 3)));
    const said = page.log.filter((l) => /does not decode/.test(l));
    const aside = await page.evaluate((f) => Module.FS.readdir(f).filter((n) => n !== "." && n !== ".." && n !== "MySaveWEN03.json"), folder);
    if (said.length !== 1 || aside.length === 0) throw new Error(`a bad save: log ${JSON.stringify(said)}, set aside ${JSON.stringify(aside)}`);
    console.log("a bad save is set aside (" + aside.join(", ") + ") and the game starts afresh");
    if (page.problems.length) throw new Error(page.problems.join("\n"));
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
}

// With --refuse-storage: a browser that refuses storage still plays (here with the mouse), and
// says so once.
async function refused() {
  const browser = await launch();
  try {
    const page = await openPage(browser, { refuse: true });
    // Opened in portrait: laid out for the phone turned, which the page asks for, with the
    // picture set of the phone turned (the 2x one).
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    // Over a slow line the page shows how much of the pack is in.
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 2e6, uploadThroughput: 1e5 });
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => { const f = parseFloat(document.querySelector("#loading .fill").style.width); return f > 5 && f < 95; }, { timeout: 20000, polling: 50 });
    const status = await page.evaluate(() => document.getElementById("status").textContent);
    if (!/Loading… \d+%/.test(status)) throw new Error("the loading line says " + JSON.stringify(status));
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    console.log("while the pack downloads the page says " + status);
    let s = await until(page, "the title without storage", (t) => t.screen === "Title" && settled(t), 60000);
    expectLayout(page, s, 2);
    await page.setViewport(PHONE);
    s = await until(page, "the turned phone's canvas", (t) => t.window[0] === PHONE.width, 10000);
    console.log(`opened in portrait, laid out ${s.scr_X}x${s.scr_Y}, turned: drawable ${s.drawable}`);
    // With the mouse this time: a click is a tap too.
    await page.mouse.click(...s.buttons["Title.play"]);
    await until(page, "the next screen after a click", (t) => t.screen !== "Title" && settled(t));
    const lines = page.log.filter((l) => /progress will not be kept/.test(l));
    if (lines.length !== 1) throw new Error(`expected one log line about the refused storage, got ${lines.length}`);
    console.log("refused storage: the game plays on; log: " + lines[0]);
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
}

// With --missing-pack: a server without the asset pack gives a message on the page.
async function noPack() {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.scFailed, { timeout: 30000 });
    const text = await page.evaluate(() => {
      const m = document.getElementById("message");
      return getComputedStyle(m).display !== "none" ? m.textContent : "";
    });
    if (!/pictures and sounds/.test(text)) throw new Error("no message on the page: " + JSON.stringify(text));
    if (shots) await shot(page, "web_missing_pack.png");
    console.log("without the pack the page says: " + text);
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
}

// A pack whose download breaks off (the server has it): a message on the page too.
async function brokenDownload() {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await page.setRequestInterception(true);
    page.on("request", (r) => (r.method() === "GET" && /strikecolumn\.data$/.test(r.url()) ? r.abort("connectionreset") : r.continue()));
    page.problems = [];  // the loader's own throw is what the page reports
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.scFailed, { timeout: 30000 });
    const text = await page.evaluate(() => document.getElementById("message").textContent);
    if (!/could not be downloaded/.test(text)) throw new Error("no message on the page: " + JSON.stringify(text));
    console.log("a broken download: the page says: " + text);
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
}

if (isMain)
  (brokenPack ? brokenDownload() : missingPack ? noPack() : refuseStorage ? refused() : main()).then(() => console.log("web test passed"), (e) => {
    console.error("web test FAILED: " + (e && e.stack || e));
    process.exit(1);
  });
