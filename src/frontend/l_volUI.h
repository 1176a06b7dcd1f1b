#pragma once
// The volume box: a small dark box near the top centre with the speaker icon
// and ten dots that show the master volume in tenths, dot 1 rightmost. It is
// built transparent and shown only while the volume keys are pressed.
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/modules/Module.h"
#include "shell/ScreenServices.h"

namespace game {

// The fields of vol_dis.
struct VolBox : engine::Component {
    engine::ObjRef<engine::Group> dotGroup;     // the icon and the dots
    std::vector<engine::ObjRef<engine::Image>> dots;  // dots[0] is dot 1
};

class l_volUI : public engine::Module, public VolumeUI {
public:
    static constexpr const char* kName = "l_volUI";

    // Builds a new vol_dis at alpha 0 in front, replacing the global, with the
    // dots lit for the current master volume.
    void createUI() override;
    // Paints every dot white, then dots 1 to lit green; no box, nothing.
    void paintVolumeDots(int lit) override;
};

} // namespace game
