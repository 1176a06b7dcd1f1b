#pragma once
// The chrome's command dispatcher (tapCb): the press flash, the bar tabs, the
// pop-out commands and the bar buttons, chosen by the tapped control's id and
// the name of the group that holds it.
#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

inline constexpr double kZoomMin = 0.2, kZoomMax = 5, kScaleMin = 0.05;

class Dispatcher {
public:
    explicit Dispatcher(edit& owner) : owner_(owner) {}

    bool tapCb(engine::Event& event);
    // Saves the current level 150 ms later; MODE says whether it was
    // written, and then runs after a good save.
    void save(std::function<void(edit&, const std::string&)> then = {});

private:
    void flash(engine::DisplayObject& control);
    bool tabs(const std::string& id);
    bool handPop(const std::string& id);
    bool scalePop(const std::string& id);
    bool rotationPop(const std::string& id);
    bool alphaPop(const std::string& id);
    bool zdepthPop(const std::string& id);
    bool topBar(const std::string& id);
    bool leftTools(const std::string& id);
    bool leftCommands(const std::string& id);
    bool rightBar(const std::string& id);
    void layerMode(engine::Group& obj);
    void deleteFocused();
    void collisionShapes(bool shown);
    void scaleText(const engine::Group& obj);

    edit& owner_;
    double markerBase_ = 0;
    bool markerKnown_ = false;
};

} // namespace game::editor
