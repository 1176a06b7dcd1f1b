#pragma once
// Selection, moving and rotating: a tap on an object while Pick is armed
// selects it, a placed object is selected at once (focuse), the move box drags
// the selection in whole points and the rotation ring turns it in steps.
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

// The ring's bookkeeping on the object and on the ring.
struct RingFields : engine::Component {
    std::optional<double> lastRot, lastAngle;  // on the object
    double readOut = 0, lastRotCheck = 0;      // on the ring
    double x0 = 0, y0 = 0;                     // the drag offset, on the object
    bool focused = false;                      // on the move box
};

// The ring angle of a point in the ring's own coordinates, in whole degrees
// from 0 to 360; none within 1 point of the centre (no angle there).
std::optional<double> ringAngle(double lx, double ly);

class Selection {
public:
    explicit Selection(edit& owner) : owner_(owner) {}

    bool pickObject(engine::Event& event);
    void focuse(engine::Group* obj);
    bool objTouch(engine::Event& event);
    void removeFocuse();
    // The ring's turn so far (0 when it has none yet, which it then keeps).
    double lastRot(engine::Group& obj);
    // Forgets the ring's turn, so its next step is one step from 0.
    void clearRing(engine::Group& obj);

private:
    void select(engine::Group& obj);
    void selectWhole(engine::Group& obj, const std::string& modePrefix);
    void showLockPair(const engine::Group& obj);
    void posText(const engine::Group& obj);
    bool barGuard(double x) const;
    void ringMove(engine::DisplayObject& ring, engine::Group& obj, const engine::Event& event);
    void boxTouch(engine::DisplayObject& box, engine::Group& obj, const engine::Event& event);
    void saveEnds(engine::Group& obj);

    edit& owner_;
};

} // namespace game::editor
