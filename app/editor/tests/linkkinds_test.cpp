// The link kinds: each kind's stored fields read and written back, the values a kind mends
// while it reads, and how the owner resolves database targets and media files.
#include "app/editor/avivideo.h"
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/filebasedlink.h"
#include "app/editor/gamelistlink.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmloutput.h"
#include "app/editor/keypositionlink.h"
#include "app/editor/linelink.h"
#include "app/editor/positionlink.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/tablelink.h"
#include "app/editor/tests/formatbuilder.h"
#include "app/editor/textfragment.h"
#include "app/editor/textlinkdatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace formattest;

namespace {

// A database of five games whose media files live in one folder.
class MediaFolderDatabase : public TextLinkDatabase {
public:
    explicit MediaFolderDatabase(std::string folder) : folder(std::move(folder)) {}
    int GetGameCount() override { return 5; }
    int FindByHeader(GameHeader&, bool) override { return 0; }
    int FindText(const SString&, RZTournament&) override { return 0; }
    std::unique_ptr<RZBaseTextItem> LoadText(int) override { return nullptr; }
    DirEntry GetMediaFilePath(const SString& name, int) override {
        return DirEntry(SString((folder + "/" + name.GetStr()).c_str()));
    }
    bool CopyMediaFileFrom(TextLinkDatabase&, const SString&, SString&, int) override {
        return false;
    }

    std::string folder;
};

std::unique_ptr<AHyperLink> ReadOwned(EditorLinkManager& owner, int type, const Bytes& data) {
    CBuffer reader(ToString(Sized(data)));
    auto link = owner.CreateLink(type, reader);
    EXPECT_EQ(reader.GetPosition(), data.size() + 2) << type;
    return link;
}

Bytes Words(std::initializer_list<std::uint16_t> words) {
    Bytes out;
    for (std::uint16_t w : words)
        Append(out, Word(w));
    return out;
}

Bytes PositionData(std::uint16_t sizeIndex, bool withDesign) {
    Bytes out = Word(32);
    out.resize(out.size() + 32, 0x12);
    Append(out, Word(sizeIndex));
    Append(out, Str("xy"));
    if (withDesign) {
        Append(out, Word(3));
        out.push_back(1);
    }
    return out;
}

} // namespace

TEST(LinkKinds, EveryKindWritesBackWhatItRead) {
    const struct {
        int type;
        Bytes data;
    } cases[] = {
        {3,
         [] {
             Bytes d = Str("Anna");
             Append(d, Str("Smith"));
             return d;
         }()},
        {11,
         [] {
             Bytes d = Long(3);
             Append(d, Str("game three"));
             return d;
         }()},
        {12, Str("see below")},
        {13,
         [] {
             TextBuilder note;
             note.Append(SString("hi"));
             CBuffer writer(note.StoredSize());
             note.Write(writer);
             Bytes d = Str("note");
             Append(d, ToBytes(writer.ToString()));
             return d;
         }()},
        {14,
         [] {
             Bytes d = Str("mask");
             Append(d, Word(16));
             Append(d, Str("abc"));
             return d;
         }()},
        {15, Words({1, 2, 3, 4, 5, 0x1200, 0x3400, 0x5600})},
        {16, Str("https://example.org/")},
        {17, PositionData(2, true)},
        {27,
         [] {
             Bytes d = Str("tree");
             Append(d, Str("shown"));
             Append(d, Str("ref"));
             return d;
         }()},
        {28,
         [] {
             Bytes d = Long(2);
             Append(d, Str("other"));
             Append(d, Str("..\\B.rzh"));
             return d;
         }()},
        {39,
         [] {
             Bytes d = Str("ref!");
             Append(d, Str("a position"));
             return d;
         }()},
    };
    EditorLinkManager owner;
    for (const auto& c : cases) {
        const auto link = ReadOwned(owner, c.type, c.data);
        EXPECT_EQ(link->GetStatus(), 0) << c.type;
        EXPECT_EQ(link->GetType(), c.type);
        EXPECT_EQ(Stored(*link), c.data) << c.type;
    }
}

TEST(LinkKinds, ValuesMendedWhileReading) {
    MediaFolderDatabase database("/nonexistent");
    EditorLinkManager owner(&database);
    // Game-list numbers of 0 or beyond the five games point to game 1.
    for (const auto& [stored, read] :
         {std::pair{0, 1}, std::pair{-4, 1}, std::pair{6, 1}, std::pair{5, 5}, std::pair{2, 2}}) {
        Bytes data = Long(stored);
        Append(data, Str("g"));
        const auto link = ReadOwned(owner, 11, data);
        EXPECT_EQ(dynamic_cast<const GameListLink&>(*link).GetGameNumber(), read) << stored;
    }
    // A game of another database keeps a number beyond the owner's games; 0 still points to 1.
    for (const auto& [stored, read] : {std::pair{0, 1}, std::pair{6, 6}, std::pair{5000, 5000}}) {
        Bytes data = Long(stored);
        Append(data, Str("g"));
        Append(data, Str("Other.rzh"));
        const auto link = ReadOwned(owner, 28, data);
        EXPECT_EQ(dynamic_cast<const ExternGameListLink&>(*link).GetGameNumber(), read) << stored;
    }
    // Old diagrams lacked one size: an index above 1 grows by one.
    for (const auto& [stored, read] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}, std::pair{4, 5}}) {
        const auto link =
            ReadOwned(owner, 9, PositionData(static_cast<std::uint16_t>(stored), false));
        EXPECT_EQ(dynamic_cast<const PositionLink&>(*link).GetSizeIndex(), read) << stored;
        EXPECT_EQ(link->GetType(), 17);
    }
    // Rule colours live in the high byte of their words.
    const auto rule = ReadOwned(owner, 15, Words({0, 0, 5, 5, 2, 0x12FF, 0, 0}));
    EXPECT_EQ(dynamic_cast<const LineLink&>(*rule).red, 0x12);
    EXPECT_EQ(Stored(*rule), Words({0, 0, 5, 5, 2, 0x1200, 0, 0}));
    // A library link reads its four bytes and is never kept.
    EXPECT_NE(ReadOwned(owner, 24, Long(77))->GetStatus(), 0);
    // The key-position size counts the length word of its reference block.
    const auto key = ReadOwned(owner, 39, [] {
        Bytes d = Str("12345");
        Append(d, Str("t"));
        return d;
    }());
    EXPECT_EQ(key->GetStoredSize(), 2 + 5 + 2 + 1);
}

// A player link shows first and last name with one space between, or the one that is there; a
// table link read from its record, which stores only the tournament's number, shows the
// interface's link text.
TEST(LinkKinds, TextsThePlayerAndTableLinksShow) {
    EditorLinkManager owner;
    const struct {
        const char* first;
        const char* last;
        const char* shown;
    } players[] = {{"Anna", "Smith", "Anna Smith"},
                   {"", "Smith", "Smith"},
                   {"Anna", "", "Anna"},
                   {"", "", ""}};
    for (const auto& p : players) {
        Bytes data = Str(p.first);
        Append(data, Str(p.last));
        EXPECT_STREQ(ReadOwned(owner, 3, data)->GetText().GetStr(), p.shown)
            << p.first << "/" << p.last;
    }
    // The tests load no message catalog: the interface's text is its stand-in "NOTEXT".
    EXPECT_STREQ(ReadOwned(owner, 4, Long(5))->GetText().GetStr(), "NOTEXT");
    EXPECT_STREQ(TableLink(5, SString("Open 2001")).GetText().GetStr(), "Open 2001");
}

// A game-list number is mended against a known game count only: 0 games leave no number but 1,
// an unknown count (-1) leaves every positive number.
TEST(LinkKinds, AGameListNumberIsMendedOnlyAgainstAKnownCount) {
    EditorLinkManager owner;
    Bytes data = Long(3);
    Append(data, Str("g"));
    const struct {
        int count;
        int number;
    } cases[] = {{0, 1}, {-1, 3}, {2, 1}, {3, 3}};
    for (const auto& c : cases) {
        const auto link = ReadOwned(owner, 11, data);
        auto& list = dynamic_cast<GameListLink&>(*link);
        list.ClampGameNumber(c.count);
        EXPECT_EQ(list.GetGameNumber(), c.number) << c.count;
    }
}

TEST(LinkKinds, RelativeDatabasePaths) {
    const struct {
        const char* main;
        const char* stored;
        const char* resolved;
    } cases[] = {
        {"C:\\DB\\Sub\\Base.rzh", "..\\Other\\Games.rzh", "C:\\DB\\Other\\Games.rzh"},
        {"C:\\DB\\Sub\\Base.rzh", "Games.rzh", "C:\\DB\\Sub\\Games.rzh"},
        {"C:\\Base.rzh", "..\\..\\X.rzh", "X.rzh"},
        // A folder of one letter is a folder; a backslash only at the start is none.
        {"a\\Base.rzh", "Games.rzh", "a\\Games.rzh"},
        {"\\Base.rzh", "Games.rzh", "Games.rzh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(EditorLinkManager::ResolveRelativeDatabasePath(SString(c.main),
                                                                             SString(c.stored))
                                  .GetStr()),
                  c.resolved)
            << c.stored;
}

TEST(LinkKinds, AnotherDatabaseIsAcceptedUntilMediaLinksTieTheText) {
    MediaFolderDatabase own("own");
    MediaFolderDatabase other("other");
    EditorLinkManager links(&own);
    EXPECT_TRUE(links.AcceptsDatabase(&other));
    EXPECT_TRUE(links.AcceptsDatabase(&own));
    links.SetMediaFlag(true);
    EXPECT_FALSE(links.AcceptsDatabase(&other));
    EXPECT_TRUE(links.AcceptsDatabase(&own));
}

TEST(LinkKinds, MediaKeysStayInsideTheMediaFolder) {
    for (const char* key : {"../../x", "..", "a/b", "a\\b", "C:x", "/etc/passwd", ""})
        EXPECT_FALSE(EditorLinkManager::IsConfinedMediaKey(SString(key))) << key;
    for (const char* key : {"1", "picture.jpg", "a b"})
        EXPECT_TRUE(EditorLinkManager::IsConfinedMediaKey(SString(key))) << key;

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-media-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "media");
    std::ofstream(folder / "x") << "outside";
    std::ofstream(folder / "media" / "7") << "inside";
    MediaFolderDatabase database((folder / "media").string());
    EditorLinkManager owner(&database);
    const auto outside = ReadOwned(owner, 20, MediaData("../x", ""));
    EXPECT_NE(outside->GetStatus(), 0);
    EXPECT_EQ(dynamic_cast<const FileBasedLink&>(*outside).GetPath().Len(), 0u);
    const auto inside = ReadOwned(owner, 20, MediaData("7", ""));
    EXPECT_EQ(inside->GetStatus(), 0);
    EXPECT_TRUE(std::string(dynamic_cast<const FileBasedLink&>(*inside).GetPath().GetStr())
                    .starts_with((folder / "media").string()));
    std::filesystem::remove_all(folder);
}

TEST(LinkKinds, FullFileListRefusesOwningPicturesButNotAliases) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-full-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "7") << "picture";
    MediaFolderDatabase database(folder.string());
    EditorLinkManager owner(&database);
    EXPECT_EQ(ReadOwned(owner, 23, MediaData("7", ""))->GetStatus(), 0);
    owner.SetLastFileIndex(EditorLinkManager::kFileListFull);
    EXPECT_EQ(ReadOwned(owner, 23, MediaData("7", ""))->GetStatus(), 19);
    EXPECT_EQ(ReadOwned(owner, 20, MediaData("7", ""))->GetStatus(), 0);
    std::filesystem::remove_all(folder);
}

// An owning link to a picture, a sound or a video ties the text to its database (the media
// flag); an owning link of another kind does not. Without a key an owning sound or video is
// refused as empty (7), an owning picture as a missing file (2).
TEST(LinkKinds, OwningMediaLinksTieTheTextAndNeedAKey) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-owning-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "7") << "media";
    MediaFolderDatabase database(folder.string());
    const struct {
        const char* name;
        int type;
        const char* key;
        int status;
        bool ties;
    } cases[] = {{"picture", 23, "7", 0, true},
                 {"sound", 21, "7", 0, true},
                 {"video", 22, "7", 0, true},
                 {"kind 4", 31, "7", 0, false},
                 {"kind 5", 33, "7", 0, false},
                 {"picture without key", 23, "", 2, false},
                 {"sound without key", 21, "", 7, false},
                 {"video without key", 22, "", 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorLinkManager owner(&database);
        const auto link = ReadOwned(owner, c.type, MediaData(c.key, ""));
        EXPECT_EQ(link->GetStatus(), c.status);
        EXPECT_EQ(owner.GetMediaFlag(), c.ties);
    }
    std::filesystem::remove_all(folder);
}

// A video link opens its file in the video window and counts as visited; one whose key gives no
// file, or whose file is no media file, opens nothing. Picture and sound links go to the
// program's link manager, never to the video window; a stream's file opens there unmarked.
TEST(LinkKinds, AVideoLinkOpensItsFileInTheVideoWindow) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-videos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"7.avi", "7.txt", "7.jpg", "7.wav"})
        std::ofstream(folder / name) << "media";
    MediaFolderDatabase database(folder.string());
    std::vector<std::string> shown;
    AviVideo::SetVideoDialogOpener([&](const SString& path) {
        shown.emplace_back(std::filesystem::path(path.GetStr()).filename().string());
        return true;
    });
    const struct {
        const char* name;
        int type;
        const char* key;
        bool opens;
        bool visited;
    } cases[] = {{"video", 18, "7.avi", true, true},
                 {"video of no media file", 18, "7.txt", false, false},
                 {"video without a key", 18, "", false, false},
                 {"picture", 20, "7.jpg", false, true},
                 {"sound", 19, "7.wav", false, true},
                 {"stream", 32, "7.avi", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        EditorLinkManager owner(&database);
        const auto link = ReadOwned(owner, c.type, MediaData(c.key, ""));
        ASSERT_EQ(link->GetStatus(), 0);
        link->Activate();
        EXPECT_EQ(shown, c.opens ? std::vector<std::string>{c.key} : std::vector<std::string>{});
        EXPECT_EQ(link->IsVisited(), c.visited);
    }
    AviVideo::SetVideoDialogOpener(nullptr);
    std::filesystem::remove_all(folder);
}

// Only an owning media link gives its file back to the owner or keeps it for a saved text: the
// file an alias link shows stays as the owner has it.
TEST(LinkKinds, OnlyOwningLinksReleaseOrKeepTheirFiles) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-owned-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    MediaFolderDatabase database(folder.string());
    for (const bool owning : {true, false}) {
        SCOPED_TRACE(owning ? "owning" : "alias");
        std::ofstream(folder / "7") << "picture";
        {
            EditorLinkManager owner(&database);
            owner.SetProvisional(true);
            const auto link = ReadOwned(owner, owning ? 23 : 20, MediaData("7", ""));
            const SString path = dynamic_cast<const FileBasedLink&>(*link).GetPath();
            ASSERT_GT(path.Len(), 0u);
            owner.AddFile(path);
            link->ReleaseFile();
            EXPECT_EQ(owner.GetReleasedPaths().size(), owning ? 1u : 0u);
            EXPECT_EQ(owner.GetFiles().size(), owning ? 0u : 1u);
        }
        std::ofstream(folder / "7") << "picture";
        {
            EditorLinkManager owner(&database);
            const auto link = ReadOwned(owner, owning ? 23 : 20, MediaData("7", ""));
            owner.AddFile(dynamic_cast<const FileBasedLink&>(*link).GetPath());
            link->MarkFileUsed();
        }
        // The owner deletes the files of its list that no saved text uses.
        EXPECT_EQ(std::filesystem::exists(folder / "7"), owning);
    }
    std::filesystem::remove_all(folder);
}

// A page generator that writes no note pages.
class PicturePageGenerator : public HtmlGenerator {
public:
    explicit PicturePageGenerator(const std::string& folder) : HtmlGenerator(folder, "page") {}
    void CollectNote(const TextFragment&) override {}
    bool WriteNotePage(const TextFragment&, const std::string&) override { return true; }
};

// The owning and the alias picture link of one file, written into one page: each takes a picture
// name of its own, so neither picture file overwrites the other.
TEST(LinkKinds, TwoPicturesOfAPageGetTwoNames) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "media");
    std::filesystem::create_directories(folder / "page");
    std::ofstream(folder / "media" / "7.jpg") << "picture";
    MediaFolderDatabase database((folder / "media").string());
    EditorLinkManager owner(&database);
    PicturePageGenerator generator((folder / "page").string());
    HtmlStringOutput out;
    for (const int type : {23, 20}) {
        const auto link = ReadOwned(owner, type, MediaData("7.jpg", ""));
        ASSERT_EQ(link->GetStatus(), 0) << type;
        link->WriteHtml(out, generator);
    }
    const std::string page = out.GetText();
    std::vector<std::string> names;
    for (std::size_t at = page.find("<img src=\""); at != std::string::npos;
         at = page.find("<img src=\"", at + 1)) {
        const std::size_t start = at + 10;
        names.push_back(page.substr(start, page.find('"', start) - start));
    }
    ASSERT_EQ(names.size(), 2u) << page;
    EXPECT_NE(names[0], names[1]);
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(folder / "page" / name)) << name;
    std::filesystem::remove_all(folder);
}

// Only a picture link names its file among the pictures of the page it is written into.
TEST(LinkKinds, OnlyPictureLinksNameTheirFileAmongThePagesPictures) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-named-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "page");
    for (const char* name : {"7.jpg", "7.avi", "7.wav"})
        std::ofstream(folder / name) << "media";
    MediaFolderDatabase database(folder.string());
    const struct {
        int type;
        const char* key;
        bool named;
    } cases[] = {{20, "7.jpg", true}, {18, "7.avi", false}, {19, "7.wav", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EditorLinkManager owner(&database);
        const auto link = ReadOwned(owner, c.type, MediaData(c.key, ""));
        PicturePageGenerator generator((folder / "page").string());
        link->CollectForHtml(generator, TextFragment(), 0);
        EXPECT_EQ(generator.GetPictureNames(),
                  c.named ? std::vector<std::string>{c.key} : std::vector<std::string>{});
    }
    std::filesystem::remove_all(folder);
}

TEST(LinkKinds, ReleasedFilesAreRecordedOnlyWhileProvisional) {
    EditorLinkManager owner;
    owner.AddFile(SString("/nonexistent/a"));
    owner.AddFile(SString("/nonexistent/b"));
    EXPECT_EQ(owner.GetLastFileIndex(), 1);
    owner.SetProvisional(false);
    EXPECT_FALSE(owner.ReleaseFile(SString("/nonexistent/a")));
    EXPECT_TRUE(owner.GetReleasedPaths().empty());
    owner.SetProvisional(true);
    EXPECT_FALSE(owner.ReleaseFile(SString("/nonexistent/b")));
    ASSERT_EQ(owner.GetReleasedPaths().size(), 1u);
    EXPECT_TRUE(owner.GetFiles().empty());
}
