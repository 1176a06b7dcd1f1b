/*
 * Runs the particle simulation on a clock of its own that stands still while frozen. Types,
 * emitters and fields are registered by name; a type and an emitter must exist before attach joins
 * them, and start then marks a run or queues bursts. update advances the live particles, drops the
 * dead and emits what has come due. Particles live in layers inserted right after their emitter in
 * its group, and their positions are in that group's coordinates. Layers, emitters and fields are
 * held by references that can lapse, so they are checked at each use.
 */
#include "engine/particles/ParticleKit.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/display/detail/Texture.h"

namespace engine::particles {
namespace {

// A repeating run shorter than this would loop without end in one update.
constexpr double kMinCycleMs = 1;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
// NaN, infinity and negatives become 0, and a rate or duration of 0 gives no births in a run.
double nonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// How much a transform scales lengths (its mean scale).
double lengthScale(const Affine& m) { return std::sqrt(std::fabs(m.det())); }

// Where on the emission shape a particle starts, relative to the emitter.
Point emissionOffset(const ParticleTypeDef& d, Random& random) {
    if (d.emissionShape != kShapeRing && d.emissionShape != kShapeDisc) return {0, 0};
    const Point u = direction(random.uniform() * 360);
    // The square root spreads a disc evenly by area: a draw of 0.25 lands at half the radius, and
    // the inner half holds a quarter of the area.
    const double r = d.emissionShape == kShapeRing ? d.emissionRadius : d.emissionRadius * std::sqrt(random.uniform());
    return {u.x * r, u.y * r};
}

// The random draws, in a fixed order: frame (by the caller), place, speed,
// direction, rotation, scale.
Particle launch(const ParticleType& type, int frame, const Emitter& from, double birth, Random& random) {
    const ParticleTypeDef& d = type.def;
    Particle p;
    // Keeps an address, so the type has to outlive the particle.
    p.type = &type;
    p.frame = frame;
    p.born = p.at = birth;
    const Point offset = emissionOffset(d, random);
    p.pos = {from.x + offset.x, from.y + offset.y};
    const double turn = d.useEmitterRotation ? finiteOr(from.rotation, 0) : 0;
    const double speed = d.velocityStart + random.uniform() * d.velocityVariation;
    // The spread is centred on the turn, half to each side, while the speed, rotation and scale
    // draws are added on top of their start values.
    const Point u = direction(turn + (random.uniform() - 0.5) * d.directionVariation);
    p.vel = {u.x * speed, u.y * speed};
    // Leaves out the drawn spread, so later random turns centre on the emitter's direction and not
    // on this particle's first heading.
    p.baseDirection = turn;
    p.nextTurn = d.randomMotionInterval;
    p.rotation0 = turn + d.startRotation + random.uniform() * d.rotationVariation;
    p.scale0 = d.scaleStart + random.uniform() * d.scaleVariation;
    p.alpha0 = d.alphaStart;
    p.color0 = d.colorStart;
    return p;
}

} // namespace

// The run's seed, turned so the particle stream is not the play stream's twin.
constexpr std::uint64_t kParticleStreamSalt = 0x9E3779B97F4A7C15ULL;

ParticleKit::ParticleKit(Engine& engine)
    : engine_(engine), random_(engine.config().seed ^ kParticleStreamSalt), base_(engine.clock().now()) {
    // The listener may still be called after the kit is gone. The weak pointer tells it so before
    // it touches this.
    std::weak_ptr<bool> alive = alive_;
    frameListener_ = makeListener([this, alive](Event&) {
        if (alive.lock()) update();
        return false;
    });
}

ParticleKit::~ParticleKit() { cleanUp(); }

void ParticleKit::complain(const std::string& line) {
    // Each distinct line is logged once until cleanUp, since spawn could otherwise repeat the same
    // complaint for every particle.
    if (complained_.insert(line).second) log("Particles: " + line);
}

void ParticleKit::setSheet(std::shared_ptr<ImageSheet> sheet, SheetOptions options) {
    auto s = std::make_shared<ParticleSheet>();
    if (sheet) s->texture = sheet->texture();
    s->frames = std::move(options.frames);
    for (const FrameRect& f : s->frames) {
        // A frame 64 wide at x 200 in a texture 256 wide ends at 264 and is marked unusable.
        // Without a texture only the signs of the position and size can be checked.
        const bool inside = f.width > 0 && f.height > 0 && f.x >= 0 && f.y >= 0 &&
                            (!s->texture || (f.x + f.width <= s->texture->width() &&
                                             f.y + f.height <= s->texture->height()));
        s->usable.push_back(inside);
    }
    sheet_ = s;
    // Each layer holds its own pointer to the sheet, so those already made must be handed the new
    // one.
    for (const auto& layer : liveLayers()) layer->sheet = sheet_;
}

void ParticleKit::createParticleType(const std::string& name, ParticleTypeDef def) {
    for (const std::string& field : sanitize(def)) complain("type " + name + ": bad " + field + " replaced");
    auto& slot = types_[name];
    // The type sits behind a pointer so that its address stays put: attachments and live particles
    // refer to it. Defining a name again writes into the same object, which they then follow.
    if (!slot) slot = std::make_unique<ParticleType>(ParticleType{name, {}});
    slot->def = std::move(def);
}

bool ParticleKit::setTypeProperty(const std::string& name, std::string_view prop, const ParticleValue& value) {
    ParticleType* type = findType(name);
    if (!type) return false;
    if (!setProperty(type->def, prop, value)) {
        complain("type " + name + ": cannot set " + std::string(prop));
        return false;
    }
    // Live particles read this definition on the next update, so a value just set gets the same
    // cleaning as a new type.
    sanitize(type->def);
    return true;
}

ObjRef<Emitter> ParticleKit::createEmitter(const std::string& name, double x, double y, double rotation,
                                           bool visible, bool loop) {
    auto obj = display::adopt(std::make_shared<Emitter>(), Parent{&engine_.stage()});
    obj->name = name;
    obj->x = finiteOr(x, 0);
    obj->y = finiteOr(y, 0);
    obj->rotation = finiteOr(rotation, 0);
    obj->isVisible = visible;
    auto state = std::make_unique<EmitterState>();
    state->name = name;
    state->object = obj;
    state->loop = loop;
    // A name used again takes over the old slot. The old attachments, run and bursts go with the
    // old state, while its live particles stay in their layer until they die.
    auto same = std::find_if(emitters_.begin(), emitters_.end(), [&](const auto& e) { return e->name == name; });
    if (same != emitters_.end()) {
        if (auto old = (*same)->object.lock()) old->removeSelf();
        *same = std::move(state);
    } else {
        emitters_.push_back(std::move(state));
    }
    return obj;
}

void ParticleKit::attach(const std::string& emitter, const std::string& type, double ratePerSecond,
                         double durationMs, double delayMs) {
    EmitterState* e = findEmitter(emitter);
    ParticleType* t = findType(type);
    if (!e || !t) return;
    // Attaching a type twice adds a second schedule, so both emit. Entries are only appended,
    // which keeps the indexes held by queued bursts valid.
    e->attachments.push_back({t, {nonNegative(ratePerSecond), nonNegative(durationMs), nonNegative(delayMs)}});
}

ObjRef<Field> ParticleKit::createField(const std::string& name, const std::string& mode, double x, double y,
                                       double strength, double radius, bool visible) {
    if (mode != "attract") {
        complain("unknown field mode " + mode);
        return {};
    }
    auto field = std::make_shared<Field>(finiteOr(strength, 0), nonNegative(radius));
    auto obj = display::adopt(std::move(field), Parent{&engine_.stage()});
    obj->name = name;
    obj->x = finiteOr(x, 0);
    obj->y = finiteOr(y, 0);
    obj->isVisible = visible;
    if (FieldState* old = findField(name)) {
        if (auto o = old->object.lock()) o->removeSelf();
        old->object = obj;
    } else {
        fields_.push_back({name, obj});
    }
    return obj;
}

ObjRef<Emitter> ParticleKit::getEmitter(const std::string& name) {
    EmitterState* e = findEmitter(name);
    return e ? e->object : ObjRef<Emitter>();
}

ObjRef<Field> ParticleKit::getField(const std::string& name) {
    FieldState* f = findField(name);
    if (f && f->object) return f->object;
    complain("no field " + name);
    return {};
}

ParticleType* ParticleKit::findType(const std::string& name) {
    auto it = types_.find(name);
    if (it != types_.end()) return it->second.get();
    complain("no particle type " + name);
    return nullptr;
}

ParticleKit::EmitterState* ParticleKit::findEmitter(const std::string& name) {
    for (const auto& e : emitters_)
        if (e->name == name && e->object) return e.get();
    complain("no emitter " + name);
    return nullptr;
}

// Silent when nothing is found, because createField uses it to see whether a name is taken;
// getField does its own complaining.
ParticleKit::FieldState* ParticleKit::findField(const std::string& name) {
    for (FieldState& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

double ParticleKit::time() const {
    if (frozen_) return time_;
    // Adds the clock time since base_ to what was counted before: time_ 500, base_ 2000 and a
    // clock at 2016 give 516. A clock behind base_ adds nothing.
    return time_ + std::max(0.0, engine_.clock().now() - base_);
}

double ParticleKit::runEndOf(const EmitterState& e) const {
    double end = 0;
    // The run lasts until the latest attachment is done: one with delay 200 and duration 1000
    // beside one of 0 and 500 ends at 1200.
    for (const Attachment& a : e.attachments) end = std::max(end, a.schedule.delay + a.schedule.duration);
    return end;
}

double ParticleKit::cycleOf(const EmitterState& e) const {
    if (!e.loop) return 0;
    const double end = runEndOf(e);
    // A loop with no length returns 0, which births and emitRun take as a pattern that runs once.
    return end > 0 ? std::max(end, kMinCycleMs) : 0;
}

void ParticleKit::start(const std::string& name, bool oneShot) {
    EmitterState* e = findEmitter(name);
    if (!e) return;
    const double now = time();
    if (oneShot) {
        // A one-shot start ends a continuous run but leaves earlier bursts queued, so two quick
        // starts give two bursts.
        e->running = false;
        for (std::size_t k = 0; k < e->attachments.size(); ++k)
            e->bursts.push_back({now + e->attachments[k].schedule.delay, k});
    } else {
        e->running = true;
        e->runStart = now;
        // births leaves out the start of its window, so 0 here would lose the birth at the very
        // start of the run.
        e->emittedUpTo = -1;
    }
    // What is due now is emitted at once, from where the emitter stands now.
    if (!frozen_) emitDue(*e, now);
}

void ParticleKit::stop(const std::string& name) {
    EmitterState* e = findEmitter(name);
    if (!e) return;
    // Only emission ends; particles already born live out their time.
    e->running = false;
    e->bursts.clear();
}

bool ParticleKit::isActive(const std::string& name) {
    EmitterState* e = findEmitter(name);
    return e && (e->running || !e->bursts.empty());
}

void ParticleKit::emitDue(EmitterState& e, double now) {
    auto emitter = e.object.lock();
    // An emitter that was destroyed or taken out of its group ends its run and loses its bursts,
    // so putting it back does not resume them.
    if (!emitter || !emitter->parent()) {
        e.running = false;
        e.bursts.clear();
        return;
    }
    if (e.running || !e.bursts.empty()) {
        ParticleLayer* layer = layerFor(e, *emitter);
        // Built once for all births of this call, since every field has to be converted into the
        // layer's coordinates.
        const MotionContext ctx = contextFor(*layer);
        if (e.running) emitRun(e, *layer, ctx, *emitter, now);
        emitBursts(e, *layer, ctx, *emitter, now);
    }
    // Done even when nothing is emitted, so the layer follows an idle emitter that was moved
    // within its group.
    placeLayer(e);
}

void ParticleKit::emitRun(EmitterState& e, ParticleLayer& layer, const MotionContext& ctx, const Emitter& from,
                          double now) {
    const double into = now - e.runStart;
    const double cycle = cycleOf(e);
    for (const Attachment& a : e.attachments) {
        // Births longer ago than a life would be dead already.
        const double since = std::max(e.emittedUpTo, into - a.type->def.lifeTime);
        for (double t : births(a.schedule, cycle, since, into)) spawn(layer, ctx, *a.type, from, e.runStart + t, now);
    }
    // Set after the loop, because all attachments share the same window start. The next window
    // begins exactly here, so no birth is lost or doubled.
    e.emittedUpTo = into;
    // births has already covered the window up to into, so the last ones are out before the run is
    // closed.
    if (cycle <= 0 && into >= runEndOf(e)) e.running = false;
}

void ParticleKit::emitBursts(EmitterState& e, ParticleLayer& layer, const MotionContext& ctx, const Emitter& from,
                             double now) {
    std::vector<Burst> due;
    // Due bursts are taken off the queue first and spawned afterwards, in the order they were
    // queued.
    std::erase_if(e.bursts, [&](const Burst& b) {
        if (b.due > now) return false;
        due.push_back(b);
        return true;
    });
    for (const Burst& b : due) {
        const Attachment& a = e.attachments[b.attachment];
        for (long n = burstCount(a.schedule); n > 0; --n) spawn(layer, ctx, *a.type, from, b.due, now);
    }
}

void ParticleKit::spawn(ParticleLayer& layer, const MotionContext& ctx, const ParticleType& type,
                        const Emitter& from, double birth, double now) {
    const ParticleTypeDef& d = type.def;
    if (d.frames.empty()) {
        complain("type " + type.name + " has no frames");
        return;
    }
    Random& random = random_;
    // The draw counts from 1, hence the minus one. It picks an entry of the type's list, so a
    // frame listed twice comes up twice as often.
    const int frame = d.frames[static_cast<std::size_t>(random.random(static_cast<long>(d.frames.size())) - 1)];
    if (!sheet_ || !sheet_->has(frame)) {
        complain("type " + type.name + ": no frame " + std::to_string(frame) + " in the sheet");
        return;
    }
    // A position that is not finite would stay so through every later step.
    if (!std::isfinite(from.x) || !std::isfinite(from.y)) return;
    Particle p = launch(type, frame, from, birth, random);
    // Births fall between frames: one due at 1000 and emitted at 1016 is moved 16 ms along its
    // path, so a stream stays even at any frame rate.
    if (now > birth) advance(p, now, ctx);
    else derive(p);
    if (!expired(p)) layer.particles.push_back(p);
}

void ParticleKit::update() {
    if (frozen_) return;
    const double now = time();
    // time_ and base_ move on together, so time() gives the same value before and after.
    time_ = now;
    base_ = engine_.clock().now();
    dropIdleLayers();
    for (const auto& layer : liveLayers()) {
        const MotionContext ctx = contextFor(*layer);
        const Affine toContent = layer->contentTransform();
        const double scale = lengthScale(toContent);
        for (Particle& p : layer->particles) advance(p, now, ctx);
        std::erase_if(layer->particles, [&](const Particle& p) {
            // Tested after the advance, so a particle is judged by where it will be drawn this
            // frame.
            return expired(p) || (p.type->def.killOutsideScreen && offScreen(p, toContent, scale));
        });
    }
    // Emission follows the advance loop because spawn brings newborns up to now by itself.
    for (const auto& e : emitters_) emitDue(*e, now);
    // Counted last to include the newborns. Between updates the number is not kept current, not
    // even by clear.
    count_ = 0;
    for (const auto& layer : liveLayers()) count_ += static_cast<long>(layer->particles.size());
}

bool ParticleKit::offScreen(const Particle& p, const Affine& toContent, double contentScale) const {
    const Viewport& vp = engine_.viewport();
    const Point c = toContent.apply(p.pos);
    const Point size = sheet_ ? baseSize(p, *sheet_) : Point{};
    // Half the diagonal covers the sprite at any rotation: a 60 x 80 frame at scale 0.5 and
    // content scale 1 gets 25 points.
    const double margin = 0.5 * std::hypot(size.x, size.y) * p.scale * contentScale;
    const double left = vp.screenOriginX(), top = vp.screenOriginY();
    return c.x < left - margin || c.x > left + vp.viewableWidth() + margin || c.y < top - margin ||
           c.y > top + vp.viewableHeight() + margin;
}

MotionContext ParticleKit::contextFor(const ParticleLayer& layer) {
    MotionContext ctx;
    ctx.random = &random_;
    const Affine fromContent = layer.contentTransform().inverse();
    const double layerScale = lengthScale(layer.contentTransform());
    for (const FieldState& f : fields_) {
        auto field = f.object.lock();
        // A layer scaled to nothing has no usable inverse and would divide by zero below, so it
        // feels no fields.
        if (!field || !field->parent() || layerScale <= 0) continue;
        const Affine toContent = field->contentTransform();
        // Sizes in the field's own points, seen in the layer's points.
        const double k = lengthScale(toContent) / layerScale;
        Pull pull;
        pull.centre = fromContent.apply(toContent.apply({field->xReference, field->yReference}));
        // With the field's content scale at 2 and the layer's at 0.5, k is 4 and a radius of 100
        // becomes 400 in the layer. Core and acceleration grow by the same factor.
        pull.radius = field->radius * k;
        pull.core = kFieldCore * k;
        pull.accel = field->strength * kAttraction * k;
        ctx.pulls.push_back(pull);
    }
    return ctx;
}

void ParticleKit::clear() {
    // Running emitters and queued bursts are left alone, so new particles may appear on the next
    // update.
    for (const auto& layer : liveLayers()) layer->particles.clear();
}

void ParticleKit::freeze() {
    if (frozen_) return;
    // Has to come before the flag is set, since time() returns the stored time_ once frozen.
    time_ = time();
    frozen_ = true;
}

void ParticleKit::wakeUp() {
    time_ = time();
    // Moving base_ to the present leaves the pause out: frozen at 500 and woken 3000 ms later, the
    // kit goes on from 500. When it was not frozen, this changes nothing in the time told.
    base_ = engine_.clock().now();
    frozen_ = false;
}

ParticleLayer* ParticleKit::layerFor(EmitterState& e, Emitter& emitter) {
    Group* group = emitter.parent();
    if (ParticleLayer* current = e.layer.get(); current && current->parent() == group) return current;
    // The emitter is new to this group: its earlier particles stay where they live.
    auto layer = std::make_shared<ParticleLayer>(ObjRef<>(&emitter));
    layer->sheet = sheet_;
    group->insert(group->indexOf(&emitter) + 1, layer.get());
    e.layer = ObjRef<ParticleLayer>(layer);
    // The list also keeps track of layers their emitter has left, so that update goes on moving
    // the particles in them.
    layers_.push_back(e.layer);
    return layer.get();
}

void ParticleKit::placeLayer(const EmitterState& e) {
    auto emitter = e.object.lock();
    auto layer = e.layer.lock();
    if (!emitter || !layer) return;
    Group* group = emitter->parent();
    if (!group || layer->parent() != group) return;
    // With the emitter at 4 and the layer at 2, detaching the layer moves the emitter to 3, so 4
    // is the place after it. With the layer at 7 the emitter stays put and 5 is right.
    const long at = group->indexOf(emitter.get()), mine = group->indexOf(layer.get());
    if (mine == at + 1) return;
    // Insert detaches first, which shifts the emitter down when the layer was below it.
    group->insert(mine < at ? at : at + 1, layer.get());
}

// Hands out owning pointers, so a caller may remove a layer from its group while looping over the
// result.
std::vector<std::shared_ptr<ParticleLayer>> ParticleKit::liveLayers() const {
    std::vector<std::shared_ptr<ParticleLayer>> out;
    for (const auto& ref : layers_)
        if (auto layer = ref.lock()) out.push_back(std::move(layer));
    return out;
}

void ParticleKit::dropIdleLayers() {
    for (const auto& layer : liveLayers()) {
        // A layer is in use only while it is an emitter's current one and both share a group. Any
        // other stays until its last particle is gone.
        const bool inUse = std::any_of(emitters_.begin(), emitters_.end(), [&](const auto& e) {
            return e->layer.same(layer.get()) && e->object && e->object->parent() == layer->parent();
        });
        if (!inUse && layer->particles.empty()) layer->removeSelf();
    }
    // Runs after the removals, so layers that just ceased to exist are dropped from the list as
    // well.
    std::erase_if(layers_, [](const auto& ref) { return !ref; });
}

void ParticleKit::removeFromTree() {
    for (const auto& layer : liveLayers()) {
        // Emptied explicitly, since a layer someone else still holds would otherwise keep
        // particles that point at types about to be destroyed.
        layer->particles.clear();
        layer->removeSelf();
    }
    for (const auto& e : emitters_)
        if (auto obj = e->object.lock()) obj->removeSelf();
    for (const FieldState& f : fields_)
        if (auto obj = f.object.lock()) obj->removeSelf();
}

void ParticleKit::cleanUp() {
    removeFromTree();
    layers_.clear();
    emitters_.clear();
    fields_.clear();
    // Comes after removeFromTree and emitters_.clear(), because particles and attachments point
    // into these types.
    types_.clear();
    sheet_.reset();
    complained_.clear();
    count_ = 0;
    frozen_ = false;
    // The kit's time starts again from 0, unfrozen, but the random stream is not reseeded and
    // carries on where it was.
    time_ = 0;
    base_ = engine_.clock().now();
    engine_.runtime().removeEventListener("enterFrame", frameListener_);
}

} // namespace engine::particles
