#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "BenchServer.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/net/RemoteConfigClient.h"

namespace {

// One frame of a runtime with nothing to do (0), and with a remote-configuration fetch always in
// flight against a server that takes 20 ms to answer (1): what a fetch costs the frame, which
// only ever drains the queue its completion comes through.
void BM_RemoteConfigFrame(benchmark::State& state) {
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);
  std::optional<BenchServer> server;
  std::unique_ptr<engine::RemoteConfigClient> client;
  std::function<void(engine::RemoteConfigResult)> again;
  if (state.range(0) == 1) {
    server.emplace([](httplib::Server& routes) {
      routes.Get("/config", [](const httplib::Request&, httplib::Response& reply) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reply.set_content(R"({"adTimer": 45})", "application/json");
      });
    });
    client = std::make_unique<engine::RemoteConfigClient>(rt.mainQueue());
    again = [&](engine::RemoteConfigResult) { client->Fetch(server->Url("/config"), again); };
    client->Fetch(server->Url("/config"), again);
  }
  for (auto _ : state) rt.RunFrame();
  client.reset();  // stops the fetch in flight before the server goes
  rt.Quit();
}
BENCHMARK(BM_RemoteConfigFrame)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
