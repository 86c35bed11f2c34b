#include "platform/adnetworks/AdAnswers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/adnetworks/AdRig.h"
#include "platform/core/MainThread.h"

namespace platform_test {
namespace {

using engine::AdAnswers;

class Answers : public ::testing::Test {
 protected:
  TestRuntime t;
  AdAnswers& answers = t.rt.Extension<AdAnswers>();
  SharedLog log;

  void Net(std::string_view network, double delay, std::string what) {
    answers.OnNetworkThread(network, delay, [this, what] { log.Add(what); });
  }
  void Main(double delay, std::string what) {
    answers.OnMainThread(delay, [this, what] { log.Add(what); });
  }
};

TEST_F(Answers, BarrierDeliveryRunsByDueTimeThenSchedulingOrderAndNetworksOnTheirThreads) {
  Net("primary", 0.5, "p1");
  Main(0.25, "m1");
  Net("mediation", 0.25, "n1");
  Net("primary", 0.5, "p2");
  Main(0.5, "m2");
  Net("consent", 0.5, "c1");
  Net("primary", -3, "p0");  // a negative delay is none

  t.rt.RunFrame();
  EXPECT_EQ(log.Take(), (Lines{"p0 @net"}));
  t.rt.RunFrames(13);
  EXPECT_EQ(log.Take(), Lines{});
  t.rt.RunFrame();  // 0.25 s
  EXPECT_EQ(log.Take(), (Lines{"m1 @main", "n1 @net"}));
  t.rt.RunFrames(14);
  EXPECT_EQ(log.Take(), Lines{});
  t.rt.RunFrame();  // 0.5 s
  EXPECT_EQ(log.Take(), (Lines{"p1 @net", "p2 @net", "m2 @main", "c1 @net"}));
  EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(Answers, AnAnswerDueNowRunsInTheNextFrameWhoeverSchedulesIt) {
  t.rt.RunFrame();
  Main(0, "from between frames");
  answers.OnNetworkThread("primary", 0, [this] {
    log.Add("answer");
    // From within the hand-over, on its thread: never the same hand-over.
    answers.OnNetworkThread("primary", 0, [this] { log.Add("follow-up"); });
    answers.OnMainThread(0, [this] { log.Add("step"); });
  });
  t.rt.RunFrame();
  EXPECT_EQ(log.Take(), (Lines{"from between frames @main", "answer @net"}));
  EXPECT_EQ(answers.Pending(), 2u);
  t.rt.RunFrame();
  EXPECT_EQ(log.Take(), (Lines{"follow-up @net", "step @main"}));
}

TEST_F(Answers, AnAnswerDueNowFromASceneLoadAtTheFramesStartWaitsForTheNextFrameToo) {
  t.rt.RegisterScene("Next", 1, [this](engine::Runtime&) { Net("primary", 0, "from the load"); });
  t.rt.LoadScene("Next");
  t.rt.RunFrame();  // carries the load out before its answers are handed over
  EXPECT_EQ(log.Take(), Lines{});
  t.rt.RunFrame();
  EXPECT_EQ(log.Take(), (Lines{"from the load @net"}));
}

TEST_F(Answers, WhatAnAnswerPostsRunsInTheSameFramesDrain) {
  std::vector<std::int64_t> ranIn;
  answers.OnNetworkThread("mediation", 0.1, [&] {
    t.rt.mainQueue().Post([&] { ranIn.push_back(engine::Time::frameCount()); });
  });
  t.rt.RunFrames(6);

  EXPECT_EQ(ranIn, (std::vector<std::int64_t>{6}));
}

TEST_F(Answers, NothingRunsAfterShutdownAndLaterSchedulingIsDropped) {
  Net("primary", 0, "pending");
  Main(1, "later");
  t.rt.Quit();
  EXPECT_EQ(answers.Pending(), 0u);
  Net("primary", 0, "after");
  Main(0, "after");
  EXPECT_EQ(answers.Pending(), 0u);
  t.rt.RunFrames(100);

  EXPECT_EQ(log.Take(), Lines{});
}

TEST_F(Answers, AStepThatEndsTheRuntimeStopsTheHandOver) {
  Main(0, "first");
  answers.OnMainThread(0, [this] { t.rt.Quit(); });
  Net("primary", 0, "never");
  t.rt.RunFrame();

  EXPECT_EQ(log.Take(), (Lines{"first @main"}));
}

TEST_F(Answers, FreeDeliveryHandsEverythingOverFromSeveralThreadsWithoutWaiting) {
  answers.SetDelivery(AdAnswers::Delivery::Free);
  constexpr int PerNetwork = 200;
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> ran = 0;
  for (int i = 0; i < PerNetwork; ++i) {
    for (std::string_view network : {"primary", "mediation"}) {
      answers.OnNetworkThread(network, (i % 7) / 60.0, [&] {
        {
          std::lock_guard lock(mutex);
          threads.insert(std::this_thread::get_id());
        }
        ++ran;
      });
    }
  }
  // Every answer is due within a few frames; a loaded machine may be slow to run the threads, so
  // the frames go on (yielding) until all have run or a generous wall-clock limit passes.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int frame = 0; ran < 2 * PerNetwork && std::chrono::steady_clock::now() < limit; ++frame) {
    t.rt.RunFrame();
    if (frame > 1000) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }

  EXPECT_EQ(ran, 2 * PerNetwork);
  std::lock_guard lock(mutex);
  // Each network's own threads, never the main one. One thread of a network may take every one
  // of its answers before the other wakes, so the count is a range.
  EXPECT_GE(threads.size(), 2u);
  EXPECT_LE(threads.size(), 2u * AdAnswers::ThreadsPerNetwork);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace platform_test
