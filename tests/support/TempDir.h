#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace test_support {

// What tells this test process from the others that ctest runs beside it: its id, or under node,
// where every process reports the same id (42), a random number.
inline std::string ProcessTag() {
#if defined(__EMSCRIPTEN__)
  return std::to_string(std::random_device{}());
#else
  return std::to_string(::getpid());
#endif
}

// A fresh, empty directory under the system temp folder, removed with everything in it when the
// test ends. Names carry the process's tag so parallel test processes never share one.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "pathlet-test") {
    static std::atomic<int> counter{0};
    static const std::string tag = ProcessTag();
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + tag + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
