// Link calls written into HTML pages and parsed back from a click, with the database following
// behind them and the confinement of media files that a page or a link names.
#include "app/editor/htmllink.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/editor/avivideo.h"
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/htmloutput.h"
#include "app/editor/internaltextlink.h"
#include "app/editor/mediaopener.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/tablelink.h"
#include "app/editor/textfragment.h"
#include "app/editor/textlink.h"
#include "app/editor/textlinkdatabase.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The tests turn a link into its script call, split that text into a tag and arguments, build a
// second link from them and compare the two. The following tests put a small database behind an
// EditorLinkManager and install a recording program manager, so what a click opens can be read
// back as text without a real database or window. The link manager, the video dialog opener, the
// UI service and the message manager sit in slots shared by the whole process. A test that fills
// such a slot with its own local object has to reset it before that object is destroyed.
std::string CallText(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// A null result means either that the text could not be split into tag and arguments or that
// CreateHtmlLink made nothing for the tag. The tests for an unknown tag and for a foreign script
// call both rely on it and do not tell the two apart.
std::unique_ptr<AHtmlLink> ParseCall(const SString& call) {
    SString tag;
    SString arguments;
    if (!HtmlLinkParser::SplitCall(call, tag, arguments))
        return nullptr;
    return CreateHtmlLink(tag, arguments);
}

// The values are chosen so that every argument of a game call differs from its neighbours and a
// swapped pair shows up.
GameHeader SmithDoeHeader() {
    GameHeader header;
    header.record.InitGame();
    header.whitePlayer = RZPlayer(SString("Smith"), SString("John"));
    header.blackPlayer = RZPlayer(SString("Doe"), SString("Jane"));
    // The year sits above the low nine bits of the packed date, so 2001u << 9 is 1024512 and
    // shifting right by 9 gives 2001 again. The low bits stay zero.
    header.tournament = RZTournament(SString("Open"), SString("Town"), 2001u << 9);
    header.SetRound(3);
    header.SetSubRound(1);
    // Result code 2 is what the descriptions below show as "1-0".
    header.SetResult(2);
    return header;
}

// The written form is compared with a literal before it is read back, because a pair of functions
// that both did nothing would pass a pure round trip. The percent sign has to be escaped as well:
// otherwise a text that really contains "%2C" would come back as a comma.
TEST(HtmlLinkEscaping, ArgumentsReadBackAsTheyWereWritten) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"A\"B,C", "A%22B%2CC"}, {"100%", "100%25"},           {"plain", "plain"},
        {"x)y(z", "x%29y%28z"},  {"<script>", "%3Cscript%3E"},
    };
    for (const auto& c : cases) {
        const SString written = AHtmlLink::EscapeArgument(SString(c.text));
        EXPECT_EQ(CallText(written), c.written) << c.text;
        EXPECT_EQ(CallText(AHtmlLink::UnescapeArgument(written)), c.text) << c.text;
    }
    // A percent sign without a code after it stays.
    EXPECT_EQ(CallText(AHtmlLink::UnescapeArgument(SString("5%x%2"))), "5%x%2");
    // The hexadecimal digits at the ends of their ranges, in either place, are read; the
    // characters just beside those ranges leave the code as it is.
    const struct {
        const char* written;
        const char* text;
    } codes[] = {
        {"%09", "\t"},  {"%30%39", "09"}, {"%4A%4F", "JO"}, {"%4a%4f", "JO"},
        {"%3/", "%3/"}, {"%3:", "%3:"},   {"%4@", "%4@"},   {"%4G", "%4G"},
        {"%4`", "%4`"}, {"%4g", "%4g"},   {"%G4", "%G4"},   {"%g4", "%g4"},
    };
    // The refused characters are direct neighbours of the digit ranges: '/' and ':' around 0-9,
    // '@' and 'G' around A-F, '`' and 'g' around a-f. A range check that is off by one would, for
    // example, take ':' as ten and turn "%3:" into a character instead of leaving it.
    for (const auto& c : codes)
        EXPECT_EQ(CallText(AHtmlLink::UnescapeArgument(SString(c.written))), c.text) << c.written;
}

TEST(HtmlLinkCalls, EveryKindIsWrittenAndParsedBack) {
    // RZPlayer takes the last name first, while the call writes the first name first. The comma
    // inside the last name must be escaped, or the parser would see three arguments instead of
    // two; the space after it is written as it is.
    const HtmlPlayerLink player(RZPlayer(SString("Smith, Jr"), SString("A\"B,C")));
    EXPECT_EQ(CallText(player.GetScriptCall()),
              "javascript:RZLink(tag_player,A%22B%2CC,Smith%2C Jr)");
    auto readPlayer = ParseCall(player.GetScriptCall());
    ASSERT_NE(readPlayer, nullptr);
    // Casting to a reference checks the kind too: if the factory built another class, dynamic_cast
    // throws std::bad_cast and the test fails.
    auto& p = dynamic_cast<HtmlPlayerLink&>(*readPlayer);
    EXPECT_EQ(CallText(p.GetFirstName()), "A\"B,C");
    EXPECT_EQ(CallText(p.GetLastName()), "Smith, Jr");

    // A text title has an escape of its own for the comma: "a,b" is written as a\-k-b and not with
    // the %2C used for a player's name. Reading it back has to undo that form.
    const HtmlTextLink text(SString("a,b"), SString("T"), SString("P"), 2001);
    EXPECT_EQ(CallText(text.GetScriptCall()), "javascript:RZLink(tag_text,a\\-k-b,T,P,2001)");
    auto readText = ParseCall(text.GetScriptCall());
    auto& t = dynamic_cast<HtmlTextLink&>(*readText);
    EXPECT_EQ(CallText(t.GetTitle()), "a,b");
    EXPECT_EQ(CallText(t.GetTournamentTitle()), "T");
    EXPECT_EQ(CallText(t.GetPlace()), "P");
    EXPECT_EQ(t.GetYear(), 2001);

    // The comma lies in the title here, so a title that was not escaped would push the place and
    // the year one position along. The description is joined from title and year.
    const HtmlTableLink table(SString("Open, A"), SString("Town"), 1999);
    auto readTable = ParseCall(table.GetScriptCall());
    auto& tb = dynamic_cast<HtmlTableLink&>(*readTable);
    EXPECT_EQ(CallText(tb.GetTitle()), "Open, A");
    EXPECT_EQ(tb.GetYear(), 1999);
    EXPECT_EQ(CallText(tb.GetDescription()), "Open, A 1999");

    // The call carries the four names, title, place, year, round, subround and number, which makes
    // ten arguments. That count is what lets the parser rebuild a header; the year is written as
    // 2001 and not as the packed date.
    const HtmlGameLink game(SmithDoeHeader(), 7);
    EXPECT_EQ(CallText(game.GetScriptCall()),
              "javascript:RZLink(tag_game,Smith,John,Doe,Jane,Open,Town,2001,3,1,7)");
    EXPECT_EQ(CallText(game.GetDescription()), "Smith,J - Doe,J  1-0");
    auto readGame = ParseCall(game.GetScriptCall());
    auto& g = dynamic_cast<HtmlGameLink&>(*readGame);
    ASSERT_NE(g.GetHeader(), nullptr);
    EXPECT_EQ(CallText(g.GetHeader()->whitePlayer.GetLastName()), "Smith");
    EXPECT_EQ(CallText(g.GetHeader()->tournament.Place), "Town");
    EXPECT_EQ(g.GetHeader()->tournament.Date >> 9, 2001u);
    EXPECT_EQ(g.GetHeader()->GetRound(), 3);
    EXPECT_EQ(g.GetNumber(), 7);

    // The constructor takes the number first and the key id second, but the call puts the key id
    // first, as the shortened tag_key call in the next test shows. Both values are negative, so
    // the minus sign has to survive too.
    const HtmlKeyLink key(-3, -1);
    auto readKey = ParseCall(key.GetScriptCall());
    EXPECT_EQ(dynamic_cast<HtmlKeyLink&>(*readKey).GetKeyId(), -1);
    EXPECT_EQ(dynamic_cast<HtmlKeyLink&>(*readKey).GetNumber(), -3);

    // The byte 250 is above 127, so a record read through signed characters or cut at 127 would
    // not compare equal. The text "x" given here does not come back: the parsed link describes
    // itself as "Opening Report".
    const HtmlOpeningReportLink opening({1, 2, 250}, SString("x"));
    auto readOpening = ParseCall(opening.GetScriptCall());
    EXPECT_EQ(dynamic_cast<HtmlOpeningReportLink&>(*readOpening).GetRecord(),
              (std::vector<std::uint8_t>{1, 2, 250}));
    EXPECT_EQ(CallText(readOpening->GetDescription()), "Opening Report");
}

TEST(HtmlLinkCalls, ParsersTakeTheirArgumentsByPosition) {
    // Game calls of other than ten arguments are the stored-game form.
    for (const char* call : {"javascript:RZLink(tag_game,a,b,c,d,e,f,2001,1,1)",
                             "javascript:RZLink(tag_game,a,b,c,d,e,f,2001,1,1,5,6)"}) {
        // The two calls have nine and eleven arguments, one on either side of the ten that carry a
        // header. The class stays HtmlGameLink, so code that uses such a link has to test
        // GetHeader for null.
        auto link = ParseCall(SString(call));
        ASSERT_NE(link, nullptr) << call;
        EXPECT_EQ(dynamic_cast<HtmlGameLink&>(*link).GetHeader(), nullptr) << call;
    }
    // The call ends in a comma, which leaves an empty last argument. It must not become a fourth
    // number, so the list is 1, 2, 3 and has no trailing 0.
    auto mask = ParseCall(SString("javascript:RZLink(tag_search_mask,m,1,2,3,)"));
    auto& m = dynamic_cast<HtmlSearchMaskLink&>(*mask);
    EXPECT_EQ(CallText(m.GetMaskText()), "m");
    EXPECT_EQ(m.GetNumbers(), (std::vector<std::int32_t>{1, 2, 3}));
    auto unescaped = ParseCall(SString("javascript:RZLink(tag_search_mask,a\\;b\\\\c\\(d\\a)"));
    EXPECT_EQ(CallText(dynamic_cast<HtmlSearchMaskLink&>(*unescaped).GetMaskText()), "a,b\"c)d\\");
    // The bracket closes the call, so the backslash is the last character of the argument and has
    // no partner to form a pair with.
    auto trailing = ParseCall(SString("javascript:RZLink(tag_search_mask,ab\\)"));
    EXPECT_EQ(CallText(dynamic_cast<HtmlSearchMaskLink&>(*trailing).GetMaskText()), "ab\\")
        << "a backslash at the end stays";

    // A list above the limit is dropped as a whole and not cut: 201 numbers leave none, 200 are
    // all kept.
    std::vector<std::int32_t> many(201, 4);
    EXPECT_TRUE(HtmlSearchMaskLink(SString("m"), many).GetNumbers().empty());
    many.resize(200);
    EXPECT_EQ(HtmlSearchMaskLink(SString("m"), many).GetNumbers().size(), 200u);

    auto player = ParseCall(SString("javascript:RZLink(tag_player,A,B)"));
    EXPECT_EQ(CallText(dynamic_cast<HtmlPlayerLink&>(*player).GetLastName()), "B");
    EXPECT_EQ(ParseCall(SString("javascript:RZLink(tag_unknown,1)")), nullptr);
    EXPECT_EQ(ParseCall(SString("javascript:alert(1)")), nullptr);
    auto list = ParseCall(SString("javascript:RZLink(tag_externgamelist,12)"));
    EXPECT_EQ(dynamic_cast<HtmlMinGameListLink&>(*list).GetListId(), 12);

    // A call cut short reads its missing arguments as empty: no year, no number.
    auto table = ParseCall(SString("javascript:RZLink(tag_table,Open,Town)"));
    EXPECT_EQ(CallText(dynamic_cast<HtmlTableLink&>(*table).GetTitle()), "Open");
    EXPECT_EQ(dynamic_cast<HtmlTableLink&>(*table).GetYear(), 0);
    auto text = ParseCall(SString("javascript:RZLink(tag_text,a,T,P)"));
    EXPECT_EQ(dynamic_cast<HtmlTextLink&>(*text).GetYear(), 0);
    auto key = ParseCall(SString("javascript:RZLink(tag_key,5)"));
    EXPECT_EQ(dynamic_cast<HtmlKeyLink&>(*key).GetKeyId(), 5);
    EXPECT_EQ(dynamic_cast<HtmlKeyLink&>(*key).GetNumber(), 0);
}

TEST(HtmlLinkAnchors, TextsInPagesAreEscaped) {
    // The same names are encoded twice in one anchor, by different rules. Inside the href the
    // ampersand is the percent code %26, because it belongs to a call argument; in the visible
    // text it is the entity &amp;.
    const HtmlPlayerLink player(RZPlayer(SString("<b>"), SString("a&b")));
    EXPECT_EQ(CallText(player.WriteAnchor()),
              "<a href=\"javascript:RZLink(tag_player,a%26b,%3Cb%3E)\">a&amp;b &lt;b&gt;</a>");
    // The braces matter: with round brackets around SString() the line would declare a function
    // instead of a link.
    const HtmlVideoLink video{SString()};
    EXPECT_EQ(video.GetStatus(), AHtmlLink::kStatusNoFile);
    EXPECT_EQ(CallText(video.WriteAnchor()), "<embed src=\"\" autostart=false></embed>");
    EXPECT_EQ(HtmlStreamLink(SString()).GetStatus(), AHtmlLink::kStatusNoFile);
    // A width of 0 suppresses both size attributes, although the height is 30. The image then gets
    // neither width nor height, whereas 40 by 30 below writes both.
    HtmlStreamLink flat(SString("s.avi"), 0, 30);
    EXPECT_NE(flat.GetStatus(), AHtmlLink::kStatusNoFile);
    EXPECT_EQ(CallText(flat.WriteAnchorWithPreview(SString("p.jpg"))),
              "<a href=\"javascript:RZLink(tag_stream,s.avi,)\"><img src=\"p.jpg\"></a>");
    HtmlStreamLink sized(SString("s.avi"), 40, 30);
    EXPECT_EQ(CallText(sized.WriteAnchorWithPreview(SString("p.jpg"))),
              "<a href=\"javascript:RZLink(tag_stream,s.avi,)\"><img src=\"p.jpg\" width=40 "
              "height=30></a>");
}

TEST(MediaOpener, OnlyMediaFilesInsideTheFolderAreOpened) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "ardenix-mediaopener-test";
    std::filesystem::create_directories(folder / "sub");
    const std::string base = folder.string();
    // Names are judged by where they end up and not by how they begin: "sub/../../x.avi" starts
    // inside the folder, climbs two levels and lands outside. Backslashes and drive letters are
    // refused on every platform, even where the file system would take them as ordinary
    // characters.
    const struct {
        const char* name;
        bool inside;
    } cases[] = {{"clip.avi", true},     {"sub/clip.avi", true},
                 {"../clip.avi", false}, {"/etc/passwd", false},
                 {"C:\\x.avi", false},   {"sub/../../x.avi", false},
                 {"..\\x.avi", false},   {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(!MediaOpener::ConfinedPath(base, c.name).empty(), c.inside) << c.name;
    // The extension is compared without regard to case, and the file need not exist for this
    // check.
    EXPECT_TRUE(MediaOpener::IsKnownMediaFile("a.AVI"));
    for (const char* program : {"run.sh", "run.exe", "page.html", "noext"})
        EXPECT_FALSE(MediaOpener::IsKnownMediaFile(program)) << program;
    EXPECT_TRUE(MediaOpener::ConfinedPath("", "clip.avi").empty()) << "no folder, no file";
    // The script is really created, so the refusal that follows comes from its kind and not from a
    // missing file.
    std::ofstream(folder / "run.sh") << "#!/bin/sh\n";
    EXPECT_FALSE(MediaOpener::OpenInFolder(SString(base.c_str()), SString("run.sh")));
    // A media file inside the folder goes to the video dialog; a program or a file outside
    // does not.
    std::ofstream(folder / "clip.avi") << "RIFF";
    // This file exists and is a media file, so when it is asked for from "sub" through "..",
    // leaving the folder is the one reason left to refuse it.
    std::ofstream(folder / "outside.avi") << "RIFF";
    std::vector<std::string> played;
    // The opener holds a reference to the local vector, which is why it is set back to null before
    // the test ends.
    AviVideo::SetVideoDialogOpener([&](const SString& path) {
        played.emplace_back(path.GetStr());
        return true;
    });
    EXPECT_TRUE(MediaOpener::OpenInFolder(SString(base.c_str()), SString("clip.avi")));
    EXPECT_FALSE(MediaOpener::OpenInFolder(SString(base.c_str()), SString("run.sh")));
    EXPECT_FALSE(
        MediaOpener::OpenInFolder(SString((folder / "sub").c_str()), SString("../outside.avi")));
    AviVideo::SetVideoDialogOpener(nullptr);
    // The opener receives the resolved path. The expected one is resolved as well, since the
    // system's temporary folder may itself be reached through a symbolic link.
    EXPECT_EQ(played,
              std::vector<std::string>{std::filesystem::weakly_canonical(folder / "clip.avi")});
    // A stream link in a page passes through the same media check, so a script named in the call
    // is refused although it lies in the given folder.
    EXPECT_FALSE(FollowHtmlLinkCall(SString("javascript:RZLink(tag_stream,run.sh,)"),
                                    *std::make_unique<EditorLinkManager>(), SString(base.c_str()),
                                    nullptr));
    std::filesystem::remove_all(folder);
}

// A database of one game (Smith - Doe) and one text ("Notes" of the Open, Town 2001).
class OneGameDatabase : public TextLinkDatabase {
public:
    int GetGameCount() override { return 10; }
    // White's last name alone decides, and 0 stands for a game that is not found.
    int FindByHeader(GameHeader& header, bool) override {
        return header.whitePlayer.GetLastName() == "Smith" ? 4 : 0;
    }
    int FindText(const SString& title, RZTournament& tournament) override {
        return title == "Notes" && tournament.Date >> 9 == 2001 ? 9 : 0;
    }
    // A tournament that is not found is -1, while games and texts answer 0. Code that works on
    // this interface has to respect both conventions.
    int FindTournament(const RZTournament& tournament) override {
        return tournament.GetTitle() == "Open" && tournament.Date >> 9 == 2001 ? 5 : -1;
    }
    std::unique_ptr<RZBaseTextItem> LoadText(int) override { return nullptr; }
    DirEntry GetMediaFilePath(const SString&, int) override { return DirEntry(); }
    bool CopyMediaFileFrom(TextLinkDatabase&, const SString&, SString&, int) override {
        return false;
    }
};

// The program's link manager as far as following needs: it records what it opened.
class RecordingProgramLinks : public LinkManager {
public:
    // The constructor installs the recorder and the destructor leaves the slot empty instead of
    // restoring an earlier manager, so two such objects must not be alive at once.
    RecordingProgramLinks() { LinkManager::Install(this); }
    ~RecordingProgramLinks() override { LinkManager::Install(nullptr); }
    std::unique_ptr<AHyperLink> CreateLink(int, EditorLinkManager&, CBuffer&, bool, bool) override {
        return nullptr;
    }
    bool ActivateLink(AHyperLink& link, EditorLinkManager&) override {
        // A game is recorded by the number its link finds at this moment, so "game 4" also proves
        // that the lookup in the owner's database worked. A link of another kind leaves the text
        // as it was.
        if (link.IsGameLink())
            opened = "game " + std::to_string(link.FindTarget());
        else if (auto* text = dynamic_cast<TextLink*>(&link))
            opened = "text " + CallText(text->GetTitle());
        else if (auto* table = dynamic_cast<TableLink*>(&link))
            opened = "table " + std::to_string(table->GetTournamentNumber());
        return true;
    }
    std::string opened;
};

// The program's link manager records the kind and target of each game link it is given.
class GameLinkRecorder : public LinkManager {
public:
    GameLinkRecorder() { LinkManager::Install(this); }
    ~GameLinkRecorder() override { LinkManager::Install(nullptr); }
    std::unique_ptr<AHyperLink> CreateLink(int, EditorLinkManager&, CBuffer&, bool, bool) override {
        return nullptr;
    }
    bool ActivateLink(AHyperLink& link, EditorLinkManager&) override {
        // A SpecialGameLink arrives when the header lookup has replaced the link by a game number;
        // a plain GameLink passed on unchanged is recorded "as stored".
        given.push_back((dynamic_cast<SpecialGameLink*>(&link) ? "numbered " : "as stored ") +
                        std::to_string(link.FindTarget()));
        return true;
    }
    std::vector<std::string> given;
};

// A followed game link that names its game and has an owner gives the program the game its
// header finds in the owner's database; a link without an owner gives nothing, and a link
// without a game header goes to the program as it is. Each is visited.
TEST(HtmlLinkFollowing, AGameLinkOpensTheGameItsHeaderFinds) {
    // The database is declared before the owner that holds its address, so it is destroyed after
    // it.
    OneGameDatabase database;
    EditorLinkManager owner(&database);
    GameHeader header;
    // The single-string constructor splits the name at the comma; the database compares the last
    // name with "Smith" and would not match the whole string.
    header.whitePlayer = RZPlayer(SString("Smith, John"));
    header.blackPlayer = RZPlayer(SString("Doe, Jane"));
    CBuffer empty(16);
    // A reference length of zero followed by an empty text is the shortest record for a game link,
    // and reading it leaves the reference header null. The reader is given just the bytes written
    // so far, not the whole buffer.
    empty.WriteWord(0);
    empty.WriteString(SString(""));
    CBuffer reader(empty.GetBytes().data(), empty.GetPosition());
    GameLink headerless(reader, 700);
    ASSERT_EQ(headerless.GetReferenceHeader(), nullptr);
    GameLink named(header);
    ASSERT_NE(named.GetReferenceHeader(), nullptr);
    // A reference that ends after its length and header flags (the flags of a header
    // reference) holds no game.
    CBuffer cutBytes(16);
    cutBytes.WriteWord(6);
    // Six bytes follow the length word 6, so the block is complete by its own count and merely
    // ends before any game data.
    for (const std::uint8_t byte : {0x00, 0x06, 0x00, 0x01, 0x00, 0x00})
        cutBytes.WriteByte(byte);
    cutBytes.WriteString(SString(""));
    CBuffer cutReader(cutBytes.GetBytes().data(), cutBytes.GetPosition());
    GameLink cut(cutReader, 700);
    const struct {
        const char* name;
        GameLink* link;
        bool owned;
        std::vector<std::string> given;
    } cases[] = {
        {"named and owned", &named, true, {"numbered 4"}},
        {"named, no owner", &named, false, {}},
        {"no header, owned", &headerless, true, {"as stored -1"}},
        {"a reference cut short, owned", &cut, true, {"as stored -1"}},
    };
    for (const auto& c : cases) {
        GameLinkRecorder program;
        // The named link serves two cases, so the owner is set every time, null included;
        // otherwise the second case would still have the owner of the first.
        c.link->SetOwner(c.owned ? &owner : nullptr);
        c.link->Activate();
        EXPECT_EQ(program.given, c.given) << c.name;
        EXPECT_TRUE(c.link->IsVisited()) << c.name;
    }
}

// A page generator that records the game frame pages it is asked for.
class FramePageGenerator : public HtmlGenerator {
public:
    FramePageGenerator() : HtmlGenerator("/tmp/pages/out", "text") {}
    void CollectNote(const TextFragment&) override {}
    bool WriteNotePage(const TextFragment&, const std::string&) override { return true; }
    // The number is recorded and nothing goes to the output, which is why a published game is
    // expected to leave the page text empty.
    void WriteFramePage(HtmlOutput&, int gameNumber) override { framePages.push_back(gameNumber); }
    std::vector<int> framePages;
};

// Written into a page, a game link whose game the database finds becomes that game's frame page
// when games are published, else the anchor of its header; a link without a game header, or
// whose game is not found, writes nothing.
TEST(HtmlLinkFollowing, AGameLinkInAPageIsItsGamesFramePageOrItsAnchor) {
    OneGameDatabase database;
    EditorLinkManager owner(&database);
    GameHeader header;
    header.whitePlayer = RZPlayer(SString("Smith, John"));
    header.blackPlayer = RZPlayer(SString("Doe, Jane"));
    GameHeader unknown;
    unknown.whitePlayer = RZPlayer(SString("Jones, Ann"));
    CBuffer empty(16);
    empty.WriteWord(0);
    empty.WriteString(SString(""));
    CBuffer reader(empty.GetBytes().data(), empty.GetPosition());
    GameLink headerless(reader, 700);
    GameLink named(header);
    GameLink notFound(unknown);
    // The header has no tournament and no round, so title and place are empty and year, round,
    // subround and number are 0. That still makes ten arguments. A result that was not set is
    // described as "Line".
    const std::string anchor =
        "<a href=\"javascript:RZLink(tag_game,Smith,John,Doe,Jane,,,0,0,0,0)\">"
        "Smith,J - Doe,J  Line</a>";
    const struct {
        const char* name;
        GameLink* link;
        bool publishGames;
        std::vector<int> framePages;
        std::string written;
    } cases[] = {
        {"found, published", &named, true, {4}, ""},
        {"not found, published", &notFound, true, {}, ""},
        {"no header, published", &headerless, true, {}, ""},
        {"found, not published", &named, false, {}, anchor},
        {"no header, not published", &headerless, false, {}, ""},
    };
    for (const auto& c : cases) {
        // A fresh generator and output for every case keep the frame pages and text of one link
        // out of the next comparison.
        FramePageGenerator generator;
        generator.GetOptions().publishGames = c.publishGames;
        c.link->SetOwner(&owner);
        HtmlStringOutput out;
        c.link->WriteHtml(out, generator);
        EXPECT_EQ(generator.framePages, c.framePages) << c.name;
        EXPECT_EQ(CallText(SString(out.GetText().c_str())), c.written) << c.name;
    }
}

TEST(HtmlLinkFollowing, ClickedCallsOpenTheirTargetsInTheDatabase) {
    OneGameDatabase database;
    EditorLinkManager owner(&database);
    RecordingProgramLinks program;
    // The player call opens nothing and reports nothing even though Smith is in the database. The
    // last table call differs from the one before it in the year alone.
    const struct {
        const char* call;
        bool opens;
        const char* opened;
    } cases[] = {
        {"javascript:RZLink(tag_game,Smith,John,Doe,Jane,Open,Town,2001,3,1,7)", true, "game 4"},
        {"javascript:RZLink(tag_game,Nobody,X,Doe,Jane,Open,Town,2001,3,1,7)", false, ""},
        {"javascript:RZLink(tag_text,Notes,Open,Town,2001)", true, "text Notes"},
        {"javascript:RZLink(tag_text,Missing,Open,Town,2001)", false, ""},
        {"javascript:RZLink(tag_player,John,Smith)", false, ""},
        {"javascript:RZLink(tag_table,Open,Town,2001)", true, "table 5"},
        {"javascript:RZLink(tag_table,Open,Town,1999)", false, ""},
    };
    plat::RecordingUiService ui;
    // The earlier service is kept and put back at the end, because the recording one is a local
    // object.
    plat::UiService* previous = plat::SetUiService(&ui);
    FeedBackManager feedback;
    for (const auto& c : cases) {
        // Both recorders outlive the single case, so they are emptied before each click.
        program.opened.clear();
        ui.boxes.clear();
        EXPECT_EQ(FollowHtmlLinkCall(SString(c.call), owner, SString("."), nullptr), c.opens)
            << c.call;
        EXPECT_EQ(program.opened, c.opened) << c.call;
        // A game or text the database does not hold is reported; nothing else is.
        const bool missing = std::string(c.call).find("Missing") != std::string::npos ||
                             std::string(c.call).find("Nobody") != std::string::npos;
        EXPECT_EQ(ui.boxes.size(), missing ? 1u : 0u) << c.call;
    }
    // A missing game is told with message 1636, a missing text under its title and tournament
    // with message 1043.
    setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
    // The loop above just counts message boxes; the wording can be checked once a message manager
    // is in place.
    ProgramMessageManager messages{0};
    SetProgramMessageManager(&messages);
    ui.boxes.clear();
    FollowHtmlLinkCall(SString("javascript:RZLink(tag_text,Missing,Open,Town,2001)"), owner,
                       SString("."), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Calling rfind with position 0 tests for a prefix. Together with the check of the ending it
    // leaves the middle of the message, after the tournament title, open.
    EXPECT_EQ(ui.boxes[0].text.rfind("Missing\nOpen", 0), 0u) << ui.boxes[0].text;
    EXPECT_TRUE(ui.boxes[0].text.ends_with("\nwas not found")) << ui.boxes[0].text;
    ui.boxes.clear();
    FollowHtmlLinkCall(
        SString("javascript:RZLink(tag_game,Nobody,X,Doe,Jane,Open,Town,2001,3,1,7)"), owner,
        SString("."), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The game of this link is not in the database.");
    SetProgramMessageManager(nullptr);
    unsetenv("ARDENIX_RESOURCES");
    plat::SetUiService(previous);
    // Without a database only the text link is followed, and it finds nothing.
    EditorLinkManager none;
    EXPECT_FALSE(FollowHtmlLinkCall(
        SString("javascript:RZLink(tag_game,Smith,John,Doe,Jane,Open,Town,2001,3,1,7)"), none,
        SString("."), nullptr));
}

TEST(HtmlLinkFollowing, GameAndTextLinksOfATextFollowThroughTheirHtmlLinks) {
    OneGameDatabase database;
    EditorLinkManager owner(&database);
    RecordingProgramLinks program;
    GameLink game(SmithDoeHeader());
    game.SetOwner(&owner);
    EXPECT_EQ(CallText(game.GetText()), "Smith,J - Doe,J  1-0");
    EXPECT_EQ(game.FindTarget(), 4);
    game.Activate();
    EXPECT_TRUE(game.IsVisited());
    EXPECT_EQ(program.opened, "game 4");
    TextLink text(SString("Notes"), SString("Open"), SString("Town"), 2001);
    text.SetOwner(&owner);
    EXPECT_EQ(text.FindText(), 9);
    text.Activate();
    EXPECT_EQ(program.opened, "text Notes");
    // The year is the sole difference from the link that was found, so the miss comes from the
    // database's year comparison.
    TextLink missing(SString("Notes"), SString("Open"), SString("Town"), 2002);
    missing.SetOwner(&owner);
    EXPECT_EQ(missing.FindText(), -1) << "the database answers 0 for a text it has not";
}

// A database whose tournament 5 is the Open of Town 2001; no other tournament can be loaded.
class OneTournamentDatabase : public OneGameDatabase {
public:
    // For any other index the caller's tournament is left untouched, so the return value has to be
    // checked before it is used.
    bool LoadTournament(int index, RZTournament& tournament) override {
        if (index != 5)
            return false;
        tournament = RZTournament(SString("Open"), SString("Town"), 2001u << 9);
        return true;
    }
};

// A table link writes the anchor of the tournament its owner's database loads; without an
// owner, or for a tournament the database cannot load, it writes nothing.
TEST(HtmlLinkFollowing, ATableLinkInAPageIsTheAnchorOfItsTournament) {
    OneTournamentDatabase database;
    EditorLinkManager owner(&database);
    const std::string anchor =
        "<a href=\"javascript:RZLink(tag_table,Open,Town,2001)\">Open 2001</a>";
    const struct {
        const char* name;
        int tournament;
        bool owned;
        std::string written;
    } cases[] = {
        {"loaded", 5, true, anchor}, {"not loaded", 6, true, ""}, {"no owner", 5, false, ""}};
    for (const auto& c : cases) {
        // The link's own text is just "Open". The place and the year in the expected anchor can
        // therefore come only from the tournament that the database loaded.
        TableLink link(c.tournament, SString("Open"));
        if (c.owned)
            link.SetOwner(&owner);
        HtmlStringOutput out;
        FramePageGenerator generator;
        link.WriteHtml(out, generator);
        EXPECT_EQ(CallText(SString(out.GetText().c_str())), c.written) << c.name;
    }
}

// An internal text link anchors the first place of its text from the link on, else its first
// place before the link; a text found nowhere, or an empty one, gets an anchor found at no
// character.
TEST(HtmlLinkFollowing, AnInternalTextLinkAnchorsItsTextFromTheLinkOnElseBefore) {
    const struct {
        const char* name;
        const char* body;
        const char* wanted;
        std::size_t link;
        int anchored; // -1: at no character
    } cases[] = {
        {"after the link", "see Notes here", "Notes", 1, 4},
        {"at the link", "see Notes here", "Notes", 4, 4},
        {"before the link only", "Notes first, then see", "Notes", 17, 0},
        {"before and after", "Notes a Notes", "Notes", 3, 8},
        {"nowhere", "see Notes here", "Ending", 1, -1},
        {"an empty text", "see Notes here", "", 1, -1},
    };
    for (const auto& c : cases) {
        FramePageGenerator generator;
        InternalTextLink link{SString(c.wanted)};
        // In "Notes a Notes" with the link at 3, the text stands at 0 and 8, and 8 wins because it
        // lies after the link. In "Notes first, then see" nothing follows position 17, so the
        // search falls back to 0.
        link.CollectForHtml(generator, TextFragment(SString(c.body)), c.link);
        std::vector<int> found;
        // The generator is new and has seen one link, so that link's anchor has index 0. The loop
        // also asks for the position just past the last character, so an anchor wrongly placed at
        // the end of the text would be noticed.
        for (std::size_t at = 0; at <= std::string(c.body).size(); ++at)
            if (generator.FindAnchor(at) == 0)
                found.push_back(static_cast<int>(at));
        EXPECT_EQ(found, c.anchored < 0 ? std::vector<int>{} : std::vector<int>{c.anchored})
            << c.name;
    }
}

} // namespace
