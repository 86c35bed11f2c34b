/*
 * Reads a tagged host value back as one of its types, and turns it into JSON for the trace. A
 * getter of the wrong type gives none or null instead of converting, with one exception in AsLong.
 */
#include "platform/sdk/HostValue.h"

#include <utility>

namespace engine {

std::string_view HostKindName(HostKind kind) {
  switch (kind) {
    case HostKind::Null:
      return "null";
    case HostKind::Int:
      return "int";
    case HostKind::Long:
      return "long";
    case HostKind::Text:
      return "text";
    case HostKind::Object:
      return "object";
  }
  return "?";
}

HostValue::HostValue(HostRef object) {
  // A null reference leaves value_ at its default, so ToTrace can dereference an object it finds.
  if (object) value_ = std::move(object);
}

std::optional<std::int32_t> HostValue::AsInt() const {
  if (const auto* value = std::get_if<std::int32_t>(&value_)) return *value;
  return std::nullopt;
}

std::optional<std::int64_t> HostValue::AsLong() const {
  if (const auto* value = std::get_if<std::int64_t>(&value_)) return *value;
  // An Int widens to a Long without loss; AsInt doesn't narrow the other way, even for a small
  // value.
  if (const auto* value = std::get_if<std::int32_t>(&value_)) return *value;
  return std::nullopt;
}

const std::string* HostValue::AsText() const {
  // Points into this value, so the pointer must not outlive it.
  return std::get_if<std::string>(&value_);
}

HostRef HostValue::AsObject() const {
  if (const auto* object = std::get_if<HostRef>(&value_)) return *object;
  return nullptr;
}

nlohmann::ordered_json HostValue::ToTrace() const {
  switch (kind()) {
    case HostKind::Null:
      return nullptr;
    case HostKind::Int:
      return *AsInt();
    case HostKind::Long:
      return *AsLong();
    case HostKind::Text:
      return *AsText();
    case HostKind::Object:
      return std::string(AsObject()->className());
  }
  return nullptr;
}

}  // namespace engine
