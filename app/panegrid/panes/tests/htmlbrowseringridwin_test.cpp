// The browser pane on the offscreen platform: a page of a local web server shown with the
// five browser buttons, the buttons walking the history, and local files, scripts and other
// schemes refused.
#include "app/panegrid/panes/htmlbrowseringridwin.h"

#include "app/html/view/htmlbrowserwin.h"
#include "common/testing/loopbackhttpserver.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/tests/endguiapplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Drives the browser pane against a web server on the local machine and judges it by the address
// it reports, by script results and by pixels. SetUp writes two small pages into a folder named
// after the process id, starts the server on that folder and then makes the pane. The tests start
// a load and poll a condition through PumpUntil instead of expecting the page when the call
// returns. The first page carries two links: one to the second page, which gives the history a
// step, and one to a local file.
class BrowserPaneTest : public HostWindowTest {
public:
    BrowserPaneTest() : HostWindowTest(Size(520, 380), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        site =
            std::filesystem::temp_directory_path() / ("browserpane-" + std::to_string(::getpid()));
        std::filesystem::create_directories(site);
        std::ofstream(site / "a.html")
            << "<html><body style='background:#ffe4b5;font-size:28px'><h1>Chess news</h1>"
               "<p id='p'>First page</p><a id='next' href='b.html'>next</a>"
               "<a id='file' href='file:///etc/hostname'>file</a></body></html>";
        std::ofstream(site / "b.html") << "<title>B</title><body>Second page</body>";
        server = std::make_unique<ardenix_testing::LoopbackHttpServer>(site);
        // A failed ASSERT only leaves SetUp; the test body is then skipped but TearDown still
        // runs, so it must cope with a pane that was never made.
        ASSERT_GT(server->Port(), 0);
        pane = std::make_unique<HTMLBrowserInGridWin>(host.get());
        ASSERT_NE(pane->GetBrowser(), nullptr);
        ASSERT_TRUE(pane->GetBrowser()->HasBrowser());
        // The tests read the browser's pixel (300, 300), so the browser must stay higher than 300
        // pixels.
        pane->SetPosSizePixel(Point(0, 0), Size(520, 380));
        pane->Show();
    }
    void TearDown() override {
        // The pane goes while its parent, the host, still exists and before the server its page
        // came from; the folder is deleted after the server that serves it.
        pane.reset();
        server.reset();
        std::filesystem::remove_all(site);
        HostWindowTest::TearDown();
    }

    std::string Title() { return pane->GetBrowser()->RunScript("document.title"); }
    bool Shows(const std::string& name) {
        // The name is looked for anywhere in the address, so the server's port does not matter;
        // the ready state keeps a half-loaded page from counting.
        return std::string(pane->GetLocationURL().GetStr()).find(name) != std::string::npos &&
               pane->GetBrowser()->RunScript("document.readyState") == "complete";
    }

    std::filesystem::path site;
    std::unique_ptr<ardenix_testing::LoopbackHttpServer> server;
    std::unique_ptr<HTMLBrowserInGridWin> pane;
};

TEST_F(BrowserPaneTest, ShowsAWebPageUnderItsButtonsAndWalksTheHistory) {
    EXPECT_EQ(pane->GetTitleWindow(), nullptr);
    ASSERT_NE(pane->GetToolBar(), nullptr);
    pane->Navigate(SString(server->Address("a.html").c_str()));
    ASSERT_TRUE(PumpUntil([&] { return Shows("a.html"); }));
    // The page's colour reaches the pane's window once the page is drawn.
    ASSERT_TRUE(PumpUntil(
        [&] { return Pixel(*pane->GetBrowser(), 300, 300) == plat::RGB(0xff, 0xe4, 0xb5); }));
    SaveScreenshot(*pane, "browser-pane.png");

    // Following the link puts a second entry into the history; without it back and forward would
    // have nowhere to go. The closing 0 gives the script a plain number as its result.
    pane->GetBrowser()->RunScript("document.getElementById('next').click(); 0");
    ASSERT_TRUE(PumpUntil([&] { return Shows("b.html"); }));
    EXPECT_TRUE(pane->ProcessMenuCommand(HTMLBrowserInGridWin::kBackCommand));
    ASSERT_TRUE(PumpUntil([&] { return Shows("a.html"); }));
    EXPECT_TRUE(pane->ProcessMenuCommand(HTMLBrowserInGridWin::kForwardCommand));
    ASSERT_TRUE(PumpUntil([&] { return Shows("b.html"); }));
    // Home is chosen while b.html is shown, so the return of a.html, the first address given to
    // Navigate, proves that the command moved.
    EXPECT_TRUE(pane->ProcessMenuCommand(HTMLBrowserInGridWin::kHomeCommand));
    ASSERT_TRUE(PumpUntil([&] { return Shows("a.html"); }));
    EXPECT_TRUE(pane->ProcessMenuCommand(HTMLBrowserInGridWin::kRefreshCommand));
    EXPECT_TRUE(pane->ProcessMenuCommand(HTMLBrowserInGridWin::kStopCommand));
    EXPECT_FALSE(pane->ProcessMenuCommand(4711));
}

TEST_F(BrowserPaneTest, RefusesLocalFilesScriptsAndOtherSchemes) {
    struct Case {
        const char* url;
        bool shown;
    };
    // The scheme counts in capitals too, and a path without a scheme is refused whether absolute
    // or relative.
    for (const Case& c :
         {Case{"http://example.org/", true}, Case{"HTTPS://example.org/", true},
          Case{"about:blank", true}, Case{"file:///etc/passwd", false}, Case{"/etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"ftp://example.org/x.pgn", false},
          Case{"data:text/html,x", false}, Case{"../secret.html", false}})
        EXPECT_EQ(HTMLBrowserInGridWin::IsShownAddress(SString(c.url)), c.shown) << c.url;

    pane->Navigate(SString(server->Address("a.html").c_str()));
    ASSERT_TRUE(PumpUntil([&] { return Shows("a.html"); }));
    // A link of the page to a local file, clicked, and a local file asked for directly.
    pane->GetBrowser()->RunScript("document.getElementById('file').click(); 0");
    pane->Navigate(SString((site / "b.html").c_str()));
    // The click and the direct call can each add a refusal, so the wait accepts any count from 1
    // up.
    ASSERT_TRUE(PumpUntil([&] { return pane->GetRefusedCount() >= 1; }));
    pane->Navigate(SString(server->Address("b.html").c_str()));
    ASSERT_TRUE(PumpUntil([&] { return Shows("b.html"); }));
    // Shows looks only for the name b.html, which the refused local path contains as well, so the
    // scheme needs its own check.
    EXPECT_EQ(std::string(pane->GetLocationURL().GetStr()).find("file:"), std::string::npos);
}

// A page given as HTML text (a room's Info page from the server) is shown, not refused; a
// data address asked for otherwise still is.
TEST_F(BrowserPaneTest, ShowsAPageGivenAsHtml) {
    pane->ShowHtml(
        SString("<html><head><title>Room news</title></head>"
                "<body style='background:#b5e4ff'>Welcome, M\xc3\xbcller</body></html>"));
    ASSERT_TRUE(PumpUntil([&] { return Title() == "Room news"; }));
    ASSERT_TRUE(PumpUntil(
        [&] { return Pixel(*pane->GetBrowser(), 300, 300) == plat::RGB(0xb5, 0xe4, 0xff); }));
    EXPECT_EQ(pane->GetBrowser()->RunScript("document.body.textContent"), "Welcome, M\xc3\xbcller");
    EXPECT_EQ(pane->GetRefusedCount(), 0);
    pane->Navigate(SString("data:text/html,<title>Other</title>"));
    // The count was 0 after ShowHtml, so this single refusal belongs to the data address; the
    // title below shows that the earlier page stays.
    ASSERT_TRUE(PumpUntil([&] { return pane->GetRefusedCount() == 1; }));
    EXPECT_EQ(Title(), "Room news");
}

} // namespace
