#pragma once
// Breakable links: a slash segment cuts a fully drawn link. The cut frees the
// held object from that link; the last cut lets it fall, lights a hanging
// bomb and lifts a "noDamage" protection. The link comes apart over three
// frames (joints and rivets first, then the link itself).
#include "interactions/EventSeams.h"

namespace game::interactions {

class LinkCuts {
public:
    explicit LinkCuts(SeamsPtr seams) : seams_(std::move(seams)) {}

    void COL_CANBREAK(const Obj& a, const Obj& b);

private:
    void release(const Obj& child);
    void fall(const Obj& obj, double ms);
    void dismantle(const Obj& link);

    SeamsPtr seams_;
};

} // namespace game::interactions
