#!/usr/bin/env python3
"""Writes episode 3's levels into data/levels/.

    python3 tools/levels/make_ep3.py [OUTPUT_DIR]

Episode 3 mixes everything before it and asks for the two powers the player
carries between levels: the time freeze (its stock is won with gems) and the
spirit bomb (one comes with a new game, more are bought with skill points).
A level that needs either lists it in index.tsv, and the levels before it
must earn it. Play stays inside x 10..470, y 10..310 as in episode 1.
"""
import sys

from levelkit import BACK, FRONT, Level, catcher_at, gem_points, hang, write_episode
from scenery import THEMES, dress

EPISODE = 3
# Half the height of a creature standing on the floor.
CREATURE_HALF = {"red_box_1": 21, "blue_box_1": 21, "simple_1": 16}
LEVELS = {}


def level(number, fast_seconds, theme, sure_gems=False):
    """sure_gems: the gems fall to whoever wins (they lie on the creatures'
    way down), so they count with the creatures and only speed earns stars."""
    def register(build):
        LEVELS[number] = (build, fast_seconds, theme, sure_gems)
        return build
    return register


def cage(L, x, floor_y, w=72, h=66):
    """Stone walls and a roof around a spot on the floor: what stands inside
    is out of reach of every slash and every falling thing."""
    t = 14
    top = floor_y - h
    L.box(x, top, w + t, t)
    L.box(x - w / 2, floor_y - h / 2, t, h)
    L.box(x + w / 2, floor_y - h / 2, t, h)
    for side in (-1, 1):
        L.decor("brick_dark", x + side * w / 2, floor_y - h / 2, t / 81.3 * 1.6, FRONT, sy=h / 143.3 * 1.05,
                tint=(160, 160, 180))
    L.decor("Plat_Segments_Med", x, top, (w + t) / 160, FRONT, sy=t / 19 * 1.3, tint=(150, 150, 170))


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


@level(2, 6, "ember")
def locked_in_stone(L):
    """Three creatures shut in stone: only the spirit bomb reaches them. The
    stone on its chain only lands on a roof."""
    L.ground(296)
    stone = L.prop("stone_001", 170, 110)
    L.chain((170, 14), (170, 84), stone)
    for x, kind in ((110, "red_box_1"), (230, "blue_box_1"), (350, "simple_1")):
        cage(L, x, 286)
        L.creature(kind, x, 286 - CREATURE_HALF[kind])
    catcher_at(L, 420, 70)


def glass_shafts(L, brick_tint, pairs):
    """Two shafts in brick over the spikes, a gem at the bottom of each and a
    pane of glass across its top with a creature on it: pairs gives the
    (creature, gem) of the left and the right shaft."""
    L.spike_pit(90, 390)
    for x in (40, 240, 440):
        L.box(x, 230, 120 if x != 240 else 100, 180)
        for y in (170, 290):
            L.decor("brick_dark", x, y, 1, BACK, tint=brick_tint)
    for x, (kind, gem) in zip((140, 340), pairs):
        L.prop("glass_rec", x, 146)
        L.creature(kind, x, 146 - 12 - CREATURE_HALF[kind])
        L.gem(gem, x, 225)


@level(3, 8, "ash", sure_gems=True)
def gems_down_the_shafts(L):
    """Two creatures on glass over two shafts, a gem in each: break the panes."""
    glass_shafts(L, (170, 165, 175), (("red_box_1", "purp"), ("blue_box_1", "orange")))
    catcher_at(L, 240, 60)


@level(4, 9, "spirit")
def freeze_and_steer(L):
    """Two spirits at once, each with wisps off its way: freeze time and draw
    both paths while the world stands still."""
    L.spike_pit(20, 460)
    hang(L, "red_box_1", 150, 150)
    hang(L, "blue_box_1", 330, 150)
    for i, (x, y) in enumerate(((70, 200), (70, 140), (410, 200), (410, 140))):
        L.wisp(("blue", "blue", "yellow", "yellow")[i], x, y)
    catcher_at(L, 240, 50)


@level(5, 10, "dusk")
def three_runs(L):
    """Three spirits, three runs of wisps of one colour: one freeze, three paths."""
    L.spike_pit(20, 460)
    for x, y, kind in ((100, 150, "red_box_1"), (240, 170, "simple_1"), (380, 150, "blue_box_1")):
        hang(L, kind, x, y, top=14 if y == 150 else 100)
    for x, y, colour in ((55, 215, "blue"), (55, 145, "blue"), (165, 150, "green"), (165, 95, "green"),
                         (425, 215, "yellow"), (425, 145, "yellow")):
        L.wisp(colour, x, y)
    catcher_at(L, 300, 45)


@level(6, 9, "canyon", sure_gems=True)
def down_through_the_gem_up_through_the_wisps(L):
    """The creature falls through a gem; its spirit must dip back through a
    run of low wisps on its way to the catcher."""
    L.spike_pit(20, 460)
    hang(L, "red_box_1", 120, 140)
    L.gem("red", 120, 215)
    for x, y in ((200, 232), (260, 240), (320, 230)):
        L.wisp("green", x, y)
    catcher_at(L, 420, 80)


@level(7, 9, "dawn", sure_gems=True)
def bounced_through_the_gem(L):
    """A bouncer throws the falling creature over the wall, through a gem."""
    L.spike_pit(250, 460)
    L.floor(120, 240)
    L.prop("bam_bouncer", 150, 270, rot=25)
    hang(L, "red_box_1", 140, 90)
    L.gem("purp", 222, 238)
    catcher_at(L, 60, 80)


# ---- levels 8-15 (their own helpers stay between these lines) ----

# --- 8 to 15: the powers among the older pieces -------------------------------

# The ferry of episode 1 and the based cannon of episode 2.
from make_ep2 import cannon_on_base  # noqa: E402
from make_levels import shuttle as ferry  # noqa: E402


@level(8, 10, "night")
def ferry_over_the_gem(L):
    """A ferry carries the creature over the pit and waits above a gem: cut
    while it waits, and the creature drops through the gem."""
    L.spike_pit(200, 460)
    L.floor(90, 180)
    ferry(L, 150, 330, 60, 45, wait=1.5)
    L.gem("purp", 330, 238)
    catcher_at(L, 425, 70)


@level(9, 10, "ember")
def shot_then_steered(L):
    """The cannon fires the creature into the spikes; its spirit is steered
    back through a run of wisps on its way to the catcher."""
    L.floor(60, 120)
    cannon_on_base(L, 70, 250, shot=330)
    hang(L, "red_box_1", 70, 120)
    L.spike_pit(130, 470)
    for x, y in ((230, 200), (215, 135), (290, 90)):
        L.wisp("yellow", x, y)
    catcher_at(L, 420, 70)


@level(10, 10, "frost")
def a_stone_for_the_flyer(L):
    """A stone dropped on the flyer kills it while the other creature falls
    from its chain into the spikes: two spirits at once, one freeze, a path
    each through its wisps."""
    L.spike_pit(20, 460)
    L.creature("flyer_yellow_1", 150, 190)
    stone = L.prop("stone_001", 152, 80)
    L.chain((152, 14), (152, 54), stone)
    hang(L, "red_box_1", 330, 150)
    for i, (x, y) in enumerate(((70, 210), (70, 140), (410, 210), (410, 140))):
        L.wisp(("green", "green", "blue", "blue")[i], x, y)
    catcher_at(L, 240, 50)


@level(11, 10, "forest")
def off_the_turning_beam(L):
    """A beam turns under a bull, which no fall hurts: cut while the beam tips
    towards the spikes and the bull slides off through the gem."""
    L.spike_pit(250, 460)
    L.floor(110, 220)
    spinner = L.spinner("wood_spinner_typeA", 250, 205)
    L.gear(spinner, 250, 205, speed=-25)
    hang(L, "yellow_bull_1", 250, 100)
    L.gem("orange", 360, 240)
    catcher_at(L, 420, 70)


@level(12, 10, "dusk")
def around_the_friend(L):
    """A friend hangs between two creatures: a stroke for each creature that
    misses the friend's chain, then one freeze for the two spirits."""
    L.spike_pit(20, 460)
    hang(L, "red_box_1", 100, 150)
    hang(L, "friendly_1", 200, 150, counts=False)
    hang(L, "blue_box_1", 300, 150)
    for i, (x, y) in enumerate(((40, 210), (40, 120), (365, 225), (445, 180))):
        L.wisp(("blue", "blue", "yellow", "yellow")[i], x, y)
    catcher_at(L, 420, 50)


@level(13, 10, "spirit")
def bomb_on_the_ferry(L):
    """A ferry carries a bomb over a pair of creatures and a friend: cut it
    loose above the pair, far from the friend. The blast scores
    the bomb's points in every win, so only a quick cut earns three stars."""
    L.sure_points = 500
    L.slack = 3
    L.ground(296)
    block = L.prop("wood_platfrom_002", 90, 50)
    L.mover(block, [(90, 50), (390, 50)], speed=60, mode="bounce", wait_first=0.8, wait_last=0.8)
    bomb = L.creature("grey_bomb", 90, 150, counts=False)
    L.chain((90, 76), (90, 130), bomb, target_a=block)
    L.creature("friendly_1", 100, 275, counts=False)
    L.creature("red_box_1", 330, 275)
    L.creature("simple_1", 385, 280)
    catcher_at(L, 210, 200)


@level(14, 12, "canyon")
def trapdoor_over_the_gem(L):
    """A ferry stops above a glass trapdoor: cut while it waits, and the bull
    (no fall hurts it) lands on the glass; break the glass, and it falls
    through the gem below."""
    L.widget("horizontalKill", 240, 312)
    L.floor(100, 200)
    L.floor(380, 200)
    L.prop("glass_rec", 240, 281)
    L.gem("blue", 240, 300)
    ferry(L, 60, 240, 50, 50, kind="yellow_bull_1", wait=1.5)
    catcher_at(L, 425, 60)


@level(15, 12, "ash")
def bomb_then_freeze(L):
    """Three creatures shut in stone, wisps all around: the spirit bomb frees
    the three spirits at once, and one freeze holds them while each gets its
    path through its run of wisps. The stone in the corner keeps the level
    from counting as stuck before the bomb; cut, it lands on the ground."""
    L.ground(296)
    stone = L.prop("stone_001", 45, 62)
    L.chain((45, 14), (45, 36), stone)
    for x, kind in ((110, "blue_box_1"), (240, "simple_1"), (370, "red_box_1")):
        cage(L, x, 286)
        L.creature(kind, x, 286 - CREATURE_HALF[kind])
    for colour, points in (("blue", ((35, 190), (60, 110))), ("green", ((300, 185), (180, 125))),
                           ("yellow", ((445, 190), (420, 110)))):
        for x, y in points:
            L.wisp(colour, x, y)
    catcher_at(L, 240, 45)


# ---- end of levels 8-15 ----


# ---- levels 16-23 (their own helpers stay between these lines) ----

# Episode 2's cannon with its drawn base, for the shots below.
from make_ep2 import cannon_on_base  # noqa: E402


def shot_at_the_ledge(L, shot):
    """A cannon on the rocks at the left, a red box on a ledge across the
    spikes at the right: a load fired flat at the box knocks it off."""
    L.floor(70, 140)
    cannon_on_base(L, 70, 250, shot=shot)
    L.ledge(405, 238, 70, 12)
    L.creature("red_box_1", 405, 211)
    L.spike_pit(130, 470)
    L.widget("verticalBlocker", 478, 160)


@level(16, 10, "dusk", sure_gems=True)
def panes_then_the_freeze(L):
    """Two creatures on glass over two shafts with a gem in each; once both
    spirits are up, a freeze holds them while each is steered through its
    own run of wisps."""
    glass_shafts(L, (120, 120, 170), (("simple_1", "green"), ("red_box_1", "blue")))
    for colour, x, y in (("blue", 110, 205), ("blue", 50, 110), ("yellow", 370, 205), ("yellow", 430, 110)):
        L.wisp(colour, x, y)
    catcher_at(L, 240, 60)


@level(17, 12, "forest")
def one_ferry_two_gems(L):
    """A ferry carries two creatures to and fro over the spikes, a gem under
    each end of its run: cut each creature loose over its gem."""
    L.spike_pit(20, 460)
    y, x0, x1 = 40, 100, 310
    block = L.prop("wood_platfrom_002", x0, y)
    L.mover(block, [(x0, y), (x1, y)], speed=70, mode="bounce", wait_first=1, wait_last=1)
    for dx, kind in ((-24, "red_box_1"), (24, "blue_box_1")):
        uid = L.creature(kind, x0 + dx, y + 110)
        L.chain((x0 + dx, y + 26), (x0 + dx, y + 90), uid, target_a=block)
    L.gem("orange", x0 - 24, 250)
    L.gem("purp", x1 + 24, 250)
    catcher_at(L, 430, 60)


@level(18, 12, "ember")
def shot_then_the_freeze(L):
    """The cannon fires the bull into the creature on the ledge, and both
    fall into the spikes at once: a freeze holds the two spirits while each
    is steered through its run of wisps."""
    shot_at_the_ledge(L, 520)
    hang(L, "yellow_bull_1", 70, 120)
    for colour, x, y in (("yellow", 455, 160), ("yellow", 425, 95), ("green", 300, 235), ("green", 180, 185)):
        L.wisp(colour, x, y)
    catcher_at(L, 250, 70)


@level(19, 10, "spirit")
def pane_over_the_bouncer(L):
    """A creature on a pane over a bouncer: break the pane and the bouncer
    throws it through a gem into the pit; its spirit comes back over a run
    of wisps only on a drawn path."""
    L.spike_pit(250, 460)
    L.floor(120, 240)
    L.prop("bam_bouncer", 150, 270, rot=25)
    for x in (86, 194):
        L.ledge(x, 168, 24, 10)
    L.prop("glass_rec", 140, 151)
    L.creature("red_box_1", 140, 151 - 12 - CREATURE_HALF["red_box_1"])
    L.gem("green", 222, 238)
    for x, y in ((185, 205), (140, 95)):
        L.wisp("blue", x, y)
    catcher_at(L, 415, 70)


@level(20, 8, "canyon")
def the_freeze_holds_the_ferry(L):
    """A creature on a chain over its gem, and a ferry carrying another to
    and fro, a gem under its far end. The first spirit wants a long way
    round through the wisps just as the ferry comes over its gem: freeze,
    and the ferry stands while the path is drawn; the world moves on when
    the path is done, and the stroke under the ferry still comes in time.
    The time share keeps three stars from a win that waits for the ferry's
    second visit or leaves a wisp or a gem behind."""
    L.slack = 3
    L.time_share = 3
    L.spike_pit(20, 460)
    hang(L, "red_box_1", 100, 140)
    L.gem("red", 100, 212)
    ferry(L, 320, 410, 56, 50, wait=0.8, kind="blue_box_1")
    # The box swings on past the block when the ferry stops at its far end.
    L.gem("orange", 438, 234)
    for x, y in ((170, 255), (230, 230), (205, 175)):
        L.wisp("blue", x, y)
    catcher_at(L, 200, 60)


@level(21, 10, "dawn")
def the_pair_rides_under_the_bomb(L):
    """A raft carries a pair of creatures to and fro over the spikes, under
    a hanging bomb: cut the bomb loose as the pair comes in beneath it, so
    that it lands between them (on the first creature, its blast misses
    the second)."""
    L.spike_pit(20, 460)
    y, x0, x1 = 252, 130, 330
    raft = L.prop("wood_platfrom_003", x0, y)
    L.holder(raft)
    L.mover(raft, [(x0, y), (x1, y)], speed=60, mode="bounce", wait_first=0.5, wait_last=2)
    for dx, kind in ((-55, "red_box_1"), (55, "blue_box_1")):
        L.creature(kind, x0 + dx, y - 8 - CREATURE_HALF[kind])
    # The bomb's own 500 points come with the blast, on top of the
    # creatures' that the kit reckons with; they raise the three-star line
    # by half as much, so the rest comes off the time to spare.
    L.slack = 3 - 250 // 11
    bomb = L.creature("grey_bomb", x1, 150, counts=False)
    L.chain((x1, 14), (x1, 130), bomb)
    L.catcher(430, 60)


@level(22, 12, "frost", sure_gems=True)
def the_ferry_loads_the_cannon(L):
    """A ferry brings the bull over the cannon: cut it loose there, and
    fire it at the creature on the ledge, through the gem on the way. The
    gem lies on every shot's way: the ferry's first pass earns the stars."""
    L.slack = 3
    shot_at_the_ledge(L, 620)
    y, x0, x1 = 40, 260, 70
    block = L.prop("wood_platfrom_002", x0, y)
    L.mover(block, [(x0, y), (x1, y)], speed=60, mode="bounce", wait_first=1, wait_last=1.5)
    bull = L.creature("yellow_bull_1", x0, y + 80)
    L.chain((x0, y + 26), (x0, y + 60), bull, target_a=block)
    L.gem("orange", 230, 220)
    catcher_at(L, 420, 60)


@level(23, 14, "ash")
def three_up_one_freeze(L):
    """Two creatures on chains and one on a pane, a gem under each chained
    one: one stroke and a touch send all three down, and a single freeze
    holds three spirits while each is steered through its own run of wisps.
    They fall clear of the HUD's buttons, where their spirits can be touched."""
    L.spike_pit(20, 460)
    for x, kind, gem in ((80, "red_box_1", "blue"), (360, "blue_box_1", "green")):
        hang(L, kind, x, 150)
        L.gem(gem, x, 232)
    for x in (124, 196):
        L.ledge(x, 196, 24, 10)
    L.prop("glass_rec", 160, 179)
    L.creature("simple_1", 160, 179 - 12 - CREATURE_HALF["simple_1"])
    for colour, x, y in (("yellow", 30, 210), ("yellow", 40, 110), ("green", 230, 240), ("green", 300, 190),
                         ("blue", 440, 230), ("blue", 430, 120)):
        L.wisp(colour, x, y)
    catcher_at(L, 240, 50)


# ---- end of levels 16-23 ----


# ---- levels 24-30 (their own helpers stay between these lines) ----

from make_ep2 import cannon_on_base, through_the_gem  # noqa: E402  (the earlier episodes' pieces)
from make_levels import shuttle  # noqa: E402


def creature_on_pane(L, x, y, kind, gem=None):
    """A creature on a glass pane between two short posts, over the spikes;
    a gem, if any, hangs in its way down."""
    for side in (-1, 1):
        L.box(x + side * 48, y + 30, 16, 36)
        L.decor("Post_Segments_Med", x + side * 48, y + 30, 0.9, BACK, sy=0.25)
    L.prop("glass_rec", x, y)
    L.creature(kind, x, y - 12 - CREATURE_HALF[kind])
    if gem:
        L.gem(gem, x, y + 52)


@level(24, 10, "ash")
def glass_and_chain_in_one_freeze(L):
    """One creature on a chain, one on glass, each over a gem: cut, break,
    then one freeze to steer both spirits through their wisps."""
    L.spike_pit(20, 460)
    hang(L, "red_box_1", 130, 140)
    L.gem("green", 130, 210)
    creature_on_pane(L, 350, 150, "blue_box_1", gem="blue")
    for (x, y), colour in zip(((75, 215), (75, 140), (440, 250), (440, 150)), ("yellow", "yellow", "blue", "blue")):
        L.wisp(colour, x, y)
    catcher_at(L, 240, 50)



def stone_on_hook(L, x, y, top=14):
    """A stone hanging from a fixed point straight above it."""
    stone = L.prop("stone_001", x, y)
    L.chain((x, top), (x, y - 26), stone)
    return stone


def spinner_on_gear(L, kind, x, y, speed):
    """A spinner turned by a gear at its centre."""
    spinner = L.spinner(kind, x, y)
    L.gear(spinner, x, y, speed=speed)
    return spinner


@level(25, 10, "dawn")
def ferry_over_the_bouncer(L):
    """A ferry carries the creature to and fro over a friend and a bouncer:
    cut above the bouncer, and it throws the creature through the gem."""
    L.spike_pit(250, 460)
    L.floor(120, 240)
    L.creature("friendly_1", 82, 274, counts=False)
    L.prop("bam_bouncer", 150, 270, rot=25)
    shuttle(L, 70, 230, 66, 60, drop=75)
    L.gem("purp", 222, 238)
    L.wisp("green", 225, 200)
    L.wisp("green", 245, 130)
    catcher_at(L, 410, 70)


@level(26, 11, "canyon")
def shot_through_the_gem_then_freeze(L):
    """The bull drops into a swinging cannon; a well-timed shot takes the gem
    and knocks the creature off its ledge; with both spirits up, one freeze
    and two paths through the wisps."""
    through_the_gem(L)  # the cannon episode's shot through a gem, as it stands
    for (x, y), colour in zip(((150, 140), (110, 70), (320, 245), (200, 225)), ("blue", "blue", "yellow", "yellow")):
        L.wisp(colour, x, y)


@level(27, 11, "night")
def wheel_stone_and_glass(L):
    """A turning stone wheel rolls a dropped stone onto the creature on the
    right; the one on the left stands on glass over a gem and the spikes."""
    L.spike_pit(40, 440)
    spinner_on_gear(L, "stone_spinner_med", 240, 200, 60)
    stone_on_hook(L, 240, 100)
    L.ledge(340, 230, 80)
    L.creature("red_box_1", 340, 203)
    creature_on_pane(L, 100, 170, "simple_1", gem="orange")
    L.wisp("yellow", 170, 140)
    L.wisp("yellow", 120, 60)
    catcher_at(L, 430, 60)


@level(28, 12, "ember")
def beam_and_flyer(L):
    """A bull on a turning beam and a flyer under a stone, each over a gem:
    cut the bull loose while the beam tips towards the spikes, and drop the
    stone on the flyer."""
    L.floor(80, 160)
    L.spike_pit(170, 460)
    spinner_on_gear(L, "wood_spinner_typeA", 200, 205, -25)
    hang(L, "yellow_bull_1", 200, 100)
    L.creature("flyer_yellow_1", 425, 190)
    stone_on_hook(L, 427, 80)
    L.gem("orange", 425, 250)
    L.gem("blue", 365, 258)
    L.wisp("green", 340, 110)
    L.wisp("green", 270, 40)
    catcher_at(L, 60, 70)


@level(29, 14, "dusk")
def cannon_to_cannon_over_glass(L):
    """One cannon fires the bull into a second, which fires it on through a
    gem into the spikes; a creature on glass over the spikes drops through
    its own gem; one freeze steers both spirits through their wisps."""
    L.floor(160, 320)
    cannon_on_base(L, 50, 250, shot=330)
    hang(L, "yellow_bull_1", 50, 120)
    cannon_on_base(L, 250, 250, base="cannon_base_2", shot=275)
    L.spike_pit(330, 470)
    L.widget("verticalBlocker", 478, 160)
    creature_on_pane(L, 410, 150, "simple_1", gem="blue")
    L.gem("orange", 330, 243)
    for (x, y), colour in zip(((130, 170), (90, 100), (330, 110), (290, 40)), ("green", "green", "yellow", "yellow")):
        L.wisp(colour, x, y)
    catcher_at(L, 200, 60)


@level(30, 16, "spirit")
def the_last_gate(L):
    """The finale: a creature on a chain and one on glass drop through their
    gems; two more sit in stone that only the spirit bomb reaches; then one
    freeze, and the first two spirits are steered through their wisps."""
    L.floor(70, 150)
    L.floor(420, 130)
    L.spike_pit(150, 345)
    for x, kind in ((92, "simple_1"), (398, "yellow_bull_1")):
        cage(L, x, 292, w=64, h=60)
        L.creature(kind, x, 292 - CREATURE_HALF.get(kind, 21))
    hang(L, "red_box_1", 170, 140)
    L.gem("red", 170, 210)
    creature_on_pane(L, 310, 175, "blue_box_1", gem="green")
    for (x, y), colour in zip(((110, 190), (120, 110), (390, 190), (400, 110)), ("blue", "blue", "yellow", "yellow")):
        L.wisp(colour, x, y)
    catcher_at(L, 240, 50)


# ---- end of levels 24-30 ----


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


if __name__ == "__main__":
    write_episode(EPISODE, LEVELS, build, sys.argv)
