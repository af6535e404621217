#!/usr/bin/env python3
"""Plays a Cleric's first visit to depth 1 and writes it down as a script that photographs
the character sheet, the minimap and their captions on the way.

The game starts through the title screens in the language asked for (the hero creation
screen offers the Cleric on hard), closes the opening story, opens the sheet and the
minimap at the church door, goes through it and explores depth 1 one tap at a
time, fighting what it sees, until the hero has gone up a level (the first skill offered is
taken) and has seen part of the level. Each tap is found by running the script so far and
reading its dump, as play_first_descent.py does. The written script ends with the sheet
after the level-up and the minimap of the half-explored level.

usage: play_stats_tour.py GAME SEED en|ru OUT [MAX_TAPS]
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "system", "level",
                                "scripts"))
from play_first_descent import next_cell, tap_toward  # noqa: E402

FLAG = {"en": (274, 204), "ru": (374, 204)}
STATS_ICON, MAP_ICON, OUTSIDE = (122, 374), (49, 374), (20, 200)
OFFER = (228, 224)  # the first skill offered on the level-up screen


def title_flow(lang):
    fx, fy = FLAG[lang]
    return ["wait 40", f"tap {fx} {fy}", "wait 10", "tap 324 122", "wait 10", "tap 538 376", "wait 30",
            "tap 324 376", "wait 4"]


def look(name, icon):
    """Opens a layer by its icon, photographs it and dumps the state, then closes it."""
    return [f"tap {icon[0]} {icon[1]}", "wait 4", f"shot {name}.png", f"dump {name}.json",
            f"tap {OUTSIDE[0]} {OUTSIDE[1]}", "wait 4"]


VILLAGE = [f"tap {x} {y}\nwait 12" for x, y in [(372, 156), (372, 156), (324, 156), (324, 156), (324, 156),
                                                (324, 156)]] + ["tap 324 156", "wait 20"]


def run(game, seed, lines, work):
    script, dump = os.path.join(work, "s.txt"), os.path.join(work, "d.json")
    with open(script, "w") as f:
        f.write("\n".join(lines + [f"dump {dump}", "quit"]) + "\n")
    subprocess.run([game, "--headless", "--quiet", "--seed", str(seed), "--script", script], check=True,
                   timeout=300, cwd=work)
    with open(dump) as f:
        return json.load(f)


def seen_share(d):
    rows = d["level"]["map"]
    return sum(c != " " for row in rows for c in row) / float(len(rows) * len(rows[0]))


def main():
    game, seed, lang, out = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    max_taps = int(sys.argv[5]) if len(sys.argv) > 5 else 300
    lines = title_flow(lang) + look(f"{lang}_stats_start", STATS_ICON)
    lines += VILLAGE[:-2] + look(f"{lang}_minimap_village", MAP_ICON) + VILLAGE[-2:]
    chest_opened, leveled = False, False
    with tempfile.TemporaryDirectory() as work:
        for _ in range(max_taps):
            d = run(game, seed, lines, work)
            top = d["screens"][0]["name"] if d["screens"] else ""
            if not d["hero"]["alive"] or d["depth"] != 1:
                break
            if top == "LevelUp":
                lines += [f"shot {lang}_levelup.png", f"tap {OFFER[0]} {OFFER[1]}", "wait 4",
                          f"tap {OFFER[0]} {OFFER[1]}", "wait 4"]
                leveled = True
                continue
            if top == "Dialog":
                lines += ["tap 324 376", "wait 4"]
                continue
            if leveled and seen_share(d) > 0.25:
                break
            chest_opened = chest_opened or "c" in "".join(d["level"]["map"])
            cell, why = next_cell(d, chest_opened)
            if cell is None:
                break
            hx, hy = d["hero"]["X"], d["hero"]["Y"]
            if why == "act" and d["level"]["map"][cell[1]][cell[0]] == ">":
                break  # stay on depth 1
            lines += tap_toward((hx, hy), cell)
        d = run(game, seed, lines, work)
    print(f"depth {d['depth']}, lvl {d['hero']['lvl']}, alive {d['hero']['alive']}, seen {seen_share(d):.2f}",
          file=sys.stderr)
    lines += ["wait 30"] + look(f"{lang}_stats_levelup", STATS_ICON) + look(f"{lang}_minimap_depth1", MAP_ICON)
    head = [f"# A Cleric's first visit to depth 1 ({lang}): the character sheet and the minimap in the village,",
            "# the sheet after the first level-up and the minimap of the half-explored level.",
            f"# Found by play_stats_tour.py for seed {seed}.",
            f"# Replay: morvath --headless --seed {seed} --script THIS_FILE"]
    with open(out, "w") as f:
        f.write("\n".join(head + lines + ["quit"]) + "\n")


if __name__ == "__main__":
    main()
