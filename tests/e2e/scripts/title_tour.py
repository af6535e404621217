#!/usr/bin/env python3
"""Writes the title tour: a whole session from the program's first frame, in one language.

Language screen, main menu, settings and back, hero creation, Play, the opening story
closed, the village (Lucius, Helen's door declined, Gildrim's door taken and his shop
left), the church door, a fight on depth 1 until a monster falls, the pause menu and back
to the main menu, a new game, and the hero standing among the monsters until the death
dialog, whose MAIN MENU ends the tour. Screenshots are taken on the way.

The fixed part is written out; the fight and the death are found one tap at a time by
replaying the script so far and reading its dump (the game repeats itself exactly for a
seed and the taps). Replay the result with
    build/morvath --headless --seed SEED --script OUT

usage: title_tour.py GAME SEED en|ru OUT
"""
import collections
import json
import os
import subprocess
import sys
import tempfile

CLOSE = "tap 324 376"        # a dialog's one centred button (also the pause menu's MAIN MENU)
LEFT = "tap 115 376"         # a dialog's first button
RIGHT = "tap 533 376"        # a dialog's second button
PAUSE = "tap 535 374"        # the status bar's menu button


def title(flag, shot):
    return ["wait 20", shot("language"), f"tap {flag} 204", "wait 5", shot("main_menu"),
            "tap 324 296", "wait 3", shot("settings"), "tap 324 372", "wait 3",
            "tap 324 122", "wait 20", shot("hero_creation"), "tap 538 376", "wait 20", shot("awakening"),
            CLOSE, "wait 5", shot("village")]


def taps(cells, wait=16):
    out = []
    for x, y in cells:
        out += [f"tap {x} {y}", f"wait {wait}"]
    return out


def village(shot):
    """From the well: Lucius, Helen, Gildrim and his shop, then the church door (zoom 1)."""
    lines = taps([(372, 252), (372, 204)]) + ["tap 372 204", "wait 20", shot("lucius"), CLOSE, "wait 3"]
    lines += taps([(276, 252), (276, 252), (276, 204), (276, 204)]) + ["tap 276 156", "wait 20", shot("helen"),
                                                                       RIGHT, "wait 3"]
    lines += taps([(372, 204), (372, 156), (324, 156), (324, 156), (324, 156)])
    lines += ["tap 324 156", "wait 20", shot("gildrim"), LEFT, "wait 5", shot("shop"), "tap 5 5", "wait 3"]
    lines += taps([(372, 156), (372, 156), (324, 156), (324, 156), (324, 156)]) + [shot("church_door")]
    return lines + ["tap 324 156", "wait 20", shot("depth1")]


def to_church():
    return taps([(372, 156), (372, 156), (324, 156), (324, 156), (324, 156), (324, 156)]) + ["tap 324 156",
                                                                                             "wait 20"]


def run(game, seed, lines, work):
    lines = [l for l in "\n".join(lines).split("\n") if not l.startswith(("shot ", "dump "))]
    script = os.path.join(work, "s.txt")
    dump = os.path.join(work, "d.json")
    with open(script, "w") as f:
        f.write("\n".join(lines + [f"dump {dump}", "quit"]) + "\n")
    subprocess.run([game, "--headless", "--quiet", "--seed", str(seed), "--script", script], check=True,
                   cwd=work, timeout=300)
    with open(dump) as f:
        return json.load(f)


def visible_foes(d):
    return [m for m in d.get("monsters", []) if m["alive"] and m["alpha"] > 0]


def explore_step(d):
    """One step toward the nearest undiscovered edge of the map (None when there is none)."""
    hx, hy = d["hero"]["X"], d["hero"]["Y"]
    rows = d["level"]["map"]
    cell = lambda x, y: rows[y][x] if 0 <= y < len(rows) and 0 <= x < len(rows[0]) else "#"
    came_from = {(hx, hy): None}
    queue = collections.deque([(hx, hy)])
    while queue:
        x, y = queue.popleft()
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                n = (x + dx, y + dy)
                if n not in came_from and cell(*n) in '.@/"^':
                    came_from[n] = (x, y)
                    queue.append(n)
    doors = [n for n in came_from for dx in (-1, 0, 1) for dy in (-1, 0, 1) if cell(n[0] + dx, n[1] + dy) == "+"]
    if (hx, hy) in doors:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if cell(hx + dx, hy + dy) == "+":
                    return hx + dx, hy + dy
    edge = [n for n in came_from if n != (hx, hy) and any(
        cell(n[0] + dx, n[1] + dy) == " " for dx in (-1, 0, 1) for dy in (-1, 0, 1))] + doors
    if not edge:
        return None
    step = min(edge, key=lambda n: max(abs(n[0] - hx), abs(n[1] - hy)))
    while came_from[step] != (hx, hy):
        step = came_from[step]
    return step


def tap_cell(d, cell):
    hx, hy = d["hero"]["X"], d["hero"]["Y"]
    return [f"tap {324 + (cell[0] - hx) * 48} {204 + (cell[1] - hy) * 48}", "wait 12"]


def answer_screens(d):
    """Taps that put away what covers the map: a monster's words (one button)."""
    top = d["screens"][0]["name"] if d["screens"] else ""
    if top == "Dialog" and len(d["screens"][0]["buttons"]) == 1 and d["hero"]["alive"]:
        return ["wait 12", CLOSE, "wait 3"]
    return []


def play_until(game, seed, lines, work, done, act, limit=400):
    for _ in range(limit):
        d = run(game, seed, lines, work)
        if done(d):
            return lines, d
        extra = answer_screens(d)
        lines = lines + (extra if extra else act(d))
    raise SystemExit("the tour did not get there in %d taps" % limit)


def fight(d):
    hx, hy = d["hero"]["X"], d["hero"]["Y"]
    foes = [m for m in visible_foes(d) if abs(m["x"] - hx) < 4 and abs(m["y"] - hy) < 4]
    if foes:
        foe = min(foes, key=lambda m: max(abs(m["x"] - hx), abs(m["y"] - hy)))
        return tap_cell(d, (foe["x"], foe["y"]))
    step = explore_step(d)
    return tap_cell(d, step) if step else tap_cell(d, (hx, hy))


def stand_among_them(d):
    """Waits where monsters can reach the hero; explores until one is in sight."""
    hx, hy = d["hero"]["X"], d["hero"]["Y"]
    foes = visible_foes(d)
    if any(not m["asleep"] for m in foes):
        return tap_cell(d, (hx, hy))
    if foes:  # asleep: go and stand next to the nearest
        foe = min(foes, key=lambda m: max(abs(m["x"] - hx), abs(m["y"] - hy)))
        dx, dy = (foe["x"] > hx) - (foe["x"] < hx), (foe["y"] > hy) - (foe["y"] < hy)
        near = max(abs(foe["x"] - hx), abs(foe["y"] - hy)) <= 1
        return tap_cell(d, (hx, hy) if near else (hx + dx, hy + dy))
    step = explore_step(d)
    return tap_cell(d, step) if step else tap_cell(d, (hx, hy))


def main():
    game, seed, language, out = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    flag = 274 if language == "en" else 374
    counter = [0]

    def shot(name):
        """A screenshot and a dump of the moment, both named after it."""
        counter[0] += 1
        return f"shot {language}_{counter[0]:02d}_{name}.png\ndump {language}_{name}.json"

    lines = title(flag, shot) + village(shot)
    with tempfile.TemporaryDirectory() as work:
        d = run(game, seed, lines, work)
        assert d["depth"] == 1, "the village route ends on depth 1"
        alive = lambda d: sum(1 for m in d["monsters"] if m["alive"])
        start = alive(d)
        lines, d = play_until(game, seed, lines, work, lambda d: alive(d) < start or not d["hero"]["alive"], fight)
        assert d["hero"]["alive"], "the first game's fight ends with a monster down"
        lines += ["wait 10", shot("fight"), PAUSE, "wait 20", shot("pause"), CLOSE, "wait 5", shot("menu_again"),
                  "tap 324 122", "wait 20", "tap 538 376", "wait 20", CLOSE, "wait 5"] + to_church()
        lines, d = play_until(game, seed, lines, work, lambda d: not d["hero"]["alive"], stand_among_them)
        lines += ["wait 40", shot("death"), LEFT, "wait 10", shot("menu_after_death")]
        end = run(game, seed, lines, work)
        assert [s["name"] for s in end["screens"]] == ["MainMenu"], end["screens"]
    header = [f"# The title tour in {'English' if language == 'en' else 'Russian'}, written by title_tour.py for seed {seed}:",
              "# language, menu, settings, hero creation, the village's people and doors, a fight, the pause",
              "# menu back to the menu, a second game and a death. Every tap is counted from the first frame.",
              f"# run: build/morvath --headless --seed {seed} --script tests/e2e/scripts/{os.path.basename(out)}"]
    with open(out, "w") as f:
        f.write("\n".join(header + "\n".join(lines).split("\n") + ["quit"]) + "\n")


if __name__ == "__main__":
    main()
