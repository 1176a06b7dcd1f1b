#pragma once
// Native alerts, drawn in the game: a dimmed screen with a panel of system-font
// text and buttons, which takes every touch and tap while it is up. Nothing
// blocks: the frame clock runs on and the answer arrives through the callback.
// Alerts shown while one is up wait their turn, first come first shown.
#include <functional>
#include <string>
#include <vector>

namespace engine::native {

struct AlertEvent {
    std::string action;  // "clicked" or "cancelled"
    int index = 0;       // "clicked": the button, counting from 1
};
using AlertListener = std::function<void(const AlertEvent&)>;

struct AlertInfo {
    std::string title, message;
    std::vector<std::string> buttons;
};

// Shows the alert on the current engine. Without buttons it offers "OK", so it
// can always be closed.
void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
               AlertListener onComplete = {});

// Presses button index (from 1) of the alert that is up, as a tap on it does.
// False when no alert is up or it has no such button.
bool answerAlert(int index);
// Closes the alert that is up without a button: its callback gets "cancelled".
bool dismissAlert();
// The alert that is up first, then those waiting.
std::vector<AlertInfo> pendingAlerts();

} // namespace engine::native
