#pragma once

namespace web {

// The page's main(): reads the address, installs the page's services, lays out the canvas and
// starts the app on it (WebApp::Start); the browser's animation frames run it from then on.
void RunPage();

}  // namespace web
