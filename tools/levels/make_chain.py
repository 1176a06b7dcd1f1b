#!/usr/bin/env python3
"""Writes one headless script that plays every shipped level in a row, as a
player would from a new game:

    python3 tools/levels/make_chain.py [--levels DIR] [--shots] OUTPUT
    spiritportal --headless --window 480x320 --dev --seed 1 \\
        --documents EMPTY_DIR --script OUTPUT

From an empty documents directory it goes through the real logo, main menu,
episode carousel and level grid into ep_1_lvl_1 (skipping its cut scene),
then plays each level's recorded three-star solution in play order, each one
after a "next level" line so that its "at level T" times count from that
level's own start. After each win it taps the level-complete panel's next
button; when the skill screen comes up between levels (it does once the
player holds 10 skill points) it buys there what the next solution assumes
in index.tsv (bombs at 100 points, skill steps of 10 at 10) and taps its
next-level button. The road stops at the first level of the play order
without a file, a row in index.tsv or a solution, with the last win on
screen; once ep_3_lvl_30 is there it goes on to the in-game credits. The
script ends by writing the state to end.txt and quitting; with --shots it
also takes screenshots of the menus, each skill screen and each panel.

The points and stock it counts follow the game's rules (a win earns its
total / 600 rounded half up; a new game owns one bomb; freezes come from the
gems a solution wins, index.tsv's last column), and its first lines say
which levels it plays and what it buys, as comments.
"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, "..", "..", "data", "levels")
EPISODES, LEVELS_PER_EPISODE = 3, 30

# Content coordinates (480 x 320) of the front end on a new game, and when
# each tap comes (ms of the run): play, episode 1's card, level 1 of its
# grid, the cut scene's skip.
MENU_ROAD = [
    (7400, "tap 376 196", "menu.png"),
    (10000, "tap 240 140", "carousel.png"),
    (11000, "tap 51 65", "grid.png"),
    (14000, "tap 449 289", "cutscene.png"),
]
# After a solution's last command: the replay test finds the level won and
# saved 20 s after it, and the panel has ended its slide 2 s later.
PANEL_AFTER_MS = 22000
# After the next tap: the skill screen has slid in.
SKILLS_AFTER_MS = 2000
BUY_EVERY_MS = 200
# After the last next tap: the credits are up.
END_AFTER_MS = 8000

# The skill screen's plus controls (content coordinates): tapped where a
# player taps them, since the level's HUD has a control named "bomb" too.
PLUS_AT = {"power": (340, 88), "speed": (340, 136), "time": (340, 184), "bomb": (340, 234)}

SKILL_GATE_POINTS = 10
BOMB_COST, STEP_COST, STEP = 100, 10, 10
STOCK_WORDS = ("freezes", "bombs", "power", "speed", "time")
TRACKS = ("power", "speed", "time")


def play_order():
    for e in range(1, EPISODES + 1):
        for n in range(1, LEVELS_PER_EPISODE + 1):
            yield "ep_%d_lvl_%d" % (e, n)


def read_index(levels_dir):
    """name -> its columns (tab-separated; the header row left out)."""
    rows = {}
    with open(os.path.join(levels_dir, "index.tsv"), encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\r\n").split("\t")
            if cols and cols[0] and cols[0] != "name":
                rows[cols[0]] = cols
    return rows


def none_given(cols, at):
    return len(cols) <= at or cols[at].strip() in ("", "-")


def assumed_stock(cols, name):
    stock = dict.fromkeys(STOCK_WORDS, 0)
    if none_given(cols, 7):
        return stock
    for word in cols[7].split():
        key, _, value = word.partition("=")
        if key not in stock or not value.isdigit():
            sys.exit("index.tsv: %s: unreadable stock word '%s'" % (name, word))
        stock[key] = int(value)
    return stock


def freezes_won(cols):
    return 0 if none_given(cols, 8) else int(cols[8])


def earned_points(cols):
    earned = math.floor(float(cols[4]) / 600 + 0.5)
    return earned if earned >= 1 else 0


def solution_lines(path, name):
    """The commands of a recorded solution: (time, rest of the line)."""
    out = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) < 4 or words[:2] != ["at", "level"]:
                sys.exit("%s:%d: a solution's commands are all 'at level T ...'" % (path, number))
            out.append((float(words[2]), " ".join(words[3:])))
    if not out:
        sys.exit("%s: no commands" % path)
    return out


def road(levels_dir):
    """The shipped prefix of the play order, each with its index row."""
    rows = read_index(levels_dir)
    played = []
    for name in play_order():
        solution = os.path.join(levels_dir, "solutions", name + ".txt")
        if not (os.path.exists(os.path.join(levels_dir, name + ".lvl")) and name in rows
                and os.path.exists(solution)):
            break
        played.append((name, rows[name], solution_lines(solution, name)))
    return played


class Player:
    """What the player holds between levels, as the game counts it."""

    def __init__(self):
        self.points = 0
        self.stock = dict.fromkeys(STOCK_WORDS, 0)
        self.stock["bombs"] = 1

    def purchases(self, need, name):
        """The skill screen's controls to tap before level name, in order."""
        taps = []
        for track in TRACKS:
            steps = max(0, math.ceil((need[track] - self.stock[track]) / STEP))
            taps += [track] * steps
            self.points -= steps * STEP_COST
            self.stock[track] += steps * STEP
        bombs = max(0, need["bombs"] - self.stock["bombs"])
        taps += ["bomb"] * bombs
        self.points -= bombs * BOMB_COST
        self.stock["bombs"] += bombs
        if self.points < 0:
            sys.exit("%s: its stock costs more skill points than the levels before it earn" % name)
        if need["freezes"] > self.stock["freezes"]:
            sys.exit("%s: it needs more time freezes than the levels before it win" % name)
        return taps

    def play(self, need, cols):
        self.stock["bombs"] -= need["bombs"]
        self.stock["freezes"] += freezes_won(cols) - need["freezes"]
        self.points += earned_points(cols)

    def skill_screen_comes(self):
        return self.points >= SKILL_GATE_POINTS


def ms(t):
    return str(int(round(t)))


def write_script(levels_dir, shots):
    played = road(levels_dir)
    if not played:
        sys.exit("no shipped level with a solution: nothing to play")
    to_credits = len(played) == EPISODES * LEVELS_PER_EPISODE
    player = Player()
    out = ["# Written by tools/levels/make_chain.py: every shipped level in play order",
           "# from a new game, %s to %s, then %s." % (
               played[0][0], played[-1][0], "the credits" if to_credits else "the end of the road")]
    body = []
    for t, command, shot in MENU_ROAD:
        if shots:
            body.append("at %d screenshot %s" % (t - 100, shot))
        body.append("at %d %s" % (t, command))
    for k, (name, cols, commands) in enumerate(played):
        need = assumed_stock(cols, name)
        body += ["", "# %s" % name, "next level"]
        body += ["at level %s %s" % (ms(t), rest) for t, rest in commands]
        player.play(need, cols)
        panel = max(t for t, _ in commands) + PANEL_AFTER_MS
        if shots:
            body.append("at level %s screenshot %s-won.png" % (ms(panel - 100), name))
        last = k == len(played) - 1
        if last and not to_credits:
            body.append("at level %s state end.txt" % ms(panel))
            body.append("at level %s quit" % ms(panel + 100))
            break
        body.append("at level %s tapobj com_nextLvl" % ms(panel))
        if last:
            body.append("at level %s state end.txt" % ms(panel + END_AFTER_MS))
            body.append("at level %s quit" % ms(panel + END_AFTER_MS + 100))
            break
        nxt, nxt_cols, _ = played[k + 1]
        screen = player.skill_screen_comes()
        taps = player.purchases(assumed_stock(nxt_cols, nxt), nxt)
        if not screen:
            continue
        t = panel + SKILLS_AFTER_MS
        if taps:
            out.append("# before %s it buys %s" % (nxt, " ".join(taps)))
        for control in taps:
            body.append("at level %s tap %d %d" % ((ms(t),) + PLUS_AT[control]))
            t += BUY_EVERY_MS
        if shots:
            body.append("at level %s screenshot %s-skills.png" % (ms(t), nxt))
        body.append("at level %s tapobj nextLevel" % ms(t + BUY_EVERY_MS))
    return "\n".join(out + body) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output")
    parser.add_argument("--levels", default=LEVELS, help="the levels folder (index.tsv, solutions/)")
    parser.add_argument("--shots", action="store_true", help="screenshots along the road too")
    args = parser.parse_args()
    text = write_script(args.levels, args.shots)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
