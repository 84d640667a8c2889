// Keeping a web page: its resources come over HTTP from a small local site, or from files inside
// the page's own folder; references are rewritten to the copies and the copies listed.
#include "app/html/resourcecollector.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "app/html/htmldocument.h"
#include "common/testing/loopbackhttpserver.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Missing parent folders are created first, so a test can write a nested file such as
// site/games/game.pgn in one call. Binary mode keeps the bytes as given, which lets Read compare
// them exactly.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string and no error. Comparing the result with a
// non-empty text therefore also proves that the file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The src, href or dynsrc values of the tags of a page, in order.
std::vector<std::string> Values(const std::string& html, const std::string& tag,
                                const std::string& attribute) {
    // The page is parsed again, so the tests compare the values a reader of the page would get and
    // not the quoting or spacing of the written text.
    HtmlDocument document(html);
    std::vector<std::string> out;
    // A tag without the attribute still adds an entry, "(none)", so the index of a value stays the
    // index of its tag.
    for (const HtmlElement* element : document.Elements(tag))
        out.push_back(element->Get(attribute).value_or("(none)"));
    return out;
}

// Records what the progress displays show: their captions and texts, in order.
class ProgressRecorder : public plat::RecordingUiService {
public:
    // Captions and texts go into one list, which keeps their order relative to each other. The
    // call is then passed on, so the base class goes on recording what it records itself.
    void SetProgressCaption(plat::ProgressId id, const std::string& caption) override {
        shown.push_back(caption);
        RecordingUiService::SetProgressCaption(id, caption);
    }
    void SetProgressText(plat::ProgressId id, int control, const std::string& text) override {
        shown.push_back(text);
        RecordingUiService::SetProgressText(id, control, text);
    }
    // Grows over the whole test. A test that looks at a second run has to clear it first.
    std::vector<std::string> shown;
};

// Gives a test its own temporary folder and a recording user interface, so that message boxes and
// progress texts raised by the collection can be examined afterwards.
class ResourceCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. After the call it holds the path of the new folder.
        char pattern[] = "/tmp/ardenix_collectXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // SetUiService hands back the service it displaces. It has to be put back in TearDown,
        // because ui is a member of the fixture and the installed pointer would otherwise outlive
        // it.
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        plat::SetUiService(previousUi);
        fs::remove_all(root);
    }
    // Besides gathering the full paths in list order, this checks that the entries carry tag 1, so
    // a test calling it checks the tags as well.
    std::vector<std::string> Listed(const DirEntryList& list) const {
        std::vector<std::string> out;
        for (int k = 0; k < list.GetCount(); ++k) {
            EXPECT_EQ(list.GetTag(k), 1);
            out.push_back(list.GetAt(k).GetFull().GetStr());
        }
        return out;
    }
    // The closing slash matters: tests append a rewritten reference such as "page_files/logo.gif"
    // directly to get the path of the copy. The fixture does not create the folder, so what lies
    // in it was put there by the collection.
    std::string Out() const { return (root / "out").string() + "/"; }

    fs::path root;
    ProgressRecorder ui;
    // The service that was installed before the test, held from SetUp to TearDown.
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
};

// One page holds an example of each address rule for pages from the web. A reference is either
// rewritten and its copy listed, or it stays exactly as it was.
TEST_F(ResourceCollectorTest, WebPageBringsItsResourcesAlong) {
    const fs::path site = root / "site";
    Write(site / "pic.png", "PNG");
    Write(site / "logo.gif", "GIF");
    Write(site / "lib.js", "var x;");
    Write(site / "style.css", "body{}");
    Write(site / "games" / "game.pgn", "[Event \"?\"]");
    Write(site / "clip.wma", "WMA");
    // counter.php, movie.swf and other.htm have no file in the site folder. A request for one of
    // them could not succeed, so it would disturb the count of exactly one message box below.
    // missing.png lacks a file too, but its extension is one that is fetched.
    Write(site / "page.html",
          "<html><body><!-- <img src=\"commented.png\"> -->\n"
          "<img src=\"pic.png?v=1\"><img src='pic.png?v=2'>\n"
          "<img src=\"logo.gif\" alt=\"Logo\" onclick=\"return a>b;\"><img src=\"counter.php\">\n"
          "<img src=\"missing.png\"><img src=\"file:///etc/hostname\">\n"
          "<script src=\"lib.js\"></script><link rel=\"StyleSheet\" href=\"style.css\">\n"
          "<embed src=\"clip.wma\"><embed src=\"movie.swf\">\n"
          "<a href=\"games/game.pgn\">Games</a><a href=\"other.htm\">Page</a>\n"
          "<a href=\"#top\">Top</a><a href=\"mailto:me@example.org\">Mail</a>\n"
          "<a href=\"file:///etc/passwd\">Local</a><a href=\"javascript:alert(1)\">Script</a>\n"
          "</body></html>");
    ardenix_testing::LoopbackHttpServer server(site);
    // Port 0 means that the server is not listening. The test stops here, as the checks below need
    // its answers.
    ASSERT_NE(server.Port(), 0);

    DirEntryList collected(10);
    // The page text is handed over and not fetched. The address serves as the base of its relative
    // references: "logo.gif" is asked for beside page.html on the server and stored as
    // page_files/logo.gif below the output folder.
    const std::string stored = ResourceCollector::CollectPage(
        Read(site / "page.html"), server.Address("page.html"), Out(), "page_files", collected);

    const std::vector<std::string> images = Values(stored, "img", "src");
    // The text holds seven img tags, but the one inside the HTML comment is no element, which
    // leaves six. The check is an ASSERT because the indexes 0 to 5 are used next.
    ASSERT_EQ(images.size(), 6u);
    // Two addresses that differ only in their query get two names.
    EXPECT_EQ(images[0].rfind("page_files/pic.png", 0), 0u) << images[0];
    // rfind with position 0 tests for a prefix. The rest of the name is a running number shared by
    // the whole process, so its value depends on what ran before and cannot be written here.
    EXPECT_EQ(images[1].rfind("page_files/pic.png", 0), 0u) << images[1];
    EXPECT_NE(images[0], images[1]);
    // The file is opened through the rewritten reference itself, which proves that the reference
    // and the name of the copy agree.
    EXPECT_EQ(Read(Out() + images[0]), "PNG");
    EXPECT_EQ(Read(Out() + images[1]), "PNG");
    EXPECT_EQ(images[2], "page_files/logo.gif");
    EXPECT_EQ(images[3], "counter.php") << "an unknown extension is not fetched";
    // The server's 404: reported once with the address, the reference still rewritten.
    EXPECT_EQ(images[4], "page_files/missing.png");
    EXPECT_EQ(images[5], "file:///etc/hostname") << "a web page names no local file";
    // The one box belongs to missing.png. The file address and the unknown extensions are passed
    // over without a message.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(server.Address("missing.png")), std::string::npos);

    EXPECT_EQ(Values(stored, "script", "src"), std::vector<std::string>{"page_files/lib.js"});
    EXPECT_EQ(Values(stored, "link", "href"), std::vector<std::string>{"page_files/style.css"});
    EXPECT_EQ(Values(stored, "embed", "src"),
              (std::vector<std::string>{"page_files/clip.wma", "movie.swf"}));
    // Of the six links only the game file is brought along, and it loses its folder:
    // games/game.pgn becomes page_files/game.pgn. other.htm stays a link although a frame's .htm
    // page is fetched, so the choice depends on the tag as well as on the extension.
    EXPECT_EQ(Values(stored, "a", "href"),
              (std::vector<std::string>{"page_files/game.pgn", "other.htm", "#top",
                                        "mailto:me@example.org", "file:///etc/passwd",
                                        "javascript:alert(1)"}));
    EXPECT_EQ(Read(Out() + "page_files/game.pgn"), "[Event \"?\"]");
    EXPECT_NE(stored.find("<!-- <img src=\"commented.png\"> -->"), std::string::npos);
    // Writing the page out turns the ">" inside the attribute value into "&gt;". The value also
    // shows that the parser did not end the tag at that character.
    EXPECT_NE(stored.find("alt=\"Logo\" onclick=\"return a&gt;b;\""), std::string::npos);

    const std::vector<std::string> listed = Listed(collected);
    const std::set<std::string> names(listed.begin(), listed.end());
    // A set drops duplicates, so equal sizes mean that no path was listed twice.
    EXPECT_EQ(names.size(), listed.size()) << "each copy is listed once";
    for (const char* name :
         {"logo.gif", "missing.png", "lib.js", "style.css", "clip.wma", "game.pgn"})
        EXPECT_EQ(names.count(Out() + "page_files/" + name), 1u) << name;
    // Eight are the six names checked above and the two numbered copies of pic.png. missing.png
    // counts although its download failed.
    EXPECT_EQ(listed.size(), 8u);
    // An unchanged reference alone would not show that nothing was copied, so the folder is
    // examined too.
    EXPECT_FALSE(fs::exists(Out() + "page_files/hostname"));
    EXPECT_FALSE(fs::exists(Out() + "page_files/passwd"));
}

// Collecting goes one level deep: a frame's page is fetched together with its images, while the
// frames inside that page are left alone.
TEST_F(ResourceCollectorTest, FramePagesAreCollectedButNotTheirOwnFrames) {
    const fs::path site = root / "site";
    Write(site / "frames.html", "<frameset><frame src=\"inner.htm\"></frameset>");
    Write(site / "inner.htm",
          "<img src=\"inner.png\"><frameset><frame src=\"deep.html\"></frameset>");
    Write(site / "inner.png", "INNER");
    // The inner frame's page and its image do exist on the server. Their absence from the output
    // therefore shows that they were not asked for, and not that a download failed.
    Write(site / "deep.html", "<img src=\"deep.png\">");
    Write(site / "deep.png", "DEEP");
    ardenix_testing::LoopbackHttpServer server(site);
    ASSERT_NE(server.Port(), 0);

    DirEntryList collected(10);
    const std::string stored = ResourceCollector::CollectPage(
        Read(site / "frames.html"), server.Address("frames.html"), Out(), "f", collected);

    // "htm" is fetched like "html".
    EXPECT_EQ(Values(stored, "frame", "src"), std::vector<std::string>{"f/inner.htm"});
    // CollectPage returns the text of the outer page, so the inner page has to be read from its
    // copy. Its image must be "inner.png" there: "f/inner.png" would be looked for in f/f, because
    // inner.htm already lies in f.
    const std::string inner = Read(Out() + "f/inner.htm");
    // The frame page's copies lie beside it and its own frame stays as it was.
    EXPECT_EQ(Values(inner, "img", "src"), std::vector<std::string>{"inner.png"});
    EXPECT_EQ(Values(inner, "frame", "src"), std::vector<std::string>{"deep.html"});
    EXPECT_EQ(Read(Out() + "f/inner.png"), "INNER");
    EXPECT_FALSE(fs::exists(Out() + "f/deep.html"));
    EXPECT_FALSE(fs::exists(Out() + "f/deep.png"));
    // The order counts here: the frame's page is listed before the image found in it.
    EXPECT_EQ(Listed(collected),
              (std::vector<std::string>{Out() + "f/inner.htm", Out() + "f/inner.png"}));
}

// For a page on disk the page's own folder is the limit. References that lead out of it keep their
// text, and their files are not copied.
TEST_F(ResourceCollectorTest, LocalPageCopiesOnlyFilesOfItsOwnFolder) {
    const fs::path page = root / "page";
    Write(page / "pic.png", "LOCAL");
    Write(page / "base.png", "FROM PAGE FOLDER");
    Write(page / "clip.wmv", "WMV");
    Write(page / "sub" / "deep.png", "DEEP");
    // This file lies one level above the page's folder. The page names it by a relative path, a
    // file address, an absolute path, through a symbolic link and in a link call.
    Write(root / "secret.png", "SECRET");
    // The link's own path lies inside the page's folder but its target does not, so comparing the
    // names alone would let it through.
    fs::create_symlink(root / "secret.png", page / "link.png");
    // No file base.png is ever written below the output folder; the one that can be found lies
    // beside the page. The eight images are ordered so that the three to be copied come first.
    const std::string html = "<img src=\"pic.png\"><img src=\"file://" + Out() +
                             "base.png\">"
                             "<img src=\"sub/deep.png\"><img src=\"../secret.png\">"
                             "<img src=\"file://" +
                             (root / "secret.png").string() + "\"><img src=\"" +
                             (root / "secret.png").string() +
                             "\"><img src=\"C:\\secret.png\">"
                             "<img src=\"link.png\">"
                             "<a href=\"javascript:RZLink(tag_stream,clip.wmv,)\">Clip</a>"
                             "<a href=\"javascript:RZLink(tag_stream,../secret.png,)\">Away</a>";

    DirEntryList collected(10);
    const std::string stored = ResourceCollector::CollectPage(html, (page / "page.html").string(),
                                                              Out(), "files", collected);

    // The copies share one flat folder, so sub/deep.png becomes files/deep.png. The five
    // references after it come back character for character.
    EXPECT_EQ(
        Values(stored, "img", "src"),
        (std::vector<std::string>{"files/pic.png", "files/base.png", "files/deep.png",
                                  "../secret.png", "file://" + (root / "secret.png").string(),
                                  (root / "secret.png").string(), "C:\\secret.png", "link.png"}));
    EXPECT_EQ(Read(Out() + "files/pic.png"), "LOCAL");
    // A file address inside the collection folder is read from the page's folder instead.
    EXPECT_EQ(Read(Out() + "files/base.png"), "FROM PAGE FOLDER");
    EXPECT_EQ(Read(Out() + "files/deep.png"), "DEEP");
    EXPECT_FALSE(fs::exists(Out() + "files/secret.png"));
    EXPECT_FALSE(fs::exists(Out() + "files/link.png"));
    const std::vector<std::string> anchors = Values(stored, "a", "href");
    ASSERT_EQ(anchors.size(), 2u);
    // Within a link call only the file argument changes. The tag, the commas and the empty last
    // argument stay, so the call can still be read as before.
    EXPECT_EQ(anchors[0], "javascript:RZLink(tag_stream,files/clip.wmv,)");
    EXPECT_EQ(Read(Out() + "files/clip.wmv"), "WMV");
    EXPECT_EQ(anchors[1], "javascript:RZLink(tag_stream,../secret.png,)");
    // Four copies: pic.png, base.png, deep.png and clip.wmv. Refused references add no entry to
    // the list.
    EXPECT_EQ(collected.GetCount(), 4);
}

// The page has a single image, yet the names of the other steps are expected as well: a step is
// shown even if it finds nothing to do.
TEST_F(ResourceCollectorTest, TheCollectionShowsItsStepsUnderItsTitle) {
    const fs::path page = root / "page";
    Write(page / "pic.png", "LOCAL");
    DirEntryList collected(10);
    ResourceCollector::CollectPage("<img src=\"pic.png\">", (page / "page.html").string(), Out(),
                                   "files", collected);
    // The steps' names follow the title, in the order the steps run.
    const std::vector<std::string> expected = {"Collect files", "Images", "Links",      "Scripts",
                                               "Embeds",        "Frames", "Stylesheets"};
    // Each search begins at the previous match. Other texts may lie between the expected ones, but
    // a step shown too early is not found. This works because no expected text occurs twice.
    auto next = ui.shown.begin();
    for (const std::string& text : expected) {
        next = std::find(next, ui.shown.end(), text);
        ASSERT_NE(next, ui.shown.end()) << text << " not shown in order";
    }
    EXPECT_EQ(collected.GetCount(), 1);

    // A page with nothing to bring shows no display.
    ui.shown.clear();
    // A link to a place within the page counts as nothing to bring, so the title must not appear.
    // The texts of the first run were cleared before, as they contain it.
    ResourceCollector::CollectPage("<p>Text</p><a href=\"#top\">Top</a>",
                                   (page / "page.html").string(), Out(), "files", collected);
    EXPECT_EQ(std::count(ui.shown.begin(), ui.shown.end(), "Collect files"), 0);
}

// Rebasing changes addresses in a parsed page and copies nothing; the test creates none of the
// files it names. The second argument is the place the page should have, the third the place where
// it was written.
TEST_F(ResourceCollectorTest, RebasingPointsImagesAndLinksAtThePreferredPlace) {
    ResourceCollector collector(Out(), "files");
    HtmlDocument document("<img src=\"file:///tmp/fallback/pic%20one.png\">"
                          "<img src=\"http://example.org/x.png\">"
                          "<a href=\"games/a.htm?x=1\">A</a><a href=\"#here\">B</a>"
                          "<a href=\"http://example.org/\">C</a>"
                          "<a href=\"javascript:RZLink(tag_stream,clip.wmv,)\">D</a>"
                          "<a href=\"javascript:RZLink(tag_game,1)\">E</a>");
    ASSERT_TRUE(
        collector.RebaseDocument(document, "/data/texts/page.html", "/tmp/fallback/page.html"));
    const std::string html = document.ToHtml();
    EXPECT_EQ(Values(html, "img", "src"),
              (std::vector<std::string>{"/data/texts/pic one.png", "http://example.org/x.png"}));
    const std::vector<std::string> anchors = Values(html, "a", "href");
    ASSERT_EQ(anchors.size(), 5u);
    // Just the beginning is compared, since "?x=1" is replaced by a running number behind ".htm"
    // whose value is not fixed.
    EXPECT_EQ(anchors[0].rfind("/data/texts/games/a.htm", 0), 0u) << anchors[0];
    EXPECT_NE(anchors[0], "/data/texts/games/a.htm") << "the query becomes a counter";
    EXPECT_EQ(anchors[1], "#here");
    EXPECT_EQ(anchors[2], "http://example.org/");
    EXPECT_EQ(anchors[3], "javascript:RZLink(tag_stream,/data/texts/clip.wmv,)");
    EXPECT_EQ(anchors[4], "javascript:RZLink(tag_game,1)") << "an empty answer keeps the link";
}

} // namespace
