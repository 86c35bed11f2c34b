#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MainThread.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace test_support {

// Everything the trace says while alive, each record with the game time and frame it was said
// in (0 outside a runtime). The tests' one sink: the queries pick records by kind and by member
// values and give them back as they are, as JSON lines or as words.
class TraceRecorder final : public engine::TraceSink {
 public:
  struct Entry {
    double time;
    std::int64_t frame;
    std::string kind;
    nlohmann::ordered_json members;

    // The member as text: a string as it is, any other value as JSON, "" when it is absent.
    std::string Value(std::string_view key) const {
      const auto found = members.find(key);
      if (found == members.end()) return "";
      return found->is_string() ? found->get<std::string>() : found->dump();
    }
    // The values of the members named that the record has, in that order, joined by spaces.
    std::string Words(std::initializer_list<std::string_view> keys) const {
      std::string words;
      for (std::string_view key : keys) {
        if (!members.contains(key)) continue;
        if (!words.empty()) words += ' ';
        words += Value(key);
      }
      return words;
    }
    // "kind:{members}", the members in the order they were written.
    std::string Json() const { return kind + ":" + members.dump(); }
  };

  // Member values a record must have, all of them: {{"sdk", "primary"}, {"op", "loaded"}}.
  using Match = std::vector<std::pair<std::string_view, std::string_view>>;

  TraceRecorder() { engine::Trace::SetSink(this); }
  ~TraceRecorder() override { engine::Trace::SetSink(nullptr); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  void Record(std::string_view kind, nlohmann::ordered_json members) override {
    // The trace is the main thread's: a record from anywhere else is a fault the tests look for.
    if (!engine::MainThread::IsCurrent()) heardOffMainThread_ = true;
    const bool running = engine::Runtime::CurrentOrNull() != nullptr;
    entries.push_back({running ? engine::Time::timeAsDouble() : 0,
                       running ? engine::Time::frameCount() : 0, std::string(kind),
                       std::move(members)});
  }

  static bool Matches(const Entry& entry, std::string_view kind, const Match& match) {
    if (entry.kind != kind) return false;
    for (const auto& [key, value] : match)
      if (!entry.members.contains(key) || entry.Value(key) != value) return false;
    return true;
  }
  std::vector<Entry> Of(std::string_view kind, const Match& match = {}) const {
    std::vector<Entry> found;
    for (const Entry& entry : entries)
      if (Matches(entry, kind, match)) found.push_back(entry);
    return found;
  }
  int Count(std::string_view kind, const Match& match = {}) const {
    int count = 0;
    for (const Entry& entry : entries) count += Matches(entry, kind, match);
    return count;
  }
  std::optional<Entry> Last(std::string_view kind) const {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
      if (entry->kind == kind) return *entry;
    return std::nullopt;
  }
  // The game times of the matching records.
  std::vector<double> Times(std::string_view kind, const Match& match = {}) const {
    std::vector<double> times;
    for (const Entry& entry : entries)
      if (Matches(entry, kind, match)) times.push_back(entry.time);
    return times;
  }
  // The members of each record of the kind.
  std::vector<nlohmann::ordered_json> Members(std::string_view kind) const {
    std::vector<nlohmann::ordered_json> found;
    for (const Entry& entry : entries)
      if (entry.kind == kind) found.push_back(entry.members);
    return found;
  }
  // Every record as "kind:{members}".
  std::vector<std::string> Json() const {
    std::vector<std::string> lines;
    for (const Entry& entry : entries) lines.push_back(entry.Json());
    return lines;
  }
  // The records of the kinds given, in the order they came, each in the words of its members
  // named (Entry::Words): ({"signal"}, {"name", "payload"}) reads "onUiOpen true".
  std::vector<std::string> Texts(std::initializer_list<std::string_view> kinds,
                                 std::initializer_list<std::string_view> keys) const {
    std::vector<std::string> texts;
    for (const Entry& entry : entries)
      for (std::string_view kind : kinds)
        if (entry.kind == kind) texts.push_back(entry.Words(keys));
    return texts;
  }

  void Clear() { entries.clear(); }
  std::vector<Entry> Take() { return std::exchange(entries, {}); }
  bool heardOffMainThread() const { return heardOffMainThread_; }

  std::vector<Entry> entries;

 private:
  bool heardOffMainThread_ = false;
};

}  // namespace test_support
