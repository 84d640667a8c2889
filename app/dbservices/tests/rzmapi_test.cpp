// Sending a database by mail through a recording mail tool put first on PATH: the subject,
// body and attachment handed over, the private folder of the archive, and no archive left
// after a mail error or without the tool.
#include "app/dbservices/rzmapi.h"

#include "app/chess/rzgame.h"
#include "app/core/mail/mapisendmail.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Puts a recording "xdg-email" first on PATH: it writes its arguments, one a line, and a
// listing of the attachment's folder into calls.txt, and exits with the code in exit.txt.
class RecordingMailTool {
public:
    // Keeps a reference to the folder, so the ScratchDir must outlive the tool; the tests declare
    // it first.
    explicit RecordingMailTool(const ScratchDir& dir, int exitCode) : dir_(dir) {
        fs::create_directories(dir.Path("bin"));
        // The script reads its exit code from this file when it runs.
        std::ofstream(dir.Path("exit.txt")) << exitCode;
        std::ofstream script(dir.Path("bin/xdg-email"));
        // Each argument is appended as a line. The loop then leaves the last argument in "last";
        // if that is an existing file, stat adds the mode and size of its folder and then of the
        // file itself.
        script << "#!/bin/sh\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << dir.Path("calls.txt")
               << "'; done\n"
               << "last=\"\"; for a in \"$@\"; do last=\"$a\"; done\n"
               << "[ -f \"$last\" ] && stat -c '%a %s' \"$(dirname \"$last\")\" \"$last\" >> '"
               << dir.Path("calls.txt") << "'\n"
               << "exit $(cat '" << dir.Path("exit.txt") << "')\n";
        // Writes out the text and closes the file before it is run; a program file still open for
        // writing may fail to start.
        script.close();
        fs::permissions(dir.Path("bin/xdg-email"), fs::perms::owner_all);
        // The value is copied because setenv may invalidate the pointer from getenv, and a null
        // pointer cannot be turned into a string.
        oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        // The old folders stay behind the new one, since the script itself needs cat, stat and
        // dirname from them.
        setenv("PATH", (dir.Path("bin") + ":" + oldPath_).c_str(), 1);
    }
    ~RecordingMailTool() { setenv("PATH", oldPath_.c_str(), 1); }
    // Returns an empty text if the tool was never run, because calls.txt is then missing.
    std::string Calls() const {
        std::ifstream in(dir_.Path("calls.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    const ScratchDir& dir_;
    std::string oldPath_;
};

// The database object is destroyed on return, so the tests send a file that this function no
// longer holds open.
DirEntry MakeDatabase(const ScratchDir& dir) {
    RzgDatabase db(dir.SPath("Club2005.rzh"), true, false);
    RZGame game = rzgtest::MakeGame(1, 10);
    db.AppendGame(&game);
    return DirEntry(dir.SPath("Club2005.rzh"));
}

TEST(RZMapi, SendsTheArchiveFromAPrivateFolder) {
    ScratchDir dir;
    const DirEntry database = MakeDatabase(dir);
    // The tool has to be on PATH before the RZMapi object is made and asked for its status.
    RecordingMailTool tool(dir, 0);
    RZMapi mail;
    ASSERT_EQ(mail.GetStatus(), CMapi::kReady);
    ASSERT_EQ(mail.SendDatabase(database), 0);
    const std::string calls = tool.Calls();
    EXPECT_NE(calls.find("--subject\nClub2005.rzh\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("--body\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("--attach\n"), std::string::npos) << calls;
    // The attachment is the last argument, so its line is followed directly by the listing. The
    // "700 " there is the mode of its folder, and the listing itself shows that the archive
    // existed while the tool ran.
    EXPECT_NE(calls.find("/Club2005.rzv\n700 "), std::string::npos) << calls;
    EXPECT_EQ(std::string(mail.GetArchive().GetName().GetStr()), "Club2005.rzv");
    EXPECT_TRUE(fs::exists(mail.GetArchive().GetFull().GetStr()))
        << "the mail program may still read it";
}

TEST(RZMapi, NoArchiveRemainsAfterAMailError) {
    ScratchDir dir;
    const DirEntry database = MakeDatabase(dir);
    RecordingMailTool tool(dir, 2);
    RZMapi mail;
    EXPECT_EQ(mail.SendDatabase(database), CMapi::kAttachmentMissing);
    // GetArchive still gives the path after the failure, which lets the test check that the file
    // and then its folder are gone.
    EXPECT_FALSE(fs::exists(mail.GetArchive().GetFull().GetStr()));
    EXPECT_FALSE(fs::exists(fs::path(mail.GetArchive().GetFull().GetStr()).parent_path()));
}

TEST(RZMapi, WithoutTheMailToolNothingIsPacked) {
    ScratchDir dir;
    const DirEntry database = MakeDatabase(dir);
    const std::string oldPath = std::getenv("PATH");
    // PATH names just a folder that does not exist, so an xdg-email installed on the machine is
    // not found either.
    setenv("PATH", dir.Path("nothing").c_str(), 1);
    {
        RZMapi mail;
        EXPECT_EQ(mail.GetStatus(), CMapi::kNotLoaded);
        EXPECT_EQ(mail.SendDatabase(database), CMapi::kNotLoaded);
        // The name of the archive stays empty, which shows that the send stopped before packing.
        EXPECT_EQ(mail.GetArchive().GetName().Len(), 0u);
    }
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(MAPISendMail, EveryAttachmentIsHandedOverInOrder) {
    ScratchDir dir;
    RecordingMailTool tool(dir, 0);
    // Spaces, a semicolon and a line break would be split or changed if a shell read the
    // arguments; each must arrive whole.
    const MapiMessage message{
        "Subject; rm -rf", "two\nlines", {{"/a b/one.rzv", "one.rzv"}, {"/c/two.rzv", "two.rzv"}}};
    EXPECT_EQ(MAPISendMail(dir.Path("bin/xdg-email"), message, 10000), 0);
    // The second attachment names no existing file, so the script adds no listing and the record
    // holds the arguments alone.
    EXPECT_EQ(tool.Calls(),
              "--subject\nSubject; rm -rf\n--body\ntwo\nlines\n--attach\n/a b/one.rzv\n"
              "--attach\n/c/two.rzv\n");
}

TEST(MAPISendMail, ToolExitCodesBecomeMailErrors) {
    const std::pair<int, std::int32_t> cases[] = {
        {0, CMapi::kSent},    {1, CMapi::kFailure}, {2, CMapi::kAttachmentMissing},
        {3, CMapi::kFailure}, {4, CMapi::kFailure}, {5, CMapi::kAttachmentNotReadable}};
    for (const auto& [exitCode, mailCode] : cases) {
        // A fresh folder and tool for each code; the tool's destructor restores PATH before the
        // next round begins.
        ScratchDir dir;
        RecordingMailTool tool(dir, exitCode);
        EXPECT_EQ(MAPISendMail(dir.Path("bin/xdg-email"), MapiMessage{}, 10000), mailCode)
            << "exit " << exitCode;
    }
    // A tool that cannot be started at all reports the same error as exit code 1.
    EXPECT_EQ(MAPISendMail("/nonexistent/xdg-email", MapiMessage{}, 10000), CMapi::kFailure);
}

TEST(CMapiTexts, ErrorTextsAndClosingLine) {
    EXPECT_EQ(CMapi::GetMapiErrorText(11).Len() > 20, true);
    EXPECT_EQ(CMapi::GetMapiErrorText(7), SString("Unknown error."));
    // The code has its top bit set and does not fit a positive 32-bit number, hence the cast to a
    // negative one.
    EXPECT_EQ(CMapi::GetMapiErrorText(static_cast<std::int32_t>(0x80040401u)), SString("Timeout."));
    CMapi::SetEditionName(SString("Ardenix Test"));
    const SString closing = CMapi::GetMailClosingText();
    // The closing text starts with a line break, which sets it apart from whatever text stands
    // before it.
    EXPECT_EQ(closing.GetStr()[0], '\n');
    EXPECT_NE(std::string(closing.GetStr()).find(" Ardenix Test.\n"), std::string::npos);
}

} // namespace
