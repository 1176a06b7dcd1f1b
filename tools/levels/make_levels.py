#!/usr/bin/env python3
"""Writes the thirty levels of episode 1 into data/levels/.

    python3 tools/levels/make_levels.py [OUTPUT_DIR]

Each level is one small idea; the functions below place its objects on the
480 x 320 view (play stays inside x 10..470, y 10..310, so that every
letterbox shows all of it) and its scenery, whose backdrop reaches past the
view for the wide and tall windows. After a change, run the check tool and
look at the levels (tools/contact-sheet.sh).
"""
import sys

from levelkit import BACK, CLOUDS, FRONT, HILLS, MOUNTAINS, Level, catcher_at, gem_points, hang, write_episode
from scenery import THEMES, dress

LEVELS = {}


def level(number, fast_seconds, theme):
    def register(build):
        LEVELS[number] = (build, fast_seconds, theme)
        return build
    return register


# --- 1 to 6: chains ------------------------------------------------------

@level(1, 6, "dawn")
def one_chain(L):
    L.slack = 4
    L.spike_pit(120, 360)
    L.floor(40, 90)
    L.floor(440, 90)
    hang(L, "red_box_1", 220, 150)
    catcher_at(L, 410, 90)


@level(2, 7, "meadow")
def two_chains_two_creatures(L):
    L.slack = 3
    L.spike_pit(40, 440)
    hang(L, "simple_1", 150, 140)
    hang(L, "simple_1", 270, 180, top=40)
    catcher_at(L, 410, 80)


@level(3, 7, "dusk")
def v_of_chains(L):
    L.slack = 3
    L.spike_pit(60, 420)
    uid = L.creature("blue_box_1", 220, 170)
    L.chain((120, 30), (205, 152), uid)
    L.chain((320, 30), (235, 152), uid)
    catcher_at(L, 420, 70)


@level(4, 7, "forest")
def tilted_ledge(L):
    # Steep enough (30 degrees) that a creature, once cut loose, slides off
    # the low end into the spikes; the chain holds it up the slope till then.
    L.slack = 3
    # Set off the tree on the left, so the chain shows against the sky.
    L.spike_pit(240, 460)
    L.ledge(150, 200, 200, 14, rot=30)
    uid = L.creature("red_box_1", 129, 156, rot=30)
    L.chain((70, 104), (112, 146), uid)
    L.floor(100, 120)
    catcher_at(L, 410, 80)


@level(5, 8, "night")
def three_in_a_row(L):
    L.slack = 3
    L.spike_pit(40, 440)
    hang(L, "red_box_1", 130, 120)
    hang(L, "simple_1", 230, 150)
    hang(L, "red_box_1", 330, 110)
    catcher_at(L, 430, 60)


@level(6, 6, "canyon")
def pendulum(L):
    L.slack = 3
    L.spike_pit(250, 460)
    L.floor(120, 240)
    uid = L.creature("simple_1", 130, 170)
    L.chain((240, 14), (140, 157), uid)
    L.decor("Rope_End1", 240, 18, 1, BACK)
    catcher_at(L, 420, 70)


# --- 7 to 18: one new kind each ------------------------------------------

@level(7, 8, "meadow")
def glass_shelf(L):
    L.slack = 3
    L.spike_pit(190, 290)
    L.box(120, 220, 160, 200)
    L.box(360, 220, 160, 200)
    for x in (80, 160, 320, 400):
        L.decor("brick_dark", x, 192, 1, BACK)
        L.decor("brick_dark", x, 335, 1, BACK)
    L.prop("glass_rec", 240, 108)
    L.creature("red_box_1", 240, 75)
    catcher_at(L, 420, 40)


@level(8, 8, "dawn")
def stone_drop(L):
    L.slack = 3
    L.ground(296)
    L.creature("red_box_1", 250, 274)
    stone = L.prop("stone_001", 250, 110)
    L.chain((250, 14), (250, 84), stone)
    catcher_at(L, 420, 80)


@level(9, 9, "forest")
def jumper_knock(L):
    L.slack = 3
    L.spike_pit(230, 460)
    L.floor(110, 230)
    L.decor("Plat_Supports_Large", 110, 290, 1.4, BACK)
    L.creature("purp_jumper", 330, 200)
    crate = L.prop("wood_crate_001", 290, 90)
    L.chain((290, 14), (290, 58), crate)
    catcher_at(L, 60, 80)


@level(10, 10, "canyon")
def bomb_blast(L):
    L.slack = 3
    L.ground(296)
    L.creature("red_box_1", 180, 274)
    L.creature("blue_box_1", 300, 274)
    bomb = L.creature("grey_bomb", 240, 120, counts=False)
    L.chain((240, 14), (240, 100), bomb)
    catcher_at(L, 420, 80)


@level(11, 8, "night")
def wisp_trail(L):
    # The spirit flies home low and to the right; the wisps climb up and
    # left of that way, so only a drawn path takes it through all three.
    L.slack = 3
    L.spike_pit(40, 440)
    hang(L, "red_box_1", 120, 150)
    for i, (x, y) in enumerate([(150, 200), (210, 140), (280, 100)]):
        L.wisp(("blue", "green", "yellow")[i], x, y)
    catcher_at(L, 410, 70)


@level(12, 10, "dusk")
def gem_swing(L):
    # Cutting both chains at once drops the creature straight into the
    # spikes; cutting the left one first swings it through the low gem and
    # up to the high one, where the second cut lets it go.
    L.slack = 3
    L.time_share = 6
    L.spike_pit(40, 440)
    uid = L.creature("blue_box_1", 220, 170)
    L.chain((140, 30), (205, 152), uid)
    L.chain((300, 30), (235, 152), uid)
    L.gem("red", 300, 200)
    L.gem("blue", 375, 165)
    catcher_at(L, 60, 70)


@level(13, 9, "meadow")
def bouncer_flip(L):
    # The creature drops onto the bouncer, which throws it over the rocks
    # into the spikes.
    L.slack = 3
    L.spike_pit(225, 460)
    L.floor(105, 210)
    L.prop("bam_bouncer", 165, 272, rot=25)
    hang(L, "blue_box_1", 158, 120)
    catcher_at(L, 60, 80)


@level(14, 10, "forest")
def gear_sweep(L):
    # The beam turns under the creature: cut while its right end is down and
    # the creature slides off into the spikes; cut while the left end is
    # down and it lands on the rocks, unhurt: the bull takes any fall.
    L.slack = 3
    L.spike_pit(250, 460)
    L.floor(110, 220)
    spinner = L.spinner("wood_spinner_typeA", 250, 205)
    L.gear(spinner, 250, 205, speed=-25)
    hang(L, "yellow_bull_1", 250, 100)
    catcher_at(L, 420, 70)


@level(15, 12, "dawn")
def mover_timing(L):
    # The ferry carries a bull to and fro over rocks and spikes; no fall
    # hurts a bull, so only a cut above the spikes wins.
    L.slack = 3
    L.spike_pit(230, 460)
    L.floor(100, 200)
    block = L.prop("wood_platfrom_002", 150, 60)
    L.mover(block, [(150, 60), (400, 60)], speed=80, mode="bounce", wait_first=0.5, wait_last=0.5)
    uid = L.creature("yellow_bull_1", 150, 170)
    L.chain((150, 86), (150, 150), uid, target_a=block)
    catcher_at(L, 50, 60)


@level(16, 9, "night")
def flyer_push(L):
    L.spike_pit(40, 440)
    L.creature("flyer_yellow_1", 220, 190)
    stone = L.prop("stone_001", 222, 80)
    L.chain((222, 14), (222, 54), stone)
    catcher_at(L, 420, 70)


@level(17, 10, "canyon")
def bobble_knock(L):
    L.ground(296)
    L.box(240, 264, 120, 48)
    L.decor("Plat_Supports_Large", 240, 262, 0.8, BACK)
    L.creature("bobble_body", 240, 219)
    stone = L.prop("stone_001", 205, 90)
    L.chain((205, 14), (205, 64), stone)
    catcher_at(L, 420, 80)


@level(18, 9, "dusk")
def spare_the_friend(L):
    L.spike_pit(40, 440)
    hang(L, "red_box_1", 170, 150)
    hang(L, "friendly_1", 290, 150, counts=False)
    catcher_at(L, 420, 70)


# --- 19 to 25: kinds together --------------------------------------------

def shuttle(L, x0, x1, y, speed, wait=1, drop=110, kind="red_box_1"):
    """A block shuttling between x0 and x1 at height y (speed in points per
    second, a wait at each end), a creature hanging drop points below it."""
    block = L.prop("wood_platfrom_002", x0, y)
    L.mover(block, [(x0, y), (x1, y)], speed=speed, mode="bounce", wait_first=wait, wait_last=wait)
    uid = L.creature(kind, x0, y + drop)
    L.chain((x0, y + 26), (x0, y + drop - 20), uid, target_a=block)
    return uid


@level(19, 10, "forest")
def stone_on_glass(L):
    L.ground(296)
    L.box(180, 190, 40, 30)
    L.box(300, 190, 40, 30)
    L.decor("WoodCross", 180, 190, 0.8, BACK)
    L.decor("WoodCross", 300, 190, 0.8, BACK)
    L.prop("glass_rec", 240, 163)
    L.prop("stone_001", 240, 123)
    L.creature("red_box_1", 240, 274)
    catcher_at(L, 420, 80)


@level(20, 11, "night")
def bomb_on_a_ledge(L):
    L.ground(296)
    L.ledge(170, 200, 180)
    L.creature("simple_1", 110, 178)
    L.creature("red_box_1", 230, 173)
    bomb = L.creature("grey_bomb", 170, 110, counts=False)
    L.chain((170, 14), (170, 90), bomb)
    L.creature("blue_box_1", 290, 274)
    catcher_at(L, 430, 80)


@level(21, 10, "dawn")
def wisps_and_gems(L):
    L.spike_pit(40, 440)
    hang(L, "red_box_1", 140, 150)
    L.box(260, 240, 20, 140)
    L.decor("Post_Segments_Med", 260, 240, 1, BACK, sy=0.9)
    for i, (x, y) in enumerate([(170, 200), (215, 140), (265, 110), (315, 140)]):
        L.wisp(("blue", "green", "yellow", "blue")[i], x, y)
    catcher_at(L, 410, 200)


@level(22, 11, "meadow")
def bounce_past_a_friend(L):
    L.spike_pit(300, 460)
    L.floor(140, 290)
    L.creature("friendly_1", 80, 274, counts=False)
    L.prop("bam_bouncer", 150, 270, rot=30)
    hang(L, "simple_1", 140, 120)
    hang(L, "red_box_1", 230, 150)
    catcher_at(L, 400, 80)


@level(23, 12, "canyon")
def gear_and_stone(L):
    L.spike_pit(40, 440)
    spinner = L.spinner("stone_spinner_med", 240, 200)
    L.gear(spinner, 240, 200, speed=60)
    stone = L.prop("stone_001", 240, 100)
    L.chain((240, 14), (240, 74), stone)
    L.ledge(340, 230, 80)
    L.creature("red_box_1", 340, 203)
    hang(L, "simple_1", 100, 170)
    catcher_at(L, 430, 60)


@level(24, 12, "dusk")
def glass_trapdoor(L):
    L.widget("horizontalKill", 240, 312)
    L.floor(100, 200)
    L.floor(380, 200)
    L.prop("glass_rec", 240, 281)
    shuttle(L, 90, 280, 50, 60)
    catcher_at(L, 425, 60)


@level(25, 12, "forest")
def jumper_and_bomb(L):
    L.spike_pit(250, 460)
    L.floor(120, 250)
    L.decor("Plat_Supports_Large", 120, 290, 1.5, BACK)
    L.creature("purp_jumper", 300, 215)
    bomb = L.creature("grey_bomb", 290, 110, counts=False)
    L.chain((290, 14), (290, 90), bomb)
    hang(L, "red_box_1", 400, 150)
    catcher_at(L, 60, 80)


# --- 26 to 30: the hard ones ---------------------------------------------

@level(26, 14, "night")
def four_and_a_friend(L):
    L.spike_pit(20, 460)
    hang(L, "red_box_1", 60, 140)
    hang(L, "simple_1", 140, 190)
    hang(L, "friendly_1", 220, 150, counts=False)
    hang(L, "blue_box_1", 300, 190)
    for x in (352, 448):
        L.box(x, 262, 16, 36)
        L.decor("Post_Segments_Med", x, 262, 0.9, BACK, sy=0.25)
    L.prop("glass_rec", 400, 232)
    L.creature("red_box_1", 400, 199)
    catcher_at(L, 400, 60)


@level(27, 15, "dawn")
def ferry_of_friends(L):
    L.spike_pit(140, 460)
    L.floor(60, 120)
    shuttle(L, 80, 260, 50, 70)
    L.creature("friendly_1", 75, 274, counts=False)
    hang(L, "simple_1", 375, 190)
    L.gem("green", 220, 235)
    L.gem("orange", 375, 245)
    catcher_at(L, 440, 60)


@level(28, 6, "canyon")
def bobble_bounce(L):
    L.ground(296)
    L.box(360, 260, 120, 60)
    L.decor("Plat_Supports_Large", 360, 258, 0.8, BACK)
    L.creature("bobble_body", 360, 209)
    L.prop("bam_bouncer", 170, 276, rot=20)
    stone = L.prop("stone_001", 360, 90)
    L.chain((360, 14), (360, 64), stone)
    hang(L, "red_box_1", 160, 150, top=30)
    for i, (x, y) in enumerate([(310, 110), (250, 90), (190, 110)]):
        L.wisp(("yellow", "green", "blue")[i], x, y)
    catcher_at(L, 60, 180)


@level(29, 16, "dusk")
def chain_of_bombs(L):
    L.ground(296)
    L.ledge(220, 190, 260)
    # The left bomb hangs just above the beam beside the red box; a post at
    # the beam's end keeps it from rolling off before it goes off.
    L.ledge(94, 168, 36, 8, rot=90)
    left = L.creature("grey_bomb", 122, 158, counts=False)
    L.chain((122, 14), (122, 138), left)
    L.creature("red_box_1", 166, 163)
    L.creature("friendly_1", 270, 163, counts=False)
    L.creature("simple_1", 112, 280)
    L.creature("blue_box_1", 412, 274)
    right = L.creature("grey_bomb", 412, 190, counts=False)
    L.chain((412, 146), (412, 170), right)  # under the catcher's stand
    catcher_at(L, 420, 60)


@level(30, 18, "forest")
def the_last_grove(L):
    L.spike_pit(20, 460)
    L.creature("flyer_yellow_1", 140, 130)
    stone = L.prop("stone_001", 140, 60)
    L.chain((140, 14), (140, 34), stone)
    hang(L, "friendly_1", 205, 130, counts=False)
    shuttle(L, 285, 325, 50, 35, drop=100)
    for x in (372, 468):
        L.box(x, 250, 16, 36)
        L.decor("Post_Segments_Med", x, 250, 0.9, BACK, sy=0.25)
    L.prop("glass_rec", 420, 220)
    L.creature("simple_1", 420, 192)
    L.gem("blue", 330, 235)
    L.wisp("green", 280, 150)
    L.wisp("yellow", 190, 80)
    catcher_at(L, 50, 50)


def build(number):
    build_fn, fast_seconds, theme = LEVELS[number]
    L = Level(number)
    dress(L, THEMES[theme], number)
    build_fn(L)
    L.finish(fast_seconds, gem_points(L))
    return L


def main():
    write_episode(1, LEVELS, build, sys.argv)


if __name__ == "__main__":
    main()
