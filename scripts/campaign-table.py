#!/usr/bin/env python3
"""Reads the bot's stories that scripts/campaign.sh leaves in a folder (one file a game, named
SKILL-SEED or SKILL-SEED-LEVEL) and prints the arena levels by skill: a table of every level, one of
each episode, and the seconds and health left at levels 1, 10, 20 and 30."""
import collections
import os
import re
import sys

LINE = re.compile(r"arena level (\d+) (won|lost) in (\d+) s, health left (\d+)%, (\d+) trucks wrecked, try (\d+)")
SKILLS = ["idle", "novice", "player", "expert"]
TRIES = 3  # the first try and the two retries the bot takes before it goes home


def read(folder):
    """{skill: {level: [[(won, seconds, health, wrecked), ...tries of one seed], ...]}}"""
    runs = collections.defaultdict(lambda: collections.defaultdict(list))
    for name in sorted(os.listdir(folder)):
        parts = name.split("-")
        skill, only = parts[0], int(parts[2]) if len(parts) > 2 else None
        tries = collections.defaultdict(list)
        with open(os.path.join(folder, name), errors="replace") as f:
            for line in f:
                m = LINE.search(line)
                if not m:
                    continue
                level = int(m.group(1))
                if only is not None and level != only:
                    continue
                tries[level].append((m.group(2) == "won", int(m.group(3)), int(m.group(4)), int(m.group(5))))
        for level, t in tries.items():
            runs[skill][level].append(t)
    return runs


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def won_try(tries):
    """The try (1, 2, ...) that won the level, or None."""
    for i, t in enumerate(tries):
        if t[0]:
            return i + 1
    return None


def cell(seeds):
    if not seeds:
        return "-"
    first = sum(1 for s in seeds if s[0][0])
    wins = [s[won_try(s) - 1] for s in seeds if won_try(s)]
    shown = wins or [s[0] for s in seeds]
    tries = [won_try(s) for s in seeds if won_try(s)]
    return "{}/{} {} {:.0f}s {:.0f}% {:.1f}w".format(
        first, len(seeds), "t{:.1f}".format(mean(tries)) if tries else "lost", mean([w[1] for w in shown]),
        mean([w[2] for w in shown]), mean([w[3] for w in shown]))


def main():
    runs = read(sys.argv[1])
    skills = [s for s in SKILLS if s in runs]
    width = 28
    print("\nEvery arena level: first-try wins/seeds, mean try of the win (lost: never won), then seconds, health")
    print("left and trucks wrecked, means over the winning tries (over the first tries where none won).\n")
    print("level " + "".join(s.ljust(width) for s in skills))
    for level in range(1, 31):
        print("{:<6}".format(level) + "".join(cell(runs[s].get(level, [])).ljust(width) for s in skills))
    print("\nBy episode: first-try wins, tries lost before a win (won within two retries), levels not won")
    print("within them, mean health left and mean seconds of the winning tries.\n")
    print("skill   episode  first-try  lost tries  not won  health  seconds")
    for s in skills:
        for episode in (1, 2, 3):
            seeds = [t for level in range(episode * 10 - 9, episode * 10 + 1) for t in runs[s].get(level, [])]
            first = sum(1 for t in seeds if t[0][0])
            within = [t for t in seeds if won_try(t) and won_try(t) <= TRIES]
            lost_tries = sum(won_try(t) - 1 for t in within)
            wins = [t[won_try(t) - 1] for t in within]
            print("{:<8}{:<9}{:>4}/{:<6}{:>8}{:>10}{:>9.0f}%{:>8.0f}".format(
                s, episode, first, len(seeds), lost_tries, len(seeds) - len(within), mean([w[2] for w in wins]),
                mean([w[1] for w in wins])))
    print("\nLevels 1, 10, 20 and 30: mean seconds and health left of the winning tries (lost: of the first).\n")
    print("skill   " + "".join("level {:<12}".format(level) for level in (1, 10, 20, 30)))
    for s in skills:
        row = ""
        for level in (1, 10, 20, 30):
            seeds = runs[s].get(level, [])
            wins = [t[won_try(t) - 1] for t in seeds if won_try(t)]
            shown = wins or [t[0] for t in seeds]
            row += "{:>4.0f} s {:>3.0f}%{:<8}".format(mean([w[1] for w in shown]), mean([w[2] for w in shown]),
                                                    "" if wins else " lost")
        print("{:<8}{}".format(s, row))


if __name__ == "__main__":
    main()
