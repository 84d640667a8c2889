// The HTML view with a real browser on the offscreen platform: the document services, an
// item's page shown, edited and stored with its pictures, script links (hostile ones among
// them) clicked, the steps through a page's game links, and the site shown searched for chess
// files.
#include "app/html/view/rzhtmlview.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/system/systeminfo.h"
#include "app/editor/avivideo.h"
#include "app/editor/htmllink.h"
#include "app/html/rzhtmltextitem.h"
#include "app/html/tests/testhomesysteminfo.h"
#include "common/testing/loopbackhttpserver.h"
#include "framework/window/inputevent.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/browser/browsercontrol.h"
#include "platform/window/tests/endguiapplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The view, counting its completed documents.
class CountingView : public RZHtmlView {
public:
    using RZHtmlView::RZHtmlView;
    // The base handling is not called, so this view only counts. Tests that depend on what the
    // view does after a load use EditingView instead.
    void OnDocumentComplete(const SString&) override { ++completed; }
    int completed = 0;
};

// The view, counting its completed documents after its own handling of them.
class EditingView : public RZHtmlView {
public:
    using RZHtmlView::RZHtmlView;
    // The count rises after the base handling has run, so a wait on it also waits for that
    // handling.
    void OnDocumentComplete(const SString& url) override {
        RZHtmlView::OnDocumentComplete(url);
        ++completed;
    }
    int completed = 0;
};

// Gives each test a visible view with a real browser in the host window, a temporary folder of its
// own for pages, and the system information the view works with. Tests write files with Write,
// show them with Load and act on the page through scripts.
class RZHtmlViewTest : public HostWindowTest {
public:
    RZHtmlViewTest() : HostWindowTest(Size(480, 360), true) {}

    void SetUp() override {
        HostWindowTest::SetUp();
        // The process id and the test's name keep tests that run at the same time in separate
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("rzhtmlview-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run that had the same process id would mix its files into
        // this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        systemInfo = std::make_unique<TestHomeSystemInfo>();
        view = std::make_unique<CountingView>(host.get());
        // A fatal failure here ends the set-up, and the test body is then not run, so tests may
        // use the browser without asking again.
        ASSERT_TRUE(view->HasBrowser());
        view->SetPosSizePixel(Point(0, 0), Size(480, 360));
        view->Show();
    }
    void TearDown() override {
        // The view goes first, while the system information, its files and the host window still
        // exist. The host is left to the base class at the end.
        view.reset();
        systemInfo.reset();
        std::filesystem::remove_all(folder);
        HostWindowTest::TearDown();
    }

    // Creates missing parent folders, so a name such as "site/pic.png" works at once. The stream
    // is a temporary that closes at the end of its statement, so the file is complete when its
    // path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Shows the page and waits until it is complete.
    void Load(const std::string& path) {
        // The count is taken before navigating, so the completion of an earlier page cannot pass
        // for this one.
        const int before = view->completed;
        view->Navigate(SString(path.c_str()));
        // A fatal failure leaves only this helper. The calling test goes on and fails in its own
        // checks as well.
        ASSERT_TRUE(PumpUntil([&] { return view->completed > before; }));
    }

    // Clicks the element of the id through the page.
    void Click(const std::string& id) {
        // The id is put between single quotes in the script, so it must not contain one. The
        // closing 0 gives the script a plain value, since click() itself returns nothing.
        view->RunScript("document.getElementById('" + id + "').click(); 0");
    }

    std::filesystem::path folder;
    std::unique_ptr<TestHomeSystemInfo> systemInfo;
    std::unique_ptr<CountingView> view;
};

TEST_F(RZHtmlViewTest, TheBrowsersVersionIsRecordedAndDecidesItsUse) {
    SystemInfo& info = *systemInfo;
    // This has to come before the availability check: the version is still 0 here and is expected
    // to be recorded once that check has run.
    EXPECT_EQ(info.GetBrowserMajorVersion(), 0);
    EXPECT_TRUE(HTMLBrowserWin::IsBrowserAvailable());
    const std::string version = plat::GetBrowserVersion();
    // std::stoi stops at the first character that is not a digit, so a version of the form
    // "120.0.1" compares as 120.
    EXPECT_EQ(info.GetBrowserMajorVersion(), std::stoi(version)) << version;
    EXPECT_TRUE(SystemSnapshot().IsVersion490OrLater());
    // The version the system information records is the one the page's browser gives.
    Load(Write("agent.html", "<title>Agent</title>"));
    EXPECT_NE(view->RunScript("navigator.userAgent").find("Chrome/" + version), std::string::npos);
}

TEST_F(RZHtmlViewTest, DocumentServicesReadAndChangeThePage) {
    // Before any page is loaded the view must answer calmly: not modified, and an empty document
    // text.
    EXPECT_FALSE(view->IsModified());
    EXPECT_EQ(view->GetDocumentHtml().Len(), 0u);
    Load(Write("a.htm", "<html><head><meta http-equiv='Content-Type' "
                        "content='TEXT/HTML; CHARSET=ISO-8859-7'></head><body>"
                        "<a id='a1' href='x.htm'><font color='#0000ff'>One</font></a>"
                        "<a id='a2' href='y.htm'><FONT color=#0000ff size=2>Two</FONT></a>"
                        "<a id='a3' href='z.htm'>Three</a></body></html>"));
    EXPECT_EQ(view->GetCharsetCodePage(), 28597);
    EXPECT_FALSE(view->IsModified());

    // The argument is matched with its case: "on" leaves the edit mode off and only "On" turns it
    // on. The page's own designMode property reads back in lower case either way.
    view->SetDesignMode(SString("on"));
    EXPECT_FALSE(view->IsEditMode());
    EXPECT_EQ(view->RunScript("document.designMode"), "off");
    view->SetDesignMode(SString("On"));
    EXPECT_TRUE(view->IsEditMode());
    EXPECT_EQ(view->RunScript("document.designMode"), "on");

    ASSERT_TRUE(view->RemoveLinkColours());
    EXPECT_EQ(view->RunScript("document.getElementById('a1').innerHTML"), "One");
    // The expected text is the browser's own serialisation, which writes the tag in lower case and
    // quotes the attribute, although the source has FONT and size=2.
    EXPECT_EQ(view->RunScript("document.getElementById('a2').innerHTML"),
              "<font size=\"2\">Two</font>");
    EXPECT_EQ(view->RunScript("document.getElementById('a3').innerHTML"), "Three");
    const std::string html = view->GetDocumentHtml().GetStr();
    EXPECT_NE(html.find("<body>"), std::string::npos);
}

// The edit mode asked while the view has no page to answer (on a loaded machine, a page that
// answers no question within the script's ceiling) is kept: the page that loads next is edited.
TEST_F(RZHtmlViewTest, TheEditModeAskedBeforeThePageAnswersEditsThePageThatLoads) {
    // A view of its own is used because the fixture's view skips the base handling of a completed
    // document, and because no page may have been loaded in it yet.
    EditingView edited(host.get());
    ASSERT_TRUE(edited.HasBrowser());
    edited.SetDesignMode(SString("On"));
    EXPECT_TRUE(edited.IsEditMode());
    edited.Navigate(SString(Write("late.htm", "<body><p>Late</p></body>").c_str()));
    ASSERT_TRUE(PumpUntil([&] { return edited.completed > 0; }));
    EXPECT_TRUE(edited.IsEditMode());
    // The page's state is polled, not read once, so the test does not depend on the page being in
    // edit mode at the moment its completion is counted.
    EXPECT_TRUE(PumpUntil([&] { return edited.RunScript("document.designMode") == "on"; }));
}

TEST_F(RZHtmlViewTest, TypedTextMarksThePageChanged) {
    Load(Write("a.htm", "<body><p id='p'>Start</p></body>"));
    view->SetDesignMode(SString("On"));
    // Places the caret at the end of the paragraph: the range covers its contents and collapses to
    // its end. The typed X therefore lands behind "Start", and the check below can look for
    // "StartX".
    view->RunScript("var r = document.createRange(); r.selectNodeContents("
                    "document.getElementById('p')); r.collapse(false); "
                    "var s = getSelection(); s.removeAllRanges(); s.addRange(r); 0");
    // KEY_A + 23 is the key of X, the 24th letter. The first flag after it is Shift, to match the
    // capital letter given as the character.
    view->KeyInput(KeyEvent('X', KeyCode(KEY_A + 23, 1, 0, 0), 0));
    // The key is handled by the page in its own time, so the change is waited for before the
    // document is read.
    ASSERT_TRUE(PumpUntil([&] { return view->IsModified(); }));
    EXPECT_NE(std::string(view->GetDocumentHtml().GetStr()).find("StartX"), std::string::npos);
    view->ClearModified();
    EXPECT_FALSE(view->IsModified());
}

// Views in edit mode turn the edit mode on again when their pages have loaded, while the
// program is waiting for scripts of another view (a store reading each language's page in
// turn). No wait hangs: every script of the other view is answered and each loaded page is
// edited. The ceiling is short so that a wait left unanswered fails soon; the rounds end at
// the first.
TEST_F(RZHtmlViewTest, PagesLoadedInEditModeAreEditedWhileAnotherViewsScriptsAreWaitedFor) {
    constexpr int kShortCeilingMs = 10000;
    constexpr int kViews = 3;
    constexpr int kRounds = 10;
    // This view stays on one page throughout. It is the other view whose scripts are waited for
    // while the edited views load.
    Load(Write("a.htm", "<title>A</title>"));
    view->SetScriptCeiling(kShortCeilingMs);
    std::vector<std::unique_ptr<EditingView>> edited;
    for (int k = 0; k < kViews; ++k) {
        edited.push_back(std::make_unique<EditingView>(host.get()));
        ASSERT_TRUE(edited.back()->HasBrowser());
        edited.back()->SetScriptCeiling(kShortCeilingMs);
        edited.back()->Navigate(SString(Write("b.htm", "<p>B</p>").c_str()));
        ASSERT_TRUE(PumpUntil([&] { return edited.back()->completed > 0; }));
        // The edit mode is turned on only after a first page has completed, so that in the rounds
        // each new page is loaded by a view already in edit mode.
        edited.back()->SetDesignMode(SString("On"));
    }
    // Doubles as the success output of each script and as the condition of the loop, so an
    // unanswered script stops the rounds.
    bool answered = true;
    for (int round = 0; round < kRounds && answered; ++round) {
        std::vector<int> before;
        for (int k = 0; k < kViews; ++k) {
            // Each view gets a new file in each round, "b0-3.htm" for the first view in round 3,
            // so no navigation goes to the page already shown.
            const std::string page = "b" + std::to_string(k) + "-" + std::to_string(round) + ".htm";
            before.push_back(edited[k]->completed);
            edited[k]->Navigate(SString(Write(page, "<p>" + page + "</p>").c_str()));
        }
        // Compares with the counts taken just before navigating. One view whose count has not
        // moved is enough to keep waiting.
        const auto allLoaded = [&] {
            for (int k = 0; k < kViews; ++k)
                if (edited[k]->completed == before[k])
                    return false;
            return true;
        };
        // The script runs inside the polled condition, so its wait overlaps with the loading of
        // the other views. The condition also ends on an unanswered script, which lets the next
        // check name the round instead of running into the time limit.
        ASSERT_TRUE(PumpUntil([&] {
            view->RunScript("document.title", &answered);
            return !answered || allLoaded();
        }));
        ASSERT_TRUE(answered) << "a script of the other view, round " << round;
        for (int k = 0; k < kViews; ++k)
            EXPECT_EQ(edited[k]->RunScript("document.designMode"), "on") << k << " " << round;
    }
}

TEST_F(RZHtmlViewTest, AnItemIsShownEditedAndStoredWithThePicturesOfItsFolder) {
    // The name fixes where pictures go: the files of Texts.rzh are expected in the folder
    // Texts.html beside it.
    const std::string database = Write("Texts.rzh", "");
    // A picture beside the database (in the page's folder) and one outside it.
    Write("pic.png", "png");
    std::filesystem::create_directories(folder.parent_path());
    // This file lies beside the test's folder, not in it, so the tear-down does not delete it and
    // the test removes it at its end.
    const auto outside = folder.parent_path() / ("outside-" + std::to_string(::getpid()) + ".png");
    std::ofstream(outside) << "secret";
    RZHtmlTextItem item{DirEntry(SString(database.c_str()))};
    item.SetText(SString(("<html><body><p id='t'>First</p><img src='pic.png'>"
                          "<img src='" +
                          outside.string() + "'></body></html>")
                             .c_str()),
                 0);

    // The checks that follow read the page without waiting, so ShowItem must not return before the
    // page is there.
    view->ShowItem(item, 0);
    EXPECT_NE(std::string(view->GetLocationURL().GetStr()).find(".htm"), std::string::npos);
    EXPECT_EQ(view->RunScript("document.getElementById('t').textContent"), "First");
    // Only the live page is changed, not the item. Finding "Changed" in the stored text thus shows
    // that storing reads the page.
    view->RunScript("document.getElementById('t').textContent = 'Changed'; 0");

    const std::string stored = view->StoreIntoItem(item).GetStr();
    EXPECT_NE(stored.find("Changed"), std::string::npos);
    // The picture of the page's folder is copied and its link rewritten, from pic.png to
    // Texts.html/pic.png. The outside picture keeps its absolute path and is not copied, which
    // leaves one side file.
    EXPECT_NE(stored.find("Texts.html/pic.png"), std::string::npos);
    EXPECT_NE(stored.find(outside.string()), std::string::npos);
    ASSERT_EQ(item.sideFiles.GetCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Texts.html" / "pic.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Texts.html" / outside.filename()));
    std::filesystem::remove(outside);
}

TEST_F(RZHtmlViewTest, AWebPageIsStoredWithItsResourcesAndFrames) {
    const std::filesystem::path site = folder / "site";
    Write("site/pic.png", "PNG");
    Write("site/style.css", "body{}");
    // Mixes what is collected with what is not: a style sheet and one picture under two queries
    // are taken, while the server script and the local file are only named.
    Write("site/page.html",
          "<html><head><link rel='stylesheet' href='style.css'></head><body>"
          "<img src='pic.png?v=1'><img src='pic.png?v=2'>"
          "<img src='counter.php'><img src='file:///etc/hostname'></body></html>");
    Write("site/frames.html", "<html><frameset><frame src='frame.html'></frameset></html>");
    Write("site/frame.html", "<body><img src='inner.gif'></body>");
    Write("site/inner.gif", "GIF");
    ardenix_testing::LoopbackHttpServer server(site);
    // A port of 0 would mean that the server is not listening, and no address built from it could
    // load.
    ASSERT_NE(server.Port(), 0);
    const std::string database = Write("Texts.rzh", "");
    const std::filesystem::path files = folder / "Texts.html";
    // A directory is listed in no particular order, so the names are sorted. Both "pic.png" names
    // then come before "style.css" and can be checked by position.
    auto collected = [&files] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(files))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    RZHtmlTextItem item{DirEntry(SString(database.c_str()))};
    // The page is loaded directly and not through ShowItem, so the view has to be told which
    // database its files belong to.
    view->SetDatabasePath(item.GetDatabaseEntry());
    Load(server.Address("page.html"));
    const std::string stored = view->StoreIntoItem(item).GetStr();
    // The two queries of one picture are two files; a server script and a local file named
    // by the web page are not collected.
    const std::vector<std::string> names = collected();
    // Fatal, because the lines below index the list by position.
    ASSERT_EQ(names.size(), 3u) << stored;
    // Only the beginning of the name is checked. How the two copies of the picture are told apart
    // is left open.
    EXPECT_EQ(names[0].rfind("pic.png", 0), 0u);
    EXPECT_EQ(names[1].rfind("pic.png", 0), 0u);
    EXPECT_EQ(names[2], "style.css");
    EXPECT_EQ(item.sideFiles.GetCount(), 3);
    for (const std::string& name : names)
        EXPECT_NE(stored.find("Texts.html/" + name), std::string::npos) << name;
    EXPECT_NE(stored.find("counter.php"), std::string::npos);
    EXPECT_NE(stored.find("file:///etc/hostname"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(files / "hostname"));

    // A frame's page comes along with its own picture beside it.
    RZHtmlTextItem framed{DirEntry(SString(database.c_str()))};
    Load(server.Address("frames.html"));
    const std::string storedFrames = view->StoreIntoItem(framed).GetStr();
    EXPECT_NE(storedFrames.find("Texts.html/frame.html"), std::string::npos) << storedFrames;
    // The count belongs to the new item: the frame's page and its picture. The three files stored
    // for the first item are still in the same folder and do not count here.
    EXPECT_EQ(framed.sideFiles.GetCount(), 2);
    std::ifstream frame(files / "frame.html");
    const std::string framePage{std::istreambuf_iterator<char>(frame), {}};
    // The link inside the stored frame stays relative. It still works because the picture is
    // stored in the same folder as the frame's page.
    EXPECT_NE(framePage.find("src='inner.gif'"), std::string::npos) << framePage;
    EXPECT_TRUE(std::filesystem::exists(files / "inner.gif"));
}

TEST_F(RZHtmlViewTest, RebasingPointsThePageAtItsPreferredPlace) {
    Write("old/pic.png", "png");
    const std::string page =
        Write("old/page.htm", "<img id='i' src='" + (folder / "old" / "pic.png").string() +
                                  "'><a id='a' href='games/a.htm'>A</a>");
    Load(page);
    // The folder "new" is never created, so rebasing must work on the addresses alone and not
    // require that the target exists.
    const std::string preferred = (folder / "new" / "page.htm").string();
    ASSERT_TRUE(view->RebaseCurrentDocument(SString(preferred.c_str()), SString(page.c_str())));
    // getAttribute gives the text as written in the page, whereas the src property would give the
    // address the browser resolved. The absolute old/pic.png moves to new/pic.png, and the
    // relative games/a.htm becomes absolute under new.
    EXPECT_EQ(view->RunScript("document.getElementById('i').getAttribute('src')"),
              (folder / "new" / "pic.png").string());
    EXPECT_EQ(view->RunScript("document.getElementById('a').getAttribute('href')"),
              (folder / "new" / "games" / "a.htm").string());
}

TEST_F(RZHtmlViewTest, AnItemFromTheWebTakesTheFirstLanguageShown) {
    const std::string page = Write("web.htm", "<title>Web</title>");
    RZHtmlTextItem item;
    item.SetWebAddress(SString(("file://" + page).c_str()));
    // With -1 the address belongs to no language yet. Showing language 1 ties it to 1 and loads
    // the address; language 2, shown afterwards, gets its stored text and not the web page.
    item.SetAddressLanguage(-1);
    item.SetText(SString("<title>Stored</title>"), 2);
    view->ShowItem(item, 1);
    EXPECT_EQ(item.GetAddressLanguage(), 1);
    EXPECT_EQ(view->RunScript("document.title"), "Web");
    view->ShowItem(item, 2);
    EXPECT_EQ(view->RunScript("document.title"), "Stored");
}

// Stream links open media files of the page's own folder only: a link that climbs out of it,
// names an absolute path or a tag the program does not know is taken and opens nothing, while
// the page's own media file opens; a script link of the page's own runs in the page.
TEST_F(RZHtmlViewTest, HostileScriptLinksAreTakenAndOpenNothing) {
    // The file really exists, so a link to it that opens nothing was refused and did not merely
    // miss its target.
    const std::string secret = Write("secret.wmv", "x");
    const std::string inside = Write("page/inside.wmv", "x");
    // Builds the link text with the program's own link class, so the names are written in the form
    // the parser reads.
    const auto streamCall = [](const std::string& name) {
        return std::string(HtmlStreamLink(SString(name.c_str())).GetScriptCall().GetStr());
    };
    const std::string page =
        Write("page/a.htm", "<a id='climbing' href='" + streamCall("../secret.wmv") +
                                "'>c</a>"
                                "<a id='deeper' href='" +
                                streamCall("media/../../secret.wmv") +
                                "'>d</a>"
                                "<a id='absolute' href='" +
                                streamCall(secret) +
                                "'>a</a>"
                                "<a id='unknown' href='javascript:RZLink(tag_nothing,1)'>u</a>"
                                "<a id='own' href='" +
                                streamCall("inside.wmv") +
                                "'>o</a>"
                                "<a id='script' href=\"javascript:document.title='ran'\">j</a>");
    std::vector<std::string> opened;
    // Records the path instead of showing a dialog. The opener refers to a local list, so it has
    // to be taken out again before the test can return.
    AviVideo::SetVideoDialogOpener([&opened](const SString& path) {
        opened.emplace_back(path.GetStr());
        return true;
    });
    Load(page);
    view->SetBaseFolder(DirEntry(SString((folder / "page").string().c_str())));
    // Kept to show at the end that none of the clicks, the page's own script included, moved the
    // view to another page.
    const std::string location = view->GetLocationURL().GetStr();
    // The order matters: "own" is clicked last, so its opening marks the point by which the four
    // refused links have been handled.
    for (const char* id : {"climbing", "deeper", "absolute", "unknown", "own"})
        Click(id);
    // The page's own file opens after the others were handled; nothing else opened.
    const bool ownOpened = PumpUntil([&] { return !opened.empty(); });
    // Cleared ahead of the fatal checks, since one of them could leave the test with the opener
    // still pointing at the list.
    AviVideo::SetVideoDialogOpener({});
    ASSERT_TRUE(ownOpened) << "the page's own media file did not open";
    ASSERT_EQ(opened.size(), 1u) << opened.front();
    // Both paths are brought to one form first, because a link in the temporary folder's path or a
    // "." in it would make equal files compare as different.
    EXPECT_EQ(std::filesystem::weakly_canonical(opened[0]),
              std::filesystem::weakly_canonical(inside));
    // This link lacks the prefix of the program's calls, so the navigation is not cancelled and
    // the browser runs the script in the page.
    Click("script");
    ASSERT_TRUE(PumpUntil([&] { return view->RunScript("document.title") == "ran"; }));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(view->GetLocationURL().GetStr(), location);
}

TEST_F(RZHtmlViewTest, GameLinkStepsWrapAroundTheGameLinks) {
    // The headers are equal and only the numbers differ, which is enough for three distinct call
    // texts. A step finds its start by comparing the whole text and takes the first match.
    const std::string one = HtmlGameLink(GameHeader(), 1).GetScriptCall().GetStr();
    const std::string two = HtmlGameLink(GameHeader(), 2).GetScriptCall().GetStr();
    const std::string three = HtmlGameLink(GameHeader(), 3).GetScriptCall().GetStr();
    Load(Write("games.htm", "<a href='" + one + "'>1</a><a href='other.htm'>o</a><a href='" + two +
                                "'>2</a><a href='" + three + "'>3</a>"));
    // The outputs are reused between steps. The 7 is an arbitrary mark that shows whether the
    // value was written.
    SString call;
    int value = 7;
    // Without a database the step stops at the neighbour with -1, its call given.
    EXPECT_EQ(view->StepGameLink(SString(three.c_str()), true, call, value), -1);
    EXPECT_STREQ(call.GetStr(), one.c_str());
    // Going back from the first of four links: (0 - 1) % 4 is -1, and adding 4 gives index 3, the
    // third game.
    EXPECT_EQ(view->StepGameLink(SString(one.c_str()), false, call, value), -1);
    EXPECT_STREQ(call.GetStr(), three.c_str());
    // One step on is index 1, other.htm, which is no game link and is passed over. The second step
    // reaches index 2, the second game.
    EXPECT_EQ(view->StepGameLink(SString(one.c_str()), true, call, value), -1);
    EXPECT_STREQ(call.GetStr(), two.c_str());
    // A text that matches no link leaves both outputs alone.
    call = SString("unchanged");
    EXPECT_EQ(view->StepGameLink(SString("javascript:RZLink(tag_game,9)"), true, call, value), -1);
    EXPECT_STREQ(call.GetStr(), "unchanged");
    EXPECT_EQ(value, 7);

    Load(Write("single.htm", "<a href='" + one + "'>1</a>"));
    // With a single link the loop over steps 1 to count - 1 has no turn. The link is not its own
    // neighbour, and the outputs stay as they were.
    EXPECT_EQ(view->StepGameLink(SString(one.c_str()), true, call, value), -1);
    EXPECT_STREQ(call.GetStr(), "unchanged");
}

TEST_F(RZHtmlViewTest, WebPagesFollowedFromADatabaseTextBecomeTexts) {
    std::vector<std::string> opened;
    // Returning true tells the view that the page was taken. With false it would go on to show the
    // page itself.
    RZHtmlView::SetWebPageOpener([&](const SString& url, const DirEntry&) {
        opened.emplace_back(url.GetStr());
        return true;
    });
    // Asks the view's navigation handler directly, so no request leaves the machine. The result is
    // the cancel flag: true means the page is kept from the browser and waits to be opened as a
    // text.
    auto navigate = [&](const char* url) {
        bool cancel = false;
        view->OnBeforeNavigate(SString(url), 0, SString(), {}, SString(), cancel);
        return cancel;
    };
    // Without a database every page navigates.
    EXPECT_FALSE(navigate("http://example.org/page.html"));
    view->SetDatabasePath(DirEntry(SString((folder / "Texts.rzh").c_str())));
    // The only one of the five calls that is taken. The next three each differ in one point and
    // are left to the browser: the ending .htm, the scheme in capitals and a local file.
    EXPECT_TRUE(navigate("http://example.org/page.html"));
    EXPECT_FALSE(navigate("http://example.org/page.htm"));
    EXPECT_FALSE(navigate("HTTP://example.org/page.html"));
    EXPECT_FALSE(navigate("file:///tmp/page.html"));
    // The page opens from the message loop, once the browser has its answer.
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }));
    // Exactly one entry also shows that the calls answered with false, the one made before the
    // database was set among them, put nothing in the queue.
    EXPECT_EQ(opened, std::vector<std::string>{"http://example.org/page.html"});
    // The opener is shared by all views and refers to this test's list, so it must not outlive the
    // test. An empty opener lets web pages navigate as usual.
    RZHtmlView::SetWebPageOpener(nullptr);
}

TEST_F(RZHtmlViewTest, TheSiteShownIsSearchedForChessFiles) {
    // Three kinds of link: a game file in a subfolder, a further page that names a second game
    // file, and a mail address that is no file.
    Write("site/index.html", "<html><body><a href='games/Fischer.pgn'>Games</a>"
                             "<a href='more.html'>More</a><a href='mailto:me@example.org'>Mail</a>"
                             "</body></html>");
    Write("site/more.html", "<html><body><a href='Spassky.pgn'>More games</a></body></html>");
    ardenix_testing::LoopbackHttpServer server(folder / "site");
    ASSERT_NE(server.Port(), 0);
    Load(server.Address("index.html"));
    FeedBackManager feedback;
    // Constructing the manager makes it the program's current one. The search reports there, so
    // the lines read below would be missing if another manager were in place.
    ASSERT_EQ(GetFeedBackManager(), &feedback);

    // The messages are read straight after this call, so the search must have finished, the second
    // page included, when it returns.
    view->SearchFilesFromView(1, SString(server.Address("").c_str()));

    const std::vector<SString>& lines = feedback.GetMessageList().GetTexts();
    const auto listed = [&](const std::string& address) {
        // A line may hold more than the address, so it is searched for the address and not
        // compared as a whole.
        return std::any_of(lines.begin(), lines.end(), [&](const SString& line) {
            return std::string(line.GetStr()).find(address) != std::string::npos;
        });
    };
    EXPECT_TRUE(listed(server.Address("games/Fischer.pgn")));
    EXPECT_TRUE(listed(server.Address("Spassky.pgn"))) << "the site's other page is searched";
    EXPECT_FALSE(listed("mailto:"));
}

} // namespace
