#include "platform/browser/browsercontrol.h"

#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/guiapp.h"
#include "platform/window/syscolor.h"

#include "platform/window/tests/endguiapplication.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// The browser starts slowly on a loaded machine: waits end on the event, this only bounds them.
constexpr int kCeilingMs = 120000;

// Dispatches the thread's messages (and with them the toolkit's events, while a real window
// exists) until `done` answers true.
bool WaitFor(const std::function<bool()>& done, int ceilingMs = kCeilingMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::MSG message;
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Records the events; cancels every navigation whose URL begins with `refuse`.
struct Recorder : plat::BrowserEvents {
    std::vector<std::string> asked;
    std::string refuse = "never:";
    int completed = 0;
    int frames = 0;
    std::string lastComplete;
    // Runs when a document is complete, from inside the notice.
    std::function<void()> onComplete;

    bool BeforeNavigate(const std::string& url) override {
        asked.push_back(url);
        return url.rfind(refuse, 0) == 0;
    }
    void DownloadBegin() override {}
    void DownloadComplete() override {}
    void NavigateComplete(const std::string&) override {}
    void DocumentComplete(const std::string& url) override {
        ++completed;
        lastComplete = url;
        if (onComplete)
            onComplete();
    }
    void FrameChanged() override { ++frames; }
};

class BrowserControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        // A real window, so that the waits take in the toolkit's events.
        window = plat::CreateWindowEx(0, "", "browser test", plat::WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                      100, nullptr, 0);
        folder =
            std::filesystem::temp_directory_path() /
            ("browsercontrol-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        engine = plat::CreateBrowserEngine(events);
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(plat::IsBrowserAvailable()) << "an engine was made";
        engine->Resize(400, 300);
    }
    void TearDown() override {
        engine.reset();
        plat::DestroyWindow(window);
        std::filesystem::remove_all(folder);
    }

    std::string Page(const std::string& name, const std::string& html) {
        const auto path = folder / name;
        std::ofstream(path) << html;
        return path.string();
    }

    // Loads the page and waits until its document is complete.
    void Load(const std::string& url) {
        const int before = events.completed;
        engine->Navigate(url);
        ASSERT_TRUE(WaitFor([&] { return events.completed > before; }));
    }

    std::string Script(const std::string& script) {
        bool ok = false;
        const std::string value = engine->RunScript(script, &ok);
        EXPECT_TRUE(ok) << script;
        return value;
    }

    Recorder events;
    plat::HWND window = nullptr;
    std::filesystem::path folder;
    std::unique_ptr<plat::BrowserEngine> engine;
};

TEST_F(BrowserControlTest, LoadsAPageReadsItThroughScriptsAndDrawsIt) {
    Load(Page("a.html", "<html><head><title>First</title></head>"
                        "<body style='background:#ff0000'>x</body></html>"));
    EXPECT_EQ(Script("document.title"), "First");
    EXPECT_EQ(Script("1 + 2"), "3");
    EXPECT_EQ(Script("document.readyState === 'complete'"), "true");
    EXPECT_NE(engine->GetLocationURL().find("a.html"), std::string::npos);
    ASSERT_TRUE(WaitFor([&] {
        const plat::BrowserFrame frame = engine->GetFrame();
        if (frame.pixels == nullptr || frame.width < 300)
            return false;
        const std::uint8_t* pixel = frame.pixels + 200 * frame.stride + 300 * 4;
        return pixel[2] == 0xFF && pixel[1] == 0 && pixel[0] == 0; // BGRA in memory
    }));
}

// A frame is drawn with its top left corner at the place given; an empty frame draws nothing.
TEST(BrowserFrameDrawing, AFrameIsDrawnAtItsPlaceAndAnEmptyOneNot) {
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HBITMAP bitmap = plat::CreateScreenBitmap(4, 2);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, bitmap);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            plat::SetPixel(dc, x, y, plat::RGB(255, 255, 255));
    // Two pixels in BGRA: red and blue, opaque.
    const std::uint8_t pixels[8] = {0, 0, 255, 255, 255, 0, 0, 255};
    for (const plat::BrowserFrame empty :
         {plat::BrowserFrame{nullptr, 2, 1, 8}, plat::BrowserFrame{pixels, 0, 1, 8},
          plat::BrowserFrame{pixels, 2, 0, 8}})
        plat::DrawBrowserFrame(dc, empty, 0, 0);
    EXPECT_EQ(plat::GetPixel(dc, 0, 0), plat::RGB(255, 255, 255)) << "empty frames draw nothing";
    plat::DrawBrowserFrame(dc, plat::BrowserFrame{pixels, 2, 1, 8}, 1, 1);
    EXPECT_EQ(plat::GetPixel(dc, 1, 1), plat::RGB(255, 0, 0));
    EXPECT_EQ(plat::GetPixel(dc, 2, 1), plat::RGB(0, 0, 255));
    EXPECT_EQ(plat::GetPixel(dc, 0, 1), plat::RGB(255, 255, 255));
    EXPECT_EQ(plat::GetPixel(dc, 1, 0), plat::RGB(255, 255, 255));
    plat::SelectObject(dc, previous);
    plat::DeleteObject(bitmap);
    plat::DeleteDC(dc);
}

TEST_F(BrowserControlTest, NavigationsPassTheHookWhichMayCancelThem) {
    const std::string second = Page("b.html", "<title>Second</title>");
    Load(Page("a.html", "<a id='go' href='b.html'>b</a><a id='no' href='refused.html'>c</a>"));
    events.refuse = "file://" + (folder / "refused.html").string();
    Script("document.getElementById('no').click(); 0");
    ASSERT_TRUE(
        WaitFor([&] { return events.asked.back().find("refused.html") != std::string::npos; }));
    Script("document.getElementById('go').click(); 0");
    ASSERT_TRUE(WaitFor([&] { return Script("document.title") == "Second"; }));
    EXPECT_EQ(engine->GetLocationURL().find("refused"), std::string::npos);
}

TEST_F(BrowserControlTest, ScriptLinksReachTheHookAndRunOnlyWhenNotCancelled) {
    Load(Page("a.html", "<a id='rz' href='javascript:RZLink(tag_game,1)'>game</a>"
                        "<a id='own' href=\"javascript:document.title='ran'\">own</a>"));
    events.refuse = "javascript:RZLink(";
    Script("document.getElementById('rz').click(); 0");
    ASSERT_TRUE(WaitFor([&] {
        return !events.asked.empty() && events.asked.back().find("RZLink") != std::string::npos;
    }));
    EXPECT_EQ(events.asked.back(), "javascript:RZLink(tag_game,1)");
    Script("document.getElementById('own').click(); 0");
    ASSERT_TRUE(WaitFor([&] { return Script("document.title") == "ran"; }));
}

// The script sends its page to another site (a port the browser refuses, so that its error page
// comes at once, from another process) and runs on in the old page for as long as a test may
// wait, so that its answer never comes in time. The wait has no ceiling here: only the new
// page's arrival can end it.
TEST_F(BrowserControlTest, AScriptWhosePageGoesAwayEndsWhenTheNextPageHasLoaded) {
    engine->SetScriptCeiling(std::numeric_limits<int>::max());
    Load(Page("a.html", "<title>A</title>"));
    bool ok = true;
    const std::string script = "location.href = 'http://127.0.0.1:9/';"
                               "const end = Date.now() + " +
                               std::to_string(kCeilingMs) + "; while (Date.now() < end) {} 1";
    engine->RunScript(script, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Script("1 + 1"), "2") << "the new page answers";
}

// A listener of a page's load sends a script of its own (a view turns its edit mode on again
// after every load) while another page's script is waited for: every wait is answered, and
// the sent script has run before any script waited for afterwards. Each round loads the
// second page while the first page's script is waited for.
TEST_F(BrowserControlTest, AScriptSentFromALoadNoticeRunsBeforeTheScriptsWaitedForAfterIt) {
    constexpr int kRounds = 4;
    Load(Page("a.html", "<title>A</title>"));
    Recorder secondEvents;
    std::unique_ptr<plat::BrowserEngine> second = plat::CreateBrowserEngine(secondEvents);
    ASSERT_NE(second, nullptr);
    secondEvents.onComplete = [&] { second->SendScript("document.body.dataset.seen = 'yes'"); };
    for (int round = 0; round < kRounds; ++round) {
        const int before = secondEvents.completed;
        second->Navigate(Page("b" + std::to_string(round) + ".html", "<p>B</p>"));
        Script("const end = Date.now() + 100; while (Date.now() < end) {} 1");
        ASSERT_TRUE(WaitFor([&] { return secondEvents.completed > before; }));
        bool ok = false;
        EXPECT_EQ(second->RunScript("document.body.dataset.seen", &ok), "yes") << round;
        EXPECT_TRUE(ok) << round;
    }
    second.reset();
}

TEST_F(BrowserControlTest, MouseClicksReachThePage) {
    Load(Page("a.html", "<body style='margin:0'><a id='rz' href='javascript:RZLink(tag_text,7)' "
                        "style='display:block;width:200px;height:100px'>text</a></body>"));
    events.refuse = "javascript:";
    ASSERT_TRUE(WaitFor([&] { return engine->GetFrame().pixels != nullptr; }));
    engine->Mouse(plat::BrowserMouse::Press, 50, 50, plat::kBrowserLeftButton, 0);
    engine->Mouse(plat::BrowserMouse::Release, 50, 50, plat::kBrowserLeftButton, 0);
    ASSERT_TRUE(WaitFor([&] {
        return !events.asked.empty() && events.asked.back() == "javascript:RZLink(tag_text,7)";
    }));
}

// The page counts a press as a double click's second only when it follows the last press
// within the double-click time: two clicks at one spot far apart are two single clicks, and a
// quick pair after them is a double click again.
TEST_F(BrowserControlTest, PressesCountAsDoubleClicksOnlyWithinTheDoubleClickTime) {
    using namespace std::chrono_literals;
    Load(Page("a.html", "<body style='margin:0;height:300px'><script>var counts = [];"
                        "addEventListener('mousedown', function (e) { counts.push(e.detail); });"
                        "</script></body>"));
    ASSERT_TRUE(WaitFor([&] { return engine->GetFrame().pixels != nullptr; }));
    const auto click = [&] {
        engine->Mouse(plat::BrowserMouse::Press, 50, 50, plat::kBrowserLeftButton, 0);
        engine->Mouse(plat::BrowserMouse::Release, 50, 50, plat::kBrowserLeftButton, 0);
    };
    const auto countsSeen = [&](std::size_t presses) {
        return WaitFor([&] { return Script("counts.length") == std::to_string(presses); });
    };
    // A click, then a wait well past the double-click time (the toolkit's 400 ms; the tests
    // set no other).
    const auto clickAndLetTheTimePass = [&](std::size_t presses) {
        click();
        const auto pressed = std::chrono::steady_clock::now();
        return countsSeen(presses) &&
               WaitFor([&] { return std::chrono::steady_clock::now() - pressed > 2s; });
    };
    ASSERT_TRUE(clickAndLetTheTimePass(1));
    ASSERT_TRUE(clickAndLetTheTimePass(2));
    click();
    click();
    ASSERT_TRUE(countsSeen(4));
    EXPECT_EQ(Script("counts.join(' ')"), "1 1 1 2");
}

// While the page is edited, a double click on a link follows it at the second press: the
// browser drops a release now and then when it is busy, and the link must open all the same.
TEST_F(BrowserControlTest, ADoubleClickOnALinkOfAnEditedPageFollowsItAtTheSecondPress) {
    Load(Page("a.html", "<body style='margin:0'><a href='http://example.invalid/games.html' "
                        "style='display:block;width:200px;height:100px'>games</a><script>"
                        "var presses = 0; addEventListener('mousedown', function () { ++presses; },"
                        " true);</script></body>"));
    events.refuse = "http://example.invalid/";
    ASSERT_TRUE(WaitFor([&] { return engine->GetFrame().pixels != nullptr; }));
    Script("document.designMode = 'on'; 0");
    engine->Mouse(plat::BrowserMouse::Press, 50, 50, plat::kBrowserLeftButton, 0);
    engine->Mouse(plat::BrowserMouse::Release, 50, 50, plat::kBrowserLeftButton, 0);
    engine->Mouse(plat::BrowserMouse::Press, 50, 50, plat::kBrowserLeftButton, 0);
    ASSERT_TRUE(WaitFor([&] { return Script("presses") == "2"; }));
    // The page has taken the press: the link's request follows within moments.
    EXPECT_TRUE(WaitFor(
        [&] {
            return std::count(events.asked.begin(), events.asked.end(),
                              "http://example.invalid/games.html") == 1;
        },
        10000));
    engine->Mouse(plat::BrowserMouse::Release, 50, 50, plat::kBrowserLeftButton, 0);
}

TEST_F(BrowserControlTest, HistoryGoesBackForwardAndHome) {
    const std::string a = Page("a.html", "<title>A</title>");
    const std::string b = Page("b.html", "<title>B</title>");
    const std::string c = Page("c.html", "<title>C</title>");
    EXPECT_FALSE(engine->GoBack());
    Load(a);
    Load(b);
    Load(c);
    EXPECT_FALSE(engine->GoForward());
    ASSERT_TRUE(engine->GoBack());
    ASSERT_TRUE(WaitFor([&] { return Script("document.title") == "B"; }));
    ASSERT_TRUE(engine->GoHome());
    ASSERT_TRUE(WaitFor([&] { return Script("document.title") == "A"; }));
    EXPECT_FALSE(engine->GoHome());
    ASSERT_TRUE(engine->GoForward());
    ASSERT_TRUE(WaitFor([&] { return Script("document.title") == "B"; }));
}

} // namespace

namespace {

TEST_F(BrowserControlTest, TheVersionIsTheOneThePagesBrowserReports) {
    const std::string version = plat::GetBrowserVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3) << version;
    Load(Page("a.html", "<title>Agent</title>"));
    const std::string agent = Script("navigator.userAgent");
    EXPECT_NE(agent.find("Chrome/" + version), std::string::npos) << agent;
}

} // namespace
