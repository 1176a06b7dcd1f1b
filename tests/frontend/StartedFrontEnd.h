#pragma once
// A game started past its front end (5 s), with one screen of this folder real
// in its slot and the others fakes, as the screen meets them in play.
#include "shell/MainTestSupport.h"

namespace frontendtest {

template <class I, class T, game::ServiceSlot<I> game::ScreenServices::*slot>
class StartedFrontEnd : public maintest::MainTest {
protected:
    StartedFrontEnd() : m("linux", docs()) {
        game::screenServices().*slot = game::provide<I, T>();
        m.start();
        m.app.advanceMs(5000);
    }
    maintest::MainFixture m;
};

} // namespace frontendtest
