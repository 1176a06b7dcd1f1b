#pragma once
// The entry script: start-up once per launch, the logo screen and its
// timeline up to the main menu, and the three listeners that stay for the
// whole run: onSystemEvent (start, suspend, resume, exit), the resume dim and,
// on devices with hardware keys, the back and volume keys.
//
// Logo timeline, on plain engine timers from the moment the logo shows:
//   1.5 s  language, string table and font; the progress bar starts; onSystemEvent
//   1.6 s to 4.5 s  thirty 100 ms steps of the progress fill
//   4.5 s  the effects and CoreScreens("new")
//   5.0 s  the logo fades out in 120 ms; saved volume; menu music
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/display/Shapes.h"
#include "engine/runtime/Event.h"
#include "engine/timer/Timer.h"
#include "shell/HardwareKeys.h"
#include "shell/ScreenServices.h"
#include "shell/SystemEvents.h"
#include "shell/config.h"

namespace game {

class main : public engine::Module {
public:
    static constexpr const char* kName = "main";
    static constexpr const char* kSaveFile = kSaveFileName;  // shell/SaveRecords.h
    static constexpr const char* kBackground = "newBackGround.png";
    // The reachability request's address; empty sends nothing and reads as an error.
    static constexpr const char* kReachabilityUrl = "";

    // The synchronous part of start-up, ending with the logo screen shown.
    void start(const DeveloperOptions& options = {});

    // The listeners, public so that tests can send events straight to them.
    bool onSystemEvent(engine::Event& event);
    bool onResumeDim(engine::Event& event);
    bool onKeyEvent(engine::Event& event);

    engine::ObjRef<engine::Group> logo() const { return logo_; }
    engine::ObjRef<engine::Rect> progressFill() const { return fill_; }
    engine::ObjRef<engine::Image> eye() const { return eye_; }
    bool systemListenerAdded() const { return systemListener_ != nullptr; }
    void onUnload() override;

private:
    void setGlobals(const DeveloperOptions& options);
    void createRootGroups();
    void loadOrCreateSave();
    void sendReachabilityRequest();
    void addListeners();
    engine::ListenerHandle listener(bool (main::*handler)(engine::Event&));
    void showLogo();
    void startLevelDirectly(const std::string& levelName, bool inEditor = false);
    void atLanguageTime();
    void growFill();
    void atFrontEndTime();
    void atFadeTime();
    void applySavedVolume();

    HardwareKeys keys_{*this};
    SystemEvents systemEvents_{*this};
    engine::ObjRef<engine::Group> logo_;
    engine::ObjRef<engine::Image> eye_;
    engine::ObjRef<engine::Rect> fill_;
    engine::ListenerHandle systemListener_, dimListener_, keyListener_;
    int fillSteps_ = 0;
};

// Text in the system font drawn at twice its size and shown at half scale, so
// it stays sharp on high-resolution screens; updateText re-places it.
struct RetinaTextOptions {
    std::string text = "Text";
    std::optional<double> x, y;  // absent: the content centre
    std::string font = "Helvetica";
    std::optional<double> size;  // as shown; absent: 20
    double r = 255, g = 255, b = 255;
    std::string align = "center";  // "left", "center" or "right"
    engine::Parent parent;
};

struct RetinaText : engine::Component {
    double defaultX = 0, defaultY = 0;
    std::string align;
};

engine::ObjRef<engine::Text> newRetinaText(const RetinaTextOptions& options);
// Sets the text (keeps it when absent) and places it again from its anchor.
void updateText(engine::Text& text, const std::optional<std::string>& newText = std::nullopt);

// Fills the screen services with the later subsystems' modules: the
// composition root's, called once per game context before start-up.
using SubsystemRegistration = std::function<void(ScreenServices&)>;

// The whole game with these command-line words: its context, the
// subsystems' registration, start-up and the frame loop; returns the exit status.
int runGame(const std::vector<std::string>& args, const SubsystemRegistration& registerSubsystems);

} // namespace game
