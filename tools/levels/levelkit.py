"""Building blocks for authoring level files: one helper per object kind,
each filling the 94 values of a level line the way the level writer does
("f" for every field the kind does not carry, "true" in the saved flag).

A level is made by a function that takes a Level and places objects on it;
make_levels.py holds those functions and writes data/levels/*.lvl.
"""

import os

FIELDS = 94

# Field numbers (1-based) of the level line, by name.
NAME, OBJTYPE, IMAGE, PATH = 1, 2, 3, 4
TEMP2, DATA, MYVALUE, HASPHYSICS = 6, 7, 9, 10
DENSITY, FRICTION, BOUNCE = 13, 14, 15
X, Y, XSCALE, YSCALE, ROTATION, ALPHA, LAYER = 16, 17, 18, 19, 22, 23, 24
TIMEBONUS, ISRESET = 25, 26
IMAGEW, IMAGEH, SHEET, ISSAVED, MYW, MYH = 32, 33, 34, 36, 37, 38
PHYSICTYPE, PHYSICSSHEET, FRAMES, UUID = 41, 46, 47, 50
EDIT_AX, EDIT_AY, EDIT_BX, EDIT_BY, TARGETA, TARGETB = 51, 52, 53, 54, 55, 56
AX, AY, BX, BY = 58, 59, 60, 61
MYMODE, MYEVENT = 63, 66
SPAWNDEATH, EVENTCOUNT, NEXTCAM = 67, 68, 69
MOTOR_ON, MOTOR_FORCE, MOTOR_TORQUE, MOTOR_SPEED = 70, 71, 72, 73
LEFT_LIMIT, RIGHT_LIMIT, MOTOR_REVERSE, REVERSE_DELAY = 74, 75, 77, 78
R, G, B, RB, GB, BB, MYROT = 88, 89, 90, 91, 92, 93, 94

# Play layers: 1-4 are scenery (flattened into the background at the start),
# 5 the gameplay back, 6 the physics layer, 7 the foreground.
SKY, CLOUDS, MOUNTAINS, HILLS, BACK, PLAY, FRONT = 1, 2, 3, 4, 5, 6, 7

# How far left of and above its path's first point the game stands the
# object a mover carries.
MOVER_OFFSET = 16

FOLIAGE = "is_lm_ep1_foliage"
GAMEPLAY = "is_lm_ep1_gameplay"
CREATURES = "is_lm_creatures"


def num(v):
    """A number as the writer writes it: whole numbers without a point."""
    if isinstance(v, bool):
        return "true" if v else "f"
    if isinstance(v, (int, float)):
        if float(v).is_integer():
            return str(int(v))
        return ("%.14g" % v)
    return str(v)


# Creature kinds: image frame and size (the catalogue's spawn rows).
CREATURE_KINDS = {
    "blue_box_1": ("blue_box_1.png", 42, 42, "dynamic"),
    "grey_bomb": ("grey_bomb_1.png", 42, 42, "dynamic"),
    "simple_1": ("simple_1.png", 43, 32, "dynamic"),
    "purp_jumper": ("purp_jumper.png", 52, 52, "kinematic"),
    "red_box_1": ("red_box_1.png", 42, 42, "dynamic"),
    "yellow_bull_1": ("yellow_bull_1.png", 42, 42, "dynamic"),
    "clinger_green": ("clinger_green_1.png", 42, 35, "dynamic"),
    "flyer_yellow_1": ("flyer_yellow_1.png", 42, 35, "dynamic"),
    "friendly_1": ("friendly_1.png", 42, 42, "dynamic"),
    "bobble_body": ("bobble_body.png", 32, 42, "dynamic"),
}

# Props of the "dynamic" and "bamboo_dynamic" lists: image, size, body type.
PROP_KINDS = {
    "stone_001": ("dynamic", "stone_001.png", 56, 56, "dynamic"),
    "wood_crate_001": ("dynamic", "wood_crate_001.png", 64, 64, "dynamic"),
    "wood_post_dynamic": ("dynamic", "wood_post_001.png", 16, 128, "dynamic"),
    "wood_arch_001": ("dynamic", "wood_arch_001.png", 128, 64, "dynamic"),
    "glass_rec": ("dynamic", "glass_rec.png", 96, 24, "dynamic"),
    "glass_sqr": ("dynamic", "glass_sqr.png", 48, 48, "dynamic"),
    "glass_triangle_90": ("dynamic", "glass_triangle_90.png", 48, 48, "dynamic"),
    "bam_bouncer": ("dynamic", "bam_bounce_1.png", 76, 40, "kinematic"),
    "wood_platfrom_002": ("dynamic", "wood_platfrom_002.png", 93.5, 51.5, "kinematic"),
    "wood_platfrom_003": ("dynamic", "wood_platfrom_003.png", 235, 16, "kinematic"),
    "Plat_2Seg_Med": ("bamboo_dynamic", "wood_platfrom_003.png", 157, 11, "dynamic"),
    "Plat_3Seg_Med": ("bamboo_dynamic", "wood_platfrom_005.png", 160, 11, "dynamic"),
    "Plat_wEnds_small": ("bamboo_dynamic", "bamboo_plat_wEnds_002.png", 90, 11, "dynamic"),
    "Plat_Segmeants_Med": ("bamboo_dynamic", "wood_platfrom_004.png", 160, 20, "dynamic"),
    "Post_Segmeants_Med": ("bamboo_dynamic", "wood_post_001.png", 20, 160, "dynamic"),
    "WoodCross": ("bamboo_dynamic", "wood_crossl.png", 55, 55, "dynamic"),
}

SPINNER_KINDS = {
    "wood_spinner_med": ("wood_spiner_001.png", 64, 64),
    "wood_spinner_lrg": ("wood_spiner_001.png", 98, 98),
    "stone_spinner_med": ("wood_stone_spiner_001.png", 64, 64),
    "wood_spinner_typeA": ("wood_spiner_LNG.png", 177, 64),
    "gear_wheel_med": ("wood_rnd_gear_001.png", 82, 82),
}

# Decor: catalogue list, image, size, sheet.
DECOR = {
    "stars": ("backgrnd_objects", "stars.png", 480, 189, FOLIAGE),
    "sparkel": ("backgrnd_objects", "sparkel.png", 640, 235, FOLIAGE),
    "light_beam": ("backgrnd_objects", "light_beam.png", 256, 328, FOLIAGE),
    "moon": ("backgrnd_objects", "moon.png", 128, 128, FOLIAGE),
    "hills_back_drop_A": ("backgrnd_objects", "hills_back_drop_A.png", 640, 181, FOLIAGE),
    "hills_back_drop_Jagged": ("backgrnd_objects", "hills_back_drop_B.png", 640, 181, FOLIAGE),
    "hills_back_drop_Smooth": ("backgrnd_objects", "hills_back_drop_C.png", 640, 181, FOLIAGE),
    "hut_large": ("backgrnd_objects", "hut_large.png", 128, 128, FOLIAGE),
    "hut_small_RoundHorns": ("backgrnd_objects", "hut_small_01.png", 128, 128, FOLIAGE),
    "hut_small_Round": ("backgrnd_objects", "hut_small_02.png", 128, 128, FOLIAGE),
    "hut_small_slantRoof": ("backgrnd_objects", "hut_small_03.png", 128, 128, FOLIAGE),
    "windmill_bace": ("backgrnd_objects", "wind_bace.png", 256, 359, FOLIAGE),
    "skull": ("backgrnd_objects", "skull.png", 64, 64, FOLIAGE),
    "tree_top_b": ("trees", "tree_top_2.png", 640, 181, FOLIAGE),
    "shape_tree_A": ("trees", "ep1_tree_A.png", 101, 256, FOLIAGE),
    "shape_tree_B": ("trees", "ep1_tree_B.png", 240, 58, FOLIAGE),
    "shape_tree_F": ("trees", "ep1_tree_F.png", 256, 62.5, FOLIAGE),
    "ep1_tree_1": ("trees", "ep1_tree_drk_a.png", 230, 960, FOLIAGE),
    "ep1_tree_2": ("trees", "ep1_tree_drk_b.png", 230, 651, FOLIAGE),
    "ep1_tree_3": ("trees", "ep1_tree_drk_c.png", 230, 570, FOLIAGE),
    "rock_A_dark": ("Brick&Stone", "rocka_drk_001.png", 85.3, 85.3, FOLIAGE),
    "rock_B_dark": ("Brick&Stone", "rockb_drk_002.png", 85.3, 59, FOLIAGE),
    "rock_C_dark": ("Brick&Stone", "rockc_drk_003.png", 56, 59, FOLIAGE),
    "rock_A_light": ("Brick&Stone", "rocka_lignt_001.png", 85.3, 85.3, FOLIAGE),
    "rock_B_light": ("Brick&Stone", "rockb_lignt_002.png", 85.3, 59, FOLIAGE),
    "rock_C_light": ("Brick&Stone", "rockc_lignt_003.png", 56, 59, FOLIAGE),
    "brick_dark": ("Brick&Stone", "brick_drk_001.png", 81.3, 143.3, FOLIAGE),
    "ep1_sml_rock_01": ("Brick&Stone", "ep1_sml_rock_01.png", 149, 74, FOLIAGE),
    "ep1_sml_rock_02": ("Brick&Stone", "ep1_sml_rock_02.png", 160, 74, FOLIAGE),
    "ep1_grass_h": ("foliage&Grnd", "ep1_grass_h.png", 960, 144, FOLIAGE),
    "ep1_grass_a": ("foliage&Grnd", "ep1_grass_a.png", 960, 68, FOLIAGE),
    "ep1_grass_a_line": ("foliage&Grnd", "ep1_grass_a_line.png", 960, 69, FOLIAGE),
    "ep_grass_flat_01": ("foliage&Grnd", "ep_grass_flat_01.png", 147, 32, FOLIAGE),
    "ep1_bush_01": ("foliage&Grnd", "ep1_bush_01.png", 480, 212, FOLIAGE),
    "ep1_bush_noLine_01": ("foliage&Grnd", "ep1_bush_noLine_01.png", 256, 113, FOLIAGE),
    "ep1_fern_01": ("foliage&Grnd", "ep1_fern_01.png", 149, 194, FOLIAGE),
    "ep1_fern_02": ("foliage&Grnd", "ep1_fern_02.png", 149, 194, FOLIAGE),
    "ep1_grnd_001": ("foliage&Grnd", "ep1_grnd_001.png", 1024, 64, FOLIAGE),
    "Spike_lrg": ("bamboo", "spike_002.png", 15, 48, GAMEPLAY),
    "Spike_med": ("bamboo", "spike_003.png", 15, 34, GAMEPLAY),
    "Spike_curve": ("bamboo", "spike_001.png", 32, 57, GAMEPLAY),
    "Post_Segments_Med": ("bamboo", "wood_post_001.png", 19, 160, GAMEPLAY),
    "Plat_Segments_Med": ("bamboo", "wood_platfrom_004.png", 160, 19, GAMEPLAY),
    "Plat_Supports_Large": ("bamboo", "wood_platfrom_001.png", 157, 60, GAMEPLAY),
    "Plat_3Seg_Med": ("bamboo", "wood_platfrom_005.png", 160, 11, GAMEPLAY),
    "WoodCross": ("bamboo", "wood_crossl.png", 55, 55, GAMEPLAY),
    "Rope_End1": ("bamboo", "roap_end_001.png", 16, 21, GAMEPLAY),
    "bamboo_end": ("bamboo", "bamboo_end.png", 23, 23, GAMEPLAY),
    "cannon_base_1": ("bamboo", "cannon_base_1.png", 64, 64, GAMEPLAY),
    "cannon_base_2": ("bamboo", "cannon_base_2.png", 64, 64, GAMEPLAY),
    "cannon_base_3": ("bamboo", "cannon_base_3.png", 64, 32, GAMEPLAY),
}


class Level:
    """The lines of one level file, in build order."""

    def __init__(self, number, episode=1):
        self.number = number
        self.episode = episode
        self.lines = []
        self.next_id = 1
        self.deaths = 0

    @property
    def name(self):
        return "ep_%d_lvl_%d" % (self.episode, self.number)

    def uuid(self):
        # 8-4-4-4 upper-case hex, "4" leading the third group.
        # Later episodes set the high bits of the first byte, so no two levels share one.
        value = "%02X%06X-0000-4000-8000" % (self.number + 0x40 * (self.episode - 1), self.next_id)
        self.next_id += 1
        return value

    def add(self, name, obj_type, layer, x, y, **fields):
        values = ["f"] * FIELDS
        values[NAME - 1] = name
        values[OBJTYPE - 1] = obj_type
        values[X - 1], values[Y - 1] = num(x), num(y)
        values[XSCALE - 1] = values[YSCALE - 1] = "1"
        values[ROTATION - 1] = "0"
        values[ALPHA - 1] = "1"
        values[LAYER - 1] = num(layer)
        values[ISSAVED - 1] = "true"
        for key, value in fields.items():
            values[int(key[1:]) - 1] = num(value)
        self.lines.append(values)
        return values

    def text(self):
        return "".join("|".join(v) + "\n" for v in self.lines)

    # --- scenery -------------------------------------------------------

    def sky(self, top, bottom):
        """A gradient backdrop wide and tall enough for every letterbox."""
        self.add("base_rec", "backgrounds", SKY, 240, 160, f37=640, f38=420,
                 f88=top[0], f89=top[1], f90=top[2], f91=bottom[0], f92=bottom[1], f93=bottom[2])

    def decor(self, name, x, y, scale=1.0, layer=HILLS, rot=0, tint=None, alpha=1, flip=False, sy=None):
        data, image, w, h, sheet = DECOR[name]
        f = dict(f7=data, f32=w, f33=h, f34=sheet, f22=rot, f23=alpha)
        f["f18"] = -scale if flip else scale
        f["f19"] = sy if sy is not None else scale
        if tint:
            f.update(f88=tint[0], f89=tint[1], f90=tint[2])
        self.add(name, "static", layer, x, y, f3=image, **f)

    def overlay_hills(self, y=240, alpha=1):
        self.add("hills", "overlays", MOUNTAINS, 240, y, f3="ep1_overlay_hills", f32=640, f33=160, f23=alpha)

    def ground(self, y=296, tint=None, grass=True):
        """Earth along the bottom and the invisible floor it stands for."""
        self.decor("ep1_grnd_001", 240, y + 16, 1, BACK, tint=tint)
        if grass:
            self.decor("ep1_grass_a", 240, y - 6, 0.7, FRONT, sy=0.6)
        self.widget("horizontalBlocker", 240, y)

    def widget(self, name, x, y):
        size = (8, 4000) if "vertical" in name else (4000, 8)
        self.add(name, "widget", PLAY, x, y, f10=True, f37=size[0], f38=size[1], f41="kinematic")

    def spike_pit(self, x0, x1, y=304):
        """Spikes from x0 to x1 standing on y, over a kill wall along the bottom."""
        x = x0
        while x <= x1:
            self.decor("Spike_lrg", x, y - 18, 1, BACK)
            x += 13
        self.widget("horizontalKill", 240, y)

    # --- play objects -------------------------------------------------

    def camera(self, deaths, timebonus):
        self.add("cam_1", "camera", FRONT, 240, 160, f25=timebonus, f32=480, f33=320,
                 f67=deaths, f68=0, f69=0)

    def box(self, x, y, w, h, rot=0, friction=1):
        """An invisible static box: the solid part under visible decor."""
        uid = self.uuid()
        self.add("square", "collision", PLAY, x, y, f13=1, f14=friction, f15=0, f22=rot,
                 f37=w, f38=h, f41="static", f50=uid)
        return uid

    def creature(self, kind, x, y, counts=True, rot=0, event=None, **extra):
        image, w, h, physic = CREATURE_KINDS[kind]
        uid = self.uuid()
        f = dict(f3=image, f10=True, f22=rot, f26=True, f32=w, f33=h, f34=CREATURES, f41=physic,
                 f46="col_creatures", f47=True, f50=uid)
        if counts:
            f["f63"] = "onDead"
            self.deaths += 1
        if event:
            f["f66"] = event
        f.update(extra)
        self.add(kind, "spawn", PLAY, x, y, **f)
        return uid

    def wisp(self, colour, x, y):
        # Reset like every spawn (f26), or the level neither wires nor counts it.
        self.add("wisp_" + colour, "spawn", PLAY, x, y, f3="wisp_%s.png" % colour, f10=True, f26=True,
                 f32=28, f33=28, f34=CREATURES, f41="dynamic", f50=self.uuid())

    def gem(self, colour, x, y):
        """A gem; its points (250) and time freezes come from the catalogue."""
        frame = "gem_orage" if colour == "orange" else "gem_" + colour
        self.add("gem_" + colour, "spawn", PLAY, x, y, f3=frame + ".png", f10=True, f26=True,
                 f32=24, f33=24, f34="is_lm_level_ui", f41="dynamic", f50=self.uuid())

    def catcher(self, x, y):
        self.add("spiritCatcher", "spawn", PLAY, x, y, f3="attractor_twist.png", f10=True,
                 f32=64, f33=64, f34="is_lm_spirits", f41="dynamic", f50=self.uuid())

    def prop(self, kind, x, y, rot=0, value=None, event=None, physic=None):
        data, image, w, h, body = PROP_KINDS[kind]
        uid = self.uuid()
        f = dict(f3=image, f7=data, f10=True, f22=rot, f26=True, f32=w, f33=h, f34=GAMEPLAY,
                 f37=w, f38=h, f41=physic or body, f46="col_ep1_objcts", f50=uid)
        if value is not None:
            f["f9"] = value
        if kind.startswith("glass"):
            event = event or "onTouchKillself"  # a touch shatters it
        if event:
            f["f66"] = event
        self.add(kind, "dynamic", PLAY, x, y, **f)
        return uid

    def spinner(self, kind, x, y, rot=0):
        image, w, h = SPINNER_KINDS[kind]
        uid = self.uuid()
        self.add(kind, "spinners", PLAY, x, y, f3=image, f10=True, f26=True, f32=w, f33=h, f34=GAMEPLAY,
                 f37=w, f38=h, f41="dynamic", f46="col_ep1_objcts", f50=uid, f94=rot)
        return uid

    def gear(self, target, x, y, speed=30, torque=1000, reverse=None):
        f = dict(f3="wood_center_001.png", f32=16, f33=16, f34=GAMEPLAY, f41="dynamic", f50=self.uuid(),
                 f56=target, f70="true", f72=torque, f73=speed)
        if reverse:
            f.update(f77="true", f78=reverse)
        self.add("gearObj_wood_sml", "gears", PLAY, x, y, **f)

    def chain(self, a, b, target_b, target_a="f", kind="ChainNORivit"):
        """A chain from a (fixed, or on target_a) to b on target_b."""
        (ax, ay), (bx, by) = a, b
        self.add(kind, "link", PLAY, (ax + bx) / 2, (ay + by) / 2, f3="chain_link_", f26=True,
                 f34="is_lm_links", f37=8, f38=14, f41="dynamic", f50=self.uuid(),
                 f51=ax, f52=ay, f53=bx, f54=by, f55=target_a, f56=target_b,
                 f58=ax, f59=ay, f60=bx, f61=by)

    def mover(self, target, points, speed=0.5, delay=1, mode=None, wait_first=None, wait_last=None):
        """A mover: speed in points per second; mode "bounce" or "loop" (else
        one way); the waits, in seconds, before leaving the first and the last point.
        points are where the target stands along its way: the game stands a
        carried object MOVER_OFFSET points left of and above the path's first
        point, so the file's path lies that much right and down of them, and
        the target (and what hangs from it) does not jump at the start."""
        points = [(x + MOVER_OFFSET, y + MOVER_OFFSET) for x, y in points]
        path = "~".join("%s,%s" % (num(x), num(y)) for x, y in points)
        f = dict(f4=path, f50=self.uuid(), f55=target, f73=speed, f78=delay, f88=255, f89=255, f90=255)
        if mode:
            f["f77"] = mode
        if wait_first is not None:
            f["f71"] = wait_first
        if wait_last is not None:
            f["f72"] = wait_last
        self.add("mover", "mover", PLAY, points[0][0], points[0][1], **f)

    def cannon(self, x, y, facing="R", shot=400, swing=0, limits=(0, 0), reverse=None):
        """A cannon on its pivot: facing "R" fires to the right, "L" to the left.
        shot is the load's launch speed, swing the loaded barrel's turning
        speed (0 keeps the aim), limits its turn in degrees, reverse the
        seconds between reversal checks (None: it never turns back)."""
        name = "Cannon_" + facing
        uid = self.uuid()
        f = dict(f3="lm_cannon.png" if facing == "R" else "lm_cannon_left.png", f10=True, f26=True, f32=64, f33=40,
                 f34="is_lm_cannon", f41="dynamic", f50=uid, f71=shot, f73=swing, f74=limits[0], f75=limits[1])
        if reverse:
            f.update(f77="true", f78=reverse)
        self.add(name, "spawn", PLAY, x, y, **f)
        return uid

    # --- points ------------------------------------------------------------

    def holder(self, line_uid):
        """Marks the prop that carries the level's extra point value."""
        self.value_holder = line_uid

    def finish(self, fast_seconds, optional_points=0, creature_points=None, unearned=0):
        # optional_points: what the player can earn beyond the creatures (gems).
        """Adds the camera with its required deaths and time allowance.

        The level offers 1000 points plus every valued object's points. A win
        alone must stay below the two-star line (P / 2.5) with the least time
        bonus, and the recorded fast win, with every wisp and gem, must reach
        the three-star line (P / 2). When the creatures alone would pass the
        lower line, the level's own prop carries the difference as value.
        """
        creatures = 500 * self.deaths if creature_points is None else creature_points
        # sure_points: what every win scores beyond the creatures (a bomb's blast).
        creatures += getattr(self, "sure_points", 0)
        # The wisps' tally is in the point value too, and a fast win that
        # leaves a wisp behind must fall short of three stars.
        optional_points += self.wisp_tally()
        extra = max(0, 750 * (creatures / 500) - 900 - optional_points)
        extra = int(-(-extra // 50) * 50)
        total = creatures + optional_points + 1000 + extra
        need = total / 2 - creatures - optional_points
        # time_share: the seconds of time bonus three stars take even with
        # every wisp and gem in hand (a level sets its own as L.time_share).
        share = 11 * getattr(self, "time_share", 0)
        if need < share:
            raised = int(-(-(extra + 2 * (share - need)) // 50) * 50)
            total += raised - extra
            extra = raised
            need = total / 2 - creatures - optional_points
        if extra:
            uid = getattr(self, "value_holder", None)
            if uid is None:
                raise ValueError("%s needs a prop to carry %d points" % (self.name, extra))
            for values in self.lines:
                if values[UUID - 1] == uid:
                    values[MYVALUE - 1] = num(extra)
        # unearned: points the level counts that no play can score (a bomb's value).
        total += unearned
        need = total / 2 - creatures - optional_points
        # slack: the seconds past fast_seconds a win may take and still earn
        # three stars (a level sets its own as L.slack).
        allowance = fast_seconds + max(0, int(-(-need // 11))) + getattr(self, "slack", 12)
        self.camera(self.deaths, allowance)
        return total, allowance

    def wisp_tally(self):
        """What the level's wisps add to its point value: the k-th wisp of a
        colour is worth k times the catalogue's 100."""
        seen = {}
        for values in self.lines:
            if values[NAME - 1].startswith("wisp_"):
                seen[values[NAME - 1]] = seen.get(values[NAME - 1], 0) + 1
        return sum(100 * k * (k + 1) // 2 for k in seen.values())

    # --- visible solids ----------------------------------------------------

    def ledge(self, x, y, w, h=12, rot=0, friction=1):
        """A wooden beam: an invisible box with the beam drawn over it."""
        self.box(x, y, w, h, rot=rot, friction=friction)
        self.decor("Plat_Segments_Med", x, y, w / 160, BACK, rot=rot, sy=h / 19 * 1.3)

    def floor(self, x, w, y=300):
        """A rocky floor along the bottom, beside a spike pit."""
        self.box(x, y, w, 16)
        self.decor("ep1_sml_rock_01", x, y + 14, w / 149 * 1.1, BACK, sy=0.6)


def write_episode(episode, numbers, build, argv):
    """Writes ep_E_lvl_N.lvl for each number into argv[1], or data/levels."""
    out = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "levels")
    os.makedirs(out, exist_ok=True)
    for number in sorted(numbers):
        with open(os.path.join(out, "ep_%d_lvl_%d.lvl" % (episode, number)), "w") as f:
            f.write(build(number).text())


# --- pieces the episodes' generators share -----------------------------------

def hang(L, kind, x, y, top=14, counts=True):
    """A creature hanging from a fixed point straight above it."""
    uid = L.creature(kind, x, y, counts=counts)
    h = {"simple_1": 32, "clinger_green": 35, "flyer_yellow_1": 35}.get(kind, 42)
    L.chain((x, top), (x, y - h / 2 + 2), uid)
    return uid


def stand(L, x, y):
    """The catcher's stand, a fixed block that also carries the level's extra value."""
    uid = L.prop("wood_platfrom_002", x, y)
    L.holder(uid)
    return uid


def catcher_at(L, x, y):
    L.catcher(x, y)
    stand(L, x, y + 62)


def gem_points(L):
    """The gems' share of the level's points (250 each, from the catalogue).

    The wisps' share is added by Level.finish.
    """
    return sum(250 for values in L.lines if values[0].startswith("gem_"))
