/*
 * Fills the services' editLoadLevel slot with a provider for the leveldata module.
 */
#include "leveldata/Register.h"

#include "leveldata/editLoadLevel.h"

namespace game {

void registerLeveldata(ScreenServices& services) {
    services.editLoadLevel = provide<engine::Module, leveldata::editLoadLevel>();
}

} // namespace game
