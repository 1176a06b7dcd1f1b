#include "leveldata/KindBuilders.h"

#include "leveldata/CameraBuilder.h"
#include "leveldata/SceneryBuilders.h"
#include "leveldata/StaticBuilder.h"
#include "leveldata/WidgetBuilder.h"

namespace game::leveldata {

Built buildsNothingYet(const LevelRecord&, const BuildContext&) { return {}; }

KindBuilders KindBuilders::standard() {
    KindBuilders b;
    b.background = buildBackground;
    b.staticImage = buildStatic;
    b.overlay = buildOverlay;
    b.widget = buildWidget;
    b.camera = [](const LevelRecord& record, const BuildContext& context) {
        return buildCamera(record.text(Field::name), context.isEditor, record, context);
    };
    for (Builder* pending : {&b.mover, &b.gear, &b.squareCollision, &b.dynamicSquare, &b.circleCollision,
                             &b.lineCollision, &b.curve, &b.dynamicObject, &b.spawn, &b.link})
        *pending = buildsNothingYet;
    return b;
}

} // namespace game::leveldata
