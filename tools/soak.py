#!/usr/bin/env python3
"""Plays level after level in one headless game process and checks it stays sound.

Starts the game with `--autoplay soak` (the bot plays each level and declines
the popups between levels) on a data folder of its own, follows the level
ends in the debug log, and ends the run with SIGTERM once --levels levels
have been played. It prints the levels played and how they ended, the
process's peak resident memory once --warmup levels were played and at the
end, and every error the debug log (or a sanitizer, on standard error)
reported. Exits 1 when fewer levels were played, the peak grew by more than
--max-growth percent, or an error was found.

    tools/soak.py --levels 1000
    tools/soak.py --game build-test/rimshot --levels 200    # under the sanitizers
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

LEVEL_END = re.compile(r"^info: autoplay: level end (\d+): (\S+) on (\S*) level (\d+)")
SANITIZER = re.compile(r"runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer")


def memory_kb(pid):
    """(VmRSS, VmHWM) of a live process, in kB."""
    fields = {}
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                if name in ("VmRSS", "VmHWM"):
                    fields[name] = int(value.split()[0])
    except OSError:
        pass
    return fields.get("VmRSS", 0), fields.get("VmHWM", 0)


def soak(options, folder):
    data = os.path.join(folder, "data")
    report = os.path.join(folder, "report.json")
    log = os.path.join(data, "debug.log")
    # Far more frames than the levels need; the run is ended by signal.
    frames = options.levels * 20000
    command = [options.game, "--headless", "--autoplay", "soak", "--start", "--frames", str(frames),
               "--data-dir", data, "--report", report] + options.extra
    stderr_path = os.path.join(folder, "stderr.txt")
    started = time.monotonic()
    with open(stderr_path, "w") as stderr:
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=stderr)
        ends = []
        warm = end = (0, 0)
        # The peak at every tenth of the run, to tell a slow climb from a step.
        marks = []
        offset = 0
        last_progress = time.monotonic()
        while game.poll() is None:
            time.sleep(0.1)
            rss = memory_kb(game.pid)
            try:
                with open(log, errors="replace") as f:
                    f.seek(offset)
                    chunk = f.read()
            except OSError:
                chunk = ""
            # Only whole lines; a line being written is read next time.
            whole = chunk[: chunk.rfind("\n") + 1]
            offset += len(whole.encode("utf-8", errors="replace"))
            for line in whole.splitlines():
                found = LEVEL_END.match(line)
                if found:
                    ends.append((found.group(2), found.group(3), int(found.group(4))))
                    last_progress = time.monotonic()
                    if len(ends) == options.warmup:
                        warm = rss
                    if len(ends) % max(1, options.levels // 10) == 0:
                        marks.append((len(ends), rss[1]))
            if rss[1]:
                end = rss
            if len(ends) >= options.levels:
                game.send_signal(signal.SIGTERM)
                break
            if time.monotonic() - last_progress > options.stall_seconds:
                print(f"no level ended for {options.stall_seconds} s: stopping the run", file=sys.stderr)
                game.send_signal(signal.SIGTERM)
                break
        code = game.wait()
    seconds = time.monotonic() - started

    with open(log, errors="replace") as f:
        lines = f.read().splitlines()
    errors = [line for line in lines if line.startswith("error:")]
    warnings = {}
    for line in lines:
        if line.startswith("warning:"):
            warnings[line] = warnings.get(line, 0) + 1
    with open(stderr_path, errors="replace") as f:
        sanitizer = [line for line in f.read().splitlines() if SANITIZER.search(line)]
    try:
        with open(report) as f:
            fields = json.load(f)
    except (OSError, ValueError):
        fields = {}

    outcomes = {}
    for how, _, _ in ends:
        outcomes[how] = outcomes.get(how, 0) + 1
    highest = max((level for _, mode, level in ends if mode == "regular"), default=0)
    growth = 100.0 * (end[1] - warm[1]) / warm[1] if warm[1] else float("nan")
    print(f"levels played:    {len(ends)} in one process ({seconds:.0f} s), "
          + ", ".join(f"{how} {count}" for how, count in sorted(outcomes.items())))
    print(f"levels reached:   highest regular level played {highest}; the report's currentLevel "
          f"{fields.get('currentLevel', '?')}, levelEnds {len(fields.get('levelEnds', []))}")
    print(f"peak RSS:         {warm[1] / 1024:.1f} MB after level end {options.warmup}, "
          f"{end[1] / 1024:.1f} MB at the end ({growth:+.1f} %)")
    print(f"RSS:              {warm[0] / 1024:.1f} MB after level end {options.warmup}, "
          f"{end[0] / 1024:.1f} MB at the end")
    print("peak RSS by level: " + ", ".join(f"{level}: {peak / 1024:.1f}" for level, peak in marks) + " MB")
    print(f"exit code:        {code}")
    print(f"debug.log errors: {len(errors)}")
    for line in errors[:10]:
        print(f"  {line}")
    print(f"debug.log warnings: {sum(warnings.values())} ({len(warnings)} different)")
    for line, count in sorted(warnings.items(), key=lambda item: -item[1])[:10]:
        print(f"  {count:>6} x {line}")
    print(f"sanitizer lines:  {len(sanitizer)}")
    for line in sanitizer[:10]:
        print(f"  {line}")

    sound = (len(ends) >= options.levels and code == 0 and not errors and not sanitizer
             and growth <= options.max_growth)
    return 0 if sound else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/rimshot")
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--warmup", type=int, default=10,
                        help="level ends after which the starting peak memory is taken (10)")
    parser.add_argument("--max-growth", type=float, default=10.0, help="percent (10)")
    parser.add_argument("--stall-seconds", type=float, default=120.0,
                        help="wall seconds without a level end that end the run as stalled (120)")
    parser.add_argument("--keep", metavar="DIR", help="run in this folder and keep it (data, report, stderr)")
    parser.add_argument("extra", nargs="*", help="more game flags, after --")
    options = parser.parse_args()
    if options.keep:
        os.makedirs(options.keep, exist_ok=True)
        return soak(options, options.keep)
    with tempfile.TemporaryDirectory(prefix="rimshot-soak-") as folder:
        return soak(options, folder)


if __name__ == "__main__":
    sys.exit(main())
