#pragma once
// Box2D 2.4 gives a dynamic body whose fixtures all have density 0 no mass at
// all: it neither falls nor turns, and whatever is welded to it freezes. Such
// bodies (catchers, blades, sparks, carriers) must move, so they get 1 kg at
// their origin and the inertia of a disc over their fixtures' reach.
class b2Body;

namespace engine::physics {

inline constexpr float kMinReachMetres = 1e-4f;

// Call after fixtures are added and after anything that resets mass data
// (type, fixed rotation, resetMassData). Fixed rotation is still honoured.
void applyZeroMassRule(b2Body& body);

} // namespace engine::physics
