// The behaviour pop-up as a table of (fields before, taps, rows shown, fields
// after), pressed through real hit-testing. Each row starts at the value it
// shows, so opening and confirming changes nothing.
#include <array>

#include "PopupFixture.h"
#include "editor/ConfigPopup.h"
#include "editor/HandMode.h"

namespace {

using edtest::PopupFixture;
using game::leveldata::LevelObject;
using game::leveldata::LevelValue;

using Fields = std::vector<LevelValue>;  // camera, mode, sender, listener, score, event, react (absent past the end)

// Short builders for the table rows. An empty {} in a row stands for a field never set, for which
// the pop-up shows its default, such as camera 1.
LevelValue n(double v) { return LevelValue::number(v); }
LevelValue t(const char* s) { return LevelValue::text(s); }

class ConfigPopupTest : public PopupFixture {
protected:
    // Makes the focused object with the given fields. The values are matched to members by
    // position, so the array must keep the order given at Fields, and a row may hold at most
    // seven.
    engine::Group& selected(const Fields& before) {
        engine::Group& obj = object("crate", 240, 160);
        auto& f = obj.data<LevelObject>();
        LevelValue* members[] = {&f.myObjCam, &f.myMode, &f.mySenderID, &f.myListenerID,
                                 &f.myValue,  &f.myEvent, &f.myReact};
        for (std::size_t i = 0; i < before.size(); ++i) *members[i] = before[i];
        ed()->state().focusObject = engine::ObjRef<engine::Group>(&obj);
        return obj;
    }
    // Reads the fields back in the same order as selected() writes them and as shownValues() lists
    // them, so one row layout serves all three. Absent is kept apart from the text "f".
    static std::vector<std::string> stored(const engine::Group& obj) {
        const auto& f = *obj.findData<LevelObject>();
        std::vector<std::string> out;
        for (const LevelValue* v : {&f.myObjCam, &f.myMode, &f.mySenderID, &f.myListenerID, &f.myValue, &f.myEvent,
                                    &f.myReact})
            out.push_back(v->isAbsent() ? "<absent>" : v->toText());
        return out;
    }
};

// Checks the shown values before OK and the stored ones after it. Confirming also writes defaults
// into fields that were absent, so an untouched palette object ends with camera 1, mode sender and
// score 0.
TEST_F(ConfigPopupTest, FieldsTapsAndWhatIsStored) {
    using V = std::vector<std::string>;
    // The bar numbers do not follow the column order: score is the fifth column but bar6, and
    // event the sixth but bar5. A score step is 50, so 1550 reaches 1600 on the first tap and the
    // second is held there. A missing score shows 0 but steps as if from 50, giving 100. In the
    // last row 3xDamage ends its list: the add does nothing, so the sub lands on 2xDamage.
    const struct {
        const char* name;
        Fields before;
        V taps;
        V shown;
        V after;  // after the taps and "check"
    } cases[] = {
        {"a palette object confirmed at once", {}, {}, {"1", "sender", "f", "f", "0", "f", "f"},
         {"1", "sender", "f", "f", "0", "f", "f"}},
        {"camera 5 kept when confirmed untouched", {n(5), t("listener"), t("C3"), t("S0"), n(350), t("onSit"), t("noDamage")},
         {}, {"5", "listener", "C3", "S0", "350", "onSit", "noDamage"},
         {"5", "listener", "C3", "S0", "350", "onSit", "noDamage"}},
        {"listener, one step on is onDead", {{}, t("listener")}, {"bar2-add"}, {"1", "onDead", "f", "f", "0", "f", "f"},
         {"1", "onDead", "f", "f", "0", "f", "f"}},
        {"mode stops at the list's start", {{}, t("f")}, {"bar2-sub"}, {"1", "f", "f", "f", "0", "f", "f"},
         {"1", "f", "f", "f", "0", "f", "f"}},
        {"camera steps and stops at 8", {n(7)}, {"bar1-add", "bar1-add"}, {"8", "sender", "f", "f", "0", "f", "f"},
         {"8", "sender", "f", "f", "0", "f", "f"}},
        {"camera stops at 1", {n(2)}, {"bar1-sub", "bar1-sub"}, {"1", "sender", "f", "f", "0", "f", "f"},
         {"1", "sender", "f", "f", "0", "f", "f"}},
        {"score stops at 1600", {{}, {}, {}, {}, n(1550)}, {"bar6-add", "bar6-add"},
         {"1", "sender", "f", "f", "1600", "f", "f"}, {"1", "sender", "f", "f", "1600", "f", "f"}},
        {"score stops at 50", {{}, {}, {}, {}, n(100)}, {"bar6-sub", "bar6-sub"}, {"1", "sender", "f", "f", "50", "f", "f"},
         {"1", "sender", "f", "f", "50", "f", "f"}},
        {"a score of no list starts at 50", {}, {"bar6-add"}, {"1", "sender", "f", "f", "100", "f", "f"},
         {"1", "sender", "f", "f", "100", "f", "f"}},
        {"score f kept", {{}, {}, {}, {}, t("f")}, {}, {"1", "sender", "f", "f", "f", "f", "f"},
         {"1", "sender", "f", "f", "f", "f", "f"}},
        {"ids step, the tenth is Z9", {{}, {}, t("H8"), t("S0")}, {"bar3-add", "bar4-add"},
         {"1", "sender", "Z9", "S0", "0", "f", "f"}, {"1", "sender", "Z9", "S0", "0", "f", "f"}},
        {"event and react", {{}, {}, {}, {}, {}, t("TrackVel"), t("3xDamage")}, {"bar5-add", "bar7-add", "bar7-sub"},
         {"1", "sender", "f", "f", "0", "TrackVel_score", "2xDamage"},
         {"1", "sender", "f", "f", "0", "TrackVel_score", "2xDamage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Group& obj = selected(c.before);
        ed()->configPopup().createConfigPOP();
        ASSERT_NE(popup(), nullptr);
        EXPECT_TRUE(ed()->state().popupOpen);
        pressAll(c.taps);
        // Must be read before the press below, which closes the pop-up.
        EXPECT_EQ(ed()->configPopup().shownValues(), c.shown);
        press("check");
        EXPECT_EQ(stored(obj), c.after);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_FALSE(ed()->state().popupOpen);
        EXPECT_EQ(line("MODE"), "Object Behaviour Set");
        // Each row puts a crate at the same place, so the old one has to go first.
        obj.removeSelf();
    }
}

// The last tap, "delet", is the pop-up's own cancel. Fields that were absent must stay absent,
// although the pop-up showed defaults for them and two of those were stepped.
TEST_F(ConfigPopupTest, CancelWritesNothing) {
    engine::Group& obj = selected({n(3), t("listener")});
    ed()->configPopup().createConfigPOP();
    pressAll({"bar1-add", "bar2-add", "bar3-add", "bar6-add", "delet"});
    EXPECT_EQ(stored(obj), (std::vector<std::string>{"3", "listener", "<absent>", "<absent>", "<absent>", "<absent>",
                                                     "<absent>"}));
    EXPECT_FALSE(ed()->state().popupOpen);
}

// Tries three grounds for refusal one at a time: no selection, a pop-up already marked open, and
// hand mode.
TEST_F(ConfigPopupTest, RefusedWithoutASelectionWhileOpenAndInHandMode) {
    ed()->configPopup().createConfigPOP();
    EXPECT_EQ(popup(), nullptr);
    selected({});
    ed()->state().popupOpen = true;
    ed()->configPopup().createConfigPOP();
    EXPECT_EQ(popup(), nullptr);
    // Cleared again so that hand mode is the only ground left for the last refusal.
    ed()->state().popupOpen = false;
    ed()->hand().moveActive("on");
    ed()->configPopup().createConfigPOP();
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(ConfigPopupTest, TheLeftBarsButtonOpensItAndDeletingTheObjectClosesIt) {
    selected({});
    barTap("config_obj");
    ASSERT_NE(popup(), nullptr);
    // The left bar and the pop-up both have a control with the id delet: barTap reaches the bar's,
    // which deletes the object, while press in the other tests reaches the pop-up's cancel.
    barTap("delet");  // the left bar's delete of the selection
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(ed()->state().popupOpen);
}

TEST_F(ConfigPopupTest, CancelOnALinkHidesTheLinkButtons) {
    engine::Group& obj = selected({});
    obj.data<LevelObject>().isLink = true;
    // The link buttons start hidden, so they are shown by hand first; otherwise the checks below
    // would pass without the cancel doing anything.
    ed()->controls().show("link_A");
    ed()->controls().show("link_B");
    ed()->configPopup().createConfigPOP();
    press("delet");
    EXPECT_FALSE(ed()->controls().isShown("link_A"));
    EXPECT_FALSE(ed()->controls().isShown("link_B"));
}

} // namespace
