#!/usr/bin/env python3
"""Writes the scenario levels of scripts/headless/scenarios/ beside this file.

    python3 scripts/headless/scenarios/make_scenarios.py

Each level sets up one interaction for scenarios-shots.sh to play and
photograph: glass shattering under a creature, a bomb cut loose that blows
up beside a creature, two gems taken by falling creatures, and a spirit
that waits for a drawn path. They use the episode-1 level kit, so they are
built and checked as shipped levels are.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "levels"))

from levelkit import Level  # noqa: E402
from scenery import THEMES, dress  # noqa: E402


def catcher_at(L, x, y):
    L.catcher(x, y)
    L.holder(L.prop("wood_platfrom_002", x, y + 62))


def glass(L):
    """A creature stands on a glass plate over a spike pit."""
    L.spike_pit(40, 440)
    L.ledge(184, 218, 40)
    L.ledge(256, 218, 40)
    L.prop("glass_rec", 220, 200)
    L.creature("red_box_1", 220, 167)
    catcher_at(L, 410, 90)


def bomb(L):
    """A bomb hangs on a chain beside a creature standing on the floor."""
    L.ground(296)
    uid = L.creature("grey_bomb", 200, 150, counts=False)
    L.chain((200, 14), (200, 131), uid)
    L.creature("red_box_1", 262, 271)
    catcher_at(L, 410, 90)


def gems(L):
    """Two creatures hang over a red and a blue gem and a spike pit."""
    L.spike_pit(40, 440)
    for x, y, top, colour in ((150, 140, 14, "red"), (270, 180, 40, "blue")):
        uid = L.creature("simple_1", x, y)
        L.chain((x, top), (x, y - 14), uid)
        L.gem(colour, x, y + 70)
    catcher_at(L, 410, 80)


def path(L):
    """A creature over a spike pit, far from the catcher: its spirit is
    steered home along a drawn path."""
    L.spike_pit(40, 440)
    uid = L.creature("red_box_1", 120, 150)
    L.chain((120, 14), (120, 131), uid)
    catcher_at(L, 410, 80)


SCENARIOS = {11: (glass, "dawn"), 12: (bomb, "meadow"), 13: (gems, "dusk"), 14: (path, "dawn")}


def main():
    for number, (build, theme) in SCENARIOS.items():
        L = Level(number)
        dress(L, THEMES[theme], number)
        build(L)
        L.finish(10)
        with open(os.path.join(HERE, "ep_1_lvl_%d.lvl" % number), "w") as out:
            out.write(L.text())


if __name__ == "__main__":
    main()
