// A database never writes through a symbolic link that stands at one of its member files: the
// write is refused with a message naming the file, and the file the link points to, outside
// the database, keeps its bytes.
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kLinkedOutsideText = "a letter of the user's, outside every database\n";

std::string LinkedFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The member files of a database of two games, by extension.
std::vector<std::string> LinkedTestMembers(const ScratchDir& dir) {
    {
        RzgDatabase db(dir.SPath("db.rzh"), true, false);
        for (unsigned seed = 1; seed <= 2; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 12);
            EXPECT_EQ(db.AppendGame(&game), 0);
        }
    }
    std::vector<std::string> extensions;
    for (const auto& entry : fs::directory_iterator(fs::path(dir.Path("db.rzh")).parent_path()))
        if (entry.path().stem() == "db")
            extensions.push_back(entry.path().extension().string());
    return extensions;
}

} // namespace

TEST(MemberLinks, AppendNeverWritesThroughALinkedMemberFile) {
    std::vector<std::string> extensions;
    {
        ScratchDir probe;
        extensions = LinkedTestMembers(probe);
    }
    ASSERT_GE(extensions.size(), 3u);
    for (const std::string& extension : extensions) {
        SCOPED_TRACE(extension);
        ScratchDir dir;
        LinkedTestMembers(dir);
        const fs::path member = dir.Path("db" + extension);
        const fs::path outside = dir.Path("letter.txt");
        std::ofstream(outside, std::ios::binary) << kLinkedOutsideText;
        fs::remove(member);
        fs::create_symlink(outside, member);

        plat::RecordingUiService ui;
        plat::UiService* previous = plat::SetUiService(&ui);
        int answer = 0;
        {
            FeedBackManager feedback;
            RzgDatabase db(dir.SPath("db.rzh"), false, false);
            RZGame game = rzgtest::MakeGame(3, 40);
            answer = db.AppendGame(&game);
        }
        plat::SetUiService(previous);
        EXPECT_EQ(LinkedFileText(outside), kLinkedOutsideText);
        EXPECT_TRUE(fs::is_symlink(member));
        // The header file names the database itself: a link there is opened as the database
        // it points to (here a text file, which is no database and stays unread).
        if (answer != 0 && extension != ".rzh") {
            // A refused append tells the user which file stood in the way.
            bool named = false;
            for (const auto& box : ui.boxes)
                named = named || box.text.find("db" + extension) != std::string::npos;
            EXPECT_TRUE(named) << "no message names the linked member";
        }
    }
}
