#!/usr/bin/env python3
"""Kills the game again and again mid-play and checks the player's progress survives.

Runs the game headless with `--autoplay soak` (the bot plays level after level
and declines the popups) on one data folder, kills it with SIGKILL at a random
moment (seeded), and starts it again, --kills times. After each kill it reads
the store with `--dump-store` and checks:

- the store is readable: the dump exits 0 and prints one JSON object;
- "currentLevel" never went backwards;
- "totalGemCount" never went backwards, except by a spend the game recorded
  (a gem transaction with a negative amount in analytics.jsonl).

It also looks for a level paid twice: a won level whose gems were stored but
whose passing was not (the level's end is more than one commit), so the next
run plays it again and pays it again. It counts those two ways: kills after
which the store still holds the level of the newest "level_completed" gem
transaction in analytics.jsonl as "currentLevel" (paid, not passed), and
regular levels with more than one such transaction (paid twice; the bot
never goes back to an earlier level, so each level should pay once).

With --purchases it plays the gem purchase instead: a fresh folder with
1800 gems, the ball store open on its gem page, "Unlock Random" tapped every
1.5 s of game time until the nine gem balls are bought, killed at a random
moment, started again on the same folder, and a fresh folder once all nine
are bought. After each kill it checks the ledger the store alone gives: the
gems held plus 200 for each ball bought equal the 1800 it started with (a
kill between the payment and the item would leave fewer).

Over a soak it also checks a ledger by the analytics: each launch records
the balance it found ("initial"), which must be the balance after the last
gem transaction the run before recorded, or a later one that run saved but
was killed before recording.

    tools/killloop.py --kills 500 --seed 1
    tools/killloop.py --purchases --kills 300 --seed 1 --longest 0.6
"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def dump_store(game, data):
    try:
        done = subprocess.run([game, "--dump-store", "--data-dir", data], capture_output=True, text=True,
                              timeout=30, check=False)
    except subprocess.TimeoutExpired:
        return None, "the dump took more than 30 s"
    if done.returncode != 0:
        return None, f"the dump exited {done.returncode}: {done.stderr.strip()[:200]}"
    try:
        store = json.loads(done.stdout)
    except ValueError as error:
        return None, f"the dump is no JSON: {error}"
    if not isinstance(store, dict):
        return None, "the dump is no JSON object"
    return store, ""


def new_lines(path, seen):
    """The lines of a JSON-lines file not seen before (the file keeps only its newest lines)."""
    fresh = []
    try:
        with open(path, errors="replace") as f:
            for line in f:
                line = line.strip()
                if line and line not in seen:
                    seen.add(line)
                    fresh.append(line)
    except OSError:
        pass
    records = []
    for line in fresh:
        try:
            records.append(json.loads(line))
        except ValueError:
            pass
    return records


def integer(store, key):
    value = store.get(key)
    return value if isinstance(value, int) else None


# The purchase flow: the ball store opens on its gem page; "Unlock Random"
# sits at (269, 252) from the bottom left of a 1080x1920 screen.
PURCHASE_GEMS = 1800
BALL_PRICE = 200
BUY_SCRIPT = "".join(f"{1.0 + 1.5 * n:.2f} down 269 252\n{1.1 + 1.5 * n:.2f} up 269 252\n" for n in range(10))


def purchases(options, chance):
    scratch = tempfile.TemporaryDirectory(prefix="rimshot-killbuy-")
    script = os.path.join(scratch.name, "buy.txt")
    with open(script, "w") as f:
        f.write(BUY_SCRIPT)
    command = [options.game, "--headless", "--open", "ballStore", "--frames", "1700", "--input", script]
    rounds = 0
    data = None
    fresh = True
    lost = []
    unreadable = 0
    bought_total = 0
    started = time.monotonic()
    for kill in range(1, options.kills + 1):
        if fresh:
            rounds += 1
            data = os.path.join(scratch.name, f"data{rounds}")
        game = subprocess.Popen(command + ["--data-dir", data] +
                                (["--set", f"totalGemCount={PURCHASE_GEMS}"] if fresh else []),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(chance.uniform(options.shortest, options.longest))
        game.send_signal(signal.SIGKILL)
        game.wait()
        store, why = dump_store(options.game, data)
        if store is None:
            unreadable += 1
            print(f"kill {kill}: the store is not readable: {why}", file=sys.stderr)
            continue
        gems = integer(store, "totalGemCount")
        if gems is None:
            # Killed before the first save: the round starts again.
            continue
        fresh = False
        bought = sum(1 for key, value in store.items()
                     if key.startswith("ballItemState_") and key != "ballItemState_0" and value == "unlocked")
        if gems + BALL_PRICE * bought != PURCHASE_GEMS:
            lost.append((kill, gems, bought))
            print(f"kill {kill}: {gems} gems and {bought} balls bought: "
                  f"{PURCHASE_GEMS - gems - BALL_PRICE * bought} gems lost", file=sys.stderr)
        # A round ends with its gems spent, or with the ledger broken (counted once).
        if gems < BALL_PRICE or lost and lost[-1][0] == kill:
            bought_total += bought
            fresh = True
    print(f"kills:              {options.kills} (seed {options.seed}, {time.monotonic() - started:.0f} s)")
    print(f"rounds:             {rounds} (of nine purchases each; {bought_total} balls bought in finished rounds)")
    print(f"stores unreadable:  {unreadable}")
    print(f"ledger breaks:      {len(lost)} rounds in which gems + {BALL_PRICE} x balls bought came to less "
          f"than {PURCHASE_GEMS}")
    scratch.cleanup()
    return 0 if unreadable == 0 and not lost else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/rimshot")
    parser.add_argument("--kills", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--shortest", type=float, default=0.02, help="wall seconds before the earliest kill (0.02)")
    parser.add_argument("--longest", type=float, default=1.5, help="wall seconds before the latest kill (1.5)")
    parser.add_argument("--keep", metavar="DIR", help="use this data folder and keep it")
    parser.add_argument("--purchases", action="store_true", help="kill during gem purchases (see above)")
    parser.add_argument("extra", nargs="*", help="more game flags, after --")
    options = parser.parse_args()
    if options.purchases:
        return purchases(options, random.Random(options.seed))

    scratch = None if options.keep else tempfile.TemporaryDirectory(prefix="rimshot-killloop-")
    data = options.keep or os.path.join(scratch.name, "data")
    os.makedirs(data, exist_ok=True)
    chance = random.Random(options.seed)
    command = [options.game, "--headless", "--autoplay", "soak", "--start", "--frames", "100000000",
               "--data-dir", data] + options.extra

    seen_analytics = set()
    paid = {}
    spent = 0
    readable = unreadable = 0
    level_regressions = []
    gem_regressions = []
    paid_unpassed = []
    log_errors = {}
    best_level = None
    last_gems = None
    # The balance after the newest gem transaction recorded, and the launches
    # that found less (a ledger break) or more (a gain saved, killed before it
    # was recorded).
    recorded = None
    ledger_breaks = []
    untold = []
    # The newest level win paid, and the one last counted as paid but not passed.
    last_paid = counted_paid = None
    started = time.monotonic()
    for kill in range(1, options.kills + 1):
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(chance.uniform(options.shortest, options.longest))
        game.send_signal(signal.SIGKILL)
        game.wait()

        for line in open(os.path.join(data, "debug.log"), errors="replace") if os.path.exists(
                os.path.join(data, "debug.log")) else []:
            if line.startswith("error:"):
                log_errors[line.strip()] = log_errors.get(line.strip(), 0) + 1
        for record in new_lines(os.path.join(data, "analytics.jsonl"), seen_analytics):
            if record.get("kind") != "transaction" or record.get("name") != "gem":
                continue
            balance = record.get("finalAmount")
            if record.get("source") == "initial" and recorded is not None and balance != recorded:
                (untold if balance > recorded else ledger_breaks).append((kill, recorded, balance))
                if balance < recorded:
                    print(f"kill {kill}: the launch found {balance} gems; the run before recorded {recorded}",
                          file=sys.stderr)
            recorded = balance
            amount = record.get("amount") or 0
            if amount < 0:
                spent += -amount
            if record.get("source") == "level_completed":
                paid[record.get("level")] = paid.get(record.get("level"), 0) + 1
                last_paid = record

        store, why = dump_store(options.game, data)
        if store is None:
            unreadable += 1
            print(f"kill {kill}: the store is not readable: {why}", file=sys.stderr)
            continue
        readable += 1
        level = integer(store, "currentLevel")
        gems = integer(store, "totalGemCount")
        if level is not None:
            if best_level is not None and level < best_level:
                level_regressions.append((kill, best_level, level))
                print(f"kill {kill}: currentLevel went back from {best_level} to {level}", file=sys.stderr)
            best_level = level if best_level is None else max(best_level, level)
        if gems is not None:
            if last_gems is not None and gems < last_gems - spent:
                gem_regressions.append((kill, last_gems, gems, spent))
                print(f"kill {kill}: totalGemCount went back from {last_gems} to {gems} "
                      f"with {spent} spent", file=sys.stderr)
            last_gems = gems
            spent = 0
        if last_paid is not None and last_paid is not counted_paid and level == last_paid.get("level"):
            counted_paid = last_paid
            paid_unpassed.append((kill, level, last_paid.get("finalAmount"), gems))

    twice = {level: count for level, count in paid.items() if count > 1}
    print(f"kills:              {options.kills} (seed {options.seed}, {time.monotonic() - started:.0f} s)")
    print(f"stores readable:    {readable} of {readable + unreadable}")
    print(f"level regressions:  {len(level_regressions)}")
    print(f"gem regressions:    {len(gem_regressions)} (beyond recorded spends)")
    print(f"level reached:      {best_level}; gem total {last_gems}")
    print(f"paid twice:         {len(twice)} levels with more than one level_completed gem transaction"
          + (f" ({', '.join(f'level {level} x{count}' for level, count in sorted(twice.items()))})" if twice else ""))
    print(f"paid, not passed:   {len(paid_unpassed)} kills after which currentLevel was still the level "
          "just paid for"
          + (" (" + ", ".join(f"kill {k}: level {lv}, paid to {paid_to}, stored {stored}"
                              for k, lv, paid_to, stored in paid_unpassed[:10]) + ")" if paid_unpassed else ""))
    print(f"ledger breaks:      {len(ledger_breaks)} launches that found fewer gems than the run before recorded"
          f" ({len(untold)} found more: a gain saved, the run killed before recording it)")
    print(f"debug.log errors:   {sum(log_errors.values())}")
    for line, count in sorted(log_errors.items(), key=lambda item: -item[1])[:10]:
        print(f"  {count:>5} x {line}")
    if scratch:
        scratch.cleanup()
    return 0 if unreadable == 0 and not level_regressions and not gem_regressions and not ledger_breaks else 1


if __name__ == "__main__":
    sys.exit(main())
