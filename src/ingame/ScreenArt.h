#pragma once
// Small drawing helpers the skill screen, its pop-ups and the tutorials share:
// a frame of a sheet at a size and place, a bitmap text fitted into a box, a
// string-table line, and a tapped control group.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/runtime/Event.h"
#include "shell/LG.h"
#include "shell/dmBitmapFont.h"

namespace game {

// Frame `frame` of sheet at w x h centred on (x, y) in parent. Null when the
// sheet or the frame is missing; a missing frame is logged once per name in
// `reported`.
engine::ObjRef<engine::Image> drawFrame(const std::shared_ptr<ImageSheetEntry>& sheet, const std::string& frame,
                                        double w, double h, engine::Parent parent, double x, double y,
                                        std::set<std::string>* reported = nullptr);


// The path of a loose picture in the resources, "" when it is missing.
std::string resourceFile(const std::string& name);

// String-table line n (from 1), "" when the table has none.
std::string line(int n);

// A control: a group with the id at (x, y) whose tap calls onTap, entered in
// the object-listener list.
engine::ObjRef<engine::Group> newControl(engine::Parent parent, const std::string& id, double x, double y,
                                         std::function<bool(engine::Event&)> onTap);

// Alpha to `alpha` over ms with a plain transition; onDone when it has ended.
void fadeTo(const engine::ObjRef<>& obj, double alpha, double ms, std::function<void()> onDone = {});

// A plain one-shot timer.
void afterMs(double ms, std::function<void()> fn);

} // namespace game
