#pragma once
// The one network request the game makes, a reachability check. Our build sends
// nothing: an empty address (the default setting) and every other address
// answer with an error on the next frame, which the game reads as "no network".
#include <functional>
#include <string>

namespace engine::network {

struct Response {
    bool isError = true;
    int status = 0;
    std::string url, response;
};
using ResponseListener = std::function<void(const Response&)>;

// Answers in the input phase of the next frame, never inside the call.
void request(const std::string& url, const std::string& method, ResponseListener listener);

} // namespace engine::network
