"""Scenery of the episode's levels: a few moods (sky gradient, far layer,
hills, tints), each varied by the level's number so that no two levels in a
row look alike. Everything here is drawn once into the captured background
(layers 1 to 5) or stands in front of play (layer 7) without a body.
"""
from levelkit import BACK, CLOUDS, FRONT, HILLS, MOUNTAINS

THEMES = {
    "dawn": dict(sky=((255, 170, 110), (120, 70, 130)), far="sparkel", hills="hills_back_drop_Smooth",
                 hill_tint=(150, 90, 120), trees="shape_tree_A", tree_tint=(90, 50, 80), hut="hut_small_Round",
                 fern="ep1_fern_01", fern_tint=(70, 40, 60)),
    "meadow": dict(sky=((120, 190, 240), (200, 235, 200)), far="sparkel", hills="hills_back_drop_A",
                   hill_tint=(80, 150, 90), trees="ep1_tree_2", tree_tint=(40, 90, 50), hut="hut_large",
                   fern="ep1_fern_02", fern_tint=(40, 100, 40)),
    "dusk": dict(sky=((90, 60, 140), (240, 120, 60)), far="light_beam", hills="hills_back_drop_Jagged",
                 hill_tint=(70, 40, 90), trees="ep1_tree_3", tree_tint=(40, 20, 50), hut="hut_small_slantRoof",
                 fern="ep1_fern_01", fern_tint=(40, 20, 40)),
    "forest": dict(sky=((40, 90, 60), (150, 200, 120)), far="tree_top_b", hills="hills_back_drop_A",
                   hill_tint=(30, 80, 40), trees="ep1_tree_1", tree_tint=(20, 50, 25), hut="hut_small_RoundHorns",
                   fern="ep1_fern_02", fern_tint=(20, 60, 20)),
    "night": dict(sky=((13, 0, 76), (50, 50, 95)), far="stars", hills="hills_back_drop_Smooth",
                  hill_tint=(30, 30, 70), trees="ep1_tree_2", tree_tint=(15, 15, 40), hut="hut_small_Round",
                  fern="ep1_fern_01", fern_tint=(15, 15, 35), moon=True),
    "canyon": dict(sky=((242, 140, 60), (250, 220, 150)), far="sparkel", hills="hills_back_drop_Jagged",
                   hill_tint=(170, 90, 50), trees="shape_tree_A", tree_tint=(110, 60, 30), hut="hut_small_slantRoof",
                   fern="ep1_fern_02", fern_tint=(100, 60, 30), rocks=True),
}

# Episode 3's moods: the spirit realm's colder and stranger skies, with the
# light rocks standing in the hills.
THEMES.update({
    "frost": dict(sky=((170, 210, 240), (70, 90, 150)), far="stars", hills="hills_back_drop_Smooth",
                  hill_tint=(120, 150, 200), trees="ep1_tree_3", tree_tint=(60, 80, 130), hut="hut_small_Round",
                  fern="ep1_fern_02", fern_tint=(50, 70, 110), light_rocks=True),
    "ember": dict(sky=((60, 10, 30), (230, 90, 40)), far="light_beam", hills="hills_back_drop_Jagged",
                  hill_tint=(110, 30, 30), trees="shape_tree_A", tree_tint=(60, 15, 20), hut="hut_small_RoundHorns",
                  fern="ep1_fern_01", fern_tint=(50, 10, 15), rocks=True),
    "spirit": dict(sky=((30, 10, 60), (40, 140, 150)), far="sparkel", hills="hills_back_drop_A",
                   hill_tint=(40, 90, 110), trees="ep1_tree_1", tree_tint=(20, 40, 60), hut="hut_large",
                   fern="ep1_fern_02", fern_tint=(20, 50, 60), moon=True),
    "ash": dict(sky=((150, 150, 160), (230, 210, 190)), far="tree_top_b", hills="hills_back_drop_Smooth",
                hill_tint=(110, 105, 110), trees="ep1_tree_2", tree_tint=(70, 65, 75), hut="hut_small_slantRoof",
                fern="ep1_fern_01", fern_tint=(60, 55, 60), light_rocks=True),
})


def dress(L, theme, number):
    flip = number % 2 == 0
    shift = (number * 37) % 120 - 60
    L.sky(*theme["sky"])
    far = theme["far"]
    L.decor(far, 240 + shift / 2, 70 if far != "light_beam" else 130, 1, CLOUDS, alpha=0.6, flip=flip)
    if theme.get("moon"):
        L.decor("moon", 90 + (number * 53) % 300, 60, 0.6, CLOUDS, alpha=0.9)
    L.decor(theme["hills"], 240 - shift, 252, 1.1, MOUNTAINS, tint=theme["hill_tint"], flip=flip, sy=1.35)
    if number % 3 == 0:
        L.overlay_hills(250, alpha=0.5)
    tree_x = 30 if flip else 450
    scale = 0.35 if theme["trees"].startswith("ep1_tree") else 0.8
    L.decor(theme["trees"], tree_x, 150, scale, HILLS, tint=theme["tree_tint"], flip=not flip)
    L.decor(theme["trees"], 480 - tree_x + shift / 3, 170, scale * 0.8, HILLS, tint=theme["tree_tint"], flip=flip)
    if number % 4 != 1:
        L.decor(theme["hut"], 300 + shift, 250, 0.45, HILLS, tint=theme["tree_tint"], flip=flip)
    if theme.get("rocks"):
        L.decor("rock_A_dark", 380 - shift, 270, 0.8, HILLS, tint=theme["hill_tint"])
    if theme.get("light_rocks"):
        L.decor("rock_A_light", 140 + shift, 268, 0.7, HILLS, tint=theme["hill_tint"])
        L.decor("rock_C_light", 190 + shift, 276, 0.6, HILLS, tint=theme["hill_tint"])
    L.decor(theme["fern"], -10 if flip else 490, 250, 0.55, FRONT, tint=theme["fern_tint"], flip=flip)
    if number % 5 == 0:
        L.decor("skull", 30 if flip else 450, 290, 0.4, BACK, alpha=0.7)
