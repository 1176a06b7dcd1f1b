// The joint and motor pop-up as a table of (end fields before, taps, rows
// shown, fields after the tick), pressed through real hit-testing; the step
// buttons, cancel and the title.
#include "PopupFixture.h"
#include "editor/editPopGearUI.h"

namespace {

using edtest::PopupFixture;
using game::leveldata::LevelObject;
using game::leveldata::LevelValue;
using V = std::vector<std::string>;

// Opens the joint and motor pop-up on an object, presses its buttons and compares the fields of
// both link ends with a table. withEnd() writes the starting fields, createGearPop() opens the
// pop-up for "linkA" or "linkB", and shownRows() reads its rows before it closes. The tick writes
// the eight shown values to the chosen end, while cancel leaves the fields as they were. An open
// pop-up ignores another opening, so each case has to close it before the next begins.
class GearPopupTest : public PopupFixture {
protected:
    std::shared_ptr<game::editor::editPopGearUI> ui() { return game::require<game::editor::editPopGearUI>(); }
    // The order is that of the pop-up's rows: index 0 is bar1 and index 7 is bar8. Both lists must
    // keep it, since the tables compare by position.
    static std::array<LevelValue*, 8> endFields(LevelObject& f, bool b) {
        if (b)
            return {&f.b_isMotorEnabled, &f.b_maxMotorForce, &f.b_maxMotorTorque, &f.b_motorSpeed,
                    &f.b_left_limit,     &f.b_right_limit,   &f.b_MotorReverse,   &f.b_ReverseDelay};
        // End A's fields share no single prefix: the limits, the reverse and the delay have none,
        // where end B has b_ throughout.
        return {&f.s_isMotorEnabled, &f.s_maxMotorForce, &f.s_maxMotorTorque, &f.s_motorSpeed,
                &f.left_limit,       &f.right_limit,     &f.MotorReverse,     &f.ReverseDelay};
    }
    // Slots that are empty or past the end of the list stay absent. {"f", "f", "7"} sets the first
    // three fields and leaves five absent.
    engine::Group& withEnd(const V& before, bool b) {
        engine::Group& obj = object("joint", 240, 60);
        auto fields = endFields(obj.data<LevelObject>(), b);
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!before[i].empty()) *fields[i] = LevelValue::text(before[i]);
        return obj;
    }
    // An absent field becomes "-", which keeps it apart from a stored "0" or "false".
    static V stored(engine::Group& obj, bool b) {
        V out;
        for (LevelValue* v : endFields(obj.data<LevelObject>(), b)) out.push_back(v->isAbsent() ? "-" : v->toText());
        return out;
    }
    V shownRows() { return {ui()->shownValues().begin(), ui()->shownValues().end()}; }
};

TEST_F(GearPopupTest, FieldsTapsAndTheTick) {
    const V none = {"-", "-", "-", "-", "-", "-", "-", "-"};
    // Rows 1 and 7 are switches: sub gives false and add gives true, whatever the step. The others
    // move by the chosen step, 1 at first. In "big steps on end B" a step of 10 takes row 4 from
    // 2.5 to 12.5, and 25 then takes rows 6 and 3 from 0 to -25. Row 8 stops at 0, so 0.5 minus 1
    // shows 0.
    const struct {
        const char* name;
        const char* which;
        V before;
        V taps;
        V shown;
        V after;  // after "check"; "" = the tick was not pressed (cancel)
    } cases[] = {
        {"a gear until its values are set", "linkA", {}, {}, {"false", "0", "0", "0", "0", "0", "false", "0"},
         {"false", "0", "0", "0", "0", "0", "false", "0"}},
        {"a new link's end B", "linkB", {"true", "0", "2", "0", "-45", "45", "false", "0"}, {},
         {"true", "0", "2", "0", "-45", "45", "false", "0"}, {"true", "0", "2", "0", "-45", "45", "false", "0"}},
        {"f shows the default", "linkA", {"f", "f", "7"}, {}, {"false", "0", "7", "0", "0", "0", "false", "0"},
         {"false", "0", "7", "0", "0", "0", "false", "0"}},
        {"minus on row 1 keeps false, plus gives true", "linkA", {}, {"bar1-sub", "bar1-sub", "bar7-add"},
         {"false", "0", "0", "0", "0", "0", "true", "0"}, {"false", "0", "0", "0", "0", "0", "true", "0"}},
        {"the delay never goes below 0", "linkA", {"", "", "", "", "", "", "", "0.5"}, {"bar8-sub"},
         {"false", "0", "0", "0", "0", "0", "false", "0"}, {"false", "0", "0", "0", "0", "0", "false", "0"}},
        {"half steps", "linkA", {}, {"mini-0.5-off", "bar5-sub", "bar4-add", "bar4-add", "bar4-add"},
         {"false", "0", "0", "1.5", "-0.5", "0", "false", "0"}, {"false", "0", "0", "1.5", "-0.5", "0", "false", "0"}},
        {"big steps on end B", "linkB", {"", "", "", "2.5"}, {"mini-10-off", "bar4-add", "bar2-add", "mini-25-off",
                                                              "bar6-sub", "bar3-sub"},
         {"false", "10", "-25", "12.5", "0", "-25", "false", "0"}, {"false", "10", "-25", "12.5", "0", "-25", "false", "0"}},
        {"cancel after changing every row", "linkA", {"true", "1", "2", "3", "4", "5", "true", "6"},
         {"bar1-sub", "bar2-add", "bar3-add", "bar4-add", "bar5-add", "bar6-add", "bar7-sub", "bar8-add", "delet"},
         {}, {"true", "1", "2", "3", "4", "5", "true", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool b = std::string(c.which) == "linkB";
        engine::Group& obj = withEnd(c.before, b);
        ui()->createGearPop(&obj, c.which);
        ASSERT_NE(popup(), nullptr);
        pressAll(c.taps);
        // An empty list marks the cancel case: its last tap has already closed the pop-up, so
        // there are no rows to compare and no tick to press.
        if (!c.shown.empty()) {
            EXPECT_EQ(shownRows(), c.shown);
            press("check");
            EXPECT_EQ(line("MODE"), "Gear Settings Set");
        }
        EXPECT_FALSE(ui()->isOpen());
        // For the cancel case this is the starting list again, although every row was changed on
        // screen.
        EXPECT_EQ(stored(obj, b), c.after);
        EXPECT_EQ(stored(obj, !b), none) << "the other end is never touched";
        obj.removeSelf();
    }
}

// Each step button has two images, "off" and "offon", and only the selected step shows the second.
// Choosing 25 must therefore swap the images of both 1 and 25.
TEST_F(GearPopupTest, StepButtonsAndEveryOpeningStartsAtOne) {
    engine::Group& obj = withEnd({}, false);
    ui()->createGearPop(&obj, "linkB");
    const auto t = texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "Gear Settings :B"), t.end());
    EXPECT_DOUBLE_EQ(ui()->stepSize(), 1);
    EXPECT_FALSE(shown("mini-1-off"));
    EXPECT_TRUE(shown("mini-1-offon"));
    press("mini-25-off");
    EXPECT_DOUBLE_EQ(ui()->stepSize(), 25);
    EXPECT_TRUE(shown("mini-1-off"));
    EXPECT_FALSE(shown("mini-1-offon"));
    EXPECT_FALSE(shown("mini-25-off"));
    // The selected step's own image does not react.
    press("mini-25-offon");
    EXPECT_DOUBLE_EQ(ui()->stepSize(), 25);
    press("delet");
    // Same object and same end, so the return to 1 comes from the opening itself and not from a
    // change of target.
    ui()->createGearPop(&obj, "linkB");
    EXPECT_DOUBLE_EQ(ui()->stepSize(), 1);
    EXPECT_TRUE(shown("mini-1-offon"));
    press("bar2-add");
    // Index 1 is row 2. Going from 0 to "1" shows that the reset reaches the arithmetic as well as
    // the button's picture.
    EXPECT_EQ(ui()->shownValues()[1], "1");
}

TEST_F(GearPopupTest, OpeningRulesAndAGoneObject) {
    // Without an object there is nothing to edit, so the pop-up stays closed and the next opening
    // still works.
    ui()->createGearPop(nullptr, "linkA");
    EXPECT_FALSE(ui()->isOpen());
    engine::Group& first = withEnd({}, false);
    engine::Group& second = withEnd({}, false);
    ui()->createGearPop(&first, "linkA");
    ui()->createGearPop(&second, "linkB");  // already open: nothing
    EXPECT_TRUE(ui()->holds(first));
    first.removeSelf();  // gone while the pop-up is up: the tick only closes
    press("check");
    EXPECT_FALSE(ui()->isOpen());
    // End B of the second object is the one the ignored opening named. All eight fields staying
    // absent shows that the tick did not fall through to it once the first object was gone.
    EXPECT_EQ(stored(second, true), (V{"-", "-", "-", "-", "-", "-", "-", "-"}));
}

} // namespace
