#pragma once

// alsa-lib prints a line of its own to standard error for each device and plugin it fails to
// open; on a machine without a sound card that is eight lines before the game's one. SDL opens
// the same libasound that the game is linked with, so the handler set here is the one SDL's ALSA
// driver meets.

namespace desktop {

// From now on alsa-lib's error lines go nowhere: the sound backend reports the outcome of opening
// the device in its own one line (with SDL's reason). Call before SDL opens its audio.
void SilenceAlsaMessages();

}  // namespace desktop
