#pragma once
// Creature bodies and faces, shared by the creature sheet and the ghostly
// spirit versions of the creatures.
#include <string>

#include "../Painter.h"

namespace assetgen {

struct CreatureLook {
    std::string kind;   // box, simple, bull, clinger, flyer, bobblehead, friendly, bomb, jumper
    Color body;
    std::string expr;   // idle, anger, eyes, fear, laf, dead, blink, closed, red
    int phase = 1;      // jumper squash phases 1-3, looking direction for "eyes"
};

// The solid parts of a creature filling a w x h frame.
Outline creatureOutline(const CreatureLook& look, double w, double h);
// Draws the creature; ghost draws it pale and translucent with a wavy tail.
void drawCreature(cairo_t* cr, const CreatureLook& look, double w, double h, bool ghost = false);
// A face centred on (cx, cy), s wide.
void drawFace(cairo_t* cr, double cx, double cy, double s, const std::string& expr, Color skin, int look = 0);

} // namespace assetgen
