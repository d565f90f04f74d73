#!/usr/bin/env python3
"""Lays out the page beside the game's rimshot.js, .wasm and .data.

Copies the page's own files (web/), draws its icons from the ball picture,
writes the service worker with the list of every file to keep offline and a
version made of their contents, and puts a gzip copy beside each file for a
server that sends files compressed (tools/web/serve.py does).

usage: make-page.py WEB_DIR PAGE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

ICON = "resources/art/ball_basketball.svg"
ICON_SIZES = (192, 512)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    web, page = sys.argv[1], sys.argv[2]
    source_root = os.path.dirname(os.path.abspath(web))
    for name in os.listdir(web):
        if name != "sw.js":
            shutil.copy(os.path.join(web, name), os.path.join(page, name))
    for size in ICON_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-b", "#0c1a48",
                        "-o", os.path.join(page, f"icon-{size}.png"), os.path.join(source_root, ICON)], check=True)

    files = sorted(name for name in os.listdir(page)
                   if os.path.isfile(os.path.join(page, name)) and not name.endswith(".gz") and name != "sw.js")
    version = hashlib.sha256()
    for name in files:
        with open(os.path.join(page, name), "rb") as content:
            version.update(name.encode() + b"\0" + hashlib.sha256(content.read()).digest())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as template:
        worker = template.read()
    worker = worker.replace("@VERSION@", "rimshot-" + version.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(page, "sw.js"), "w", encoding="utf-8") as out:
        out.write(worker)

    for name in files + ["sw.js"]:
        path = os.path.join(page, name)
        if name.endswith(".png"):
            continue
        with open(path, "rb") as content, gzip.GzipFile(path + ".gz", "wb", 9, mtime=0) as packed:
            shutil.copyfileobj(content, packed)


main()
