#include "frontends/desktop/DesktopServices.h"

// Stand-ins until the sound, vibration and browser backends bring DesktopServices.cpp; the
// build leaves this file out once that one exists.
void InstallDesktopServices() {}
void ShutdownDesktopServices() {}
