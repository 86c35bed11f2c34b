#include "platform/adnetworks/AdAnswers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnetworks/internal/AnswerThread.h"

namespace engine {
namespace {

// A delay that is a whole number of frames lands on its frame although the clock sums its steps
// in floating point.
constexpr double DueSlack = 1e-6;

struct Entry {
  std::int64_t frame = 0;  // scheduled in this frame: handed over in a later one at the earliest
  std::string network;     // empty for a main-thread step
  std::function<void()> work;
};

struct Network {
  std::array<std::unique_ptr<AnswerThread>, AdAnswers::ThreadsPerNetwork> threads;
  std::size_t next = 0;  // barrier delivery takes the threads in turn
};

}  // namespace

struct AdAnswers::State {
  explicit State(Runtime& r) : runtime(r), pick(r.config().seed) {}

  Runtime& runtime;

  mutable std::mutex mutex;
  // By due time, then scheduling order. Guarded by mutex, as answers schedule from their threads.
  std::map<std::pair<double, std::uint64_t>, Entry> pending;
  std::uint64_t scheduled = 0;
  std::atomic<bool> shutDown = false;

  // The clock as the last hand-over saw it, for answers that schedule from their own threads
  // (the runtime's own clock is the main thread's).
  std::atomic<double> now = 0;
  std::atomic<std::int64_t> frame = 0;
  std::atomic<Delivery> delivery = Delivery::Barrier;

  // Main thread only: the hand-over and the shutdown.
  std::map<std::string, Network, std::less<>> networks;
  std::minstd_rand pick;  // free delivery's choice of thread; not the game's generator

  double Now() const { return MainThread::IsCurrent() ? runtime.timeState().realTime : now.load(); }
  std::int64_t Frame() const {
    return MainThread::IsCurrent() ? runtime.timeState().frame : frame.load();
  }

  void Schedule(std::string network, double delay, std::function<void()> work) {
    if (!work) return;
    const double due = Now() + std::max(0.0, delay);
    Entry entry{Frame(), std::move(network), std::move(work)};
    std::lock_guard lock(mutex);
    if (shutDown) return;
    pending.emplace(std::pair(due, scheduled++), std::move(entry));
  }

  std::vector<Entry> TakeDue() {
    const double limit = runtime.timeState().realTime + DueSlack;
    const std::int64_t thisFrame = runtime.timeState().frame;
    std::vector<Entry> due;
    std::lock_guard lock(mutex);
    for (auto it = pending.begin(); it != pending.end() && it->first.first <= limit;) {
      if (it->second.frame >= thisFrame) {
        ++it;
        continue;
      }
      due.push_back(std::move(it->second));
      it = pending.erase(it);
    }
    return due;
  }

  AnswerThread& ThreadFor(const std::string& name) {
    auto it = networks.find(name);
    if (it == networks.end()) it = networks.emplace(name, Network{}).first;
    Network& network = it->second;
    std::size_t index = 0;
    if (delivery == Delivery::Barrier) {
      index = network.next;
      network.next = (network.next + 1) % ThreadsPerNetwork;
    } else {
      index = std::uniform_int_distribution<std::size_t>(0, ThreadsPerNetwork - 1)(pick);
    }
    std::unique_ptr<AnswerThread>& thread = network.threads[index];
    if (!thread) thread = std::make_unique<AnswerThread>();
    return *thread;
  }

  void HandOver() {
    now = runtime.timeState().realTime;
    frame = runtime.timeState().frame;
    for (Entry& entry : TakeDue()) {
      // A step may end the runtime (a quit), and with it the threads.
      if (shutDown) return;
      if (entry.network.empty()) {
        entry.work();
        continue;
      }
      AnswerThread& thread = ThreadFor(entry.network);
      const std::uint64_t ticket = thread.Hand(std::move(entry.work));
      if (delivery == Delivery::Barrier) thread.Await(ticket);
    }
  }

  void ShutDown() {
    decltype(pending) dropped;
    {
      std::lock_guard lock(mutex);
      shutDown = true;
      dropped.swap(pending);
    }
    for (auto& [name, network] : networks)
      for (auto& thread : network.threads)
        if (thread) thread->Stop();
    networks.clear();
  }
};

AdAnswers::AdAnswers(Runtime& runtime) : state_(std::make_unique<State>(runtime)) {
  runtime.AddFrameHook(FramePhase::AnswersDue, [state = state_.get()] {
    if (!state->shutDown) state->HandOver();
  });
}

AdAnswers::~AdAnswers() {
  state_->ShutDown();
}

void AdAnswers::SetDelivery(Delivery delivery) {
  state_->delivery = delivery;
}

AdAnswers::Delivery AdAnswers::delivery() const {
  return state_->delivery;
}

void AdAnswers::OnNetworkThread(std::string_view network, double delay,
                                std::function<void()> answer) {
  state_->Schedule(std::string(network), delay, std::move(answer));
}

void AdAnswers::OnMainThread(double delay, std::function<void()> step) {
  state_->Schedule({}, delay, std::move(step));
}

double AdAnswers::Now() const {
  return state_->Now();
}

std::size_t AdAnswers::Pending() const {
  std::size_t count = 0;
  {
    std::lock_guard lock(state_->mutex);
    count = state_->pending.size();
  }
  // The threads are made and let go of on the main thread only, as this is asked.
  for (auto& [name, network] : state_->networks)
    for (auto& thread : network.threads)
      if (thread) count += static_cast<std::size_t>(thread->Unfinished());
  return count;
}

void AdAnswers::OnShutdown() {
  state_->ShutDown();
}

}  // namespace engine
