// The page in Debian's Chromium as a phone: 1080x1920 canvas pixels (360x640
// at a device pixel ratio of 3), mobile, with touch. Each test serves
// build-web/page on a port of its own on the loopback address and starts the
// browser on a profile folder of its own, so IndexedDB and the service worker
// start empty unless the test starts the browser again on the same folder.
import {spawn, execFileSync} from "node:child_process";
import {mkdtempSync, readdirSync, readFileSync, rmSync, mkdirSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const page = path.join(root, "build-web/page");
export const shots = path.join(root, "build-web/test-shots");
export const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// The browser on PATH unless RIMSHOT_CHROMIUM names one: never a downloaded one.
function browserPath() {
  if (process.env.RIMSHOT_CHROMIUM)
    return process.env.RIMSHOT_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH: install Debian's chromium or set RIMSHOT_CHROMIUM");
}

// The closed network refuses Chromium's own connections: these keep it from
// trying. Playwright adds --no-sandbox itself.
const browserFlags = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                      "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];

export async function serve(folder = page) {
  const server = spawn("python3", [path.join(root, "tools/web/serve.py"), folder, "0"],
                       {stdio: ["ignore", "pipe", "inherit"], env: {...process.env, RIMSHOT_SERVE_QUIET: "1"}});
  const address = await new Promise((resolve, reject) => {
    server.stdout.on("data", data => {
      const found = /http:\/\/[^/]+\//.exec(String(data));
      if (found)
        resolve(found[0]);
    });
    server.on("exit", code => reject(new Error("the page server stopped: " + code)));
  });
  return {address, stop: () => server.kill()};
}

export function profileFolder() { return mkdtempSync(path.join(tmpdir(), "rimshot-web-")); }

export async function startBrowser(profile) {
  return chromium.launchPersistentContext(profile, {executablePath: browserPath(), headless: true,
                                                    args: browserFlags, ...phone});
}

// SIGKILL to the browser started on this profile: its main process is the
// one without a --type, the others die with it.
export function killBrowser(profile) {
  for (const pid of readdirSync("/proc").filter(name => /^\d+$/.test(name))) {
    let command;
    try {
      command = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
    } catch {
      continue;
    }
    if (command.some(part => part === `--user-data-dir=${profile}`) && !command.some(part => part.startsWith("--type=")))
      process.kill(Number(pid), "SIGKILL");
  }
}

export function removeProfile(profile) { rmSync(profile, {recursive: true, force: true}); }

// Opens the page with these flags (the address's query) and waits for the
// game's first frames.
export async function open(tab, address, query = "") {
  await tab.goto(address + (query ? "?" + query : ""));
  return waitFor(tab, report => report.frames >= 3, "the first frames");
}

export async function report(tab) {
  return tab.evaluate(() => window.rimshot && window.rimshot.started ? window.rimshot.report() : null);
}

// Polls the report until `test` holds; the timeout is that of a stuck game.
export async function waitFor(tab, test, what, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await report(tab).catch(() => null);
    if (last && test(last))
      return last;
    await tab.waitForTimeout(100);
  }
  throw new Error(`waited ${seconds} s for ${what}; the last report: ${JSON.stringify(last)?.slice(0, 2000)}`);
}

// A report box (screen pixels, y from the bottom) as a point in CSS pixels of the page.
export async function centreOf(tab, box) {
  return tab.evaluate(({x, y, w, h}) => {
    const canvas = document.getElementById("canvas");
    const rect = canvas.getBoundingClientRect();
    const scale = rect.width / canvas.width;
    return {x: rect.left + (x + w / 2) * scale, y: rect.top + (canvas.height - (y + h / 2)) * scale};
  }, box);
}

export async function tap(tab, point) {
  await tab.touchscreen.tap(point.x, point.y);
}

// A finger held down for a while, as the board's first touch must be: a tap
// can come and go between two frames.
export async function press(tab, point, milliseconds) {
  const cdp = await tab.context().newCDPSession(tab);
  try {
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [point]});
    await tab.waitForTimeout(milliseconds);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  } finally {
    await cdp.detach();
  }
}

export async function screenshot(tab, name) {
  mkdirSync(shots, {recursive: true});
  await tab.screenshot({path: path.join(shots, name + ".png")});
}

// Facts of the canvas's pixels, read back from its 2D context (SDL draws
// into it with putImageData): how many colours a sample of it has, and the
// mean x of the light pixels (texts, marks) in a band of rows, y from the
// bottom as in the report, outside the given boxes; null without any.
export async function pixelFacts(tab, band = null, outside = []) {
  return tab.evaluate(({band, outside}) => {
    const canvas = document.getElementById("canvas");
    const {width, height, data} = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4 * 97)
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    let lightX = null;
    if (band) {
      let sum = 0, count = 0;
      for (let row = height - (band.y + band.h); row < height - band.y; ++row)
        for (let x = 0; x < width; ++x) {
          const y = height - 1 - row;
          if (outside.some(box => x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h))
            continue;
          const i = 4 * (row * width + x);
          if (data[i] > 200 && data[i + 1] > 200 && data[i + 2] > 200) {
            sum += x;
            count += 1;
          }
        }
      lightX = count ? sum / count : null;
    }
    return {width, height, colours: colours.size, lightX};
  }, {band, outside});
}
