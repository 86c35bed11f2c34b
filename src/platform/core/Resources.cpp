/*
 * Reads text below a root folder and builds object templates through loaders chosen by path
 * prefix. The static calls look up the current runtime and pass the work to its own Resources, so
 * folder and loaders belong to one runtime. A loader must be registered before a path with its
 * prefix is instantiated.
 */
#include "platform/core/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A limit this large means no limit: the stream is copied as it comes, since a buffer of limit +
  // 1 bytes could not be allocated.
  if (limit >= std::numeric_limits<std::size_t>::max() - 1) {
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
  }
  // With a limit of 10, a 50-byte file yields 11 bytes. A 4-byte file ends the read early, which
  // sets the fail bit but not the bad bit, and gcount then cuts the text to 4.
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath,
                                               std::size_t limit) const {
  // Without a folder, a relative path would be read from wherever the app was started.
  if (root_.empty()) return std::nullopt;
  // Normalizing folds inner steps first: "a/../b" becomes "b" and passes, while "a/../../b"
  // becomes "../b" and is refused.
  std::filesystem::path rel(relativePath);
  // Resource paths are authored names, never a way out of the resources folder.
  if (rel.is_absolute() || rel.lexically_normal().string().starts_with("..")) return std::nullopt;
  return ReadTextFile(root_ / rel, limit);
}

void Resources::RegisterLoader(std::string prefix, Loader loader) {
  // Registering a prefix again replaces its loader.
  loaders_[std::move(prefix)] = std::move(loader);
}

GameObject* Resources::InstantiateOn(Runtime& runtime, std::string_view path, GameObject* parent) {
  const Loader* best = nullptr;
  size_t bestLength = 0;
  // The longest matching prefix wins, whatever the order of registration. The >= lets an empty
  // prefix, of length 0, serve as the fallback for every path.
  for (const auto& [prefix, loader] : loaders_)
    if (path.starts_with(prefix) && prefix.size() >= bestLength) {
      best = &loader;
      bestLength = prefix.size();
    }
  if (!best) {
    Log::Error("Template '" + std::string(path) + "' couldn't be instantiated: no such template");
    return nullptr;
  }
  Runtime::BuildScope build(runtime);
  GameObject* root = (*best)(runtime, path, parent);
  // A template that fails half way leaves nothing behind; its objects never woke.
  if (!root) build.Discard();
  return root;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
  Runtime& runtime = Runtime::Current();
  return runtime.resources().InstantiateOn(runtime, path, parent);
}

std::optional<std::string> Resources::Load(std::string_view relativePath) {
  return Runtime::Current().resources().ReadText(relativePath);
}

}  // namespace engine
