// The web figures of the benchmark, from one run in Debian's Chromium as a
// phone (1080x1920 canvas pixels): what the first visit fetches before the
// first frame, when that frame comes, the same for a bare SDL page built with
// the same toolchain, and the frame times of 20 s of bot play. Prints one
// flat JSON object. Needs ./dev web --build (the page and the floor) and
// the browser tests' node packages; `./dev bench` sees to both.
//
// usage: node tools/web/bench.mjs
import {statSync} from "node:fs";
import path from "node:path";
import * as h from "../../tests/web/harness.js";

// Times every frame put on the canvas (SDL draws each with putImageData).
function watchFrames() {
  window.frameTimes = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.frameTimes.push(performance.now());
    return put.apply(this, args);
  };
}

// A browser on a fresh profile, its frames timed from the first.
async function inFreshBrowser(work) {
  const profile = h.profileFolder();
  const context = await h.startBrowser(profile);
  try {
    await context.addInitScript(watchFrames);
    return await work(context.pages()[0] ?? await context.newPage());
  } finally {
    await context.close();
    h.removeProfile(profile);
  }
}

// A first visit: the milliseconds from the start of the navigation to the
// first frame, and the bytes that came over the network by then, compressed
// as served, headers included.
const firstVisit = address => inFreshBrowser(async tab => {
  await tab.goto(address);
  await tab.waitForFunction(() => window.frameTimes.length > 0, null, {timeout: 120000});
  return tab.evaluate(() => {
    const first = window.frameTimes[0];
    const fetched = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
      .filter(entry => entry.responseEnd <= first)
      .reduce((sum, entry) => sum + entry.transferSize, 0);
    return {firstFrameMs: first, transferKb: fetched / 1024};
  });
});

// The 95th percentile of the time between frames over 20 s of the bot's play.
const framesOfPlay = address => inFreshBrowser(async tab => {
  await h.open(tab, address, "autoplay&start&now=2026-12-24T10:00:00");
  await tab.waitForTimeout(2000);
  await tab.evaluate(() => { window.frameTimes = []; });
  await tab.waitForTimeout(20000);
  const times = await tab.evaluate(() => window.frameTimes);
  const gaps = times.slice(1).map((time, i) => time - times[i]).sort((a, b) => a - b);
  return gaps.length ? gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * 0.95))] : null;
});

const round = value => value === null ? null : Math.round(value * 10) / 10;
const game = await h.serve();
const floor = await h.serve(path.join(h.page, "../floor"));
try {
  const visit = await firstVisit(game.address);
  const floorVisit = await firstVisit(floor.address);
  const p95 = await framesOfPlay(game.address);
  console.log(JSON.stringify({
    web_transfer_first_frame_kb: round(visit.transferKb),
    web_wasm_kb: round(statSync(path.join(h.page, "rimshot.wasm")).size / 1024),
    web_first_frame_ms: round(visit.firstFrameMs),
    web_sdl_floor_first_frame_ms: round(floorVisit.firstFrameMs),
    web_frame_p95_ms: round(p95),
  }, null, 2));
} finally {
  game.stop();
  floor.stop();
}
