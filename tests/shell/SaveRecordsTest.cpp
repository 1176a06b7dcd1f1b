/*
 * Pins down the save records in memory: the values a new record starts with, how a field keeps
 * numbers, texts and no value apart, and which indices and keys the lists accept. The tests need
 * no running game and no files; they build records directly and compare their fields. The last
 * test turns to the episode layouts, whose level count must agree with the number of levels saved
 * per episode.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/SaveRecords.h"
#include "shell/leveldata.h"

using namespace game;

TEST(SaveRecords, AFreshGlobalRecordHoldsTheFreshValues) {
    const GlobalSaveRecord r = GlobalSaveRecord::fresh();
    EXPECT_EQ(r.last_ep, SaveField("1")) << "text";
    EXPECT_EQ(r.buildVer, SaveField(0)) << "the number, until read back";
    EXPECT_EQ(r.skill_bombs, SaveField(1));
    EXPECT_EQ(r.soundVol, SaveField(1));
    EXPECT_EQ(r.edit_setting, SaveField(1)) << "1 is off";
    EXPECT_EQ(r.reserved_25, SaveField(1));
    EXPECT_EQ(r.sound_setting, SaveField(0)) << "0 is on";
    EXPECT_EQ(r.music_setting, SaveField(0));
    EXPECT_EQ(r.last_complete, SaveField(1));
    EXPECT_EQ(r.last_ep_slider, SaveField(1));
    EXPECT_EQ(r.lastSlider_ep_5, SaveField(1));
    EXPECT_EQ(r.levelLock, SaveField(0));
    EXPECT_EQ(r.skill_power, SaveField(0));
    // Walks the field table by member pointer, so a field that no line above names still fails
    // here, under its own name, if fresh() leaves it without a value.
    for (const auto& f : GlobalSaveRecord::fields()) EXPECT_TRUE((r.*f.member).hasValue()) << f.name;
}

TEST(SaveRecords, AFreshLevelRecordKnowsItsPlaceAndHoldsZeros) {
    const LevelSaveRecord r = LevelSaveRecord::fresh(2, 17);
    EXPECT_EQ(r.EP, SaveField("2"));
    EXPECT_EQ(r.levelNum, SaveField(17));
    const auto fields = LevelSaveRecord::fields();
    // Starts at 2 because the first two fields are the episode and the level, which are not zero
    // and are checked above.
    for (std::size_t i = 2; i < fields.size(); ++i) EXPECT_EQ(r.*fields[i].member, SaveField(0)) << fields[i].name;
}

TEST(SaveRecords, FieldsTellNumbersFromTextsFromNoValue) {
    EXPECT_NE(SaveField(0), SaveField("0"));
    EXPECT_NE(SaveField(), SaveField(0));
    EXPECT_EQ(SaveField("2").num(), 2) << "a text read as a number";
    EXPECT_EQ(SaveField("x").asNumber(), std::nullopt);
    EXPECT_EQ(SaveField().asNumber(), std::nullopt);
    EXPECT_EQ(SaveField().num(), 0);
    EXPECT_EQ(SaveField().text(), "");
    // The sum is 0.30000000000000004 as a double, so text() must round and not write out every
    // digit.
    EXPECT_EQ(SaveField(0.1 + 0.2).text(), "0.3");
    SaveField f;
    f = 5;
    EXPECT_TRUE(f.isNumber());
    f = "5";
    EXPECT_TRUE(f.isText());
}

TEST(SaveRecords, ListsCountFromOneAndRefuseStrayIndices) {
    SaveList<GlobalSaveRecord> list;
    EXPECT_THROW(list[1], std::out_of_range);
    list.push_back(GlobalSaveRecord::fresh());
    list[1].skill_points = 7;
    EXPECT_EQ(list[1].skill_points.num(), 7);
    EXPECT_THROW(list[0], std::out_of_range);
    EXPECT_THROW(list[2], std::out_of_range);

    EpisodeSaves ep;
    for (std::string_view key : EpisodeSaves::kKeys) EXPECT_TRUE(ep[key].empty()) << key;
    EXPECT_EQ(ep.find("6"), nullptr);
    // Keys are matched as text, so "01" does not find episode 1. For an unknown key find gives
    // null, while operator[] throws.
    EXPECT_EQ(ep.find("01"), nullptr);
    EXPECT_THROW(ep["0"], std::out_of_range);
}

TEST(SaveRecords, EpisodeLayoutsForEpisodesOneToThreeOnly) {
    for (int e : {1, 2, 3}) {
        const auto d = leveldata::getEP_Lvl_menu_Data(e);
        ASSERT_TRUE(d) << e;
        EXPECT_EQ(d->num_of_sliders, 2);
        EXPECT_EQ(d->num_of_levels, kSavedLevels);
        EXPECT_EQ(d->slider_1_sprite, "btn_purple");
        EXPECT_EQ(d->slider_2_sprite, "btn_ltblue");
        EXPECT_EQ(d->slider_3_sprite, "btn_yellow");
        EXPECT_EQ(d->slider_4_sprite, "btn_ltpurp");
    }
    for (int e : {0, 4, 5, -1}) EXPECT_FALSE(leveldata::getEP_Lvl_menu_Data(e)) << e;
}
