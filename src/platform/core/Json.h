#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {

// Reads JSON text into a plain record. A record declares its members with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, so members missing from the text keep the
// record's initial values and members the record lacks are ignored.
//
// Empty text yields no record. Malformed text, a top level that is not an object, a member of
// the wrong type, or a missing member named in `required` yields no record and one error line.
// Nothing is thrown into the caller.
class JsonUtility {
 public:
  template <class T>
  static std::optional<T> FromJson(std::string_view text,
                                   std::initializer_list<std::string_view> required = {}) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      Log::Error("JSON parse error: the text is not valid JSON");
      return std::nullopt;
    }
    if (!doc.is_object()) {
      Log::Error("JSON parse error: the top level is not an object");
      return std::nullopt;
    }
    for (std::string_view name : required) {
      if (!doc.contains(name)) {
        Log::Error("JSON parse error: member '" + std::string(name) + "' is missing");
        return std::nullopt;
      }
    }
    T record{};
    try {
      doc.get_to(record);
    } catch (const nlohmann::json::exception& e) {
      // The library reports type mismatches by throwing; it ends here.
      Log::Error(std::string("JSON parse error: ") + e.what());
      return std::nullopt;
    }
    return record;
  }

  template <class T>
  static std::string ToJson(const T& record) {
    return nlohmann::json(record).dump();
  }
};

}  // namespace engine
