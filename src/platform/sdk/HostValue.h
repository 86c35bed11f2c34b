#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class HostObject;
using HostRef = std::shared_ptr<HostObject>;

// The kinds of value that cross the host bridge, as the host's method signatures know them.
enum class HostKind { Null, Int, Long, Text, Object };
std::string_view HostKindName(HostKind kind);

// One argument to, or result of, a host call: null, a 32-bit int, a 64-bit int, a text or a host
// object. Int and Long stay apart because the host picks a method by its exact signature.
class HostValue {
 public:
  HostValue() = default;  // null
  HostValue(std::int32_t value) : value_(value) {}
  HostValue(std::int64_t value) : value_(value) {}
  HostValue(std::string value) : value_(std::move(value)) {}
  HostValue(std::string_view value) : value_(std::string(value)) {}
  HostValue(const char* value) : value_(std::string(value)) {}
  HostValue(HostRef object);  // a null reference is the null value

  HostKind kind() const { return static_cast<HostKind>(value_.index()); }
  std::optional<std::int32_t> AsInt() const;
  // A long, or an int widened: what a caller reading a long figure accepts.
  std::optional<std::int64_t> AsLong() const;
  const std::string* AsText() const;
  HostRef AsObject() const;

  // As the trace shows it: texts and numbers as they are, null as null, an object as its class
  // name (its identity would differ from run to run).
  nlohmann::ordered_json ToTrace() const;

 private:
  // In HostKind's order.
  std::variant<std::monostate, std::int32_t, std::int64_t, std::string, HostRef> value_;
};

using HostArgs = std::span<const HostValue>;

// An object living on the host side. Its class answers instance calls and field reads; none
// means the class has no such method or field (or the arguments fit no signature of it).
class HostObject {
 public:
  virtual ~HostObject() = default;
  virtual std::string_view className() const = 0;
  virtual std::optional<HostValue> Call(std::string_view method, HostArgs args) = 0;
  virtual std::optional<HostValue> Get(std::string_view field) const = 0;
};

}  // namespace engine
