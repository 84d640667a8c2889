// The EPD file chooser: what it offers and what the user's choice gives, answered by the
// recording user-interface service.
#include "app/dialogs/selectepdfiledialog.h"

#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SelectEpdFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { previous = plat::SetUiService(&service); }
    void TearDown() override { plat::SetUiService(previous); }

    plat::RecordingUiService service;
    plat::UiService* previous = nullptr;
};

TEST_F(SelectEpdFileDialogTest, OffersEpdFilesInTheFolder) {
    SelectEpdFileDialog chooser(nullptr, SString("/data/positions"));
    EXPECT_EQ(std::string(chooser.GetFileName().GetStr()), "/data/positions/*.epd");
    EXPECT_EQ(std::string(chooser.GetDefaultExtension().GetStr()), "epd");
    ASSERT_EQ(chooser.GetFilters().size(), 1u);
    EXPECT_EQ(std::string(chooser.GetFilters()[0].second.GetStr()), "*.epd");
    SelectEpdFileDialog inFolderWithSlash(nullptr, SString("/data/"));
    EXPECT_EQ(std::string(inFolderWithSlash.GetFileName().GetStr()), "/data/*.epd");
    SelectEpdFileDialog noFolder(nullptr, SString());
    EXPECT_EQ(std::string(noFolder.GetFileName().GetStr()), "*.epd");
}

TEST_F(SelectEpdFileDialogTest, ChoiceAndCancel) {
    SelectEpdFileDialog chooser(nullptr, SString("/data"));
    service.ScriptChoice("/data/tests.epd");
    ASSERT_TRUE(chooser.DoModal());
    EXPECT_EQ(std::string(chooser.GetFileName().GetStr()), "/data/tests.epd");
    SelectEpdFileDialog cancelled(nullptr, SString("/data"));
    service.ScriptChoice("");
    EXPECT_FALSE(cancelled.DoModal());
}

} // namespace
