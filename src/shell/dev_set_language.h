#pragma once
// The developer language picker the tester panel opens: a 25-row table view
// on the stage above every screen. A pick stores the language in buildVer
// (it reaches the file with the next save and takes effect at a start with
// forceLang on) and closes the picker.
#include <functional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "engine/widgets/TableView.h"

namespace game {

class dev_set_language : public engine::Module {
public:
    static constexpr const char* kName = "dev_set_language";
    static constexpr const char* kMaskFile = "mask-410.png";
    static constexpr double kWidth = 200, kHeight = 300, kRowHeight = 32, kFontSize = 18;

    // Shows the picker unless one is shown already.
    void createTable();

    // The tester panel's part of a pick (its lang_txt label and "Restart
    // required"), set by the panel that owns those labels.
    std::function<void(int id, const std::string& name)> onPicked;

    // The group holding the picker while it is shown; absent otherwise, also
    // once a screen teardown has destroyed it.
    engine::ObjRef<engine::Group> langTable;

    // "(en)  English": the row label of a language.
    static std::string rowLabel(int id);

private:
    void renderRow(engine::widget::RowRenderEvent& e);
    bool onRowTouch(engine::widget::RowTouchEvent& e);
    engine::ObjRef<engine::widget::TableView> view_;
};

} // namespace game
