/*
 * Keeps the methods and fields of one host object in two lists and finds them by scanning for the
 * name. Method and Set return the object itself, so a class can be put together in one chain. Call
 * compares argument kinds before it runs a body, which is why bodies may read their arguments
 * unchecked.
 */
#include "platform/sdk/LocalObject.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::string KindList(const std::vector<HostKind>& kinds) {
  std::string out = "(";
  for (size_t i = 0; i < kinds.size(); ++i)
    out += (i ? ", " : "") + std::string(HostKindName(kinds[i]));
  return out + ")";
}

// Compares the count as well as the kinds, and widens nothing: an Int does not fit a Long, and
// null does not fit Object or Text.
bool Fits(const std::vector<HostKind>& signature, HostArgs args) {
  return std::equal(signature.begin(), signature.end(), args.begin(), args.end(),
                    [](HostKind kind, const HostValue& arg) { return arg.kind() == kind; });
}

}  // namespace

LocalObject& LocalObject::Method(std::string name, std::vector<HostKind> signature, Body body) {
  // Names are not checked for duplicates. Call decides on the first entry of a name, so a second
  // signature under that name is not reached.
  methods_.push_back({std::move(name), std::move(signature), std::move(body)});
  return *this;
}

LocalObject& LocalObject::Set(std::string_view field, HostValue value) {
  for (FieldEntry& entry : fields_) {
    if (entry.name != field) continue;
    entry.value = std::move(value);
    return *this;
  }
  fields_.push_back({std::string(field), std::move(value)});
  return *this;
}

std::optional<HostValue> LocalObject::Call(std::string_view method, HostArgs args) {
  for (const MethodEntry& entry : methods_) {
    if (entry.name != method) continue;
    if (Fits(entry.signature, args)) return entry.body(args);
    std::vector<HostKind> given;
    for (const HostValue& arg : args) given.push_back(arg.kind());
    Log::Error("Host: " + className_ + "." + entry.name + " takes " + KindList(entry.signature) +
               ", not " + KindList(given));
    return std::nullopt;
  }
  Log::Error("Host: " + className_ + " has no method " + std::string(method));
  return std::nullopt;
}

std::optional<HostValue> LocalObject::Get(std::string_view field) const {
  // Hands out a copy, so a later Set does not change a value already read.
  for (const FieldEntry& entry : fields_)
    if (entry.name == field) return entry.value;
  Log::Error("Host: " + className_ + " has no field " + std::string(field));
  return std::nullopt;
}

}  // namespace engine
