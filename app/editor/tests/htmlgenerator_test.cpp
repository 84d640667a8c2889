// The page generator's bookkeeping: picture and note page names, escaped characters, the
// square-image folder of each picture-path mode, and the publishing job's feature word.
#include "app/editor/htmlgenerator.h"

#include "app/editor/htmlpublishjob.h"
#include "app/editor/tablelink.h"

#include <gtest/gtest.h>

namespace {

class NoteFreeGenerator : public HtmlGenerator {
public:
    NoteFreeGenerator() : HtmlGenerator("/tmp/pages/out", "text") {}
    void CollectNote(const TextFragment&) override {}
    bool WriteNotePage(const TextFragment&, const std::string&) override { return true; }
};

class RecordingOwner : public HtmlPublishOwner {
public:
    void OnPublishStopped(int code) override { stopped = code; }
    void OnPublishDone(int code) override { done = code; }
    int stopped = 0;
    int done = 0;
};

TEST(HtmlGenerator, NamesEscapesAndFolders) {
    NoteFreeGenerator generator;
    EXPECT_EQ(generator.GetOutputFolder(), "/tmp/pages/out/");
    EXPECT_EQ(generator.GetFolderName(), "out");
    const std::string first = generator.NextPictureBaseName();
    generator.RaisePictureCounter();
    EXPECT_NE(generator.NextPictureBaseName(), first) << "two pictures get two names";
    EXPECT_EQ(generator.TakeNotePageName(), "textt0.htm");
    EXPECT_EQ(generator.TakeNotePageName(), "textt1.htm");
    EXPECT_EQ(generator.EscapeChar(233), "&#233;");
    EXPECT_EQ(generator.EscapeChar('<'), "&lt;");
    EXPECT_EQ(generator.Escape(SString("a\"b'&")), "a&quot;b&#39;&amp;");
    const struct {
        int mode;
        const char* folder;
    } modes[] = {{0, "gif/"}, {1, "../gif/"}, {2, "out/gif/"}, {3, ""}};
    for (const auto& m : modes) {
        generator.GetOptions().picturePathMode = m.mode;
        EXPECT_EQ(generator.SquareImageFolder(), m.folder) << m.mode;
    }
    generator.AddAnchor(12, SString("here"));
    generator.AddAnchor(-1, SString("nowhere"));
    EXPECT_EQ(generator.FindAnchor(12), 0);
    EXPECT_EQ(generator.FindAnchor(13), -1);
    generator.OpenLevel();
    generator.RegisterLinkedGame(4);
    generator.RegisterLinkedGame(0);
    EXPECT_EQ(generator.GetGameLinkCount(), 2);
    generator.CloseLevel();
    generator.CloseLevel();
    EXPECT_EQ(generator.GetLevel(), 0);

    // Runs of one size add up in the entry of the size's first run.
    generator.CountFontSize(10, 5);
    generator.CountFontSize(14, 2);
    generator.CountFontSize(10, 3);
    const auto& sizes = generator.GetFontSizes();
    EXPECT_TRUE(sizes.Contains(14));
    EXPECT_FALSE(sizes.Contains(12));
    ASSERT_EQ(sizes.GetEntries().size(), 2u);
    EXPECT_EQ(sizes.GetEntries()[0].size, 10);
    EXPECT_EQ(sizes.GetEntries()[0].count, 8u);
    EXPECT_EQ(sizes.GetEntries()[1].count, 2u);
}

// Characters on both sides of the control and the 8-bit limits: control characters are
// dropped but a tab, which is a space; printable ASCII is written as it is; from 128 on a
// character is a numbered reference.
TEST(HtmlGenerator, CharactersAroundTheLimitsOfPlainText) {
    NoteFreeGenerator generator;
    const struct {
        int c;
        const char* written;
    } cases[] = {{0, ""},    {'\t', " "}, {'\n', ""},    {31, ""},        {32, " "},
                 {'a', "a"}, {126, "~"},  {127, "\x7f"}, {128, "&#128;"}, {255, "&#255;"}};
    for (const auto& c : cases)
        EXPECT_EQ(generator.EscapeChar(static_cast<std::uint8_t>(c.c)), c.written) << c.c;
    EXPECT_EQ(generator.Escape(SString("a b\tc")), "a b c");
}

// An anchor at the text's first character is found there; one at no character (-1) is counted
// but found nowhere.
TEST(HtmlGenerator, AnAnchorAtTheFirstCharacterIsFound) {
    NoteFreeGenerator generator;
    generator.AddAnchor(-1, SString("nowhere"));
    generator.AddAnchor(0, SString("start"));
    EXPECT_EQ(generator.FindAnchor(0), 1);
    EXPECT_EQ(generator.FindAnchor(1), -1);
}

TEST(HtmlPublishJob, FeatureWordFollowsTheOptions) {
    const struct {
        bool games, lists, live;
        std::uint32_t features;
    } cases[] = {
        {false, false, false, 0},
        {true, false, false, 899},
        {true, true, false, 899 | 0x73},
        {false, false, true, 0xC01},
    };
    for (const auto& c : cases) {
        NoteFreeGenerator generator;
        generator.GetOptions().publishGamePages = c.games;
        generator.GetOptions().publishListPages = c.lists;
        generator.GetOptions().publishLivePages = c.live;
        RecordingOwner owner;
        HtmlPublishJob job(&owner);
        EXPECT_TRUE(job.Configure(generator));
        EXPECT_EQ(generator.GetOptions().features, c.features);
        EXPECT_EQ(generator.GetOptions().publishStart != 0, c.live);
        job.Start();
        EXPECT_EQ(owner.done, 0);
        generator.GetOptions().notifyWhenDone = true;
        job.Start();
        EXPECT_EQ(owner.done, 1);
        job.NotifyStop();
        EXPECT_EQ(owner.stopped, 1);
    }
}

TEST(TableLinkText, ANamelessTournamentShowsQuestionMarks) {
    EXPECT_EQ(std::string(TableLink(3, SString()).GetText().GetStr()), "???");
    EXPECT_EQ(std::string(TableLink(3, SString("Open 2001")).GetText().GetStr()), "Open 2001");
}

} // namespace
