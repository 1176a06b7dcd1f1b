/*
 * Checks the answers of the system calls against an app started with chosen settings: device
 * profile, window size, language, clock, memory figures and web page requests. Three of the table
 * tests build a fresh TestApp for each row, and the global system:: calls then answer for that
 * app. The environment variables of the process are a second input, which the locale test sets
 * before the app starts. Overrides and clock changes go through the same global calls and take
 * effect at the next question.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Viewport.h"
#include "support/ScopedEnv.h"
#include "engine/harness/TestApp.h"
#include "engine/system/Locale.h"
#include "engine/system/OpenUrl.h"
#include "engine/system/System.h"

using namespace engine;
using testsupport::ScopedEnv;

TEST(SystemProfile, EveryDevice) {
    const struct {
        const char* name;
        const char* platform;
        const char* model;
        const char* environment;
        int w, h;
        bool keys, suspendPauses, fileAccessAlone;
        // Content points per window pixel: the larger of 480 / w and 320 / h, so the whole 480 x
        // 320 content fits. For 800 x 480 these are 0.6 and 0.667, and 0.667 wins.
        double contentScale;
    } cases[] = {
        {"linux", "Linux", "Linux desktop", "device", 960, 640, true, true, false, 0.5},
        {"android", "Android", "Android device", "device", 800, 480, true, true, false, 480.0 / 720},
        {"kindle-fire", "Android", "Kindle Fire", "device", 1024, 600, true, true, false, 320.0 / 600},
        {"nook-color", "Android", "Nook Color", "device", 1024, 600, true, true, false, 320.0 / 600},
        {"ios", "iOS", "iPhone", "device", 960, 640, false, false, false, 0.5},
        {"win-simulator", "Win", "Simulator", "simulator", 480, 320, false, true, true, 1},
        {"mac-simulator", "Mac OS X", "Simulator", "simulator", 960, 640, false, false, true, 0.5},
    };
    // Ties the table to the profile list: a new profile fails here until it gets a row.
    ASSERT_EQ(system::profiles().size(), std::size(cases));
    EXPECT_EQ(system::profiles().front().name, "linux") << "the default comes first";
    for (const auto& c : cases) {
        TestApp app({.profile = c.name});
        EXPECT_EQ(system::profile().name, c.name);
        EXPECT_EQ(system::platformName(), c.platform) << c.name;
        EXPECT_EQ(system::model(), c.model) << c.name;
        EXPECT_EQ(system::environment(), c.environment) << c.name;
        EXPECT_EQ(system::profile().screenWidth, c.w) << c.name;
        EXPECT_EQ(system::profile().screenHeight, c.h) << c.name;
        EXPECT_EQ(app.engine().viewport().windowWidth(), c.w) << c.name << ": the screen is the default window";
        EXPECT_NEAR(system::contentScaleX(), c.contentScale, 1e-9) << c.name;
        EXPECT_EQ(system::hardwareKeys(), c.keys) << c.name;
        EXPECT_EQ(system::suspendPausesLevel(), c.suspendPauses) << c.name;
        EXPECT_EQ(system::desktopFileAccess(false), c.fileAccessAlone) << c.name;
        EXPECT_TRUE(system::desktopFileAccess(true)) << c.name << ": developer switches always give access";
    }
}

TEST(SystemProfile, UnknownNameFallsBackToLinuxWithALogLine) {
    LogQuiet quiet;
    // The capture has to exist before the app, because the name is handed over at construction and
    // the log line may come then.
    LogCapture log;
    TestApp app({.profile = "pocket-pc"});
    EXPECT_EQ(system::platformName(), "Linux");
    EXPECT_TRUE(log.contains("Unknown device profile"));
}

TEST(SystemInfo, ScreenValuesUnderWindowSizes) {
    const struct {
        int w, h;
        // A 1024 x 600 window shows 1024 * 320 / 600 = 546.1 points of width, 66.1 more than the
        // content's 480. Half of that lies left of the content, so originX is -33.1. The square
        // window has its surplus in height: 480 - 320 = 160, hence originY -80.
        double scale, originX, originY, viewW, viewH;
    } cases[] = {
        {960, 640, 0.5, 0, 0, 480, 320},
        {480, 320, 1, 0, 0, 480, 320},
        {1024, 600, 320.0 / 600, -(1024 * 320.0 / 600 - 480) / 2, 0, 1024 * 320.0 / 600, 320},
        {800, 800, 0.6, 0, -80, 480, 480},
        {1920, 1080, 320.0 / 1080, -(1920 * 320.0 / 1080 - 480) / 2, 0, 1920 * 320.0 / 1080, 320},
    };
    for (const auto& c : cases) {
        TestApp app({.windowWidth = c.w, .windowHeight = c.h});
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(system::contentScaleX(), c.scale, 1e-9) << what;
        EXPECT_NEAR(system::contentScaleY(), c.scale, 1e-9) << what;
        EXPECT_NEAR(system::screenOriginX(), c.originX, 1e-9) << what;
        EXPECT_NEAR(system::screenOriginY(), c.originY, 1e-9) << what;
        EXPECT_NEAR(system::viewableWidth(), c.viewW, 1e-9) << what;
        EXPECT_NEAR(system::viewableHeight(), c.viewH, 1e-9) << what;
        // Changes the shape of the window as well as its size, so a viewable width worked out anew
        // would differ from the table in every row.
        app.engine().viewport().setWindowSize(c.w * 2, c.h / 2);
        EXPECT_NEAR(system::screenOriginX(), c.originX, 1e-9) << what << ": fixed at the first size";
        EXPECT_NEAR(system::viewableWidth(), c.viewW, 1e-9) << what;
    }
    TestApp app;
    EXPECT_EQ(system::statusBarHeight(), 0);
}

TEST(SystemLocale, ParsesTagsAndPosixValues) {
    const struct {
        const char* text;
        // Picks the parser. True is for environment values, where an encoding or modifier is
        // dropped and a hyphen is refused as separator; false is for tags, where hyphen and
        // underscore both pass.
        bool posix;
        const char* tag;  // nullptr: refused
        const char* identifier;
    } cases[] = {
        {"fr-FR", false, "fr-FR", "fr_FR"},
        {"fr_FR", false, "fr-FR", "fr_FR"},
        {"pt", false, "pt", "pt"},
        {"zh-Hant-TW", false, "zh-Hant-TW", "zh_Hant_TW"},
        {"zh-Hans", false, "zh-Hans", "zh_Hans"},
        {"es-419", false, "es-419", "es_419"},
        {"", false, nullptr, nullptr},
        {"f", false, nullptr, nullptr},
        {"fr-FR-extra", false, nullptr, nullptr},
        {"fr FR", false, nullptr, nullptr},
        {"../x", false, nullptr, nullptr},
        {"fr_FR.UTF-8", true, "fr-FR", "fr_FR"},
        {"de_DE.ISO-8859-15@euro", true, "de-DE", "de_DE"},
        {"zh_HK.UTF-8", true, "zh-HK", "zh_HK"},
        {"nb", true, "nb", "nb"},
        {"C", true, nullptr, nullptr},
        {"C.UTF-8", true, nullptr, nullptr},
        {"POSIX", true, nullptr, nullptr},
        {"fr-FR", true, nullptr, nullptr},
        {"fr_FR;evil", true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto l = c.posix ? system::parsePosixLocale(c.text) : system::parseLanguageTag(c.text);
        if (!c.tag) {
            // The message is evaluated only when the check fails, so an empty result is not
            // dereferenced here.
            EXPECT_FALSE(l) << c.text << " gave " << l->tag();
            continue;
        }
        ASSERT_TRUE(l) << c.text;
        EXPECT_EQ(l->tag(), c.tag) << c.text;
        EXPECT_EQ(l->identifier(), c.identifier) << c.text;
    }
}

TEST(SystemLocale, FromTheEnvironmentOrGiven) {
    const struct {
        const char* lang;
        const char* lcAll;
        const char* given;
        // Follows LANG in the rows without a given language, and LC_ALL does not move it: with
        // LANG de_DE and LC_ALL pt_BR the interface stays de-DE while the locale is pt_BR.
        const char* ui;
        // LC_ALL decides before LANG, but a value that names no language, such as C, is passed
        // over, so LANG de_DE then gives de. A given language beats both, and en is left when
        // neither variable can be used.
        const char* language;
        const char* identifier;
    } cases[] = {
        {"fr_FR.UTF-8", nullptr, "", "fr-FR", "fr", "fr_FR"},
        {"zh_HK.UTF-8", nullptr, "", "zh-HK", "zh", "zh_HK"},
        {"de_DE.UTF-8", "pt_BR.UTF-8", "", "de-DE", "pt", "pt_BR"},
        {"de_DE.UTF-8", "C", "", "de-DE", "de", "de_DE"},
        {"C", nullptr, "", "en", "en", "en"},
        {"../../etc/passwd", nullptr, "", "en", "en", "en"},
        {nullptr, nullptr, "", "en", "en", "en"},
        {"fr_FR.UTF-8", "fr_FR.UTF-8", "pt-BR", "pt-BR", "pt", "pt_BR"},
        {"fr_FR.UTF-8", nullptr, "zh-Hant-TW", "zh-Hant-TW", "zh", "zh_Hant_TW"},
    };
    // Held unset for the whole test, so values from the machine that runs it cannot reach the
    // results.
    ScopedEnv language("LANGUAGE", nullptr), messages("LC_MESSAGES", nullptr);
    for (const auto& c : cases) {
        ScopedEnv lang("LANG", c.lang), all("LC_ALL", c.lcAll);
        TestApp app({.uiLanguage = c.given});
        const std::string what = std::string(c.lang ? c.lang : "(unset)") + " / " + (c.lcAll ? c.lcAll : "-") + " / " + c.given;
        EXPECT_EQ(system::uiLanguage(), c.ui) << what;
        EXPECT_EQ(system::localeLanguage(), c.language) << what;
        EXPECT_EQ(system::localeIdentifier(), c.identifier) << what;
    }
}

TEST(SystemLocale, TestsCanOverride) {
    TestApp app({.uiLanguage = "fr-FR"});
    system::overrides().uiLanguage = "nb";
    system::overrides().localeLanguage = "nb";
    system::overrides().localeIdentifier = "nb_NO";
    system::overrides().environment = "simulator";
    EXPECT_EQ(system::uiLanguage(), "nb");
    EXPECT_EQ(system::localeLanguage(), "nb");
    EXPECT_EQ(system::localeIdentifier(), "nb_NO");
    EXPECT_EQ(system::environment(), "simulator");
    // Built while the first app is still alive. Its own default, en-US, has to show, neither nb
    // nor the first app's fr-FR.
    TestApp fresh;
    EXPECT_EQ(system::uiLanguage(), "en-US") << "overrides belong to one engine";
}

TEST(SystemClock, TimerAndWallClock) {
    TestApp app({.wallClock = 1000});
    EXPECT_EQ(system::getTimer(), 0);
    EXPECT_EQ(system::wallSeconds(), 1000);
    // 15 frames are half a second: the timer shows 500 ms, while a wall clock of 1000.5 is cut to
    // 1000.
    app.advanceFrames(15);
    EXPECT_NEAR(system::getTimer(), 500, 1e-9);
    EXPECT_EQ(system::wallSeconds(), 1000) << "whole seconds";
    app.advanceFrames(15);
    EXPECT_EQ(system::wallSeconds(), 1001) << "moves with the frame clock";
    system::advanceWallClock(45);
    EXPECT_NEAR(system::getTimer(), 1000, 1e-9) << "a suspension moves only the wall clock";
    EXPECT_EQ(system::wallSeconds(), 1046);
    // The new value runs on with the frames: 29 of them make 5.97, still 5, and the thirtieth
    // makes 6.
    system::setWallSeconds(5);
    EXPECT_EQ(system::wallSeconds(), 5);
    app.advanceFrames(29);
    EXPECT_EQ(system::wallSeconds(), 5);
    app.advanceFrames(1);
    EXPECT_EQ(system::wallSeconds(), 6);
}

TEST(SystemMemory, ProcessAndTextureMemory) {
    TestApp app;
    EXPECT_GT(system::processMemoryKB(), 1000) << "a process with SDL up holds more than a megabyte";
    // The real figure has to be read before this, because an override replaces it.
    system::overrides().processMemoryKB = 1234;
    system::overrides().textureMemoryUsed = 12'600'000;
    EXPECT_EQ(system::processMemoryKB(), 1234);
    EXPECT_EQ(system::textureMemoryUsed(), 12'600'000u);
}

TEST(SystemOpenUrl, RecordedHeadlessAndOnlyWebAddresses) {
    TestApp app;
    LogQuiet quiet;
    LogCapture log;
    EXPECT_TRUE(system::openURL("https://social.example/spiritportal"));
    EXPECT_TRUE(system::openURL("HTTP://example.org/a?b=c&d=%20"));
    // The entries cover another scheme or none, a missing host, a space, a line break and bytes
    // outside ASCII. The upper-case HTTP accepted above shows that the case of the scheme does not
    // matter.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "https://", "https:///x",
                            "http://example.org/a b", "https://example.org/\n", "ftp://example.org", "example.org",
                            "https://ex\xc3\xa4mple.org"}) {
        EXPECT_FALSE(system::openURL(bad)) << bad;
    }
    EXPECT_TRUE(log.contains("Refused to open a web page"));
    // Only accepted addresses are recorded, in call order and spelled as they were passed.
    EXPECT_EQ(system::openedURLs(),
              (std::vector<std::string>{"https://social.example/spiritportal", "HTTP://example.org/a?b=c&d=%20"}));
}
