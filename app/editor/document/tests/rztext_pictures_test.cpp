// The pictures a text shows for its media links: a picture link shows its file's picture; a
// link whose file cannot be read shows none.
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/tests/mediafolderdatabase.h"
#include "app/editor/textlinkdatabase.h"
#include "common/testing/testfolders.h"
#include "framework/draw/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using editortest::MediaFolder;

// A picture link (type 23) naming the file.
std::unique_ptr<AHyperLink> PictureLink(EditorLinkManager& owner, const char* key) {
    // The leading word is the byte count of the two strings after it, each with its own length
    // word: "7.bmp" gives 2 + 5 + 2 = 9.
    CBuffer record(64);
    record.WriteWord(static_cast<std::uint16_t>(2 + std::strlen(key) + 2));
    record.WriteString(SString(key));
    record.WriteString(SString());
    // A second buffer is made from the bytes so that reading starts at the front.
    CBuffer reader(record.ToString());
    return owner.CreateLink(23, reader);
}

} // namespace

TEST(RZTextPictures, APictureLinkShowsItsFileAndAnUnreadableFileShowsNothing) {
    // The process number keeps test processes running side by side out of each other's folder.
    const std::filesystem::path media = std::filesystem::temp_directory_path() /
                                        ("ardenix-textpictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(media);
    std::filesystem::copy_file(ardenix_testing::SourcePath("resources/bitmaps/1000.bmp"),
                               media / "7.bmp", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(media / "8.bmp"); // a folder, no picture
    EditorLinkManager links;
    MediaFolder database(media);
    links.SetDatabase(&database);
    RZText text;
    const std::uint8_t letters[] = {'P', 'Q'};
    ASSERT_TRUE(text.InsertChars(0, letters, 2, false, false));
    // The text becomes P, anchor, Q, anchor. The anchors sit at indexes 1 and 3, and LinkAt counts
    // from one, hence 2 and 4 below.
    text.InsertLink(1, PictureLink(links, "7.bmp"), false);
    text.InsertLink(3, PictureLink(links, "8.bmp"), false);
    ASSERT_NE(text.LinkAt(2), nullptr);
    ASSERT_NE(text.LinkAt(4), nullptr);
    // The same file loaded directly gives the size to expect.
    Bitmap expected;
    ASSERT_EQ(expected.Load(DirEntry(SString((media / "7.bmp").c_str()))), ERR_NONE);
    const Bitmap* shown = text.PictureOf(*text.LinkAt(2));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSize(), expected.GetSize());
    EXPECT_EQ(text.PictureOf(*text.LinkAt(4)), nullptr);
    // The database is declared after the manager and so is destroyed before it; detaching it first
    // leaves the manager no pointer to a dead object.
    links.SetDatabase(nullptr);
    std::filesystem::remove_all(media);
}
