#!/usr/bin/env python3
"""How the board feels to a person: the human player's share of quick results.

Plays level 1 and levels 2 to 5 headless with `--autoplay human`, once per
seed (1 to --runs), each run in a fresh data folder on the same pinned clock,
and prints for each level the share of runs that reach the goal within the
time limit and the median seconds to it among those runs:

- level 1: the first basket within 30 s;
- levels 2 to 5: the level won within 90 s.

Then the same for a slow player, one with 400 ms reactions and a timing
spread of 100 ms (twice the default), levels 2 to 5, with the shot assist on
and off: how much the assist gives back to a player the board is too quick for.

Seconds count from the touch that starts play (the report's
`firstBasketSeconds` and `levelEndSeconds`), across restarts: a ball lost
before the first basket restarts the level and the clock runs on. A level
lost after a basket ends the run, as the game then waits on its popup.

    tools/feel.py --game build/rimshot --runs 100
"""

import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import tempfile

FRAME_SECONDS = 0.01
# Start-up and the reaction to the waiting level come before the clock runs.
SLACK_SECONDS = 2

# (level, seconds, goal)
GOALS = [(1, 30, "first basket")] + [(level, 90, "won") for level in range(2, 6)]


# (title, extra flags) of the slow player's runs.
SLOW_PLAYERS = [
    ("slow player, shot assist on", ["--human-reaction-ms", "400", "--human-spread-ms", "100", "--set", "shotAssist=1"]),
    ("slow player, shot assist off", ["--human-reaction-ms", "400", "--human-spread-ms", "100"]),
]


def play(game, level, limit, seed, now, extra=()):
    frames = int((limit + SLACK_SECONDS) / FRAME_SECONDS)
    with tempfile.TemporaryDirectory(prefix="rimshot-feel-") as folder:
        report = os.path.join(folder, "report.json")
        command = [game, "--headless", "--autoplay", "human", "--seed", str(seed), "--start", "--level",
                   str(level), "--now", now, "--frames", str(frames), "--data-dir", os.path.join(folder, "data"),
                   "--report", report, *extra]
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        try:
            with open(report) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None


def outcome(fields, goal, limit):
    """Seconds to the goal (None if not reached in time) and how the run went."""
    if fields is None:
        return None, "no_report"
    if goal == "first basket":
        seconds = fields.get("firstBasketSeconds")
        return (seconds, "scored") if seconds is not None and seconds <= limit else (None, "no_basket")
    ends = fields.get("levelEnds") or []
    times = fields.get("levelEndSeconds") or []
    for end, seconds in zip(ends, times):
        if end == "won":
            return (seconds, "won") if seconds <= limit else (None, "won_late")
        if end != "restarted":
            return None, end
    return None, "unfinished"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/rimshot")
    parser.add_argument("--runs", type=int, default=100, help="seeds 1 to RUNS for each level")
    parser.add_argument("--now", default="2026-12-01T10:00:00", help="the pinned clock of every run")
    parser.add_argument("--jobs", type=int, default=3)
    options = parser.parse_args()

    table(options, GOALS, [])
    for title, extra in SLOW_PLAYERS:
        print()
        print(title)
        table(options, GOALS[1:], extra)


def table(options, goals, extra):
    runs = [(level, limit, goal, seed) for level, limit, goal in goals for seed in range(1, options.runs + 1)]
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        reports = list(pool.map(lambda run: play(options.game, run[0], run[1], run[3], options.now, extra), runs))

    print(f"{'level':<6} {'goal':<22} {'share':>13}  {'median s':>8}  how the runs went")
    for level, limit, goal in goals:
        results = [outcome(fields, goal, limit) for run, fields in zip(runs, reports) if run[0] == level]
        times = [seconds for seconds, _ in results if seconds is not None]
        share = f"{len(times)}/{len(results)} {100 * len(times) / len(results):3.0f}%"
        median = f"{statistics.median(times):8.1f}" if times else "       -"
        kinds = {}
        for _, kind in results:
            kinds[kind] = kinds.get(kind, 0) + 1
        how = ", ".join(f"{kind} {count}" for kind, count in sorted(kinds.items()))
        print(f"{level:<6} {goal + f' within {limit} s':<22} {share:>13}  {median}  {how}")


if __name__ == "__main__":
    main()
