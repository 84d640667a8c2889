// Chat to speech in the running program: with "ChatToSpeech" on in the online settings (as the
// chat settings page or the chat list's menu leaves it), the program's sound output going into a
// WAVE file through OpenAL Soft's wave back-end, a player of the room writes privately to the
// user over the project's loopback playing server; the line shows in the chat pane, and the
// sound output carries it spoken, which sox measures.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace desktoptest {
namespace chatspeech {
namespace {

using namespace lobbysession;

// The recipient chooser's line sits this far above the window's bottom edge.
constexpr int kChooserFromBottom = 68;

// The largest amplitude sox finds in the WAVE file; -1 when it cannot read it.
double LoudestSample(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return -1;
    const std::string command = "sox '" + file.string() + "' -n stat 2>&1";
    double value = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        const std::string key = "Maximum amplitude:";
        while (fgets(line, sizeof line, pipe))
            if (std::string(line).rfind(key, 0) == 0)
                value = std::atof(line + key.size());
        pclose(pipe);
    }
    return value;
}

class ChatSpeechPath : public LobbySessionTest {
protected:
    // Sends the program's sound output into the sink.
    void ListenToTheProgram() {
        sink = program.Home() / "sound" / "chat.wav";
        std::filesystem::create_directories(sink.parent_path());
        const std::filesystem::path conf = sink.parent_path() / "chat.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << sink.string()
                            << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    // Later tests start the program with its usual sound output.
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        unsetenv("ALSOFT_DRIVERS");
        LobbySessionTest::TearDown();
    }

    std::filesystem::path sink;
};

TEST_F(ChatSpeechPath, APlayersPrivateLineIsSpokenWhenChatToSpeechIsOn) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:1", "--then",
                 "say:Fenna:Good evening, shall we play a game of chess?"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("ChatToSpeech"), true); });
    ListenToTheProgram();
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("STEP say"));

    // The line shows: its writer became the recipient, whom the chooser names.
    const Rect pane = ChatPane();
    const Rect chooser{pane.x + 12, pane.Bottom() - kChooserFromBottom - 7, pane.width - 60, 14};
    bool shown = false;
    const ScreenImage line = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountDark(now, chooser) > 20; }, kWait, &shown);
    ASSERT_TRUE(shown) << "no line; " << desk.Shot("chatspeech-no-line", line);
    desk.Shot("chatspeech-line", desk.SettledScreen(kWait, pane));

    // The sound output carries the spoken line.
    EXPECT_TRUE(WaitUntil([&] { return LoudestSample(sink) > 0.1; }))
        << "the line was not heard (loudest " << LoudestSample(sink) << ")";
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("chatspeech-lobby-stays");
}

} // namespace
} // namespace chatspeech
} // namespace desktoptest
