#include "frontends/desktop/internal/RunStats.h"

#include <cstdio>

namespace desktop {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void RunStats::Frame(bool shown) {
  ++frames_;
  // The order matters: an unshown frame must not raise shown_, and counting goes on while off.
  // Only the frame that takes shown_ to 1 gets past.
  if (!shown || ++shown_ > 1 || !on_) return;
  std::fprintf(stderr, "pathlet: first frame on the screen after %.1f ms\n",
               SecondsSince(start_) * 1000);
  std::fflush(stderr);
}

void RunStats::End() const {
  if (on_)
    std::fprintf(stderr, "pathlet: %lld frames (%lld presented) in %.3f s\n",
                 static_cast<long long>(frames_), static_cast<long long>(shown_),
                 SecondsSince(start_));
}

}  // namespace desktop
