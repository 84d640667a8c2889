// The chess-file search crawls a small local site and a second one for "other sites".
#include "app/html/chessfilesearch.h"

#include "common/testing/hangwatch.h"
#include "common/testing/loopbackhttpserver.h"
#include "platform/http/httpget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The parent folders are made first, because an output stream creates a file but no folder. The
// stream is a temporary that closes at the end of its statement, so the page is complete on disk
// before a server is asked for it.
void WritePage(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class ChessFileSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, since mkdtemp puts the folder's real
        // name over the six X's in place.
        char pattern[] = "/tmp/ardenix_searchXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    // The servers are locals of the test bodies, so they are gone by the time their folder is
    // removed here.
    void TearDown() override { fs::remove_all(root); }

    // A search over the lists that records its lines and the pages it loaded.
    ChessFileSearch MakeSearch(ChessFileSearchLists& lists) {
        // Both callbacks capture the fixture and not the search, so they keep recording into lines
        // and loaded after the search is returned to the test. The lists belong to the test, which
        // inspects them after the crawl.
        ChessFileSearch search(lists);
        search.SetLineSink([this](const std::string& line) { lines.push_back(line); });
        search.SetPageLoader([this](const std::string& address, std::string& html) {
            // The sites of these tests have a few pages each: a search that asks for more goes
            // round (new addresses for the same pages), and gets no page more.
            if (loaded.size() >= kMostPages) {
                // The failure is reported once. The 21st request finds 20 addresses, reports and
                // is recorded itself; the 22nd finds 21 and is refused silently. Returning false
                // without fetching lets an endless crawl run dry instead of hanging.
                if (loaded.size() == kMostPages)
                    ADD_FAILURE() << "the search asks for more pages than the sites have: "
                                  << address;
                loaded.push_back(address);
                return false;
            }
            loaded.push_back(address);
            std::string error;
            return plat::HttpGet(address, html, error, 30000);
        });
        return search;
    }
    // Picks the reported files out of the recorded lines, in the order of their report. The prefix
    // must stand at the start of the line and is 10 characters long with its space, so substr(10)
    // leaves the bare address.
    std::vector<std::string> Found() const {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind("Gefunden: ", 0) == 0)
                found.push_back(line.substr(10));
        return found;
    }

    // The longest crawl expected here loads three pages, so 20 leaves ample room and still ends a
    // crawl that goes round.
    static constexpr std::size_t kMostPages = 20;
    fs::path root;
    std::vector<std::string> lines;
    std::vector<std::string> loaded;
};

TEST_F(ChessFileSearchTest, ListsChessFilesOfTheSiteAndOfChessSites) {
    // The other site has "chess" in its page's address.
    WritePage(root / "other" / "chess" / "start.html", "<a href=\"d.rzh\">D</a>");
    ardenix_testing::LoopbackHttpServer other(root / "other");
    ASSERT_NE(other.Port(), 0);
    const std::string otherPage = other.Address("chess/start.html");
    WritePage(root / "site" / "index.html",
              "<a href=\"games/a.pgn\">A</a><a href=\"b.PGN\">B</a>"
              "<a href=\"sub/page2.html\">Two</a><a href=\"mailto:me@example.org\">Mail</a>"
              "<a href=\"javascript:go()\">Script</a><a href=\"" +
                  otherPage + "\">Other</a>");
    WritePage(root / "site" / "sub" / "page2.html",
              "<a href=\"c.zip\">C</a><a href=\"../index.html\">Home</a><a href=\"x.php\">X</a>");
    ardenix_testing::LoopbackHttpServer site(root / "site");
    ASSERT_NE(site.Port(), 0);
    const std::string domain = "http://127.0.0.1:" + std::to_string(site.Port()) + "/";

    ChessFileSearchLists lists;
    ChessFileSearch search = MakeSearch(lists);
    ASSERT_TRUE(search.Navigate(domain + "index.html"));
    // The start page is entered as visited by hand before the search. The second page links back
    // to it as "Home", and the expected loads below hold index.html just once.
    lists.visited.push_back(domain + "index.html");
    search.SearchFilesFromView(0, domain);

    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Enter SearchFile (domain=" + domain + ")");
    EXPECT_EQ(lines[1], "nThisDomain = 0 nNewDomains = 0");
    // The upper-case ".PGN" is neither a chess file nor a page.
    EXPECT_EQ(Found(), (std::vector<std::string>{domain + "games/a.pgn", domain + "sub/c.zip",
                                                 other.Address("chess/d.rzh")}));
    // The site's own second page comes before the other site's page, and x.php is neither loaded
    // nor listed as a file.
    EXPECT_EQ(loaded, (std::vector<std::string>{domain + "index.html", domain + "sub/page2.html",
                                                otherPage}));

    // A later search does not visit the pages again.
    lines.clear();
    // Only the records are cleared; the lists keep their visited pages. The one file found below
    // is a.pgn, which the start page itself links, while c.zip and d.rzh hang on pages that are
    // not loaded again.
    loaded.clear();
    ASSERT_TRUE(search.Navigate(domain + "index.html"));
    search.SearchFilesFromView(0, domain);
    EXPECT_EQ(loaded, std::vector<std::string>{domain + "index.html"});
    EXPECT_EQ(Found().size(), 1u);
}

// The third link ends in ".pgn" like a chess file, so it shows that the mail scheme decides before
// the extension does. The single load counted at the end is the one made by Navigate.
TEST_F(ChessFileSearchTest, MailAndScriptLinksFindAndQueueNothing) {
    WritePage(root / "site" / "index.html",
              "<a href=\"mailto:a@example.org\">A</a><a href=\"javascript:go()\">B</a>"
              "<a href=\"mailto:games.pgn\">C</a>");
    ardenix_testing::LoopbackHttpServer site(root / "site");
    ASSERT_NE(site.Port(), 0);
    ChessFileSearchLists lists;
    ChessFileSearch search = MakeSearch(lists);
    ASSERT_TRUE(search.Navigate(site.Address("index.html")));
    search.SearchFilesFromView(0, site.Address(""));
    EXPECT_TRUE(Found().empty());
    EXPECT_TRUE(lists.thisDomain.empty());
    EXPECT_TRUE(lists.newDomains.empty());
    EXPECT_EQ(loaded.size(), 1u);
}

// With 2 as the first argument the linked page stays in the queue, where the 0 of the first test
// has it loaded. next.htm is not written to the site; an attempt to load it would still show as a
// second entry in loaded.
TEST_F(ChessFileSearchTest, DeepSearchOnlyListsAndQueues) {
    WritePage(root / "site" / "index.html", "<a href=\"a.pgn\">A</a><a href=\"next.htm\">N</a>");
    ardenix_testing::LoopbackHttpServer site(root / "site");
    ASSERT_NE(site.Port(), 0);
    ChessFileSearchLists lists;
    ChessFileSearch search = MakeSearch(lists);
    ASSERT_TRUE(search.Navigate(site.Address("index.html")));
    search.SearchFilesFromView(2, site.Address(""));
    EXPECT_EQ(Found(), std::vector<std::string>{site.Address("a.pgn")});
    EXPECT_EQ(lists.thisDomain, std::vector<std::string>{site.Address("next.htm")});
    EXPECT_EQ(loaded.size(), 1u);
}

} // namespace
