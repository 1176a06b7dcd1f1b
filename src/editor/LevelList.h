#pragma once
// What the editor's lists lead to: the Episodes and Levels lists with the
// load of a level, the create-level pop-up for a missing one, the category
// list and the object palette it opens in the right bar.
#include <string>

#include "editor/ScrollList.h"
#include "engine/display/Group.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

class LevelList {
public:
    explicit LevelList(edit& owner) : owner_(owner) {}

    // The top bar's Load: the Episodes list.
    void openEpisodes();
    // loadObjects: the "Level Objects" category list.
    void openCategories(bool withEvent);
    // A row chosen in a button list.
    void tapFromBar(const ListRow& row);
    void createPopUP(const std::string& title, const std::string& info, const std::string& levelName);
    bool tapPop(engine::Event& event);
    // The create-level pop-up removed with its listeners, when it is up.
    void closePopup();
    // A palette row built into an object and placed on the edit layer.
    void placeFromPalette(const leveldata::CatalogueRow& entry);

private:
    void chosenLevel(const std::string& name);
    void loadLevel(const std::string& name);
    void create(const std::string& name);
    void homeStage();
    void setLevel(const std::string& name);
    void palette(const std::string& category);

    edit& owner_;
};

} // namespace game::editor
