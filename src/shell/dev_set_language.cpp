#include "shell/dev_set_language.h"

#include "engine/display/Display.h"
#include "engine/system/System.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "shell/l_localization.h"

namespace game {

namespace {
constexpr double kLabelInset = 8;
} // namespace

std::string dev_set_language::rowLabel(int id) {
    const Language* lang = languageById(id);
    return lang ? std::string("(") + lang->code + ")  " + lang->name : std::string();
}

void dev_set_language::createTable() {
    if (langTable && view_) return;
    auto self = selfAs<dev_set_language>();
    engine::widget::TableViewOptions options;
    options.top = engine::system::statusBarHeight();
    options.width = kWidth;
    options.height = kHeight;
    options.maskFile = kMaskFile;
    options.onRowRender = [self](engine::widget::RowRenderEvent& e) { self->renderRow(e); };
    options.onRowTouch = [self](engine::widget::RowTouchEvent& e) { return self->onRowTouch(e); };

    langTable = engine::display::newGroup();
    view_ = engine::widget::newTableView(options, langTable);
    for (int i = 0; i < kLanguageCount; ++i) view_->insertRow({kRowHeight});
}

void dev_set_language::renderRow(engine::widget::RowRenderEvent& e) {
    auto label = engine::display::newText(rowLabel(static_cast<int>(e.index)), kLabelInset, 0,
                                          engine::native::systemFont, kFontSize, e.row);
    label->y = e.height / 2;
    label->setTextColor(0, 0, 0);
}

bool dev_set_language::onRowTouch(engine::widget::RowTouchEvent& e) {
    // A press may be the start of a scroll: picking on it would make every row
    // below the first screenful unreachable, so the pick waits for the release
    // (or a swipe) of a touch that did not scroll.
    if (e.phase == "press") return true;
    const Language* lang = languageById(static_cast<int>(e.index));
    if (!lang) return true;
    if (e.view) e.view->toFront();
    Globals& g = globals();
    if (!g.g_saveData.empty()) g.g_saveData[1].buildVer = lang->id;
    if (onPicked) onPicked(lang->id, lang->name);
    cleanGroup(langTable);
    langTable = {};
    view_ = {};
    return true;
}

} // namespace game
