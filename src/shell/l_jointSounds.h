#pragma once
// The sounds of a level's moving machinery. The level's wiring registers each
// sounding object with the joint whose motion is heard and polls the registry
// every 40 ms on a pausable timer: links squeak as they swing fast through
// their resting angle, a mover runs a wooden loop on channel 7, a motor-driven
// gear runs a mill loop whose pitch follows its speed, and a free-turning gear
// creaks. One gear per level sounds. Every teardown of a level unloads the
// module, so each level starts with an empty registry.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/modules/Module.h"
#include "engine/physics/Joint.h"

namespace game {

// The fields of a sounding level object.
struct JointSoundFields : engine::Component {
    std::string jointType;                 // "link", "mover" or "gear", set by the level's wiring
    std::optional<engine::ObjRef<>> axis;  // a link's carrier for its squeak; empty on links hung from an anchor
    double jMin = 0, jMax = 0;             // a link's resting-angle window, degrees
    bool jointSound = false;               // a link's 250 ms squeak guard
    int _lnum = 2;                         // a link's next squeak pitch: 2, 3, 2, ...
    bool playMoverSound = false;           // a mover's loop was started; a driven gear's mill loop runs
    bool isMoving = false;                 // a free gear's creak runs
};

struct JointSoundEntry {
    engine::ObjRef<> obj;
    // A link's anchor pivot or a gear's driving pivot; a mover's is not read.
    engine::physics::Joint joint;
};

class l_jointSounds : public engine::Module {
public:
    static constexpr const char* kName = "l_jointSounds";

    // Ignored for an object already registered and for a second gear. Takes
    // the link's resting-angle window from the object's rotation now.
    void addJointToList(const engine::ObjRef<>& obj, engine::physics::Joint joint = {});
    void removeJointFromList(const engine::ObjRef<>& obj);
    // Empties the registry and reopens the gear gate. A replay calls it, so the
    // sound its gear carries is stopped here rather than left looping.
    void resetJointList();
    // One poll. An entry whose object or joint is gone is skipped.
    void playJointSounds();

    // Whether the level is running (getLevelStat of the level runtime, which
    // installs it); without one the level counts as running.
    std::function<bool()> levelStat;

    const std::vector<JointSoundEntry>& jointList() const { return jointList_; }
    bool gearRegistered() const { return gearRegistered_; }

private:
    bool levelRunning() const { return !levelStat || levelStat(); }
    void pollLink(const engine::ObjRef<>& link, JointSoundFields& f, const engine::physics::Joint& joint);
    void pollMover(JointSoundFields& f);
    void pollGear(engine::DisplayObject& gear, JointSoundFields& f, const engine::physics::Joint& joint);
    void pollDrivenGear(engine::DisplayObject& gear, JointSoundFields& f, long s);
    void pollFreeGear(engine::DisplayObject& gear, JointSoundFields& f, long s);

    std::vector<JointSoundEntry> jointList_;
    bool gearRegistered_ = false;
};

} // namespace game
