/*
 * Puts a growing red image over a creature and a yellow message in the ground layer, placed around
 * the middle of the view. The two are independent, so a missing frame or parent skips only the
 * image. Both are handed to addDynamicSpawn, and neither is faded or removed here.
 */
#include "interactions/FriendlyMark.h"

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/dmBitmapFont.h"

namespace game::interactions {

namespace {

// The camera's position in ground_dis: the message is placed by it.
engine::Point cameraPoint() {
    auto& g = globals();
    // Without the ground layer the screen's middle is used unconverted.
    if (!g.ground_dis) return {240, 160};
    return g.ground_dis->contentToLocal({240, 160});
}

} // namespace

void showFriendlyMark(EventSeams& seams, const Obj& creature) {
    auto& g = globals();
    std::string why;
    if (auto art = leveldata::findFrame("is_lm_level_ui", "btn_red_off", why); art && creature->parent()) {
        auto mark = engine::display::newImageRect(art->sheet->obj, art->frame, 42, 36, creature->parent());
        mark->x = creature->x, mark->y = creature->y;
        engine::TransitionParams grow;
        grow.time = 3000;
        grow.xScale = mark->xScale + 0.5;
        grow.yScale = mark->yScale + 0.5;
        tnt()->newTransition(mark, grow);
        callIf(seams.level.addDynamicSpawn, mark);
    } else if (!art) {
        engine::log("friendly mark: " + why);
    }
    const std::string message = g.STR_.size() >= 42 ? g.STR_[41] : std::string{};
    const auto cam = cameraPoint();
    // The box spans 200 to either side of the camera: at (600, 200) it runs from x 400 to 800 and
    // from y 80 to 116.
    auto text = require<dmBitmapFont>()->newText({.fontName = "FONT1", .text = message, .x = cam.x - 200,
                                                  .y = cam.y - 120, .rWidth = 400, .rHeight = 36,
                                                  .rFlowX = "center", .rFlowY = "center", .parent = g.ground_dis});
    if (!text) return;
    text->setColor(255, 255, 0);
    callIf(seams.level.addDynamicSpawn, text);
}

} // namespace game::interactions
