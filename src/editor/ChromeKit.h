#pragma once
// Building one chrome control: an image of a frame of "is_editorSprites"
// (a plain grey box with the frame's place when the sheet lacks it, so the
// editor stays usable without its art), its id, flash flag, listener and
// registration.
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/runtime/Event.h"
#include "shell/LG.h"

namespace game::editor {

class edit;

enum class Listen { None, Tap, Touch, Link, LoadObjects };

struct ControlSpec {
    const char* frame;
    std::string id;
    double x = 0, y = 0, size = 20;
    bool flash = false, hidden = false, registered = false;
    Listen listen = Listen::Tap;
};

class ChromeKit {
public:
    ChromeKit(std::shared_ptr<ImageSheetEntry> sheet, edit& editor) : sheet_(std::move(sheet)), edit_(editor) {}

    engine::DisplayObject& add(engine::Group& group, const ControlSpec& spec);
    // An off image and its on image ("on" appended to the id) at one spot.
    void pair(engine::Group& group, const char* off, const char* on, const std::string& id, double x, double y,
              bool flash, bool registered, double size = 20);
    edit& editor() { return edit_; }

private:
    engine::ListenerHandle listener(Listen how) const;

    std::shared_ptr<ImageSheetEntry> sheet_;
    edit& edit_;
};

} // namespace game::editor
