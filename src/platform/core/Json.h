#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/JsonDocument.h"
#include "platform/core/Log.h"

namespace engine {

// Reads JSON text into a plain record. A record declares its members with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, so members missing from the text keep the
// record's initial values and members the record lacks are ignored.
//
// Empty text yields no record. Text refused by ParseJsonDocument (size, NUL byte, nesting,
// syntax), a top level that is not an object, a member of the wrong type or out of its range,
// or a missing member named in `required` yields no record and one error line. Nothing is
// thrown into the caller.
class JsonUtility {
 public:
  template <class T>
  static std::optional<T> FromJson(std::string_view text,
                                   std::initializer_list<std::string_view> required = {}) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    std::string problem;
    std::optional<nlohmann::json> doc = ParseJsonDocument(text, {}, problem);
    if (!doc) {
      Log::Error("JSON parse error: " + problem);
      return std::nullopt;
    }
    if (!doc->is_object()) {
      Log::Error("JSON parse error: the top level is not an object");
      return std::nullopt;
    }
    for (std::string_view name : required) {
      if (!doc->contains(name)) {
        Log::Error("JSON parse error: member '" + std::string(name) + "' is missing");
        return std::nullopt;
      }
    }
    T record{};
    try {
      // The library casts a real to an integer member unchecked, and 1e300 overflows. A first
      // pass with every real replaced by 0.5 shows which places the record holds as integers;
      // there only a whole number within range is let through, written as an integer.
      nlohmann::json probe = *doc;
      PutHalves(probe);
      T shape{};
      probe.get_to(shape);
      if (!WholeNumbersAt(*doc, nlohmann::json(shape))) {
        Log::Error("JSON parse error: a member does not fit its type (fraction, range or kind)");
        return std::nullopt;
      }
      doc->get_to(record);
    } catch (const nlohmann::json::exception& e) {
      // The library reports type mismatches by throwing; it ends here.
      Log::Error(std::string("JSON parse error: ") + e.what());
      return std::nullopt;
    }
    // The library converts numbers silently (1.5 to 1, 5000000000 wrapped, true to 1); reading
    // the record back and comparing catches every member that did not survive the trip.
    if (!SameValues(*doc, nlohmann::json(record))) {
      Log::Error("JSON parse error: a member does not fit its type (fraction, range or kind)");
      return std::nullopt;
    }
    return record;
  }

  // True when every member the record kept has the value the text gave it. Members the text
  // lacks kept their initial values; members the record lacks are ignored.
  static bool SameValues(const nlohmann::json& text, const nlohmann::json& kept) {
    if (kept.is_object()) {
      if (!text.is_object()) return false;
      for (auto it = kept.begin(); it != kept.end(); ++it) {
        auto found = text.find(it.key());
        if (found != text.end() && !SameValues(*found, it.value())) return false;
      }
      return true;
    }
    if (kept.is_array()) {
      if (!text.is_array() || text.size() != kept.size()) return false;
      for (size_t i = 0; i < kept.size(); ++i)
        if (!SameValues(text[i], kept[i])) return false;
      return true;
    }
    if (kept.is_boolean() != text.is_boolean()) return false;
    if (kept.is_number_float() && text.is_number()) {
      // A float member rounds what it read; a double keeps it.
      double a = text.get<double>(), b = kept.get<double>();
      return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a));
    }
    return text == kept;
  }

  // Every real in the document becomes 0.5, which every arithmetic type holds.
  static void PutHalves(nlohmann::json& value) {
    if (value.is_number_float()) value = 0.5;
    if (value.is_structured())
      for (auto& element : value) PutHalves(element);
  }

  // Rewrites each real at a place where `shape` holds an integer as that integer, when it is a
  // whole number an int64 holds; false when one is not (SameValues then checks the width).
  static bool WholeNumbersAt(nlohmann::json& text, const nlohmann::json& shape) {
    if (shape.is_object() && text.is_object()) {
      for (auto it = shape.begin(); it != shape.end(); ++it) {
        auto found = text.find(it.key());
        if (found != text.end() && !WholeNumbersAt(*found, it.value())) return false;
      }
      return true;
    }
    if (shape.is_array() && text.is_array()) {
      for (size_t i = 0; i < shape.size() && i < text.size(); ++i)
        if (!WholeNumbersAt(text[i], shape[i])) return false;
      return true;
    }
    if (!text.is_number_float() || !(shape.is_number_integer() || shape.is_number_unsigned()))
      return true;
    const double real = text.get<double>();
    constexpr double Limit = 9223372036854775808.0;  // 2^63
    if (!(real >= -Limit && real < Limit) || std::trunc(real) != real) return false;
    text = static_cast<std::int64_t>(real);
    return true;
  }

  template <class T>
  static std::string ToJson(const T& record) {
    return nlohmann::json(record).dump();
  }
};

}  // namespace engine
