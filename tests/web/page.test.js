// The game as a page in Chromium, played as a phone: taps by touch, the
// store in IndexedDB, the service worker, a right-to-left language.
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import * as h from "./harness.js";

// A fixed day keeps the daily missions and the clock's seeds alike from run to run.
const day = "now=2026-12-24T10:00:00";

let server;
before(async () => { server = await h.serve(); });
after(() => server.stop());

// A browser of its own for each group, on a fresh profile.
function withBrowser() {
  const session = {};
  before(async () => {
    session.profile = h.profileFolder();
    session.context = await h.startBrowser(session.profile);
    session.tab = session.context.pages()[0] ?? await session.context.newPage();
  });
  after(async () => {
    await session.context.close();
    h.removeProfile(session.profile);
  });
  return session;
}

// Every save the game asked to keep has reached IndexedDB.
const persistedAll = tab => tab.waitForFunction(() => rimshot.persisted === rimshot.persistRequested &&
                                                      rimshot.persistRequested > 0);

describe("the home screen", () => {
  const session = withBrowser();

  test("draws the home screen into a canvas of the phone's pixels", async () => {
    const report = await h.open(session.tab, server.address, day);
    assert.deepEqual(report.screens, ["home"]);
    assert.equal(report.screenWidth, 1080);
    assert.equal(report.screenHeight, 1920);
    assert.equal(report.dataDir, "/data");
    await h.waitFor(session.tab, r => r.frames >= 30, "30 frames");
    const pixels = await h.pixelFacts(session.tab);
    assert.deepEqual([pixels.width, pixels.height], [1080, 1920]);
    // A blank or one-colour canvas would have a handful.
    assert.ok(pixels.colours > 200, `only ${pixels.colours} colours on the canvas`);
    await h.screenshot(session.tab, "home");
  });

  // Each button found in the report, tapped where the report says it is.
  for (const [operation, screen] of [["OpenBallStore", "ballStore"], ["OpenSettingsPopup", "settings"],
                                     ["OpenMissionsPopup", "missions"], ["OpenChallengesPopup", "challenges"]]) {
    test(`a tap on ${operation} opens ${screen}`, async () => {
      await h.open(session.tab, server.address, day);
      // The home buttons slide in from the edges: tap once this one has stopped.
      const shown = r => r.buttons.find(b => b.operation === operation && b.enabled);
      let report = await h.waitFor(session.tab, r => shown(r), `${operation} on the screen`);
      for (let before = shown(report); ; before = shown(report)) {
        await session.tab.waitForTimeout(300);
        report = await h.report(session.tab);
        if (shown(report).x === before.x)
          break;
      }
      const button = shown(report);
      assert.ok(button.x + button.w / 2 > 0 && button.x + button.w / 2 < report.screenWidth, `${operation} off the screen`);
      await h.tap(session.tab, await h.centreOf(session.tab, button));
      await h.waitFor(session.tab, r => r.screens.includes(screen), `${screen} to open`);
      // The picture once the screen has faded in.
      await session.tab.waitForTimeout(1000);
      await h.screenshot(session.tab, screen);
    });
  }
});

describe("playing a level", () => {
  const session = withBrowser();
  let won;

  test("the first touch starts level 1", async () => {
    const tab = session.tab;
    let report = await h.open(tab, server.address, day);
    await tab.waitForTimeout(1000);
    report = await h.report(tab);
    assert.deepEqual(report.screens, ["home"], "the level starts without a touch");
    assert.equal(report.startGame, false);
    // In the lit lower part of the screen, where a touch starts the level.
    await h.press(tab, await h.centreOf(tab, {x: 540, y: 500, w: 0, h: 0}), 300);
    // The home screen gives way to the board in play.
    report = await h.waitFor(tab, r => r.screens.length === 0 && r.startGame, "the level to start");
    assert.equal(report.currentLevel, 1);
  });

  test("the bot wins level 1", async () => {
    const tab = session.tab;
    await h.open(tab, server.address, `${day}&autoplay`);
    won = await h.waitFor(tab, r => r.currentLevel === 2, "level 1 to be won", 240);
    assert.ok(won.totalGemCount > 0, "a won level pays gems");
    await h.screenshot(tab, "level-won");
  });

  test("a reload finds the level and the gems it had", async () => {
    const tab = session.tab;
    assert.ok(won, "needs the level won before");
    await persistedAll(tab);
    const before = await h.report(tab);
    await h.open(tab, server.address, day);
    const report = await h.report(tab);
    assert.equal(report.currentLevel, before.currentLevel);
    assert.equal(report.totalGemCount, before.totalGemCount);
  });
});

describe("the browser killed during a soak", () => {
  test("keeps every level it had committed, and pays none twice", async () => {
    const profile = h.profileFolder();
    let context = await h.startBrowser(profile);
    try {
      let tab = context.pages()[0] ?? await context.newPage();
      await h.open(tab, server.address, `${day}&autoplay=soak&start`);
      // Each look: the level, the gems, and how many saves had been asked
      // for and how many had reached IndexedDB by then.
      const looks = [];
      const end = Date.now() + 300000;
      while (Date.now() < end) {
        const look = await tab.evaluate(() => ({...rimshot.report(), asked: rimshot.persistRequested,
                                                kept: rimshot.persisted}));
        looks.push({level: look.currentLevel, gems: look.totalGemCount, asked: look.asked, kept: look.kept});
        if (look.currentLevel >= 4)
          break;
        await tab.waitForTimeout(150);
      }
      const last = looks[looks.length - 1];
      assert.ok(last.level >= 4, `the soak reached only level ${last.level}`);
      h.killBrowser(profile);
      await context.close().catch(() => {});

      // A level seen when no more saves had been asked for than were kept
      // at the last look was in IndexedDB when the browser died.
      const kept = Math.max(...looks.filter(look => look.asked <= last.kept).map(look => look.level));
      context = await h.startBrowser(profile);
      tab = context.pages()[0] ?? await context.newPage();
      const report = await h.open(tab, server.address, day);
      assert.ok(report.currentLevel >= kept, `level ${report.currentLevel} after the kill, ${kept} was kept`);
      // The gems go with the level: the gems of a level won are stored with
      // the level raised, so a level's gems are never there twice.
      const seen = looks.filter(look => look.level === report.currentLevel).map(look => look.gems);
      assert.ok(seen.length > 0, `level ${report.currentLevel} was never seen during the soak`);
      assert.ok(report.totalGemCount >= Math.min(...seen) && report.totalGemCount <= Math.max(...seen),
                `${report.totalGemCount} gems on level ${report.currentLevel}; during the soak ${seen}`);
    } finally {
      await context.close().catch(() => {});
      h.removeProfile(profile);
    }
  });
});

describe("offline", () => {
  const session = withBrowser();

  test("a second load with the network cut is served by the service worker", async () => {
    const tab = session.tab;
    await h.open(tab, server.address, day);
    await tab.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === "activated" &&
                                          navigator.serviceWorker.controller !== null);
    await session.context.setOffline(true);
    try {
      const report = await h.open(tab, server.address, day);
      assert.deepEqual(report.screens, ["home"]);
      assert.equal(await tab.evaluate(() => navigator.onLine), false);
    } finally {
      await session.context.setOffline(false);
    }
  });
});

describe("a right-to-left language", () => {
  const session = withBrowser();

  // The settings rows: a label and its switch, mirrored in Arabic.
  for (const [language, rightToLeft] of [["en-US", false], ["ar-SA", true]]) {
    test(`the settings in ${language} read from the ${rightToLeft ? "right" : "left"}`, async () => {
      const tab = session.tab;
      await h.open(tab, server.address, `${day}&open=settings&language=${language}`);
      const report = await h.waitFor(tab, r => r.frames >= 60 && r.screens.includes("settings"), "the settings");
      const toggle = report.buttons.find(b => b.operation === "ToggleSoundEffects");
      const middle = report.screenWidth / 2;
      assert.equal(toggle.x + toggle.w / 2 < middle, rightToLeft, `the switch at x ${toggle.x}`);
      // The label's letters stand on the other side of the row from the switch.
      const {lightX} = await h.pixelFacts(tab, {y: toggle.y, h: toggle.h}, [toggle]);
      assert.notEqual(lightX, null, "no letters in the row");
      assert.equal(lightX > middle, rightToLeft, `the row's letters around x ${lightX}`);
      await h.screenshot(tab, `settings-${language}`);
    });
  }
});
