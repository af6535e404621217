#!/usr/bin/env python3
"""Plays the first descent of a Cleric on hard and writes it down as a script.

The game is deterministic for a seed and the input, so the player is found one tap at a
time: the script so far is run headless, its dump tells where the hero stands, what it has
discovered and which monsters it sees, and one more tap is chosen and appended. The hero
walks from the well through the church door, fights what it sees (its wand reaches three
cells), opens the doors and chests it finds on depth 1 and, once a chest is open, takes the
stairs down. The finished script, with screenshots at the moments worth looking at, is
written to OUT (replay it with the same seed).

usage: play_first_descent.py GAME SEED OUT [MAX_TAPS]
"""
import collections
import json
import os
import subprocess
import sys
import tempfile

# The opening story of a new game is closed by its one button before the walk begins.
CLOSE_STORY = "tap 324 376"
VILLAGE = ["wait 30", CLOSE_STORY, "wait 2"] + [f"tap {x} {y}\nwait 12" for x, y in
                         [(372, 156), (372, 156), (324, 156), (324, 156), (324, 156), (324, 156)]]
CHURCH_DOOR = ["tap 324 156", "wait 20"]


def run(game, seed, lines, work):
    script = os.path.join(work, "s.txt")
    dump = os.path.join(work, "d.json")
    with open(script, "w") as f:
        f.write("\n".join(lines + [f"dump {dump}", "quit"]) + "\n")
    subprocess.run([game, "--headless", "--quiet", "--seed", str(seed), "--new-game", "2", "1",
                    "--script", script], check=True, timeout=300)
    with open(dump) as f:
        return json.load(f)


def tap_toward(hero, cell):
    (hx, hy), (tx, ty) = hero, cell
    return [f"tap {324 + (tx - hx) * 48} {204 + (ty - hy) * 48}", "wait 12"]


def next_cell(d, chest_opened):
    """The cell to tap next: a monster in reach, else the next step toward a chest or door,
    the stairs once a chest is open, or the nearest unexplored edge."""
    hx, hy = d["hero"]["X"], d["hero"]["Y"]
    foes = [m for m in d.get("monsters", []) if m["alive"] and m["alpha"] > 0
            and abs(m["x"] - hx) < 4 and abs(m["y"] - hy) < 4]
    if foes:
        foe = min(foes, key=lambda m: max(abs(m["x"] - hx), abs(m["y"] - hy)))
        return (foe["x"], foe["y"]), "fight"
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
    everywhere = [(x, y) for y in range(len(rows)) for x in range(len(rows[0]))]
    targets = [c for c in everywhere if cell(*c) == "C"] or [c for c in everywhere if cell(*c) == "+"]
    if chest_opened and not any(cell(*c) == "C" for c in everywhere):
        targets = [c for c in everywhere if cell(*c) == ">"] or targets
    goal = act = None
    for t in targets:
        near = [n for n in came_from if abs(n[0] - t[0]) < 2 and abs(n[1] - t[1]) < 2]
        if near:
            goal, act = near[0], t
            break
    if goal is None:
        edge = [n for n in came_from if n != (hx, hy) and any(
            cell(n[0] + dx, n[1] + dy) == " " for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
        if not edge:
            # Everything is explored and no chest is left: down the stairs all the same.
            downs = [c for c in everywhere if cell(*c) == ">"]
            near = [n for n in came_from if downs and abs(n[0] - downs[0][0]) < 2 and abs(n[1] - downs[0][1]) < 2]
            if not near:
                return None, "stuck"
            goal, act = near[0], downs[0]
        else:
            goal = min(edge, key=lambda n: max(abs(n[0] - hx), abs(n[1] - hy)))
    if goal == (hx, hy):
        return act, "act"
    step = goal
    while came_from[step] != (hx, hy):
        step = came_from[step]
    return step, "step"


def main():
    game, seed, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    max_taps = int(sys.argv[4]) if len(sys.argv) > 4 else 260
    lines = VILLAGE + CHURCH_DOOR
    shots = {0: "village_glide", 6: "depth1_entry"}
    chest_opened = False
    taps = 7
    with tempfile.TemporaryDirectory() as work:
        for _ in range(max_taps):
            d = run(game, seed, lines, work)
            if d["depth"] >= 2 or not d["hero"]["alive"]:
                break
            if "c" in "".join(d["level"]["map"]) and not chest_opened:
                chest_opened = True
                shots[taps - 1] = "chest_opened"
            cell, why = next_cell(d, chest_opened)
            if cell is None:
                break
            if why == "fight" and "fight" not in shots.values():
                shots[taps] = "fight"
            if why == "act" and "door_opened" not in shots.values():
                shots[taps] = "door_opened"
            lines += tap_toward((d["hero"]["X"], d["hero"]["Y"]), cell)
            taps += 1
        result = run(game, seed, lines, work)
    print(f"depth {result['depth']}, alive {result['hero']['alive']}, {taps} taps", file=sys.stderr)
    # The finished script: every tap, with a screenshot three frames after the chosen ones.
    final, n = ["# The first descent of a Cleric on hard, found by play_first_descent.py for seed "
                f"{seed}.", f"# Replay: morvath --headless --seed {seed} --new-game 2 1 --script THIS_FILE"], 0
    pending = None
    for line in "\n".join(lines).split("\n"):
        if pending is not None and line.startswith("wait"):
            # The shot splits the wait after its tap, so the replay keeps the same frames.
            wait = int(line.split()[1])
            final += ["wait 3", f"shot {pending}", f"wait {wait - 3}"]
            pending = None
            continue
        final.append(line)
        if line.startswith("tap") and line != CLOSE_STORY:
            if n in shots:
                pending = f"{n:03d}_{shots[n]}.png"
            n += 1
    final += ["wait 30", f"shot {n:03d}_end.png", "dump first_descent.json", "quit"]
    with open(out, "w") as f:
        f.write("\n".join(final) + "\n")


if __name__ == "__main__":
    main()
