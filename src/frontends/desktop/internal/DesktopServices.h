#pragma once

// The desktop's platform services beyond drawing and input: sound output, vibration and the
// browser. Implemented by the audio/haptics/browser backends in DesktopServices.cpp (until that
// file exists the build uses the do-nothing DesktopServicesDefault.cpp). Called once after
// SDL_Init, and once before SDL_Quit.
void InstallDesktopServices();
void ShutdownDesktopServices();
