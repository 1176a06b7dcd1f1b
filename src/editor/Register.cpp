#include "editor/Register.h"

#include "editor/edit.h"
#include "editor/editPopColorUI.h"
#include "editor/editPopGearUI.h"
#include "editor/loadEditor.h"

namespace game {

// Kept across teardowns: the editor resets itself on every visit (new of
// loadEditor), and the level reader's listeners find it when they fire.
void registerEditor(ScreenServices& services) {
    services.editorHooks = provideKept<EditorHooks, editor::edit>();
    services.unloadAtTeardown<editor::loadEditor>();
    // The two pop-ups keep their own open flags: every level starts them closed.
    services.unloadAtTeardown<editor::editPopColorUI>();
    services.unloadAtTeardown<editor::editPopGearUI>();
}

} // namespace game
