// A database text published with the games: its page is written by the text's own HTML writer
// with the publication's head, footer and escaping; its game links become replay games of the
// page, or stay link calls when no games are published; a link to a game the database lacks
// adds no replay game, and a pinned note gets a page of its own, which goes up with the text's.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/pinnotelink.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textfragment.h"
#include "app/publishing/htmlmanager.h"
#include "app/publishing/tests/publishtesthelpers.h"
#include "platform/internet/tests/internetpeer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using publishtest::GameFromFile;
using publishtest::ListOptions;
using publishtest::OutputFolder;
using publishtest::ReadText;

// What the text holds after its game link.
struct TextExtras {
    // A second game link, to a game the database does not hold.
    bool missingGame = false;
    // A pinned note whose own text is this (none when empty).
    std::string note;
};

// A pinned note link with the shown text "pin" and the note's plain text.
std::unique_ptr<PinNoteLink> NoteLink(const std::string& noteText) {
    CBuffer counter(0);
    const TextFragment note{SString(noteText.c_str())};
    counter.WriteString(SString("pin"));
    note.Write(counter);
    CBuffer writer(counter.GetPosition());
    writer.WriteString(SString("pin"));
    note.Write(writer);
    CBuffer reader(writer.GetBytes().data(), writer.GetBytes().size());
    return std::make_unique<PinNoteLink>(reader);
}

// A native database holding a real game and a text whose game link names it.
class DatabaseWithText {
public:
    explicit DatabaseWithText(const std::filesystem::path& folder, const TextExtras& extras = {})
        : database(SString((folder / "texts.rzh").string().c_str()), true, false), links(database),
          linkContext(&links) {
        std::unique_ptr<RZGame> game = GameFromFile("pgn-extract_test_fischer.pgn", 1);
        EXPECT_EQ(database.AppendGame(game.get()), 0);
        GameHeader header;
        EXPECT_EQ(database.LoadHeader(1, &header), 0);
        // The text is written by the editor's document and stored as a database text.
        RZText written;
        const std::string before = "Caf\xe9 <report> game: ";
        EXPECT_TRUE(written.InsertChars(0, reinterpret_cast<const std::uint8_t*>(before.data()),
                                        before.size(), false, false));
        EXPECT_GT(written.InsertLink(before.size(), std::make_unique<GameLink>(header), false), 0);
        if (extras.missingGame) {
            // Every field the database's search compares differs from the stored game's.
            GameHeader missing = header;
            missing.whitePlayer = RZPlayer(SString("Nobody"), SString("Anna"));
            missing.blackPlayer = RZPlayer(SString("Noone"), SString("Bert"));
            missing.tournament = RZTournament();
            missing.SetRound(static_cast<std::uint8_t>(header.GetRound() + 7));
            missing.SetSubRound(static_cast<std::uint8_t>(header.GetSubRound() + 3));
            missing.SetWhiteElo(1111);
            missing.SetBlackElo(1112);
            missing.SetResult((header.GetResult() + 1) % 3);
            missing.SetDate(header.GetDate() + (5 << 9) + 1);
            missing.SetLastByte(static_cast<std::uint16_t>(header.GetLastByte() + 9));
            EXPECT_GT(
                written.InsertLink(written.GetLength(), std::make_unique<GameLink>(missing), false),
                0);
        }
        if (!extras.note.empty())
            EXPECT_GT(written.InsertLink(written.GetLength(), NoteLink(extras.note), false), 0);
        SString chars;
        SString format;
        EXPECT_TRUE(written.Save(chars, format));
        RZTextItem item;
        item.SetTitle(SString("Report"), 0);
        item.SetText(chars, 0);
        item.SetFormat(format, 0);
        item.header.tournament = header.tournament;
        EXPECT_EQ(database.AppendTextItem(&item), 0);
    }

    // The stored text item loaded into a text whose links point into the database.
    std::unique_ptr<RZText> LoadText() {
        std::unique_ptr<RZBaseTextItem> item(database.LoadTextItem(database.GetGameCount()));
        auto* plain = dynamic_cast<RZTextItem*>(item.get());
        auto text = std::make_unique<RZText>();
        if (plain == nullptr || !text->Load(plain->GetText(0), plain->GetFormat(0), linkContext))
            return nullptr;
        return text;
    }

    PublishedTextPage::GameLoader Loader() {
        return [this](int n) {
            auto game = std::make_unique<RZGame>();
            return database.LoadGame(n, game.get(), 0) == 0 ? std::move(game) : nullptr;
        };
    }

private:
    RzgDatabase database;
    RzgLinkDatabase links;
    EditorLinkManager linkContext;
};

TEST(PublishedText, GameLinksBecomeReplayGamesOfTheTextPage) {
    OutputFolder folder;
    DatabaseWithText source(folder.path);
    std::unique_ptr<RZText> text = source.LoadText();
    ASSERT_NE(text, nullptr);
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    ASSERT_TRUE(
        generator.PublishText(*text, SString("Report"), SString("report.htm"), source.Loader()));

    const std::string page = ReadText(folder.path / "report.htm");
    // The publication's head and footer, the text escaped as on its other pages.
    EXPECT_NE(page.find("<TITLE>Report</TITLE>"), std::string::npos) << page;
    EXPECT_NE(page.find("Ardenix HTML Publisher"), std::string::npos);
    EXPECT_NE(page.find("Caf&#233; &#60;report&#62; game:"), std::string::npos) << page;
    EXPECT_NE(page.find("Generated with"), std::string::npos);
    // The linked game is a replay game of the page with its script.
    EXPECT_NE(page.find("<A name=\"game1\"></A>"), std::string::npos) << page;
    EXPECT_NE(page.find("onLoad=\" Init('gif/'); InitGames();"), std::string::npos) << page;
    EXPECT_NE(page.find("Fischer"), std::string::npos);
    EXPECT_EQ(page.find("RZLink(tag_game"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "gamesj0.js"));
    EXPECT_EQ(publishtest::TidyErrors(folder.path / "report.htm"), "");
}

TEST(PublishedText, WithoutGamesTheGameLinkStaysALinkCall) {
    OutputFolder folder;
    DatabaseWithText source(folder.path);
    std::unique_ptr<RZText> text = source.LoadText();
    ASSERT_NE(text, nullptr);
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    ASSERT_TRUE(generator.PublishText(*text, SString("Report"), SString("report.htm"), nullptr));

    const std::string page = ReadText(folder.path / "report.htm");
    EXPECT_NE(page.find("RZLink(tag_game,Fischer"), std::string::npos) << page;
    EXPECT_EQ(page.find("<SCRIPT"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "gamesj0.js"));
}

// A text published under the main page's name stands in the live publication in place of the
// index page; a text under another name leaves the index page to be written.
TEST(PublishedText, ATextPublishedAsTheMainPageIsNotReplacedByTheIndexPage) {
    for (const bool asMainPage : {true, false}) {
        OutputFolder folder;
        DatabaseWithText source(folder.path);
        std::unique_ptr<RZText> text = source.LoadText();
        ASSERT_NE(text, nullptr);
        HTMLManager generator;
        generator.SetOptions(ListOptions(folder.path));
        const SString mainPage = generator.GetIndexFileName();
        ASSERT_STREQ(mainPage.GetStr(), "Games.htm");
        const SString name = asMainPage ? mainPage : SString("report.htm");
        ASSERT_TRUE(generator.PublishText(*text, SString("Report"), name, nullptr));
        const std::string published = ReadText(folder.path / name.GetStr());
        // Nothing answers on port 1 of the loopback address: the pages are written, the upload
        // fails.
        EXPECT_FALSE(generator.PublishLivePage(SString("127.0.0.1:1"), SString("site"),
                                               SString("web"), SString("pw"),
                                               plat::FtpSecurity::Plain));
        const std::string index = ReadText(folder.path / mainPage.GetStr());
        if (asMainPage)
            EXPECT_EQ(index, published);
        else
            EXPECT_NE(index.find("<title>Live Games</title>"), std::string::npos) << index;
    }
}

TEST(PublishedText, AnOutputFolderThatCannotBeWrittenIsReported) {
    OutputFolder folder;
    DatabaseWithText source(folder.path);
    std::unique_ptr<RZText> text = source.LoadText();
    ASSERT_NE(text, nullptr);
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path / "no such folder"));
    EXPECT_FALSE(generator.PublishText(*text, SString("Report"), SString("report.htm"), nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "no such folder" / "report.htm"));
}

TEST(PublishedText, ALinkToAGameNotInTheDatabaseAddsNoReplayGame) {
    OutputFolder folder;
    DatabaseWithText source(folder.path, {.missingGame = true});
    std::unique_ptr<RZText> text = source.LoadText();
    ASSERT_NE(text, nullptr);
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    ASSERT_TRUE(
        generator.PublishText(*text, SString("Report"), SString("report.htm"), source.Loader()));

    // The page's start shows the one game it holds; a second call would name a game that the
    // page does not define.
    const std::string script = ReadText(folder.path / "gamesj0c.js");
    EXPECT_EQ(publishtest::Occurrences(script, "g0.htm'"), 1) << script;
    EXPECT_EQ(publishtest::Occurrences(script, "g1.htm'"), 0) << script;
    const std::string page = ReadText(folder.path / "report.htm");
    EXPECT_EQ(publishtest::Occurrences(page, "<A name=\"game"), 1) << page;
}

TEST(PublishedText, APinnedNoteGetsAPageOfItsOwn) {
    OutputFolder folder;
    DatabaseWithText source(folder.path, {.note = "Pinned <remark>\tafter a tab\x01."});
    std::unique_ptr<RZText> text = source.LoadText();
    ASSERT_NE(text, nullptr);
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    ASSERT_TRUE(generator.PublishText(*text, SString("Report"), SString("report.htm"), nullptr));

    // The note's page holds its text escaped (the tab parts two cells) and the control byte
    // left out; the text's own page does not hold it.
    const std::string note = ReadText(folder.path / "reportt0.htm");
    EXPECT_EQ(publishtest::Occurrences(note, ">Pinned &#60;remark&#62;</span>"), 1) << note;
    EXPECT_EQ(publishtest::Occurrences(note, ">after a tab.</span>"), 1) << note;
    EXPECT_EQ(ReadText(folder.path / "report.htm").find("Pinned"), std::string::npos);
    // The note's page goes up with the text's.
    internettest::InternetPeer peer("ftp", {"web", "pw"});
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "site");
    ASSERT_TRUE(generator.PublishLivePage(SString(peer.HostAndPort().c_str()), SString("site"),
                                          SString("web"), SString("pw"), plat::FtpSecurity::Plain))
        << generator.GetLastError();
    EXPECT_EQ(ReadText(peer.Served() / "site" / "reportt0.htm"), note);
    EXPECT_TRUE(std::filesystem::exists(peer.Served() / "site" / "report.htm"));
}

} // namespace
