// The time from a dart's release on one side to its arrival in the other side's hand, over
// loopback, in ticks of the default 50 a second: what the watching player waits before the
// dart is thrown again there (one more tick takes it from the holder, one lets it go).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "online/net_link.h"
#include "online/online_session.h"
#include "online/remote_hand.h"

namespace {

const double TICKS_PER_SECOND = 50.0;

void BM_OnlineDartReleaseToOtherSide(benchmark::State& state)
{
    Result<std::unique_ptr<NetLink>> listened = NetLink::listen(0);
    if (!listened.ok()) {
        state.SkipWithError(listened.error().c_str());
        return;
    }
    std::unique_ptr<NetLink> listening = std::move(listened).value();
    const std::uint16_t port = listening->port();
    OnlineSession::Role hostRole;
    hostRole.version = "bench";
    hostRole.name = "Ann";
    OnlineSession host(std::move(listening), hostRole);
    host.offer(OnlineSetup{});
    OnlineSession::Role joinerRole = hostRole;
    joinerRole.hosts = false;
    joinerRole.name = "Bob";
    Result<std::unique_ptr<NetLink>> dialled = NetLink::connect("127.0.0.1", port);
    if (!dialled.ok()) {
        state.SkipWithError(dialled.error().c_str());
        return;
    }
    OnlineSession joiner(std::move(dialled).value(), joinerRole);
    while (!host.playing() || !joiner.playing()) {
        host.poll();
        joiner.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The pad and holder of a 640 x 480 window.
    HandLayout layout;
    layout.padX = 480;
    layout.padY = 240;
    layout.padSize = 160;
    layout.boardSize = 480;
    layout.screenW = 640;
    layout.screenH = 480;
    RemoteHand hostSees(layout), hostAgain(layout), joinerSees(layout), joinerAgain(layout);
    host.attach(&hostSees, &hostAgain, 480);
    joiner.attach(&joinerSees, &joinerAgain, 480);
    host.matchStarted(MatchFormat{});
    joiner.matchStarted(MatchFormat{});

    DartEvent dart;
    double ticks = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.dartThrown(dart);
        // The other side looks once a tick in the game; here as often as it can.
        while (joinerSees.pending() == 0)
            joiner.poll();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        ticks += took.count() * TICKS_PER_SECOND;
        // Thrown there, so that the next dart finds the hand empty.
        TurnView view;
        view.playPhase = Phase::Waiting;
        joinerSees.pointer(view);
        view.playPhase = Phase::DartInHand;
        joinerSees.pointer(view);
    }
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OnlineDartReleaseToOtherSide)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
