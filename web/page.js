// The page around the game: its flags from the address, the canvas fitted to
// the screen, the player's data folder kept in IndexedDB, the service worker,
// and window.rimshot for whoever drives the page (report(), what is stored).
"use strict";

const canvas = document.getElementById("canvas");
const statusLine = document.getElementById("status");

// The address's query holds the command line's flags by their names:
// ?open=ballStore&start&set=totalGemCount=500 is --open=ballStore --start --set=totalGemCount=500.
function flagsFromQuery(query) {
  const flags = [];
  for (const [name, value] of new URLSearchParams(query))
    flags.push(value === "" ? "--" + name : "--" + name + "=" + value);
  return flags;
}

// Portrait only: a screen wider than a phone's shape shows the board in its
// middle at that shape (9:16); a taller one is filled. In CSS pixels.
function boardBox() {
  const width = window.innerWidth, height = window.innerHeight;
  const boxWidth = Math.min(width, Math.round(height * 9 / 16));
  return {left: Math.floor((width - boxWidth) / 2), top: 0, width: boxWidth, height};
}

// The canvas draws in device pixels: the game's screen is that many pixels.
function fitCanvas() {
  const box = boardBox();
  const ratio = window.devicePixelRatio || 1;
  Object.assign(canvas.style, {left: box.left + "px", top: box.top + "px", width: box.width + "px",
                               height: box.height + "px"});
  return {width: Math.round(box.width * ratio), height: Math.round(box.height * ratio)};
}

const flags = flagsFromQuery(location.search);
const startSize = fitCanvas();
if (!flags.some(flag => flag.startsWith("--screen")))
  flags.push("--screen=" + startSize.width + "x" + startSize.height);

// Saves are copied into IndexedDB one at a time; one asked for meanwhile
// follows with everything up to it. `persisted` counts the saves known to be
// in IndexedDB, `persistRequested` those asked for.
const rimshot = window.rimshot = {
  persistRequested: 0,
  persisted: 0,
  started: false,
  report: () => JSON.parse(Module.UTF8ToString(Module._rimshot_report())),
};
let persisting = false;
function persist() {
  persisting = true;
  const upTo = rimshot.persistRequested;
  Module.FS.syncfs(false, error => {
    persisting = false;
    if (error)
      console.error("cannot keep the player's data in IndexedDB:", error);
    else
      rimshot.persisted = upTo;
    if (rimshot.persistRequested > upTo)
      persist();
  });
}

var Module = {
  canvas,
  arguments: flags,
  noExitRuntime: true,
  preRun: [() => {
    // The data folder lives in IndexedDB; the game starts once it is read back.
    Module.FS.mkdir("/data");
    Module.FS.mount(IDBFS, {}, "/data");
    Module.addRunDependency("data folder");
    Module.FS.syncfs(true, error => {
      if (error)
        console.error("cannot read the player's data from IndexedDB:", error);
      Module.removeRunDependency("data folder");
    });
  }],
  onRuntimeInitialized: () => {
    statusLine.remove();
    rimshot.started = true;
  },
  persistDataFolder: () => {
    rimshot.persistRequested += 1;
    if (!persisting)
      persist();
  },
  // The game asks for the canvas's size in device pixels on every resize.
  fitCanvas,
  setStatus: text => { if (statusLine.isConnected) statusLine.textContent = text || "Rimshot"; },
  print: text => console.log(text),
  // The game's own complaints (a bad flag in the address) show on the page.
  printErr: text => {
    console.error(text);
    if (text.startsWith("rimshot: "))
      Module.onAbort(text.slice(9));
  },
  onAbort: reason => {
    const notice = document.createElement("div");
    notice.className = "notice";
    notice.textContent = "Rimshot stopped: " + reason;
    document.body.append(notice);
  },
};

// Leaving the page saves as going to the background does; a page brought
// back from the browser's cache comes back.
window.addEventListener("pagehide", () => { if (rimshot.started) Module._rimshot_page_shown(0); });
window.addEventListener("pageshow", event => {
  if (event.persisted && rimshot.started)
    Module._rimshot_page_shown(1);
});

if ("serviceWorker" in navigator)
  navigator.serviceWorker.register("sw.js").catch(error => console.warn("no offline copy:", error));
