#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/HostValue.h"

namespace engine {

// A host class or object of our own, answered from a table of members: methods with their
// signatures, and plain data fields. A class's static side is one of these as well (its
// constructor is the method HostBridge::ConstructorName). A call that names no member, or whose
// arguments do not fit the signature, is one error line and none, as a bad call on the phone
// would be one exception in the log.
class LocalObject final : public HostObject {
 public:
  using Body = std::function<std::optional<HostValue>(HostArgs)>;

  explicit LocalObject(std::string className) : className_(std::move(className)) {}

  LocalObject& Method(std::string name, std::vector<HostKind> signature, Body body);
  // A data field: reads give the value last set.
  LocalObject& Set(std::string_view field, HostValue value);

  std::string_view className() const override { return className_; }
  std::optional<HostValue> Call(std::string_view method, HostArgs args) override;
  std::optional<HostValue> Get(std::string_view field) const override;

 private:
  struct MethodEntry {
    std::string name;
    std::vector<HostKind> signature;
    Body body;
  };
  struct FieldEntry {
    std::string name;
    HostValue value;
  };

  std::string className_;
  std::vector<MethodEntry> methods_;
  std::vector<FieldEntry> fields_;
};

}  // namespace engine
