/*
 * Checks that a symbolic link at a path is refused with one message box, while a plain file or an
 * empty path location passes silently. The fixture builds both files in a fresh temporary folder
 * and puts a recording service in place of the user interface, so the tests can read the boxes.
 */
#include "app/core/files/linkedfile.h"

#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A link, the file it leads to and a plain file, with a feedback manager whose message boxes
// are recorded.
class LinkedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ardenix_linked_XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so the string must be writable and
        // names the folder only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream(dir / "games.rzh") << "games";
        fs::create_symlink(dir / "games.rzh", dir / "linked.rzh");
        previousUi = plat::SetUiService(&ui);
        manager = std::make_unique<FeedBackManager>();
    }
    // Undoes SetUp in reverse: the manager goes while the recording service is still set, and the
    // earlier service returns before ui is destroyed with the fixture.
    void TearDown() override {
        manager.reset();
        plat::SetUiService(previousUi);
        fs::remove_all(dir);
    }
    SString Path(const char* name) const { return SString((dir / name).c_str()); }

    fs::path dir;
    plat::RecordingUiService ui;
    std::unique_ptr<FeedBackManager> manager;

private:
    plat::UiService* previousUi = nullptr;
};

TEST_F(LinkedFileTest, ALinkIsRefusedAndNamedToTheUser) {
    EXPECT_TRUE(ReportLinkedFileRefused(Path("linked.rzh")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The file " + (dir / "linked.rzh").string() +
                                    " is a symbolic link. Ardenix does not write a file through "
                                    "a link; replace the link by the file itself.");
}

TEST_F(LinkedFileTest, AFileOrNothingAtThePathIsNoLink) {
    EXPECT_FALSE(ReportLinkedFileRefused(Path("games.rzh")));
    EXPECT_FALSE(ReportLinkedFileRefused(Path("missing.rzh")));
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
