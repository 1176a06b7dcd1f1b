#!/usr/bin/env python3
"""Writes episode 3's levels into data/levels/.

    python3 tools/levels/make_ep3.py [OUTPUT_DIR]

Episode 3 mixes everything before it and asks for the two powers the player
carries between levels: the time freeze (its stock is won with gems) and the
spirit bomb (one comes with a new game, more are bought with skill points).
A level that needs either lists it in index.tsv, and the levels before it
must earn it. Play stays inside x 10..470, y 10..310 as in episode 1.
"""
import os
import sys

from levelkit import Level
from make_levels import catcher_at, gem_points, hang
from scenery import THEMES, dress

EPISODE = 3
LEVELS = {}


def level(number, fast_seconds, theme, sure_gems=False):
    """sure_gems: the gems fall to whoever wins (they lie on the creatures'
    way down), so they count with the creatures and only speed earns stars."""
    def register(build):
        LEVELS[number] = (build, fast_seconds, theme, sure_gems)
        return build
    return register


# --- 1 to 3: the two powers ---------------------------------------------------

@level(1, 7, "frost", sure_gems=True)
def gems_hold_freezes(L):
    """Gems carry time freezes, and a falling creature takes the gem it passes."""
    L.spike_pit(40, 440)
    hang(L, "red_box_1", 150, 150)
    hang(L, "simple_1", 230, 170, top=40)
    L.gem("green", 150, 215)
    L.gem("blue", 230, 232)
    catcher_at(L, 410, 70)


def build(number):
    build_fn, fast_seconds, theme, sure_gems = LEVELS[number]
    L = Level(number, EPISODE)
    dress(L, THEMES[theme], number)
    build_fn(L)
    if sure_gems:
        L.finish(fast_seconds, 0, 500 * L.deaths + gem_points(L))
    else:
        L.finish(fast_seconds, gem_points(L))
    return L


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "levels")
    os.makedirs(out, exist_ok=True)
    for number in sorted(LEVELS):
        with open(os.path.join(out, "ep_%d_lvl_%d.lvl" % (EPISODE, number)), "w") as f:
            f.write(build(number).text())


if __name__ == "__main__":
    main()
