// 10,000 chat lines received into the lobby's chat pane scrolled to the end: each line goes out
// as the lobby's chat event, passes the pane's filters, is wrapped into rows and the last page
// is painted at once, as a user watching a busy room sees it. Goal: under 1 ms a line (the
// counter "ms_per_line").
#include "app/online/clientdata.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/chatwin/chatlist.h"
#include "app/onlinewin/chatwin/lobbychatwin.h"
#include "app/toolkit/lists/linewindow.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 10000;
constexpr std::int32_t kOwnId = 5000;
// The writers' ids run from 11 to 30, apart from kOwnId, so no line counts as the user's own.
constexpr int kWriters = 20;

void SetRank(PlayerItem& player, std::int16_t code) {
    ChessClientData client;
    client.userId = player.userId;
    // Id and name are taken from the player itself, so the record differs from it only in the
    // rank.
    client.name = player.GetName();
    client.rankWord = static_cast<std::uint32_t>(code);
    player.UpdateFromClientData(client);
}

// Room lines of the writers, long enough to wrap, every third with emoticons.
std::vector<ClientChatData> MakeLines() {
    std::vector<ClientChatData> lines;
    lines.reserve(kLines);
    for (int k = 0; k < kLines; ++k) {
        std::string text = "line " + std::to_string(k) +
                           ": the position after the exchange on d5 looks balanced to me, "
                           "but the endgame with the bishop pair should be a little better";
        if (k % 3 == 0)
            text += " [EMO_HAPPY] [EMO_LOL]";
        const std::int32_t writer = 11 + k % kWriters;
        ClientChatData line(SString(text.c_str()), writer, kOwnId);
        line.senderName = SString(("player" + std::to_string(writer)).c_str());
        line.flags |= RZStreamData::kKindNote;
        lines.push_back(std::move(line));
    }
    return lines;
}

void BM_ChatListReceiveScrolledToEnd(benchmark::State& state) {
    LobbyTestBed bed;
    ZWInit();
    auto host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    host->ChangeOutputSizePixel(Size(520, 420));
    host->Show();
    LobbyManager manager(LogonIdentity("tester"), nullptr);
    manager.GetLocalPlayer()->userId = kOwnId;
    for (int k = 0; k < kWriters; ++k) {
        auto player = std::make_unique<PlayerItem>(
            11 + k, SString(("player" + std::to_string(11 + k)).c_str()));
        SetRank(*player, 2);
        manager.GetPlayerList()->Append(std::move(player));
    }
    // Built once before the loop, so that composing the texts is not part of the measured time.
    const std::vector<ClientChatData> lines = MakeLines();
    std::int64_t rows = 0;
    // Summed by hand beside the library's own timing, because the per-line counter needs the total
    // as a number.
    std::chrono::steady_clock::duration elapsed{};
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts with an empty pane, made while the timing is paused, so lines kept
        // from an earlier pass cannot slow a later one.
        auto pane = std::make_unique<LobbyChatWin>(host.get(), [&manager] { return &manager; });
        pane->CreateChildren();
        pane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        pane->Show();
        LineWindow& body = *pane->GetList()->GetBody();
        // Settles the painting of the new pane before the clock starts, so the first line does not
        // pay for it.
        body.Update();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (const ClientChatData& line : lines) {
            manager.GetChatAssistant()->Publish(line);
            // Updating after every line makes each one bear its own painting; a single update
            // after the loop would let many lines share one.
            body.Update();
        }
        elapsed += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        // Read before the pane is destroyed in the next step.
        rows += pane->GetList()->GetLineCount();
        pane.reset();
        state.ResumeTiming();
    }
    // For example, one iteration that takes 5 seconds gives 5000 ms over 10,000 lines, or 0.5 ms a
    // line.
    const double lineCount = static_cast<double>(state.iterations()) * kLines;
    state.counters["ms_per_line"] =
        std::chrono::duration<double, std::milli>(elapsed).count() / lineCount;
    state.counters["rows_per_line"] = static_cast<double>(rows) / lineCount;
    // The panes went inside the loop, so with the host gone none of the windows made here is left
    // when ZWExit runs.
    host.reset();
    ZWExit();
}

// One iteration is enough, since it already averages over 10,000 lines.
BENCHMARK(BM_ChatListReceiveScrolledToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
