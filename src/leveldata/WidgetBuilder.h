#pragma once
// The widget record's builder: a group holding one bar, a blocker wall or a
// kill wall, of its catalogue row's size whatever the record says. In play the
// bar has a kinematic body and the group is invisible; a kill bar kills what
// it stops. A widget whose name has no row is refused.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildWidget(const LevelRecord& record, const BuildContext& context);

// The bar of a widget group.
engine::DisplayObject* widgetBar(engine::Group& widget);

} // namespace game::leveldata
