#!/usr/bin/env python3
"""Writes the levels of episode 2, the cannons, into data/levels/.

    python3 tools/levels/make_ep2.py [OUTPUT_DIR]

The episode opens with the cannon tutorial on level 1 (a loaded cannon, one
tap) and builds on it: a cannon that swings and must be fired at the right
moment, loads that arrive by a cut chain, creatures fired into other
creatures and into glass, cannons carried by movers and turned by gears.
Play stays inside x 10..470, y 10..310, as in episode 1; after a change run
the check tool and look at the levels (tools/contact-sheet.sh).
"""
import sys

from levelkit import BACK, Level, catcher_at, gem_points, hang, write_episode
from scenery import dress

EPISODE = 2
LEVELS = {}

# The episode's own moods: the first episode's scenery pieces under other
# skies and tints (there is no art of the episode's own yet).
THEMES = {
    "ember": dict(sky=((120, 30, 40), (250, 150, 70)), far="sparkel", hills="hills_back_drop_Jagged",
                  hill_tint=(90, 30, 30), trees="shape_tree_A", tree_tint=(60, 20, 20), hut="hut_small_slantRoof",
                  fern="ep1_fern_01", fern_tint=(50, 15, 15), rocks=True),
    "mist": dict(sky=((150, 170, 190), (220, 225, 230)), far="tree_top_b", hills="hills_back_drop_Smooth",
                 hill_tint=(110, 125, 140), trees="ep1_tree_3", tree_tint=(70, 80, 95), hut="hut_large",
                 fern="ep1_fern_02", fern_tint=(60, 70, 80)),
    "tide": dict(sky=((20, 80, 110), (120, 210, 200)), far="sparkel", hills="hills_back_drop_A",
                 hill_tint=(20, 90, 100), trees="ep1_tree_2", tree_tint=(10, 50, 60), hut="hut_small_Round",
                 fern="ep1_fern_02", fern_tint=(10, 60, 60)),
    "amber": dict(sky=((250, 200, 90), (200, 110, 40)), far="light_beam", hills="hills_back_drop_Smooth",
                  hill_tint=(160, 100, 40), trees="ep1_tree_1", tree_tint=(100, 60, 20), hut="hut_small_RoundHorns",
                  fern="ep1_fern_01", fern_tint=(90, 50, 20)),
    "violet": dict(sky=((60, 20, 90), (200, 120, 200)), far="stars", hills="hills_back_drop_Jagged",
                   hill_tint=(80, 40, 110), trees="ep1_tree_3", tree_tint=(40, 15, 60), hut="hut_small_Round",
                   fern="ep1_fern_01", fern_tint=(35, 10, 50), moon=True),
    "dusk2": dict(sky=((40, 30, 80), (230, 110, 90)), far="light_beam", hills="hills_back_drop_Jagged",
                  hill_tint=(60, 30, 70), trees="ep1_tree_2", tree_tint=(30, 15, 40), hut="hut_small_RoundHorns",
                  fern="ep1_fern_02", fern_tint=(30, 10, 30)),
    "forest2": dict(sky=((30, 60, 50), (110, 160, 120)), far="tree_top_b", hills="hills_back_drop_Smooth",
                    hill_tint=(25, 60, 40), trees="ep1_tree_3", tree_tint=(15, 40, 25), hut="hut_small_slantRoof",
                    fern="ep1_fern_01", fern_tint=(10, 40, 20)),
    "ash": dict(sky=((70, 70, 75), (170, 160, 150)), far="sparkel", hills="hills_back_drop_A",
                hill_tint=(80, 75, 70), trees="shape_tree_A", tree_tint=(45, 40, 40), hut="hut_small_slantRoof",
                fern="ep1_fern_02", fern_tint=(40, 38, 36), rocks=True),
}


def level(number, fast_seconds, theme):
    def register(build):
        LEVELS[number] = (build, fast_seconds, theme)
        return build
    return register


def cannon_on_base(L, x, y, facing="R", base="cannon_base_1", **cannon):
    """A cannon with its drawn base under the barrel (the base has no body)."""
    L.decor(base, x + (-8 if facing == "R" else 8), y + 30, 1, BACK)
    return L.cannon(x, y, facing, **cannon)


# --- 1 to 5: the cannon on its own ------------------------------------------

@level(1, 8, "ember")
def first_cannon(L):
    """The cannon tutorial: a creature drops into a cannon; a tap fires it."""
    L.floor(60, 120)
    cannon_on_base(L, 70, 250, shot=330)
    hang(L, "red_box_1", 70, 120)
    L.spike_pit(130, 470)
    catcher_at(L, 420, 80)


@level(2, 9, "amber")
def swinging_cannon(L):
    """The loaded barrel swings up and down: fire it when it points over the wall."""
    L.floor(100, 200)
    for x in (16, 124):
        L.ledge(x, 136, 24, 10)
    L.prop("glass_rec", 70, 119)
    L.creature("yellow_bull_1", 70, 95)
    cannon_on_base(L, 70, 250, shot=420, swing=45, limits=(-50, 0), reverse=0.4)
    wall(L, 215, 150)
    L.spike_pit(240, 470)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 420, 60)


@level(3, 11, "mist")
def one_after_another(L):
    """Two creatures, one above the other, and a cannon facing left: load, fire,
    and load again once it has cooled."""
    L.floor(400, 150)
    cannon_on_base(L, 400, 240, facing="L", base="cannon_base_2", shot=330)
    top = L.creature("blue_box_1", 400, 60)
    L.chain((400, 14), (400, 41), top)
    low = L.creature("red_box_1", 400, 150)
    L.chain((400, 81), (400, 131), low, target_a=top)
    L.spike_pit(10, 320)
    L.widget("verticalBlocker", 2, 160)
    catcher_at(L, 60, 70)


@level(4, 9, "tide")
def knock_it_off(L):
    """A creature on a ledge out of reach: fire another one into it."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, shot=520)
    hang(L, "yellow_bull_1", 70, 120)
    L.ledge(405, 238, 70, 12)
    L.creature("red_box_1", 405, 211)
    L.spike_pit(130, 470)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 250, 70)


@level(5, 10, "violet")
def high_perch(L):
    """A creature perched high up: fire while the swinging barrel points at it."""
    L.floor(390, 180)
    cannon_on_base(L, 410, 250, facing="L", base="cannon_base_1", shot=440, swing=40, limits=(-15, 30), reverse=0.4)
    hang(L, "yellow_bull_1", 410, 120)
    perch(L, 140, 150)
    L.creature("red_box_1", 140, 125)
    L.spike_pit(10, 300)
    L.widget("verticalBlocker", 2, 160)
    L.catcher(40, 40)


@level(6, 11, "ash")
def moving_target(L):
    """A creature riding a platform to and fro: fire it off the platform."""
    wall(L, 60, 226, w=90)
    cannon_on_base(L, 60, 190, base="cannon_base_3", shot=420)
    hang(L, "yellow_bull_1", 60, 80)
    block = L.prop("wood_platfrom_002", 424, 228)
    L.holder(block)
    L.mover(block, [(424, 228), (174, 228)], speed=80, mode="bounce", wait_first=0.8, wait_last=0.8)
    L.creature("red_box_1", 424, 179)
    L.spike_pit(130, 470)
    L.catcher(250, 40)


@level(7, 10, "ember")
def bomb_in_the_cannon(L):
    """A lit bomb dropped into a cannon waits there: fire it at the pair across the pit."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, base="cannon_base_2", shot=750)
    bomb = L.creature("grey_bomb", 70, 120, counts=False)
    L.chain((70, 14), (70, 100), bomb)
    L.spike_pit(130, 270)
    L.floor(380, 200)
    L.creature("red_box_1", 325, 271)
    L.creature("blue_box_1", 385, 271)
    catcher_at(L, 420, 60)


@level(8, 11, "tide")
def cannon_to_cannon(L):
    """The first cannon's shot lands in a second one, which fires it on into the spikes."""
    L.floor(160, 320)
    cannon_on_base(L, 50, 250, shot=330)
    hang(L, "yellow_bull_1", 50, 120)
    cannon_on_base(L, 250, 250, base="cannon_base_2", shot=300)
    L.spike_pit(330, 470)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 200, 60)


@level(9, 10, "dusk2")
def over_the_friend(L):
    """A friend stands in front of a swinging cannon: fire only when the barrel
    points high enough to clear it."""
    L.floor(345, 250)
    cannon_on_base(L, 420, 250, facing="L", base="cannon_base_1", shot=440, swing=40, limits=(-15, 30), reverse=0.4)
    hang(L, "yellow_bull_1", 420, 120)
    L.creature("friendly_1", 290, 271, counts=False)
    L.spike_pit(10, 215)
    L.widget("verticalBlocker", 2, 160)
    L.catcher(56, 40)
    perch(L, 56, 102)


@level(10, 10, "amber")
def stone_shot(L):
    """A cannon takes any load: a stone dropped in and fired knocks a stack
    of two off its ledge."""
    L.floor(400, 160)
    cannon_on_base(L, 410, 250, facing="L", base="cannon_base_2", shot=620)
    stone = L.prop("stone_001", 410, 128)
    L.chain((410, 14), (410, 100), stone)
    L.ledge(110, 226, 80, 12)
    L.creature("red_box_1", 110, 199)
    L.creature("simple_1", 110, 162)
    L.spike_pit(10, 315)
    L.widget("verticalBlocker", 2, 160)
    catcher_at(L, 250, 50)


@level(11, 11, "forest2")
def behind_the_wall(L):
    """A creature on a shelf behind a wall: fire the swinging cannon when the
    shot clears the wall and still meets the shelf."""
    L.floor(116, 232)
    cannon_on_base(L, 60, 250, shot=440, swing=35, limits=(-45, 0), reverse=0.4)
    hang(L, "yellow_bull_1", 60, 120)
    wall(L, 240, 180, w=30)
    perch(L, 335, 178)
    L.creature("red_box_1", 335, 153)
    L.spike_pit(265, 470)
    L.widget("verticalBlocker", 478, 160)
    L.catcher(430, 50)


@level(12, 12, "ember")
def through_the_gem(L):
    """A gem hangs in the air before a creature on a ledge: a shot can take
    the gem on its way, if the swinging barrel is let go at the right moment."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, base="cannon_base_3", shot=520, swing=30, limits=(-30, 0), reverse=0.4)
    hang(L, "yellow_bull_1", 70, 120)
    L.ledge(405, 238, 70, 12)
    L.creature("red_box_1", 405, 211)
    L.gem("green", 250, 175)
    L.spike_pit(130, 470)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 250, 60)


@level(13, 13, "tide")
def gems_on_the_arc(L):
    """Two gems on the arc up to a creature perched high: one well-timed shot
    takes the gems and the creature."""
    L.floor(390, 180)
    cannon_on_base(L, 410, 250, facing="L", base="cannon_base_3", shot=440, swing=40, limits=(-15, 30), reverse=0.4)
    hang(L, "yellow_bull_1", 410, 120)
    perch(L, 140, 150)
    L.creature("red_box_1", 140, 125)
    L.gem("blue", 300, 150)
    L.gem("purp", 220, 120)
    L.spike_pit(10, 300)
    L.widget("verticalBlocker", 2, 160)
    L.catcher(40, 40)


# ---- levels 14-22 (their own helpers stay between these lines) ----

def stacked_loads(L, x, kind="yellow_bull_1"):
    """Two loads one above the other over a cannon at x: the lower hangs from
    the upper, so a cut low drops only it and a cut high the second."""
    top = L.creature(kind, x, 60)
    L.chain((x, 14), (x, 41), top)
    low = L.creature(kind, x, 150)
    L.chain((x, 81), (x, 131), low, target_a=top)


@level(14, 11, "mist")
def turn_back(L):
    """The loaded barrel dips first and only then turns back up: fire on its
    way up, when it points at the creature perched high."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, shot=470, swing=25, limits=(-45, 12), reverse=0.4)
    hang(L, "yellow_bull_1", 70, 120)
    perch(L, 360, 130)
    L.creature("red_box_1", 360, 105)
    L.spike_pit(130, 470)
    L.widget("verticalBlocker", 478, 160)
    L.catcher(430, 40)


@level(15, 14, "tide")
def low_then_high(L):
    """Two loads hang one above the other over the swinging cannon, and two
    creatures wait, one low across the pit and one perched high: cut, fire
    low; cut again, fire high once the barrel has turned back up."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, base="cannon_base_2", shot=470, swing=25, limits=(-45, 12), reverse=0.4)
    stacked_loads(L, 70)
    L.floor(315, 60)
    L.creature("red_box_1", 315, 271)
    perch(L, 360, 130)
    L.creature("blue_box_1", 360, 105)
    L.spike_pit(130, 275)
    L.spike_pit(355, 470)
    L.widget("verticalBlocker", 478, 160)
    L.catcher(430, 40)


@level(16, 12, "ember")
def knock_the_bomb(L):
    """A bomb hangs under a shelf of two: cut loose, it drops into the
    spikes and goes out; a shot into it lights it where it hangs."""
    L.floor(400, 160)
    cannon_on_base(L, 410, 250, facing="L", base="cannon_base_2", shot=620)
    hang(L, "yellow_bull_1", 410, 120)
    L.ledge(150, 150, 130)
    L.creature("red_box_1", 115, 123)
    L.creature("blue_box_1", 185, 123)
    bomb = L.creature("grey_bomb", 150, 225, counts=False)
    L.chain((150, 156), (150, 205), bomb)
    L.spike_pit(10, 315)
    L.widget("verticalBlocker", 2, 160)
    catcher_at(L, 300, 50)


@level(17, 10, "amber")
def glass_shield(L):
    """A pane of glass stands between the cannon and the creature: a shot
    does not break glass, a touch does; break the pane, then fire."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, shot=520)
    hang(L, "yellow_bull_1", 70, 120)
    L.ledge(405, 238, 70, 12)
    L.creature("red_box_1", 405, 211)
    L.prop("glass_rec", 330, 215, rot=90, physic="kinematic")
    L.spike_pit(130, 470)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 250, 60)


@level(18, 11, "violet")
def off_the_glass(L):
    """A creature stands on a glass shelf over a friend: break the glass and
    it lands on the friend; knock it off the shelf with a shot instead."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, base="cannon_base_3", shot=520)
    hang(L, "yellow_bull_1", 70, 120)
    L.floor(415, 130)
    for x in (355, 460):
        L.ledge(x, 246, 24, 10)
    L.prop("glass_rec", 405, 229)
    L.creature("red_box_1", 405, 196)
    L.creature("friendly_1", 410, 271, counts=False)
    L.spike_pit(130, 340)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 250, 60)


@level(19, 12, "forest2")
def swinging_target(L):
    """A bull swings on a long chain over solid ground, where no fall would
    hurt it: fire when it swings into the cannon's line."""
    wall(L, 410, 226, w=90)
    cannon_on_base(L, 410, 190, facing="L", base="cannon_base_3", shot=560)
    hang(L, "yellow_bull_1", 410, 80)
    L.floor(188, 356, y=264)
    bull = L.creature("yellow_bull_1", 90, 150)
    L.chain((210, 14), (97, 133), bull)
    L.widget("horizontalKill", 240, 304)
    L.widget("verticalBlocker", 2, 160)
    catcher_at(L, 60, 60)


@level(20, 14, "dusk2")
def relay_turns_back(L):
    """The first cannon's shot lands in a second one that swings down first
    and then turns back up: fire it on when it points up at the creature
    hanging high."""
    L.floor(160, 320)
    cannon_on_base(L, 50, 250, shot=330)
    hang(L, "yellow_bull_1", 50, 120)
    cannon_on_base(L, 250, 250, base="cannon_base_2", shot=560, swing=25, limits=(-45, 12), reverse=0.4)
    hang(L, "red_box_1", 420, 95)
    L.spike_pit(330, 470)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 150, 50)


@level(21, 13, "ash")
def bomb_behind_glass(L):
    """A pane of glass guards a hanging bomb between a shelf of two and one
    below: break the pane, then light the bomb with a shot."""
    L.floor(400, 160)
    cannon_on_base(L, 410, 250, facing="L", base="cannon_base_1", shot=620)
    hang(L, "yellow_bull_1", 410, 120)
    L.ledge(150, 150, 130)
    L.creature("red_box_1", 115, 123)
    L.creature("simple_1", 185, 128)
    bomb = L.creature("grey_bomb", 150, 222, counts=False)
    L.chain((150, 156), (150, 202), bomb)
    L.floor(120, 70)
    L.creature("blue_box_1", 120, 271)
    L.prop("glass_rec", 270, 212, rot=90, physic="kinematic")
    L.spike_pit(165, 315)
    L.widget("verticalBlocker", 2, 160)
    catcher_at(L, 300, 50)


@level(22, 16, "tide")
def bomb_then_perch(L):
    """The range's last test: two loads one above the other over a swinging
    cannon; one shot must take the creature hanging high, the other pass
    under it and light the bomb hanging below a pair."""
    L.floor(390, 180)
    cannon_on_base(L, 410, 250, facing="L", base="cannon_base_3", shot=440, swing=40, limits=(-15, 30), reverse=0.4)
    stacked_loads(L, 410)
    hang(L, "red_box_1", 255, 150)
    perch(L, 110, 175)
    L.creature("blue_box_1", 88, 148)
    L.creature("simple_1", 135, 153)
    bomb = L.creature("grey_bomb", 110, 230, counts=False)
    L.chain((110, 181), (110, 210), bomb)
    L.spike_pit(10, 300)
    L.widget("verticalBlocker", 2, 160)
    L.catcher(60, 40)


# ---- end of levels 14-22 ----


# ---- levels 23-30 (their own helpers stay between these lines) ----

from levelkit import PROP_KINDS  # the ferry below carries props as well as creatures


def ferry(L, x0, x1, y, speed, wait=1.0, drop=110, kind="yellow_bull_1", counts=True):
    """A block shuttling between x0 and x1 at height y with a load (a
    creature or a prop) hanging drop points below it: a cut over a cannon
    loads it."""
    block = L.prop("wood_platfrom_002", x0, y)
    L.mover(block, [(x0, y), (x1, y)], speed=speed, mode="bounce", wait_first=wait, wait_last=wait)
    if kind in PROP_KINDS:
        uid, h = L.prop(kind, x0, y + drop), PROP_KINDS[kind][3]
    else:
        uid, h = L.creature(kind, x0, y + drop, counts=counts), {"simple_1": 32}.get(kind, 42)
    L.chain((x0, y + 26), (x0, y + drop - h / 2 + 2), uid, target_a=block)
    return block, uid


def lift(L, kind, x, low, high, speed, wait=0.8, counts=True):
    """A block going up and down between y low and y high with a creature
    on it. The creature rides a mover of its own in step with the block's:
    one standing on a kinematic block is thrown about at each stop."""
    block = L.prop("wood_platfrom_002", x, low)
    rider = L.creature(kind, x, low - 47, counts=counts)
    for uid, dy in ((block, 0), (rider, -47)):
        L.mover(uid, [(x, low + dy), (x, high + dy)], speed=speed, mode="bounce", wait_first=wait, wait_last=wait)
    return block, rider


def ledge_target(L, x, y, w=70, kind="red_box_1"):
    """A creature standing on a beam whose top is at y + 6 (a shot's target)."""
    L.ledge(x, y + 27, w, 12)
    return L.creature(kind, x, y)


def across_the_pit(L):
    """The range of a low cannon on the left: spikes up to the right edge, a
    creature on a beam at the far side and the catcher on its stand above."""
    ledge_target(L, 405, 211)
    L.spike_pit(130, 470)
    L.widget("verticalBlocker", 478, 160)
    catcher_at(L, 420, 60)


def shelf_cannon(L, x, y, facing="L", shot=520):
    """A cannon on a bamboo shelf up high, its load hanging above it; the
    shelf carries the level's extra value."""
    perch(L, x, y + 26)
    L.cannon(x, y, facing=facing, shot=shot)
    hang(L, "yellow_bull_1", x, y - 74)


@level(23, 12, "mist")
def ferried_load(L):
    """The load rides a shuttling block: cut it loose while it is over the cannon."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, base="cannon_base_2", shot=520)
    ferry(L, 300, 70, 50, speed=60)
    across_the_pit(L)


@level(24, 12, "ember")
def friend_on_the_lift(L):
    """A lift carries a friend up and down through the line of fire: fire
    while it is up."""
    L.floor(400, 160)
    cannon_on_base(L, 410, 250, facing="L", base="cannon_base_1", shot=520)
    hang(L, "yellow_bull_1", 410, 120)
    lift(L, "friendly_1", 240, 270, 150, speed=50, counts=False)
    ledge_target(L, 75, 211)
    L.spike_pit(10, 315)
    L.widget("verticalBlocker", 2, 160)
    L.catcher(130, 45)
    perch(L, 130, 102)


@level(25, 12, "forest2")
def turning_gate(L):
    """A gear turns a long bar across the line of fire: fire while it lies
    flat, so that the shot passes under it."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, base="cannon_base_3", shot=520)
    hang(L, "yellow_bull_1", 70, 120)
    bar = L.spinner("wood_spinner_typeA", 240, 160)
    L.gear(bar, 240, 160, speed=-20)
    across_the_pit(L)


@level(26, 14, "amber")
def crossing_fire(L):
    """Two cannons, high and low, each with its target across the pit: one
    long slash loads both."""
    L.floor(110, 120)
    cannon_on_base(L, 110, 250, base="cannon_base_2", shot=520)
    hang(L, "yellow_bull_1", 110, 120)
    shelf_cannon(L, 420, 134)
    ledge_target(L, 415, 211)
    ledge_target(L, 50, 95, w=60, kind="blue_box_1")
    L.spike_pit(180, 470)
    L.widget("verticalBlocker", 478, 160)
    L.widget("verticalBlocker", 2, 160)
    L.catcher(240, 40)


@level(27, 12, "ash")
def ferried_bomb(L):
    """A bomb rides the shuttling block: cut it over the cannon, where its
    fuse waits, and fire it at the pair across the pit."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, base="cannon_base_1", shot=750)
    ferry(L, 230, 70, 50, speed=45, wait=1.5, kind="grey_bomb", counts=False)
    L.spike_pit(130, 270)
    L.floor(380, 200)
    L.creature("red_box_1", 325, 271)
    L.creature("simple_1", 385, 276)
    L.catcher(420, 60)
    perch(L, 420, 122)


@level(28, 14, "tide")
def two_timings(L):
    """A stone rides a shuttling block, the target a lift: load the cannon,
    then fire when the lift brings the target down into the line of fire."""
    wall(L, 60, 226, w=90)
    cannon_on_base(L, 60, 190, base="cannon_base_3", shot=420)
    ferry(L, 200, 60, 40, speed=60, drop=85, kind="stone_001")
    lift(L, "red_box_1", 300, 250, 120, speed=50)
    L.spike_pit(130, 470)
    L.catcher(420, 50)
    perch(L, 420, 102)


@level(29, 14, "violet")
def relay_to_the_lift(L):
    """The first cannon fires into the second; the second fires on at a
    creature on a lift: fire it when the lift is down."""
    L.floor(160, 320)
    cannon_on_base(L, 50, 250, shot=330)
    hang(L, "yellow_bull_1", 50, 120)
    cannon_on_base(L, 250, 250, base="cannon_base_2", shot=520)
    lift(L, "red_box_1", 410, 258, 140, speed=50, wait=1.5)
    L.spike_pit(330, 470)
    L.widget("verticalBlocker", 478, 160)
    L.catcher(240, 50)
    perch(L, 240, 107)


@level(30, 14, "dusk2")
def the_lift_between(L):
    """The finale: a lift with a friend stands between two cannons. The high
    cannon's shot clears it while it is down, the low cannon's while it is
    up, and the low cannon's load arrives on a shuttling block."""
    L.floor(110, 120)
    cannon_on_base(L, 110, 250, base="cannon_base_3", shot=520)
    # The block rides high: the high cannon's shot passes under its legs.
    ferry(L, 175, 110, 29, speed=50, wait=1.5)
    shelf_cannon(L, 420, 134)
    lift(L, "friendly_1", 270, 270, 150, speed=40, wait=1.5, counts=False)
    ledge_target(L, 415, 211)
    ledge_target(L, 50, 95, w=60, kind="blue_box_1")
    L.spike_pit(180, 470)
    L.widget("verticalBlocker", 478, 160)
    L.widget("verticalBlocker", 2, 160)
    L.catcher(240, 40)


# ---- end of levels 23-30 ----


def perch(L, x, y):
    """A fixed bamboo shelf; it carries the level's extra value, so that the
    catcher needs no stand in the way of the shots."""
    L.holder(L.prop("Plat_wEnds_small", x, y, physic="kinematic"))


def wall(L, x, top, w=34, bottom=310):
    """A brick wall standing on the bottom with its top at y top."""
    h = bottom - top
    L.box(x, top + h / 2, w, h)
    y = top + 70
    while y - 70 < bottom:
        L.decor("brick_dark", x, y, w / 81.3, BACK, sy=1)
        y += 140


def bomb_points(L):
    """The bombs' values: the level counts them, but a bomb scores nothing."""
    return sum(500 for values in L.lines if values[0] == "grey_bomb")


def build(number):
    build_fn, fast_seconds, theme = LEVELS[number]
    L = Level(number, EPISODE)
    dress(L, THEMES[theme], number)
    build_fn(L)
    L.finish(fast_seconds, gem_points(L), unearned=bomb_points(L))
    return L


def main():
    write_episode(EPISODE, LEVELS, build, sys.argv)


if __name__ == "__main__":
    main()
