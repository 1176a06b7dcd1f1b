// The colour pop-up and its palette: the 168 colours as listed, the grid,
// one-colour tints and two-colour gradients through real taps, and OK and
// cancel as tables of fields before and after.
#include "PopupFixture.h"
#include "editor/editPopColorUI.h"
#include "editor/editPopGearUI.h"
#include "editor/edit_swatchColors.h"

namespace {

using edtest::PopupFixture;
using game::editor::Swatch;
using game::leveldata::LevelObject;
using game::leveldata::LevelValue;

// Entries are counted from 1, so entry 133 is list[132]. The spots include the repeats, such as 1
// and 50 (white), 2 and 51 (black) and the neighbours 70 and 71; dropping a repeat would shift
// every later entry and break the picks by number in the tests below.
TEST(SwatchColors, TheListAsGivenWithItsRepeats) {
    game::editor::edit_swatchColors palette;
    std::vector<Swatch> list = palette.getSwatchColors();
    ASSERT_EQ(list.size(), 168u);
    const std::pair<int, Swatch> spots[] = {
        {1, {255, 255, 255}}, {2, {0, 0, 0}},     {17, {255, 228, 196}}, {50, {255, 255, 255}}, {51, {0, 0, 0}},
        {70, {135, 206, 250}}, {71, {135, 206, 250}}, {133, {255, 0, 0}}, {152, {10, 10, 10}}, {160, {90, 90, 90}},
        {161, {49, 123, 0}}, {168, {0, 80, 0}}};
    for (const auto& [entry, colour] : spots) EXPECT_EQ(list[entry - 1], colour) << "entry " << entry;
    for (const Swatch& s : list)
        for (int c : s) EXPECT_TRUE(c >= 0 && c <= 255);
    list[0] = {1, 2, 3};  // a new list every call
    EXPECT_EQ(palette.getSwatchColors()[0], (Swatch{255, 255, 255}));
}

// Opens the pop-up on objects built by hand and picks colours by entry number through taps at the
// swatch centres.
class ColorPopupTest : public PopupFixture {
protected:
    // Each call must give the same pop-up, since the tests open it through one call and check or
    // cancel it through another.
    std::shared_ptr<game::editor::editPopColorUI> ui() { return game::require<game::editor::editPopColorUI>(); }
    // A static object whose picture takes the tint.
    engine::Group& tinted(const std::string& name = "crate") {
        engine::Group& obj = object(name, 240, 60);
        // The tint goes to what myObject refers to, and the tests read the same child(1) to see
        // it.
        obj.data<LevelObject>().myObject = obj.child(1)->ref();
        return obj;
    }
    // A background whose rectangle shows its gradient.
    engine::Group& background(std::optional<Swatch> a, std::optional<Swatch> b) {
        // A background differs in two ways: its type, and myRec in place of myObject. A colour
        // passed as nullopt leaves its three fields absent, which colour() prints as "- - -".
        engine::Group& obj = object("grad", 240, 60);
        auto& f = obj.data<LevelObject>();
        f.objType = LevelValue::text("backgrounds");
        f.myRec = obj.child(1)->ref();
        // The commas join the three assignments into one statement, so the if governs them all.
        // Split by semicolons, g and b would be read from an empty optional.
        if (a) f.r = LevelValue::number((*a)[0]), f.g = LevelValue::number((*a)[1]), f.b = LevelValue::number((*a)[2]);
        if (b) f.rb = LevelValue::number((*b)[0]), f.gb = LevelValue::number((*b)[1]), f.bb = LevelValue::number((*b)[2]);
        return obj;
    }
    // Lists the swatches in child order, which must be the palette order for pickEntry to find the
    // right one. With no pop-up open the list is empty.
    std::vector<engine::DisplayObject*> swatches() {
        std::vector<engine::DisplayObject*> out;
        if (engine::Group* pop = popup())
            for (const auto& child : pop->children())
                if (child->id == "color") out.push_back(child.get());
        return out;
    }
    // Takes an entry counted from 1 and looks the swatches up afresh, so no pointer outlives a
    // closed pop-up. A failed ASSERT leaves only this helper, not the test that called it.
    void pickEntry(int entry) {
        const auto all = swatches();
        ASSERT_GE(all.size(), static_cast<std::size_t>(entry));
        const engine::Point at = all[static_cast<std::size_t>(entry - 1)]->contentBounds().center();
        tapAt(at.x, at.y);
        fresh.app.advanceMs(100);
    }
    // Gives the top colour, or the bottom one on request, as text such as "255 0 0", with "-" for
    // each absent part, so absent and 0 stay distinct.
    static std::string colour(const LevelObject& f, bool bottom = false) {
        const LevelValue* v[] = {bottom ? &f.rb : &f.r, bottom ? &f.gb : &f.g, bottom ? &f.bb : &f.b};
        std::string out;
        for (const LevelValue* c : v) out += (out.empty() ? "" : " ") + (c->isAbsent() ? std::string("-") : c->toText());
        return out;
    }
};

// 168 swatches fill ten rows of 16 and leave 8 for the eleventh.
TEST_F(ColorPopupTest, TheGridHasElevenRowsOfSixteen) {
    ui()->createColorPop(&tinted());
    const auto all = swatches();
    ASSERT_EQ(all.size(), 168u);
    const engine::Bounds first = all[0]->contentBounds(), row2 = all[16]->contentBounds();
    // The first swatch starts near x 146 and y 41. The corner is allowed one unit of slack, but
    // the spacing between swatches is held to 0.01.
    EXPECT_NEAR(first.xMin, 240 - 100 + 6, 1);
    EXPECT_NEAR(first.yMin, 160 - 125 + 6, 1);
    EXPECT_NEAR(row2.xMin, first.xMin, 0.01);
    EXPECT_NEAR(row2.yMin, first.yMin + 12, 0.01);
    EXPECT_NEAR(all[15]->contentBounds().xMin, first.xMin + 15 * 12, 0.01);
    // Index 167 is 10 * 16 + 7, so the last swatch sits ten steps of 12 down and seven across.
    const engine::Bounds last = all[167]->contentBounds();
    EXPECT_NEAR(last.yMin, first.yMin + 10 * 12, 0.01);
    EXPECT_NEAR(last.xMin, first.xMin + 7 * 12, 0.01);
}

// Each row opens the pop-up on a new object, makes its picks and ends with OK or cancel. The
// colour fields and the picture's fill are separate things, and cancel has to restore both.
TEST_F(ColorPopupTest, OneColourOkAndCancel) {
    const struct {
        const char* name;
        std::optional<Swatch> before;
        std::vector<int> picks;
        const char* end;  // "check" or "delet"
        const char* after;
    } cases[] = {
        {"a pick and OK", std::nullopt, {133}, "check", "255 0 0"},
        {"the last pick counts", Swatch{1, 2, 3}, {133, 161}, "check", "49 123 0"},
        {"OK without a pick keeps the colour", Swatch{1, 2, 3}, {}, "check", "1 2 3"},
        {"OK without a pick leaves no colour", std::nullopt, {}, "check", "- - -"},
        {"cancel puts the colour back", Swatch{1, 2, 3}, {133}, "delet", "1 2 3"},
        {"cancel leaves no colour", std::nullopt, {133}, "delet", "- - -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Group& obj = tinted();
        auto& f = obj.data<LevelObject>();
        if (c.before) f.r = LevelValue::number((*c.before)[0]), f.g = LevelValue::number((*c.before)[1]),
                      f.b = LevelValue::number((*c.before)[2]);
        engine::DisplayObject& pic = *obj.child(1);
        // This fill matches neither the stored 1 2 3 nor a picked colour. After a cancel it can
        // only come from the remembered fill, not from a tint worked out again from the fields.
        pic.setFillColor(7, 8, 9);
        ui()->createColorPop(&obj);
        for (int entry : c.picks) pickEntry(entry);
        if (!c.picks.empty()) {
            EXPECT_NE(pic.fillColor(), (engine::Color{7, 8, 9, 255})) << "the tint shows at once";
        }
        press(c.end);
        EXPECT_EQ(colour(f), c.after);
        EXPECT_EQ(colour(f, true), "- - -") << "a tint never touches the bottom colour";
        if (std::string(c.end) == "delet") {
            EXPECT_EQ(pic.fillColor(), (engine::Color{7, 8, 9, 255}));
        }
        EXPECT_FALSE(ui()->isOpen());
        EXPECT_EQ(popup(), nullptr);
        // Clears the object away so that the next row starts with one crate at this spot.
        obj.removeSelf();
    }
}

// Picks alternate between square A, the top colour, and square B, the bottom one. The rectangle's
// gradient is renewed only when B is picked, while OK stores what was chosen for each.
TEST_F(ColorPopupTest, TwoColoursPickATopThenBottom) {
    engine::Group& obj = background(Swatch{10, 20, 30}, Swatch{40, 50, 60});
    auto& f = obj.data<LevelObject>();
    engine::DisplayObject& rec = *obj.child(1);
    ui()->createColorPop(&obj);
    engine::DisplayObject* squareA = nullptr;
    engine::DisplayObject* squareB = nullptr;
    // The two squares have no id, so they are told from the swatches by their empty id and their
    // width of 18. The first one met is taken as A and the next as B, which relies on the order of
    // the children.
    for (const auto& child : popup()->children())
        if (child->kind() == std::string("rect") && child->id.empty() && child->width() == 18)
            (squareA ? squareB : squareA) = child.get();
    ASSERT_TRUE(squareA && squareB);
    EXPECT_EQ(squareA->fillColor(), (engine::Color{10, 20, 30, 255}));
    EXPECT_EQ(squareB->fillColor(), (engine::Color{40, 50, 60, 255}));
    pickEntry(133);  // A: red
    EXPECT_EQ(squareA->fillColor(), (engine::Color{255, 0, 0, 255}));
    EXPECT_FALSE(rec.gradient()) << "the first pick changes only A";
    pickEntry(67);  // B: blue
    EXPECT_EQ(squareB->fillColor(), (engine::Color{0, 0, 255, 255}));
    ASSERT_TRUE(rec.gradient());
    EXPECT_EQ(rec.gradient()->from, (engine::Color{255, 0, 0, 255}));
    EXPECT_EQ(rec.gradient()->to, (engine::Color{0, 0, 255, 255}));
    pickEntry(1);  // A again: the preview keeps the last pair until the next B
    EXPECT_EQ(rec.gradient()->from, (engine::Color{255, 0, 0, 255}));
    press("check");
    // The fields take the newest A, entry 1, though the preview still began with red.
    EXPECT_EQ(colour(f), "255 255 255");
    EXPECT_EQ(colour(f, true), "0 0 255");
}

TEST_F(ColorPopupTest, TwoColourCancelRestoresFieldsAndGradient) {
    engine::Group& obj = background(std::nullopt, Swatch{40, 50, 60});
    auto& f = obj.data<LevelObject>();
    engine::DisplayObject& rec = *obj.child(1);
    // These colours differ from the fields, so finding them after the cancel shows that the
    // gradient itself was remembered and not rebuilt from the fields.
    rec.setFillGradient({1, 1, 1, 255}, {2, 2, 2, 255}, engine::GradientDirection::Down);
    ui()->createColorPop(&obj);
    pickEntry(133);
    pickEntry(67);
    press("delet");
    EXPECT_EQ(colour(f), "- - -");
    EXPECT_EQ(colour(f, true), "40 50 60");
    ASSERT_TRUE(rec.gradient());
    EXPECT_EQ(rec.gradient()->from, (engine::Color{1, 1, 1, 255}));
}

// The pop-up opens only for an object and stays with it until closed: a second call with another
// object changes nothing, and the pick then lands on the first.
TEST_F(ColorPopupTest, OpeningRules) {
    barTap("colorpick");  // nothing selected
    EXPECT_FALSE(ui()->isOpen());
    ui()->createColorPop(nullptr);
    EXPECT_FALSE(ui()->isOpen());
    engine::Group& first = tinted("first");
    engine::Group& second = tinted("second");
    ed()->state().focusObject = engine::ObjRef<engine::Group>(&first);
    barTap("colorpick");
    ASSERT_TRUE(ui()->isOpen());
    ui()->createColorPop(&second);  // the open pop-up keeps its object
    EXPECT_TRUE(ui()->holds(first));
    pickEntry(133);
    press("check");
    EXPECT_EQ(colour(first.data<LevelObject>()), "255 0 0");
    EXPECT_EQ(colour(second.data<LevelObject>()), "- - -");
}

// The two pop-ups keep separate open states, so neither refuses to open or closes because of the
// other, whichever comes first.
TEST_F(ColorPopupTest, TheJointPopupMayBeOpenBesideIt) {
    engine::Group& obj = tinted();
    ui()->createColorPop(&obj);
    auto gear = game::require<game::editor::editPopGearUI>();
    gear->createGearPop(&obj, "linkA");
    EXPECT_TRUE(gear->isOpen());
    EXPECT_TRUE(ui()->isOpen());
    gear->cancel();
    ui()->cancel();
    // And the other way round.
    gear->createGearPop(&obj, "linkB");
    ui()->createColorPop(&obj);
    EXPECT_TRUE(gear->isOpen() && ui()->isOpen());
}

// The pop-up holds on to its object, so it must close along with it; left open, OK and cancel
// would have nothing to write to.
TEST_F(ColorPopupTest, DeletingTheObjectCancelsThePopup) {
    engine::Group& obj = tinted();
    ed()->state().focusObject = engine::ObjRef<engine::Group>(&obj);
    ui()->createColorPop(&obj);
    barTap("delet");
    EXPECT_FALSE(ui()->isOpen());
    EXPECT_EQ(popup(), nullptr);
}

} // namespace
