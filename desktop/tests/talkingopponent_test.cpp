// The talking opponent in the product's play window, with "Garrulous" on (the settings file a
// user's earlier run left). With "Talk" off the user opens the chat pane, plays the queen's
// knight into the opponent's half, and the opponent's quoted remark shows in the chat pane.
// With "Talk" on and the board sounds off, the program's sound output going into a WAVE file
// through OpenAL Soft's wave back-end, the same knight's visit is spoken: the sound output
// carries a spoken sentence after the move.
#include "desktop/tests/playwindowtest.h"

#include "app/settings/rzconfig.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace desktoptest {
namespace talkingopponent {

// What the program's wave sink holds: where its samples start and how they are written.
struct SinkFormat {
    std::uintmax_t dataStart = 0;
    int blockAlign = 0;
    int bits = 0;
    bool isFloat = false;
};

std::uint32_t Le(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// Reads the header OpenAL Soft's wave back-end writes (its sizes are filled in only at the
// end); false while the file or its header is not there yet.
bool ReadSinkFormat(const std::filesystem::path& file, SinkFormat& format) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0)
        return false;
    for (;;) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8))
            return false;
        const std::uint32_t size = Le(chunk + 4, 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            format.dataStart = static_cast<std::uintmax_t>(in.tellg());
            return format.blockAlign > 0 && format.bits > 0;
        }
        std::vector<unsigned char> body(size);
        if (!in.read(reinterpret_cast<char*>(body.data()), size))
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            std::uint32_t tag = Le(body.data(), 2);
            if (tag == 0xFFFE && size >= 26)
                tag = Le(body.data() + 24, 2); // the sub-format of an extensible header
            format.blockAlign = static_cast<int>(Le(body.data() + 12, 2));
            format.bits = static_cast<int>(Le(body.data() + 14, 2));
            format.isFloat = tag == 3;
        }
    }
}

// The bytes the sink holds now; 0 before it exists.
std::uintmax_t SinkSize(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(file, ignored);
    return ignored ? 0 : size;
}

// What the sink holds from the byte offset on: its loudest sample (0 to 1) and the seconds
// from its first to its last sample above the floor.
struct Heard {
    double loudest = 0;
    double audibleSeconds = 0;
};

Heard HeardSince(const std::filesystem::path& file, std::uintmax_t offset, double floor = 0.02) {
    Heard heard;
    SinkFormat format;
    if (!ReadSinkFormat(file, format))
        return heard;
    std::uintmax_t from = std::max(offset, format.dataStart);
    from -= (from - format.dataStart) % static_cast<std::uintmax_t>(format.blockAlign);
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int sampleBytes = format.bits / 8;
    const int channels = format.blockAlign / sampleBytes;
    const std::size_t frames = bytes.size() / static_cast<std::size_t>(format.blockAlign);
    std::size_t first = frames;
    std::size_t last = 0;
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel) {
            const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) +
                             frame * static_cast<std::size_t>(format.blockAlign) +
                             static_cast<std::size_t>(channel * sampleBytes);
            double value = 0;
            if (format.isFloat && sampleBytes == 4) {
                float sample;
                std::memcpy(&sample, at, 4);
                value = sample;
            } else if (sampleBytes == 1) {
                value = (at[0] - 128) / 128.0;
            } else {
                const std::uint32_t raw = Le(at, sampleBytes);
                const int shift = 32 - format.bits;
                value = static_cast<std::int32_t>(raw << shift) / 2147483648.0;
            }
            value = std::fabs(value);
            heard.loudest = std::max(heard.loudest, value);
            if (value > floor) {
                first = std::min(first, frame);
                last = std::max(last, frame);
            }
        }
    // The sink's rate: 44100 frames a second as its configuration asks.
    if (first < frames)
        heard.audibleSeconds = static_cast<double>(last - first) / 44100;
    return heard;
}

class TalkingOpponentPath : public PlayWindowTest {
protected:
    // Installs stockfish as the user's engine and leaves the talk settings of an earlier run;
    // false when stockfish is not installed.
    bool Prepare(bool talk) {
        if (!InstallStockfish())
            return false;
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig settings(DirEntry(SString(program.MainSettings().c_str())));
        settings.ContinueGroup(SString("QuarnGeneral"));
        settings.WriteBool(SString("Talk"), talk);
        settings.WriteBool(SString("Chatter"), true);
        settings.WriteBool(SString("Garrulous"), true);
        // The coach stays quiet: the knight's visit to b5 would bring its warning, which holds
        // the engine's answer until the user has answered it.
        settings.ContinueGroup(SString("Playing"));
        settings.WriteBool(SString("Tutor"), false);
        settings.Flush();
        return true;
    }
    // Leaves the board sounds off and sends the program's sound output into the sink: only the
    // opponent is heard there.
    void ListenToTheOpponent() {
        RZConfig settings(DirEntry(SString(program.MainSettings().c_str())));
        settings.ContinueGroup(SString("ChessGeneral"));
        settings.WriteBool(SString("MoveSound"), false);
        settings.WriteBool(SString("ReadNotation"), false);
        settings.Flush();
        sink = program.Home() / "sound" / "talk.wav";
        std::filesystem::create_directories(sink.parent_path());
        const std::filesystem::path conf = sink.parent_path() / "talk.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                               "[wave]\nfile = "
                            << sink.string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    // Later tests start the program with its usual sound output.
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        unsetenv("ALSOFT_DRIVERS");
        PlayWindowTest::TearDown();
    }
    // Waits until the last half second of the sink is quiet (or nothing sounded yet), and
    // answers the sink's size then.
    std::uintmax_t QuietSinkSize() {
        // Half a second of the sink's frames, at most eight bytes each.
        constexpr std::uintmax_t kHalfSecond = 44100 / 2 * 8;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                const std::uintmax_t size = SinkSize(sink);
                return HeardSince(sink, size > kHalfSecond ? size - kHalfSecond : 0).loudest < 0.02;
            },
            kWait);
        return SinkSize(sink);
    }
    // Drags a piece and waits until the engine's answer moved a black piece.
    bool PlayAndWaitForAnswer(const Rect& board, const char* from, const char* to,
                              std::chrono::milliseconds wait = kEngineAnswerWait) {
        const std::string before = BlackSquares(desk.SettledScreen(kWait), board);
        const auto [fromX, fromY] = SquareCentre(board, from);
        const auto [toX, toY] = SquareCentre(board, to);
        desk.Drag(fromX, fromY, toX, toY);
        bool answered = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return BlackSquares(now, board) != before; }, wait,
            &answered);
        return answered;
    }

    std::filesystem::path sink;
};

TEST_F(TalkingOpponentPath, TheOpponentsQuotedRemarkShowsInTheChatPane) {
    if (!Prepare(false))
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("talk-no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("talk-no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("talk-no-board", image);
    const int fullHeight = BoardRect(image, window).height;
    ASSERT_TRUE(ClickPaneMenuEntry(frame, kChatEntry)) << desk.Shot("talk-no-pane-menu");
    bool chatShown = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).height < fullHeight - 20; },
        kWait, &chatShown);
    ASSERT_TRUE(chatShown) << desk.Shot("talk-no-chat", image);
    WaitForSettledWindow(frame);
    image = desk.Screen();
    const Rect board = BoardRect(image, window);
    // The chat strip below the board.
    const Rect chat{window.x + 8, board.Bottom() + 40, board.Right() - window.x,
                    window.Bottom() - board.Bottom() - 60};
    ASSERT_GT(chat.height, 20) << desk.Shot("talk-no-strip", image);

    const std::string start = BlackSquares(image, board);
    ASSERT_TRUE(PlayAndWaitForAnswer(board, "b1", "c3"))
        << "the engine did not answer; " << start << " " << desk.Shot("talk-no-answer-1");
    // A knight in the opponent's half with the queens on the board: a remark, shown as soon as
    // the move is made. The opponent remarks by chance unless garrulous, so the knight goes
    // back and comes again a few times when it says nothing.
    bool remark = false;
    for (int attempt = 0; attempt < 4 && !remark; ++attempt) {
        if (attempt > 0) {
            // The engine takes longer over its moves as the game goes on.
            ASSERT_TRUE(PlayAndWaitForAnswer(board, "b5", "c3", 3 * kEngineAnswerWait))
                << "the engine did not answer; " << desk.Shot("talk-no-answer-back");
        }
        WaitForSettledWindow(frame);
        const ScreenImage beforeRemark = desk.Screen();
        const std::string blackBefore = BlackSquares(beforeRemark, board);
        const auto [fromX, fromY] = SquareCentre(board, "c3");
        const auto [toX, toY] = SquareCentre(board, "b5");
        desk.Drag(fromX, fromY, toX, toY);
        image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return !now.DifferenceFrom(beforeRemark, chat).Empty() &&
                       !now.DarkSpans(chat, true, 2).empty();
            },
            kWait, &remark);
        if (!remark) {
            // The engine answers the knight's move before it goes back.
            desk.WaitForScreen(
                [&](const ScreenImage& now) { return BlackSquares(now, board) != blackBefore; },
                3 * kEngineAnswerWait);
        }
    }
    EXPECT_TRUE(remark) << "no remark in the chat pane; " << desk.Shot("talk-no-remark", image);
    WaitForSettledWindow(frame);
    desk.Shot("talking-opponent");
}

TEST_F(TalkingOpponentPath, WithTalkOnTheOpponentSpeaksItsRemark) {
    if (!Prepare(true))
        GTEST_SKIP() << "stockfish is not installed";
    ListenToTheOpponent();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("speak-no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("speak-no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("speak-no-board", image);
    WaitForSettledWindow(frame);
    const Rect board = BoardRect(desk.Screen(), window);
    ASSERT_TRUE(PlayAndWaitForAnswer(board, "b1", "c3"))
        << "the engine did not answer; " << desk.Shot("speak-no-answer-1");
    // The knight's visit to the opponent's half is remarked on by chance unless the opponent is
    // garrulous; it goes back and comes again a few times when nothing was said.
    Heard heard;
    for (int attempt = 0; attempt < 4 && heard.audibleSeconds < 0.5; ++attempt) {
        if (attempt > 0) {
            ASSERT_TRUE(PlayAndWaitForAnswer(board, "b5", "c3", 3 * kEngineAnswerWait))
                << "the engine did not answer; " << desk.Shot("speak-no-answer-back");
        }
        WaitForSettledWindow(frame);
        const std::uintmax_t before = QuietSinkSize();
        ASSERT_TRUE(PlayAndWaitForAnswer(board, "c3", "b5", 3 * kEngineAnswerWait))
            << "the engine did not answer; " << desk.Shot("speak-no-answer-visit");
        // A spoken sentence lasts longer than half a second.
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                heard = HeardSince(sink, before);
                return heard.audibleSeconds >= 0.5;
            },
            kWait);
    }
    desk.Shot("talking-opponent-speaks");
    EXPECT_GE(heard.audibleSeconds, 0.5) << "the remark was not heard (loudest " << heard.loudest
                                         << "); " << desk.Shot("speak-no-remark");
}

} // namespace talkingopponent
} // namespace desktoptest
