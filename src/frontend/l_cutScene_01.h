#pragma once
// The opening cut scene before level 1 of episode 1: still pictures that
// slide, fade and flash in six phases on the pausable manager, over six
// streamed music parts, with a skip control. At its end, or at a skip, every
// picture and the skip control go, and one second later the switch loads the
// level ("nextlevel" "ep_1_lvl_1") - once, whichever comes first.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/display/Image.h"
#include "engine/modules/Module.h"
#include "shell/ScreenServices.h"

namespace game {

class l_cutScene_01 : public engine::Module, public CutScene {
public:
    static constexpr const char* kName = "l_cutScene_01";
    static constexpr double kNextLevelMs = 1000;

    void createUI() override;
    // The skip: acts once, on the id "Exit".
    void onExit(engine::Event& event) override;
    void onUnload() override;

    // The engine time each phase began at, phase 1 first (for tests and logs).
    const std::vector<double>& phaseStarts() const { return phaseStarts_; }

private:
    void phase2();
    void phase3();
    void phase3Crack();
    void phase4();
    void phase5();
    void phase5Eyes();
    void phase6();
    void phase6Pictures();
    void end();
    void leave();
    void startPhase();

    void playPart(int part, int channel);
    ObjRef<Group> newPictures(int n, bool shown);
    ObjRef<engine::Image> picture(const ObjRef<Group>& group, const char* sheet, const char* frame, double x,
                                  double y, double alpha = 1, double w = 0, double h = 0);
    void removePictures(int n);
    void buildSkip();
    ObjRef<engine::Image> img(const std::string& frame) const;

    bool music_ = false, done_ = false;
    std::array<engine::audio::Sound, 6> streams_;
    std::array<ObjRef<Group>, 5> groups_;
    std::vector<std::pair<std::string, ObjRef<engine::Image>>> images_;
    ObjRef<Group> skip_;
    std::vector<double> phaseStarts_;
};

} // namespace game
