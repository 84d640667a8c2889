// The chooser of foreign opening books, answered by the recording user-interface service.
#include "app/dialogs/chooseforeignbookfile.h"

#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records the filters the chooser offered and answers with a scripted path.
class FilterRecordingService : public plat::RecordingUiService {
public:
    bool ChooseFile(plat::HWND owner, bool open, const std::vector<plat::FileFilter>& filters,
                    std::string& path) override {
        offered = filters;
        startName = path;
        wasOpen = open;
        return RecordingUiService::ChooseFile(owner, open, filters, path);
    }
    std::vector<plat::FileFilter> offered;
    std::string startName;
    bool wasOpen = false;
};

class ChooseForeignBookFileTest : public ::testing::Test {
protected:
    void SetUp() override { previous = plat::SetUiService(&service); }
    void TearDown() override { plat::SetUiService(previous); }

    FilterRecordingService service;
    plat::UiService* previous = nullptr;
};

TEST_F(ChooseForeignBookFileTest, OffersAllPatternsFirstAndAnswersTheChoice) {
    service.ScriptChoice("/books/main.bin");
    SString chosen;
    ASSERT_TRUE(ChooseForeignBookFile(nullptr, chosen));
    EXPECT_EQ(std::string(chosen.GetStr()), "/books/main.bin");
    EXPECT_TRUE(service.wasOpen);
    ASSERT_EQ(service.offered.size(), 6u);
    EXPECT_EQ(service.offered[0].pattern, service.startName);
    for (std::size_t i = 1; i < service.offered.size(); ++i)
        EXPECT_NE(service.offered[0].pattern.find(service.offered[i].pattern), std::string::npos)
            << i;
}

TEST_F(ChooseForeignBookFileTest, CancelAnswersFalseAndKeepsTheResult) {
    service.ScriptChoice("");
    SString chosen("unchanged");
    EXPECT_FALSE(ChooseForeignBookFile(nullptr, chosen));
    EXPECT_EQ(std::string(chosen.GetStr()), "unchanged");
}

} // namespace
