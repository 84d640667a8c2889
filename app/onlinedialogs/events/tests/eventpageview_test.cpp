// The event page of a server tournament shown in the program's HTML view, photographed: the
// title and time line, the two links and the standings of a Swiss after its first round.
#include "app/html/view/rzhtmlview.h"
#include "app/online/events/servertournament.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/tests/endguiapplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Counts finished page loads, giving the test a condition to wait for.
class CompletedView : public RZHtmlView {
public:
    using RZHtmlView::RZHtmlView;
    void OnDocumentComplete(const SString&) override { ++completed; }
    int completed = 0;
};

class EventPageView : public HostWindowTest {
public:
    EventPageView() : HostWindowTest(Size(520, 360), true) {}
};

TEST_F(EventPageView, ShowsTheStandingsUnderTheLinks) {
    ServerTournament event(SString("Anna"), nullptr);
    event.title = SString("Spring Swiss");
    event.kind = KindSwiss;
    event.roundCount = 9;
    event.clock = ClockParams(5, 2, 0);
    for (const char* name : {"anna", "bert", "carl", "dora"})
        event.GetPlayers().FindOrAdd(SString(name), 2000, 0);
    // The schedule must exist before GetRound(0) can be read, and the results must be set before
    // the page is built, since the standings come from them.
    ASSERT_TRUE(event.CreateSchedule(4));
    for (TournamentPairing& pairing : event.GetRound(0)->pairings)
        pairing.result = kWhiteWon;
    const std::string html = event.GetEventPageHtml(12000).GetStr();
    // The process id keeps test runs in parallel from writing the same file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("ardenix-eventpage-" + std::to_string(::getpid()) + ".html");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the view opens it.
    std::ofstream(file, std::ios::binary) << html;

    CompletedView view(host.get());
    ASSERT_TRUE(view.HasBrowser());
    view.SetPosSizePixel(Point(0, 0), Size(520, 360));
    view.Show();
    view.Navigate(SString(file.string().c_str()));
    // Loading finishes through messages, so they are pumped until the view reports completion.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return view.completed > 0; }));
    // The size comes from the 12000 passed above: 12000 / 1024 is 11.7, cut to 11.
    EXPECT_NE(html.find("Click here for cross table (11kB)"), std::string::npos);
    SaveScreenshot(view, "tournament-event-page.png");
    std::filesystem::remove(file);
}

} // namespace
