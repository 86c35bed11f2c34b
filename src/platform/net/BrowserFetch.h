#pragma once

#include <functional>

#include "platform/net/HttpClient.h"

namespace engine {

// The browser build's HTTP: the page's fetch(), which never blocks. `done` runs on the main
// thread from the browser's event loop, between frames, with the same outcomes PerformHttp gives:
// the same address rule (refused without traffic), no redirect followed (a redirect is Answered
// with status 0, as the browser hides it), the body cut at maxResponseBytes (TooLarge), the total
// timeout (Timeout) and a stop asked for on the request's token (NetworkError, "stopped").
// Browser build only; the native builds use PerformHttp on a thread of their own.
void BrowserFetch(const HttpRequest& request, std::function<void(HttpResult)> done);

}  // namespace engine
