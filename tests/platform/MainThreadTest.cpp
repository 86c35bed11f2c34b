/*
 * Checks that deactivating an object from a second thread aborts the process with a message naming
 * SetActive.
 */
#include "platform/core/MainThread.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/GameObject.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

TEST(MainThreadDeathTest, GameFacingCallFromAnotherThreadAborts) {
  // In this style the child process re-runs the test from its start instead of merely forking.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TestRuntime t;
        engine::GameObject& object = t.rt.CreateObject("O");
        std::thread([&object] { object.SetActive(false); }).join();
      },
      "SetActive called off the main thread");
}

}  // namespace
}  // namespace platform_test
