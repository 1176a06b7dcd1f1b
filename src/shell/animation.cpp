/*
 * Maps each kind to a function that builds its list of sequence specs, in which frames are given
 * by name. getSequence runs the one function asked for and turns the names into frame numbers
 * through the caller's index. The table itself holds no frame numbers, so a sheet can be packed in
 * another order without a change here, as long as the names stay.
 */
#include "shell/animation.h"

#include <functional>
#include <map>

#include "engine/core/Log.h"

namespace game::animation {
namespace {

using engine::SpriteSequence;
using Names = std::vector<std::string>;

// prefix + first ... prefix + last, e.g. range("spark_", 1, 6).
Names range(const std::string& prefix, int first, int last, const std::string& suffix = "") {
    // Both ends are included and numbers are not padded: range("wing_", 1, 6) gives wing_1 to
    // wing_6. A last below first gives an empty list.
    Names out;
    for (int k = first; k <= last; ++k) out.push_back(prefix + std::to_string(k) + suffix);
    return out;
}

Names concat(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table's braces fill these fields by position, so a new field belongs at the end with a
// default, or the values of existing entries would shift.
struct Spec {
    std::string name;
    Names frames;
    double time;
    int loopCount;
    bool bounce = false;
};

// One still face per expression, in the order idle, anger, eyes, fear, laf.
std::vector<Spec> expressions(const std::string& base) {
    static const char* kNames[] = {"idle", "anger", "eyes", "fear", "laf"};
    std::vector<Spec> out;
    // Frame suffixes start at 1: base "simple" gives idle simple_1, anger simple_2 and so on to
    // laf simple_5.
    for (int k = 0; k < 5; ++k) out.push_back({kNames[k], {base + "_" + std::to_string(k + 1)}, 1, 1});
    return out;
}

const std::map<std::string, std::function<std::vector<Spec>()>>& kinds() {
    // The map is built once, on first use; the functions in it run at each lookup, so each caller
    // gets a list of its own.
    static const std::map<std::string, std::function<std::vector<Spec>()>> table = {
        {"bomb", [] { return std::vector<Spec>{{"explode", concat({"a_explosion", "b_explosion", "c_explosion"},
                                                                  {"e_explosion", "f_explosion", "g_explosion",
                                                                   "h_explosion", "i_explosion", "j_explosion",
                                                                   "k_explosion", "l_explosion", "m_explosion",
                                                                   "n_explosion"}),
                                                 800, 1}}; }},
        {"smoke", [] { return std::vector<Spec>{{"explode", range("smoke_plume", 1, 9), 800, 1}}; }},
        {"spiritWing", [] { return std::vector<Spec>{{"flap", range("lm_wing", 1, 6), 400, 0}}; }},
        {"spark", [] { return std::vector<Spec>{{"run", range("spark_", 1, 6), 800, 0}}; }},
        {"flyer_wing", [] { return std::vector<Spec>{{"flap", range("wing_", 1, 6), 1000, 0}}; }},
        {"cannon_smoke", [] { return std::vector<Spec>{{"puff", range("cannon_", 1, 9), 800, 1},
                                                       {"idle", {"cannon_9"}, 0, 1}}; }},
        {"star_fx", [] { return std::vector<Spec>{{"play", range("star_fx_", 1, 5), 800, 0}}; }},
        {"blue_box_1", [] { return expressions("blue_box"); }},
        {"grey_bomb", [] {
             // Six faces, with red between fear and laf, so laf is grey_bomb_6 and expressions()
             // does not fit.
             std::vector<Spec> out;
             const char* names[] = {"idle", "anger", "eyes", "fear", "red", "laf"};
             for (int k = 0; k < 6; ++k) out.push_back({names[k], {"grey_bomb_" + std::to_string(k + 1)}, 1, 1});
             return out;
         }},
        {"simple_1", [] { return expressions("simple"); }},
        {"purp_jumper", [] {
             // Shared by idle, anger and fear. The first name has no number, so range() could not
             // produce the list.
             const Names hop{"purp_jumper", "purp_jumper_2", "purp_jumper_3"};
             return std::vector<Spec>{{"idle", hop, 500, 0, true},
                                      {"anger", hop, 500, 0, true},
                                      {"fear", hop, 500, 0, true},
                                      {"eyes", range("purp_jumper_", 4, 6), 500, 0, true},
                                      {"laf", {"purp_jumper_7"}, 1, 1}};
         }},
        {"red_box_1", [] { return expressions("red_box"); }},
        {"yellow_bull_1", [] { return expressions("yellow_bull"); }},
        {"clinger_green", [] { return expressions("clinger_green"); }},
        {"friendly_1", [] {
             // The first three moods play the same three frames in different orders. This kind has
             // a dead sequence and no laf.
             return std::vector<Spec>{{"idle", {"friendly_1", "friendly_2", "friendly_3"}, 1000, 1, true},
                                      {"anger", {"friendly_3", "friendly_2", "friendly_1"}, 1000, 1, true},
                                      {"eyes", {"friendly_2", "friendly_1", "friendly_3"}, 1000, 1, true},
                                      {"fear", {"friendly_5"}, 1, 1},
                                      {"dead", {"friendly_6"}, 1, 1}};
         }},
        {"bobble_head_1", [] { return expressions("bobble_head"); }},
        {"flyer_yellow_1", [] { return expressions("flyer_yellow"); }},
        {"arrow_1", [] { return std::vector<Spec>{{"play", range("arrow_", 1, 8), 600, 0, true}}; }},
        {"bouncer", [] {
             // The bounce jumps from frame 3 to frame 6, so its names are listed one by one.
             return std::vector<Spec>{
                 {"bounce", {"bam_bounce_1", "bam_bounce_2", "bam_bounce_3", "bam_bounce_6", "bam_bounce_7"}, 250, 1,
                  true},
                 {"idle", {"bam_bounce_1"}, 0, 1}};
         }},
    };
    return table;
}

} // namespace

std::optional<std::vector<SpriteSequence>> getSequence(const std::string& kind, const assets::FrameIndex& frames) {
    auto it = kinds().find(kind);
    if (it == kinds().end()) {
        engine::log("Failed to load Animation Sequence");
        return std::nullopt;
    }
    std::vector<SpriteSequence> out;
    for (const Spec& spec : it->second()) {
        SpriteSequence seq;
        seq.name = spec.name;
        for (const std::string& n : spec.frames)
            if (auto f = frames.find(n); f != frames.end()) seq.frames.push_back(f->second);
        // The first frame found, which need not be the first one named: if the index has only
        // spark_3 and spark_5, start is the number of spark_3. With none found the sequence is
        // still returned, with start 1 and count 0.
        seq.start = seq.frames.empty() ? 1 : seq.frames.front();
        // Counts the frames found, so it agrees with the list above; time stays as specified
        // however many are skipped.
        seq.count = static_cast<int>(seq.frames.size());
        seq.time = spec.time;
        seq.loopCount = spec.loopCount;
        seq.bounce = spec.bounce;
        out.push_back(std::move(seq));
    }
    return out;
}

} // namespace game::animation
