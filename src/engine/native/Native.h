#pragma once
// The other native services: the rate-this-app popup, which has no store page
// on the desktop and is only logged and recorded, and quitting.
#include <string>
#include <vector>

namespace engine::native {

enum class Store { None, GooglePlay, Nook, Amazon };

struct StoreIds {
    std::string appStoreId;      // the iOS store's id of the game
    std::string ean;             // the e-book store's EAN
    std::string androidPackage;  // the Android package name
    Store store = Store::None;   // the one Android store to offer
};

void showRatePopup(const StoreIds& ids);
// Every rate popup the current engine was asked for, oldest first.
const std::vector<StoreIds>& ratePopups();

// Ends the application through the "applicationExit" system event, in the next
// input phase, so the exit handler saves first.
void requestExit();

} // namespace engine::native
