/*
 * Keeps the rate popups asked for in a list owned by a per-engine service, and turns an exit
 * request into a system event on the engine's input queue.
 */
#include "engine/native/Native.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine::native {
namespace {

struct RatePopups {
    explicit RatePopups(Engine&) {}
    std::vector<StoreIds> shown;
};

const char* storeName(Store s) {
    switch (s) {
        case Store::GooglePlay: return "Google Play";
        case Store::Nook: return "Nook";
        case Store::Amazon: return "Amazon";
        case Store::None: break;
    }
    return "none";
}

} // namespace

void showRatePopup(const StoreIds& ids) {
    log("Rate popup: store " + std::string(storeName(ids.store)) + ", app " + ids.appStoreId + ", EAN " + ids.ean +
        ", package " + ids.androidPackage);
    Engine::current().service<RatePopups>().shown.push_back(ids);
}

const std::vector<StoreIds>& ratePopups() { return Engine::current().service<RatePopups>().shown; }

void requestExit() {
    // The event is only queued here, so the caller runs on after requestExit returns and must not
    // count on the application having ended.
    InjectedInput in;
    in.kind = InjectedInput::Kind::System;
    in.type = "applicationExit";
    Engine::current().input().push(in);
}

} // namespace engine::native
