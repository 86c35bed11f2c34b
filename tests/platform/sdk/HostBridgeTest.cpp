#include "platform/sdk/HostBridge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/LocalObject.h"
#include "support/HostCalls.h"

namespace {

using engine::HostBridge;
using engine::HostKind;
using engine::HostRef;
using engine::HostValue;
using engine::LocalObject;

// One class, "Echo", whose static "make"(text) makes an object of that class name with a
// "twice"(long) method and a "name" field; its static "count" field is 7.
class EchoBackend final : public engine::HostBackend {
 public:
  std::optional<HostValue> GetStatic(std::string_view className, std::string_view field) override {
    if (className == "Echo" && field == "count") return HostValue(7);
    return std::nullopt;
  }
  std::optional<HostValue> CallStatic(std::string_view className, std::string_view method,
                                      engine::HostArgs args) override {
    // The size has to be tested before args[0] is read; the order of the conditions guarantees it.
    if (className != "Echo" || method != "make" || args.size() != 1 || !args[0].AsText())
      return std::nullopt;
    // The text becomes the class name of the new object, which is why calls on it are traced as
    // "Thing" and not as "Echo".
    return HostValue(Make(*args[0].AsText()));
  }
  HostRef New(std::string_view className, engine::HostArgs) override {
    return className == "Echo" ? Make("Echo") : nullptr;
  }

 private:
  static HostRef Make(const std::string& name) {
    auto object = std::make_shared<LocalObject>(name);
    // LocalObject checks the arguments against the declared kinds before it runs the function, so
    // the long can be read here without a test of its own.
    object->Set("name", name).Method("twice", {HostKind::Long}, [](engine::HostArgs args) {
      return std::optional<HostValue>(*args[0].AsLong() * 2);
    });
    return object;
  }
};

class HostBridgeTest : public ::testing::Test {
 protected:
  ~HostBridgeTest() override { HostBridge::SetBackend(nullptr); }
  test_support::TraceRecorder trace;
};

TEST_F(HostBridgeTest, EveryCallIsTracedWithItsArgumentsAndNeverItsResult) {
  HostBridge::SetBackend(std::make_shared<EchoBackend>());
  ASSERT_EQ(HostBridge::GetStatic("Echo", "count")->AsInt(), 7);
  HostRef made = HostBridge::CallStatic("Echo", "make", {"Thing"})->AsObject();
  ASSERT_TRUE(made);
  EXPECT_EQ(HostBridge::Call(made, "twice", {std::int64_t{21}})->AsLong(), 42);
  EXPECT_EQ(*HostBridge::Get(made, "name")->AsText(), "Thing");
  HostRef fresh = HostBridge::New("Echo");
  ASSERT_TRUE(fresh);
  // Every kind of argument, to a method that does not exist.
  EXPECT_FALSE(HostBridge::CallStatic("Missing", "all",
                                      {HostValue(), 1, std::int64_t{1} << 40, "text", made}));

  EXPECT_EQ(test_support::HostCallTexts(trace),
            (std::vector<std::string>{
                "Echo.count[]",
                R"(Echo.make["Thing"])",
                "Thing.twice[21]",
                "Thing.name[]",
                "Echo.<init>[]",
                R"(Missing.all[null,1,1099511627776,"text","Thing"])",
            }));
}

TEST_F(HostBridgeTest, WithoutHostClassesEveryCallIsNoneAndNothingIsLogged) {
  engine::LogCapture log;
  EXPECT_FALSE(HostBridge::GetStatic("Echo", "count"));
  EXPECT_FALSE(HostBridge::CallStatic("Echo", "make", {"x"}));
  EXPECT_FALSE(HostBridge::New("Echo"));
  EXPECT_FALSE(HostBridge::CurrentActivity());
  // A call on an object the host never gave is no call at all.
  EXPECT_FALSE(HostBridge::Call(nullptr, "twice", {1}));
  EXPECT_FALSE(HostBridge::Get(nullptr, "name"));
  EXPECT_EQ(trace.Count("host"), 4);
  EXPECT_TRUE(log.lines().empty());
}

// The conversion goes one way: an int can be read as a long, but a long is not narrowed even when
// its value, 5, would fit. Text is not parsed as a number, and an empty object reference becomes
// null.
TEST(HostValueTest, IntAndLongStayApartButALongReadTakesAnInt) {
  EXPECT_EQ(HostValue(5).kind(), HostKind::Int);
  EXPECT_EQ(HostValue(std::int64_t{5}).kind(), HostKind::Long);
  EXPECT_EQ(HostValue(5).AsLong(), 5);
  EXPECT_FALSE(HostValue(std::int64_t{5}).AsInt());
  EXPECT_EQ(HostValue(HostRef()).kind(), HostKind::Null);
  EXPECT_FALSE(HostValue("5").AsLong());
}

TEST(LocalObjectTest, ABadCallIsNoneWithOneErrorLineNamingTheSignature) {
  LocalObject object("Store");
  // Counts runs of the function. It is still 0 after all the refusals, so the arguments are
  // checked before the call.
  int ran = 0;
  object.Method("put", {HostKind::Text, HostKind::Int}, [&ran](engine::HostArgs) {
    ++ran;
    // An answer that holds null, not a missing answer; the fitting call below therefore tests as
    // true.
    return std::optional<HostValue>(HostValue());
  });
  struct Case {
    std::vector<HostValue> args;
    const char* error;
  };
  // Swapped order, a long where an int belongs, one argument too few and one too many.
  const std::vector<Case> cases = {
      {{1, "key"}, "Store.put takes (text, int), not (int, text)"},
      {{"key", std::int64_t{1}}, "Store.put takes (text, int), not (text, long)"},
      {{"key"}, "Store.put takes (text, int), not (text)"},
      {{"key", 1, 2}, "Store.put takes (text, int), not (text, int, int)"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(object.Call("put", c.args));
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
  }
  engine::LogCapture log;
  EXPECT_FALSE(object.Call("get", {}));
  EXPECT_FALSE(object.Get("size"));
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_EQ(ran, 0);
  const std::vector<HostValue> fitting = {"key", 1};
  EXPECT_TRUE(object.Call("put", fitting));
  EXPECT_EQ(ran, 1);
}

}  // namespace
