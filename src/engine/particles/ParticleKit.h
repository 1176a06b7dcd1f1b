#pragma once
// The particle-effects kit: named particle types, emitters and attraction
// fields, and the particles they make.
//
// Ownership: the game owns one kit per level. Its particle module makes it
// with the engine and drops it when the level is left; cleanUp() (also run by
// the destructor) forgets every type, emitter, field and particle, so the next
// level makes them afresh under the same names. The kit owns the emitter,
// field and particle-layer objects it puts into the tree and removes them at
// cleanUp; everyone else holds ObjRef handles to them. A kit must not outlive
// its engine.
//
// Time: the kit has its own clock, the frame clock less the time spent
// frozen. update() moves everything on to that clock; the game calls it from
// its own timer (every 25 ms of the pausable manager in a level) or registers
// enterFrameListener(). The update needs no renderer; every random number
// comes from the engine's one source, so a seeded headless run repeats.
//
// Bad input: an unknown type, emitter or field name does nothing and logs one
// line (once per kit); a particle whose frame the sheet lacks is not made.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/core/Random.h"
#include "engine/display/ImageSheet.h"
#include "engine/particles/Emission.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/Field.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleType.h"
#include "engine/runtime/Event.h"

namespace engine {
class Engine;
}

namespace engine::particles {

class ParticleKit {
public:
    explicit ParticleKit(Engine& engine);
    ~ParticleKit();
    ParticleKit(const ParticleKit&) = delete;
    ParticleKit& operator=(const ParticleKit&) = delete;

    // The texture comes from sheet; options' frame rectangles (pixels, as
    // points) times a type's scale size the particles. With a null sheet the
    // particles still live and move on the options' frames but are not drawn.
    void setSheet(std::shared_ptr<ImageSheet> sheet, SheetOptions options);

    // Defines a type, or redefines one (its live particles take the new settings).
    void createParticleType(const std::string& name, ParticleTypeDef def);
    // Changes one setting by its ParticleTypeDef name. Start values (colour,
    // alpha, scale, rotation, speed) reach later births; the rest, live ones too.
    bool setTypeProperty(const std::string& name, std::string_view prop, const ParticleValue& value);

    // A stopped emitter on the stage at (x, y); its marker shows when visible.
    // A repeating (loop) emitter starts again once every attached type has run
    // its delay and duration. A second emitter of one name replaces the first.
    ObjRef<Emitter> createEmitter(const std::string& name, double x, double y, double rotation, bool visible,
                                  bool loop);
    void attach(const std::string& emitter, const std::string& type, double ratePerSecond, double durationMs,
                double delayMs);
    // mode "attract" only: particles within radius, and more than kFieldCore
    // points from the centre, are pulled towards it with strength x kAttraction.
    ObjRef<Field> createField(const std::string& name, const std::string& mode, double x, double y, double strength,
                              double radius, bool visible);
    ObjRef<Emitter> getEmitter(const std::string& name);
    ObjRef<Field> getField(const std::string& name);

    // Starts (or restarts) the run of attached types. One-shot: each attached
    // type emits its per-second count at once after its delay, then the
    // emitter stops; several one-shot starts each give their whole burst.
    void start(const std::string& name, bool oneShot = false);
    // Ends emission, pending bursts included; live particles run their course.
    void stop(const std::string& name);
    bool isActive(const std::string& name);

    // Moves every particle on to the kit's clock, removes the dead and emits
    // what is due. Does nothing while frozen.
    void update();
    // Live particles after the last update (what is being drawn).
    long count() const { return count_; }
    // Kills every particle; types, emitters and fields stay.
    void clear();
    // Stops the kit's clock: no ageing, movement or emission; particles stay drawn.
    void freeze();
    // Restarts the clock from where it stopped, so frozen time is not replayed.
    void wakeUp();
    bool isFrozen() const { return frozen_; }
    // The kit's clock in ms.
    double time() const;

    // Forgets everything and removes what the kit put into the tree and the runtime.
    void cleanUp();
    // A per-frame listener that calls update(); the same handle every time.
    ListenerHandle enterFrameListener() const { return frameListener_; }

private:
    struct Attachment {
        ParticleType* type;
        Schedule schedule;
    };
    struct Burst {
        double due;  // kit ms
        std::size_t attachment;
    };
    struct EmitterState {
        std::string name;
        ObjRef<Emitter> object;
        bool loop = false;
        std::vector<Attachment> attachments;
        bool running = false;
        double runStart = 0;
        double emittedUpTo = -1;  // ms into the run
        std::vector<Burst> bursts;
        ObjRef<ParticleLayer> layer;  // in the emitter's current group
    };
    struct FieldState {
        std::string name;
        ObjRef<Field> object;
    };

    void complain(const std::string& line);
    ParticleType* findType(const std::string& name);
    EmitterState* findEmitter(const std::string& name);
    FieldState* findField(const std::string& name);

    double cycleOf(const EmitterState& e) const;
    double runEndOf(const EmitterState& e) const;
    void emitDue(EmitterState& e, double now);
    void emitRun(EmitterState& e, ParticleLayer& layer, const MotionContext& ctx, const Emitter& from, double now);
    void emitBursts(EmitterState& e, ParticleLayer& layer, const MotionContext& ctx, const Emitter& from,
                    double now);
    void spawn(ParticleLayer& layer, const MotionContext& ctx, const ParticleType& type, const Emitter& from,
               double birth, double now);
    ParticleLayer* layerFor(EmitterState& e, Emitter& emitter);
    void placeLayer(const EmitterState& e);
    void dropIdleLayers();
    // The layers still in the tree, held for the length of a call.
    std::vector<std::shared_ptr<ParticleLayer>> liveLayers() const;
    MotionContext contextFor(const ParticleLayer& layer);
    bool offScreen(const Particle& p, const Affine& toContent, double contentScale) const;
    void removeFromTree();

    Engine& engine_;
    // Particles draw from a stream of their own: how many a frame emits
    // depends on where the frame falls in time, and play (deaths, moods,
    // sounds) must see the same draws whatever came before a level.
    Random random_;
    std::shared_ptr<const ParticleSheet> sheet_;
    std::map<std::string, std::unique_ptr<ParticleType>> types_;
    std::vector<std::unique_ptr<EmitterState>> emitters_;  // creation order: the order of random draws
    std::vector<FieldState> fields_;
    std::vector<ObjRef<ParticleLayer>> layers_;  // the tree owns them
    std::set<std::string> complained_;
    bool frozen_ = false;
    double time_ = 0;   // kit ms at the last update, freeze or wake-up
    double base_ = 0;   // frame-clock ms at that moment
    long count_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ListenerHandle frameListener_;
};

} // namespace engine::particles
