/*
 * Fills the table through which records reach this folder's builders, and maps each editor view
 * kind to its drawing hook. Both are plain lookups over std::function members. Nothing is built or
 * drawn here; that happens when the caller invokes the slot it was given.
 */
#include "leveldata/KindBuilders.h"

#include "leveldata/BuilderSupport.h"
#include "leveldata/CameraBuilder.h"
#include "leveldata/CollisionBuilders.h"
#include "leveldata/DynamicBuilder.h"
#include "leveldata/GearBuilder.h"
#include "leveldata/LinkBuilder.h"
#include "leveldata/MoverBuilder.h"
#include "leveldata/SceneryBuilders.h"
#include "leveldata/SpawnBuilder.h"
#include "leveldata/StaticBuilder.h"
#include "leveldata/WidgetBuilder.h"

namespace game::leveldata {

KindBuilders KindBuilders::standard() {
    KindBuilders b;
    b.background = buildBackground;
    b.staticImage = buildStatic;
    b.overlay = buildOverlay;
    b.widget = buildWidget;
    // buildCamera takes the name and the editor flag ahead of the record and context, so a lambda
    // adapts it to the Builder signature.
    b.camera = [](const LevelRecord& record, const BuildContext& context) {
        return buildCamera(record.text(Field::name), context.isEditor, record, context);
    };
    b.spawn = buildSpawn;
    b.dynamicObject = buildDynamicObject;
    b.squareCollision = buildSquareCollision;
    b.dynamicSquare = buildDynamicSquare;
    b.circleCollision = buildCircleCollision;
    b.lineCollision = buildLineCollision;
    b.curve = buildCurve;
    b.link = buildLink;
    b.gear = buildGear;
    b.mover = buildMover;
    return b;
}

// The reference points into this object and may be an empty std::function, which throws when
// called, so test it first.
const EditorViews::Hook& EditorViews::of(EditorView kind) const {
    switch (kind) {
        case EditorView::Spawn: return spawn;
        case EditorView::Dynamic: return dynamicObject;
        case EditorView::Square: return square;
        case EditorView::DynamicSquare: return dynamicSquare;
        case EditorView::Circle: return circle;
        case EditorView::Line: return line;
        case EditorView::Curve: return curve;
        case EditorView::Link: return link;
        case EditorView::Gear: return gear;
        case EditorView::Mover: return mover;
    }
    return spawn;
}

} // namespace game::leveldata
