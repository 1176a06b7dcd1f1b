#!/usr/bin/env python3
"""Writes the thirty levels of episode 1 into data/levels/.

    python3 tools/levels/make_levels.py [OUTPUT_DIR]

Each level is one small idea; the functions below place its objects on the
480 x 320 view (play stays inside x 10..470, y 10..310, so that every
letterbox shows all of it) and its scenery, whose backdrop reaches past the
view for the wide and tall windows. After a change, run the check tool and
look at the levels (tools/contact-sheet.sh).
"""
import os
import sys

from levelkit import BACK, CLOUDS, FRONT, HILLS, MOUNTAINS, Level, catcher_at, gem_points, hang
from scenery import THEMES, dress

LEVELS = {}


def level(number, fast_seconds, theme):
    def register(build):
        LEVELS[number] = (build, fast_seconds, theme)
        return build
    return register


def ferry(L, x0, x1, y, speed, delay, drop=110):
    """A block carried by a mover from x0 to x1 at height y, a red creature
    hanging drop points below it on a chain."""
    block = L.prop("wood_platfrom_002", x0, y)
    L.mover(block, [(x0, y), (x1, y)], speed=speed, delay=delay)
    uid = L.creature("red_box_1", x0, y + drop)
    L.chain((x0, y + 26), (x0, y + drop - 20), uid, target_a=block)


# --- 1 to 6: chains ------------------------------------------------------

@level(1, 6, "dawn")
def one_chain(L):
    L.spike_pit(120, 360)
    L.floor(40, 90)
    L.floor(440, 90)
    hang(L, "red_box_1", 220, 150)
    catcher_at(L, 410, 90)


@level(2, 7, "meadow")
def two_chains_two_creatures(L):
    L.spike_pit(40, 440)
    hang(L, "simple_1", 150, 140)
    hang(L, "simple_1", 270, 180, top=40)
    catcher_at(L, 410, 80)


@level(3, 7, "dusk")
def v_of_chains(L):
    L.spike_pit(60, 420)
    uid = L.creature("blue_box_1", 220, 170)
    L.chain((120, 30), (205, 152), uid)
    L.chain((320, 30), (235, 152), uid)
    catcher_at(L, 420, 70)


@level(4, 7, "forest")
def tilted_ledge(L):
    L.spike_pit(200, 460)
    L.ledge(110, 200, 200, 14, rot=18)
    uid = L.creature("red_box_1", 90, 169, rot=18)
    L.chain((20, 150), (72, 170), uid)
    L.floor(60, 120)
    catcher_at(L, 400, 80)


@level(5, 8, "night")
def three_in_a_row(L):
    L.spike_pit(40, 440)
    hang(L, "red_box_1", 130, 120)
    hang(L, "simple_1", 230, 150)
    hang(L, "red_box_1", 330, 110)
    catcher_at(L, 430, 60)


@level(6, 9, "canyon")
def pendulum(L):
    L.spike_pit(250, 460)
    L.floor(120, 240)
    uid = L.creature("simple_1", 130, 170)
    L.chain((240, 14), (140, 157), uid)
    L.decor("Rope_End1", 240, 18, 1, BACK)
    catcher_at(L, 420, 70)


# --- 7 to 18: one new kind each ------------------------------------------

@level(7, 8, "meadow")
def glass_shelf(L):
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
    L.ground(296)
    L.creature("red_box_1", 250, 274)
    stone = L.prop("stone_001", 250, 110)
    L.chain((250, 14), (250, 84), stone)
    L.prop("Plat_3Seg_Med", 140, 285)
    catcher_at(L, 420, 80)


@level(9, 9, "forest")
def jumper_knock(L):
    L.spike_pit(230, 460)
    L.floor(110, 230)
    L.decor("Plat_Supports_Large", 110, 290, 1.4, BACK)
    L.creature("purp_jumper", 330, 200)
    crate = L.prop("wood_crate_001", 290, 90)
    L.chain((290, 14), (290, 58), crate)
    catcher_at(L, 60, 80)


@level(10, 10, "canyon")
def bomb_blast(L):
    L.ground(296)
    L.creature("red_box_1", 180, 274)
    L.creature("blue_box_1", 300, 274)
    bomb = L.creature("grey_bomb", 240, 120, counts=False)
    L.chain((240, 14), (240, 100), bomb)
    catcher_at(L, 420, 80)


@level(11, 8, "night")
def wisp_trail(L):
    L.spike_pit(60, 420)
    hang(L, "red_box_1", 140, 150)
    for i, (x, y) in enumerate([(200, 110), (260, 90), (320, 80)]):
        L.wisp(("blue", "green", "yellow")[i], x, y)
    catcher_at(L, 410, 70)


@level(12, 8, "dusk")
def gem_detour(L):
    L.spike_pit(60, 420)
    hang(L, "simple_1", 120, 130)
    L.gem("red", 220, 240)
    L.gem("blue", 320, 220)
    catcher_at(L, 420, 70)


@level(13, 9, "meadow")
def bouncer_flip(L):
    L.spike_pit(280, 460)
    L.floor(130, 260)
    L.prop("bam_bouncer", 180, 270, rot=-25)
    hang(L, "red_box_1", 170, 130)
    catcher_at(L, 60, 80)


@level(14, 10, "forest")
def gear_sweep(L):
    L.spike_pit(40, 440)
    spinner = L.spinner("wood_spinner_typeA", 240, 230)
    L.gear(spinner, 240, 230, speed=40, reverse=3)
    hang(L, "red_box_1", 200, 110)
    catcher_at(L, 420, 70)


@level(15, 10, "dawn")
def mover_timing(L):
    L.spike_pit(200, 440)
    L.floor(90, 180)
    ferry(L, 120, 340, 60, 0.4, 1)
    catcher_at(L, 60, 150)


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
    L.ledge(120, 200, 160)
    L.creature("simple_1", 90, 178)
    L.creature("red_box_1", 150, 173)
    bomb = L.creature("grey_bomb", 300, 110, counts=False)
    L.chain((330, 14), (300, 90), bomb)
    L.creature("blue_box_1", 310, 274)
    catcher_at(L, 430, 80)


@level(21, 10, "dawn")
def wisps_and_gems(L):
    L.spike_pit(40, 440)
    hang(L, "red_box_1", 100, 150)
    L.box(260, 150, 20, 200)
    L.decor("Post_Segments_Med", 260, 150, 1.3, BACK, sy=1.25)
    for i, (x, y) in enumerate([(170, 60), (230, 30), (290, 30), (350, 60)]):
        L.wisp(("blue", "green", "yellow", "blue")[i], x, y)
    L.gem("purp", 350, 240)
    catcher_at(L, 420, 150)


@level(22, 11, "meadow")
def bounce_past_a_friend(L):
    L.spike_pit(300, 460)
    L.floor(140, 290)
    L.creature("friendly_1", 60, 274, counts=False)
    L.prop("bam_bouncer", 150, 270, rot=-30)
    hang(L, "simple_1", 140, 120)
    hang(L, "red_box_1", 230, 150)
    catcher_at(L, 400, 80)


@level(23, 12, "canyon")
def gear_and_stone(L):
    L.spike_pit(40, 440)
    spinner = L.spinner("stone_spinner_med", 240, 200)
    L.gear(spinner, 240, 200, speed=60)
    stone = L.prop("stone_001", 160, 100)
    L.chain((160, 14), (160, 74), stone)
    L.ledge(330, 150, 80)
    L.creature("red_box_1", 330, 123)
    hang(L, "simple_1", 100, 170)
    catcher_at(L, 430, 60)


@level(24, 12, "dusk")
def glass_trapdoor(L):
    L.widget("horizontalKill", 240, 312)
    L.floor(100, 200)
    L.floor(380, 200)
    L.prop("glass_rec", 240, 281)
    ferry(L, 100, 380, 60, 0.35, 1)
    catcher_at(L, 420, 160)


@level(25, 12, "forest")
def jumper_and_bomb(L):
    L.spike_pit(250, 460)
    L.floor(120, 250)
    L.decor("Plat_Supports_Large", 120, 290, 1.5, BACK)
    L.creature("purp_jumper", 340, 200)
    bomb = L.creature("grey_bomb", 150, 120, counts=False)
    L.chain((150, 14), (150, 100), bomb)
    L.creature("red_box_1", 200, 274)
    catcher_at(L, 60, 80)


# --- 26 to 30: the hard ones ---------------------------------------------

@level(26, 14, "night")
def four_and_a_friend(L):
    L.spike_pit(20, 460)
    hang(L, "red_box_1", 60, 140)
    hang(L, "simple_1", 140, 190)
    hang(L, "friendly_1", 220, 150, counts=False)
    hang(L, "blue_box_1", 300, 190)
    L.ledge(400, 250, 80)
    L.prop("glass_rec", 400, 232)
    L.creature("red_box_1", 400, 199)
    catcher_at(L, 400, 60)


@level(27, 15, "dawn")
def ferry_of_friends(L):
    L.spike_pit(140, 460)
    L.floor(60, 120)
    ferry(L, 80, 400, 70, 0.5, 0.5)
    L.creature("friendly_1", 40, 274, counts=False)
    hang(L, "simple_1", 300, 250)
    L.gem("green", 200, 250)
    L.gem("orange", 360, 130)
    catcher_at(L, 430, 190)


@level(28, 15, "canyon")
def bobble_bounce(L):
    L.ground(296)
    L.box(360, 260, 120, 60)
    L.decor("Plat_Supports_Large", 360, 258, 0.8, BACK)
    L.creature("bobble_body", 360, 209)
    L.prop("bam_bouncer", 140, 276, rot=20)
    stone = L.prop("stone_001", 120, 100)
    L.chain((120, 14), (120, 74), stone)
    hang(L, "red_box_1", 250, 150, top=30)
    for i, (x, y) in enumerate([(200, 60), (260, 50), (320, 60)]):
        L.wisp(("yellow", "green", "blue")[i], x, y)
    catcher_at(L, 60, 180)


@level(29, 16, "dusk")
def chain_of_bombs(L):
    L.ground(296)
    L.ledge(240, 190, 200)
    L.creature("grey_bomb", 170, 163, counts=False)
    L.creature("red_box_1", 230, 163)
    L.creature("friendly_1", 300, 163, counts=False)
    L.creature("simple_1", 100, 280)
    L.creature("blue_box_1", 380, 274)
    bomb = L.creature("grey_bomb", 400, 120, counts=False)
    L.chain((430, 14), (400, 100), bomb)
    catcher_at(L, 60, 60)


@level(30, 18, "forest")
def the_last_grove(L):
    L.spike_pit(20, 460)
    spinner = L.spinner("wood_spinner_typeA", 120, 240)
    L.gear(spinner, 120, 240, speed=35, reverse=2)
    L.creature("flyer_yellow_1", 120, 150)
    hang(L, "friendly_1", 210, 120, counts=False)
    ferry(L, 290, 390, 50, 0.4, 1, drop=100)
    L.ledge(430, 270, 70)
    L.prop("glass_sqr", 430, 240)
    L.creature("simple_1", 430, 200)
    L.gem("blue", 40, 200)
    L.wisp("green", 160, 40)
    L.wisp("yellow", 250, 40)
    catcher_at(L, 50, 50)


def build(number):
    build_fn, fast_seconds, theme = LEVELS[number]
    L = Level(number)
    dress(L, THEMES[theme], number)
    build_fn(L)
    L.finish(fast_seconds, gem_points(L))
    return L


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "levels")
    os.makedirs(out, exist_ok=True)
    for number in sorted(LEVELS):
        with open(os.path.join(out, "ep_1_lvl_%d.lvl" % number), "w") as f:
            f.write(build(number).text())


if __name__ == "__main__":
    main()
