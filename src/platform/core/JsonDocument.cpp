#include "platform/core/JsonDocument.h"

#include <limits>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the document as the library's own parser does, with two differences: nesting deeper
// than the limit is refused as it is met (the library has no limit), and a syntax error
// is reported by its byte instead of by throwing.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

  Json document;
  std::optional<std::string> problem;

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
  bool string(Json::string_t& value) { return Add(std::move(value)); }
  bool binary(Json::binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool key(Json::string_t& name) {
    // A repeated name keeps its last value, as with the library's parser.
    member_ = &open_.back()->get_ref<Json::object_t&>()[std::move(name)];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t byte, const std::string&, const Json::exception& error) {
    // 406: a number the lexer read but a double cannot hold (1e400).
    problem = (error.id == 406 ? "a number too large for a double" : "not valid JSON") +
              std::string(" (at byte ") + std::to_string(byte) + ")";
    return false;
  }

 private:
  // The value goes where the text puts it: the whole document, the next element of the open
  // array, or the member just named in the open object.
  template <class Value>
  Json* Place(Value&& value) {
    if (open_.empty()) {
      document = Json(std::forward<Value>(value));
      return &document;
    }
    if (open_.back()->is_array()) {
      auto& elements = open_.back()->get_ref<Json::array_t&>();
      elements.emplace_back(std::forward<Value>(value));
      return &elements.back();
    }
    *member_ = Json(std::forward<Value>(value));
    return member_;
  }
  template <class Value>
  bool Add(Value&& value) {
    Place(std::forward<Value>(value));
    return true;
  }
  bool Open(Json::value_t kind) {
    if (open_.size() == maxDepth_) {
      problem = "nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    open_.push_back(Place(kind));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  // The arrays and objects not yet closed, outermost first. An open one gains no siblings
  // until it closes, so its place stays put.
  std::vector<Json*> open_;
  Json* member_ = nullptr;
  std::size_t maxDepth_;
};

}  // namespace

std::optional<Json> ParseJsonDocument(std::string_view text, const JsonLimits& limits,
                                      std::string& problem) {
  if (text.size() > limits.maxBytes) {
    problem = "more than " + std::to_string(limits.maxBytes) + " bytes";
    return std::nullopt;
  }
  // The library takes a NUL byte for the end of the text: whatever followed would go unread.
  if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    problem = "a NUL byte (at byte " + std::to_string(nul + 1) + ")";
    return std::nullopt;
  }
  DocumentBuilder builder(limits.maxDepth);
  if (!Json::sax_parse(text, &builder)) {
    problem = builder.problem.value_or("not valid JSON");
    return std::nullopt;
  }
  return std::move(builder.document);
}

std::optional<int> JsonInt(const Json& value) {
  constexpr auto Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    const auto v = value.get<Json::number_unsigned_t>();
    if (v <= static_cast<Json::number_unsigned_t>(High)) return static_cast<int>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<Json::number_integer_t>();
    if (v >= Low && v <= High) return static_cast<int>(v);
  }
  return std::nullopt;
}

std::string JsonKindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a number with a fraction, an exponent or more digits than 64 bits hold";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return JsonInt(value) ? "a whole number" : "a whole number out of range";
    default:
      return "not a JSON value";
  }
}

}  // namespace engine
