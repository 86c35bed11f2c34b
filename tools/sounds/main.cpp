// pathlet-sounds OUTDIR: writes every game clip as OUTDIR/NAME.wav.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SoundBank.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pathlet-sounds OUTDIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code error;
  // An existing directory is not an error, so a second run overwrites the clips in place.
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "pathlet-sounds: cannot make %s: %s\n", dir.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  // Stops at the first clip that fails, leaving those already written; WriteWav has printed the
  // message.
  for (const auto& name : sounds::ClipNames())
    if (!sounds::WriteWav(sounds::Render(name), dir / (name + ".wav"))) return 1;
  return 0;
}
