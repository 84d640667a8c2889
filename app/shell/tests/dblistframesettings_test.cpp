// The database frame's own settings: the ten toolbar-visibility flags in the group
// "DBListFrame" of the layout file.
#include "app/db/tests/testfiles.h"
#include "app/settings/rzconfig.h"
#include "app/shell/frames/dblistframewnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class DBListFrameSettingsTest : public ::testing::Test {
protected:
    // The indexes of the chosen toolbars of the frame.
    static std::vector<int> Chosen(const DBListFrameWnd& frame) {
        std::vector<int> chosen;
        for (int i = 0; i < RZFrameWnd::kMaxToolBars; ++i)
            if (frame.IsToolBarChosen(i))
                chosen.push_back(i);
        return chosen;
    }
    static void Choose(DBListFrameWnd& frame, const std::vector<int>& chosen) {
        for (int i = 0; i < RZFrameWnd::kMaxToolBars; ++i)
            frame.SetToolBarChosen(i, false);
        for (int i : chosen)
            frame.SetToolBarChosen(i, true);
    }

    ScratchDir scratch;
    DirEntry layout{scratch.SPath("Frames.lay")};
};

// The flags round-trip through "TBVisible0" to "TBVisible9" of the group "DBListFrame", and
// only through those.
TEST_F(DBListFrameSettingsTest, ToolBarFlagsRoundTrip) {
    DBListFrameWnd saved(nullptr);
    Choose(saved, {0, 3, 9});
    saved.SaveFrameSettings(layout);

    RZConfig config(layout);
    ASSERT_TRUE(config.OpenGroup(SString("DBListFrame")));
    for (int i = 0; i < RZFrameWnd::kMaxToolBars; ++i) {
        bool value = !(i == 0 || i == 3 || i == 9);
        EXPECT_TRUE(config.ReadBool(DBListFrameWnd::ToolBarKey(i), value)) << i;
        EXPECT_EQ(value, i == 0 || i == 3 || i == 9) << i;
    }
    bool beyond = false;
    EXPECT_FALSE(config.ReadBool(DBListFrameWnd::ToolBarKey(RZFrameWnd::kMaxToolBars), beyond))
        << "no key after the last toolbar";

    DBListFrameWnd loaded(nullptr);
    Choose(loaded, {1, 2, 4});
    loaded.LoadFrameSettings(layout);
    EXPECT_EQ(Chosen(loaded), (std::vector<int>{0, 3, 9}));
}

// The no-save flag writes nothing at all.
TEST_F(DBListFrameSettingsTest, NoSaveFlagWritesNothing) {
    DBListFrameWnd frame(nullptr);
    Choose(frame, {1});
    frame.SetArranged(true);
    frame.SaveFrameSettings(layout);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("Frames.lay")));
}

// A key the file lacks reads as hidden, also for a toolbar the frame had chosen.
TEST_F(DBListFrameSettingsTest, MissingKeyReadsHidden) {
    {
        RZConfig config(layout);
        config.ResetGroup(SString("DBListFrame"));
        config.WriteBool(DBListFrameWnd::ToolBarKey(2), true);
        ASSERT_TRUE(config.Save());
    }
    DBListFrameWnd frame(nullptr);
    Choose(frame, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    frame.LoadFrameSettings(layout);
    EXPECT_EQ(Chosen(frame), std::vector<int>{2});
}

// After an upgrade only the older text layout file may hold the group: its section is read (a
// flag it lacks reads hidden); with neither file, or a text file without the section, the frame
// keeps its own choice.
TEST_F(DBListFrameSettingsTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroup) {
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        std::vector<int> chosen;
    } cases[] = {
        {"Section", "[DBListFrame]\nTBVisible2=2\nTBVisible3=1\n", {2}},
        {"OtherSection", "[Other]\nTBVisible2=2\n", all},
        {"NoFile", nullptr, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(scratch.Path("Frames.lay"));
        if (c.text)
            std::ofstream(scratch.Path("Frames.lay")) << c.text;
        DBListFrameWnd frame(nullptr);
        Choose(frame, all);
        frame.LoadFrameSettings(layout);
        EXPECT_EQ(Chosen(frame), c.chosen);
    }
}

} // namespace
