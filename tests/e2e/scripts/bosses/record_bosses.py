#!/usr/bin/env python3
"""Writes the kept boss scripts: for each boss, the automatic player's game from that depth's
deep save (the full game on, the language chosen on the language screen, Continue on the main
menu) until a little after the boss's death, with a shot and a dump where the boss is met, at
each pack it calls, at its death and after it; and the whole victory over Samael, which goes on
from the end-of-game dialog back to the main menu.

    tests/e2e/scripts/bosses/record_bosses.py build

For each script the seeds are tried in order until the game ends with the boss killed and all
its packs called, and something dropped where it died; the first that does is kept (the seed, class and difficulty are in its header).
"""
import json
import os
import subprocess
import sys
import tempfile

# depth, boss, packs it calls (first wound and half health), language, difficulty
BOSSES = [
    (5, "Butcher", 2, "en", 0),
    (7, "Elder Vampire", 1, "ru", 0),
    (10, "Leoric", 2, "en", 0),
    (13, "Slime Lord", 2, "ru", 0),
    (15, "Elder Beholder", 2, "en", 0),
    (18, "Void", 1, "ru", 0),
    (20, "Bodhi", 2, "en", 0),
    (23, "Lilith", 1, "ru", 0),
    (24, "Elder Hell Hound", 1, "en", 0),
]
VICTORIES = [("en", 1), ("ru", 0)]  # Samael at depth 25: on hard in English, on normal in Russian

HERE = os.path.dirname(os.path.abspath(__file__))


def record(cli, depth, packs, lang, difficulty, boss):
    for seed in range(1, 80):
        cls = seed % 3
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run(
                [cli, "play", "--from-depth", str(depth), "--full-game", "--title", lang, "--until-boss",
                 "--seed", str(seed), "--class", str(cls), "--difficulty", str(difficulty), "--scripts", out],
                capture_output=True, text=True, check=True)
            game = json.loads(run.stdout)
            # one boss a level; its name is in the language played
            b = next(iter(game.get("bosses", {}).values()), {})
            if game["end"] != "boss killed" or b.get("packs", 0) < packs or not b.get("dropped"):
                continue
            name = f"play-from-{depth}-{seed}-{cls}-{difficulty}.txt"
            with open(os.path.join(out, name)) as f:
                return seed, cls, f.read()
    sys.exit(f"no seed kills {boss} at depth {depth} with {packs} packs")


def main():
    cli = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "build", "morvath-cli")
    for depth, boss, packs, lang, difficulty in BOSSES:
        seed, cls, script = record(cli, depth, packs, lang, difficulty, boss)
        path = os.path.join(HERE, f"boss_{depth:02d}_{lang}.txt")
        with open(path, "w") as f:
            f.write(f"# {boss} at depth {depth}, written by record_bosses.py: seed {seed}, class {cls}, "
                    f"difficulty {difficulty}, language {lang}.\n" + script)
        print(path, "seed", seed)
    for lang, difficulty in VICTORIES:
        seed, cls, script = record(cli, 25, 2, lang, difficulty, "Samael")
        path = os.path.join(HERE, f"victory_{lang}.txt")
        with open(path, "w") as f:
            f.write(f"# The victory over Samael at depth 25, written by record_bosses.py: seed {seed}, class {cls}, "
                    f"difficulty {difficulty}, language {lang}.\n" + script +
                    "# the end-of-game dialog's button, back to the main menu\nkey enter\nwait 40\n"
                    "shot victory_menu.png\ndump victory_menu.json\n")
        print(path, "seed", seed)


if __name__ == "__main__":
    main()
