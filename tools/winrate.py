#!/usr/bin/env python3
"""How often the --autoplay bot wins a board.

Plays each board headless once per clock value (and per screen), each run in
a fresh data folder, and prints one line per board and screen: the wins, the
runs, how the other runs ended, the mean score and the mean seconds on the
level's clock (timed boards only) of the wins.

    tools/winrate.py --game build-bot/rimshot --runs 10 \
        --board "--level 10" --board "--mode challenge:6" --screen 1080x1920

A run counts as won when the first level it plays ends "won" (or, on a
diamond level, "all_collected"). Without --now the clock values are
2026-12-01T10:00:00 plus 1 day 37 minutes 13 seconds per run. A pinned clock
starts on a whole second, so the milliseconds that seed the baskets' heights
follow game time alone and such runs differ only where the day or the minute
counts (a boss level from level 25 on); --real-clock runs on the system clock,
whose milliseconds differ from run to run.
"""

import argparse
import concurrent.futures
import datetime
import json
import os
import shlex
import subprocess
import tempfile


def play(game, board, screen, now, frames):
    clock = ["--now", now] if now else []
    with tempfile.TemporaryDirectory(prefix="rimshot-winrate-") as folder:
        report = os.path.join(folder, "report.json")
        command = [game, "--headless", "--autoplay", "--start", "--frames", str(frames),
                   "--screen", screen] + clock + ["--data-dir", os.path.join(folder, "data"),
                   "--report", report] + shlex.split(board)
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        try:
            with open(report) as f:
                fields = json.load(f)
        except (OSError, ValueError):
            return "no_report", 0, 0.0
    ends = fields.get("levelEnds") or [fields.get("levelEnd") or "unfinished"]
    return ends[0] or "unfinished", int(fields.get("score") or 0), float(fields.get("gameTime") or 0)


def clocks(count):
    start = datetime.datetime(2026, 12, 1, 10, 0, 0)
    step = datetime.timedelta(days=1, minutes=37, seconds=13)
    return [(start + i * step).strftime("%Y-%m-%dT%H:%M:%S") for i in range(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build-bot/rimshot")
    parser.add_argument("--board", action="append", required=True, help="the board's flags, e.g. \"--level 10\"")
    parser.add_argument("--screen", action="append", help="WxH; repeatable (default 1080x1920)")
    parser.add_argument("--now", action="append", help="clock values; repeatable (default: --runs of them)")
    parser.add_argument("--real-clock", action="store_true", help="run on the system clock instead")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--frames", type=int, default=15000)
    parser.add_argument("--jobs", type=int, default=6)
    options = parser.parse_args()
    screens = options.screen or ["1080x1920"]
    nows = [None] * options.runs if options.real_clock else options.now or clocks(options.runs)

    runs = [(board, screen, now) for board in options.board for screen in screens for now in nows]
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        results = list(pool.map(lambda run: play(options.game, *run, options.frames), runs))

    print(f"{'board':<22} {'screen':<10} {'wins':>9}  {'score':>5}  {'won s':>5}  other ends")
    for board in options.board:
        for screen in screens:
            mine = [result for run, result in zip(runs, results) if run[0] == board and run[1] == screen]
            wins = [seconds for end, _, seconds in mine if end in ("won", "all_collected")]
            score = sum(points for _, points, _ in mine) / len(mine)
            others = {}
            for end, _, _ in mine:
                if end not in ("won", "all_collected"):
                    others[end] = others.get(end, 0) + 1
            mean = f"{sum(wins) / len(wins):5.1f}" if wins else "    -"
            rest = ", ".join(f"{end} {count}" for end, count in sorted(others.items()))
            print(f"{board:<22} {screen:<10} {len(wins):>4}/{len(mine):<4}  {score:5.1f}  {mean}  {rest}")


if __name__ == "__main__":
    main()
