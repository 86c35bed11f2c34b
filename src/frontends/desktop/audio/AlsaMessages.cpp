#include "frontends/desktop/audio/AlsaMessages.h"

#include <alsa/asoundlib.h>

namespace desktop {
namespace {

// alsa-lib's handler type is variadic; the arguments are read by no one.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaMessages() {
  snd_lib_error_set_handler(&DropAlsaMessage);
}

}  // namespace desktop
