// The web build's figures for docs/performance.md (scripts/web-measure.sh runs it): from
// navigation to the first drawn frame, the game's page against the bare SDL page built the same
// way, in one paired run (each page loaded in turn in a fresh browser context, nothing cached);
// then the frame time of a heavy battle (mission 19 with every unit bought that can be).
//   node tests/web/measure.mjs URL [--runs N] [--battle-seconds S]
import { launch, openPage, state, until, tap, PHONE } from "./play.mjs";

const args = process.argv.slice(2);
const url = args.find((a) => /^https?:/.test(a));
const opt = (n, d) => { const i = args.indexOf(n); return i >= 0 ? Number(args[i + 1]) : d; };
const runs = opt("--runs", 5), battleSeconds = opt("--battle-seconds", 40);
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const pct = (a, p) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

async function firstFrame(browser, page) {
  const ctx = await browser.createBrowserContext();
  const p = await ctx.newPage();
  await p.setViewport(PHONE);
  await p.goto(url + page, { waitUntil: "load" });
  await p.waitForFunction(() => window.scFirstFrameAt, { timeout: 60000 });
  const ms = await p.evaluate(() => window.scFirstFrameAt);
  let title = null;
  if (page === "") {  // the game: also when its title is on screen
    await p.waitForFunction(() => Module.calledRun && JSON.parse(Module.UTF8ToString(Module._sc_state())).screen === "Title", { timeout: 60000, polling: 10 });
    title = await p.evaluate(() => performance.now());
  }
  await ctx.close();
  if (title !== null) titles.push(title);
  return ms;
}

const titles = [];
const browser = await launch();
try {
  const bare = [], game = [];
  for (let i = 0; i < runs; ++i) {
    bare.push(await firstFrame(browser, "bare.html"));
    game.push(await firstFrame(browser, ""));
  }
  const mb = median(bare), mg = median(game);
  console.log(`first-frame bare ${mb.toFixed(0)} ms, game ${mg.toFixed(0)} ms, ratio ${(mg / mb).toFixed(2)} (medians of ${runs}; bare ${bare.map((x) => x.toFixed(0))}; game ${game.map((x) => x.toFixed(0))}); the game's title at ${median(titles).toFixed(0)} ms`);

  // Every mission open, then mission 19 with units bought as fast as money allows.
  const page = await openPage(browser);
  await page.goto(url, { waitUntil: "load" });
  await until(page, "the title", (t) => t.screen === "Title" && !t.fading, 60000);
  await page.evaluate(() => {
    const levels = Array(40).fill(0).map((_, i) => (i < 20 ? 1 : 0));
    const record = { settings: [8, 6, 1, 1, 1, 0, 0], levels, scr_arr: Array(40).fill(0), scr: 0,
      achArr: [0, 0, 0, 0, 0, 0, 0], infoArr: Array(10).fill(1) };
    Module.FS.writeFile("/libsdl/StrikeColumn/StrikeColumn/MySaveWEN03.json", JSON.stringify({ myJson: JSON.stringify(record) }));
    Module.scSyncStore();
  });
  await page.waitForFunction(() => (Module.scSyncs || 0) > 0 && !Module.scSyncing, { timeout: 10000 });
  await page.reload({ waitUntil: "load" });
  await until(page, "the title", (t) => t.screen === "Title" && !t.fading, 60000);
  await tap(page, "Title.play", (t) => t.screen === "Map" && !t.fading, "the map");
  const city = await tap(page, "Map.episode1", (t) => (t.buttons["Map.mission19"] || t.buttons["Map.mission9"]) && !t.fading, "the city missions");
  await new Promise((r) => setTimeout(r, 800));
  const last = (await state(page)).buttons["Map.mission19"] ? "Map.mission19" : "Map.mission9";
  await tap(page, last, (t) => t.screen === "Game" && !t.fading, "mission 19", 20000);
  const end = Date.now() + battleSeconds * 1000;
  let most = 0, started = false;
  await page.evaluate(() => Module._sc_frame_times());
  while (Date.now() < end) {
    const s = await state(page);
    if (s.overlay) break;
    if (s.buttons["card.ok"]) await page.touchscreen.tap(...s.buttons["card.ok"]);
    else if (!s.isPlay && !started) await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.76);
    for (const n of ["unit6", "unit5", "unit4", "unit3", "unit2", "unit1", "unit0"])
      if (s.buttons[n]) { await page.touchscreen.tap(...s.buttons[n]); started = true; }
    most = Math.max(most, s.heroes + s.enemies);
    await new Promise((r) => setTimeout(r, 150));
  }
  const times = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._sc_frame_times())));
  const rate = await page.evaluate(() => new Promise((res) => {
    const t = []; const f = (n) => { t.push(n); if (t.length < 121) requestAnimationFrame(f); else res(t); };
    requestAnimationFrame(f);
  }));
  const gaps = rate.slice(1).map((x, i) => x - rate[i]);
  console.log(`battle frame work: median ${median(times).toFixed(2)} ms, p99 ${pct(times, 0.99).toFixed(2)} ms over ${times.length} frames; at most ${most} units; browser frame interval median ${median(gaps).toFixed(1)} ms, p99 ${pct(gaps, 0.99).toFixed(1)} ms`);
  if (page.problems.length) throw new Error(page.problems.join("\n"));
} finally {
  await browser.close();
}
