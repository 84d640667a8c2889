// The online game windows as the game window sees them: each kind's board, media and book
// rules and its own kernel and engine links, in a window that replays its game as any other.
#include "app/boards/area/boardarea.h"
#include "app/gamewindow/gamewin/sessiongamewin.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "framework/window/inputevent.h"

#include <functional>
#include <string>

namespace {

// A window of the kind whose default layout file lies in the test's folder.
template <typename Kind> class InFolder : public Kind {
public:
    // The Kind base is built before the layout member, and a virtual call inside the base's
    // constructor does not reach this class, so the folder's layout counts only once the whole
    // window exists.
    InFolder(Window* parent, const DirEntry& layout) : Kind(parent, nullptr), layout(layout) {}
    DirEntry GetDefaultLayoutPath() override { return layout; }

private:
    DirEntry layout;
};

// One row of the test table: how to make a window of one kind and what is expected of it. The
// factory returns the common base ClockedGameWin, so windows of different classes fit into one
// table.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<ClockedGameWin>(Window*, const DirEntry&)> make;
    bool flatBoard;
    // Expected of both the media player and the recorder permission.
    bool media;
    bool bookPane;
};

// The template argument alone fixes the window class, so another kind needs just one more row in
// the table below.
template <typename Kind> KindCase Case(const char* name, bool flat, bool media, bool book) {
    return KindCase{name,
                    [](Window* parent, const DirEntry& layout) {
                        return std::make_unique<InFolder<Kind>>(parent, layout);
                    },
                    flat, media, book};
}

class SessionWindowKind : public GameWinTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SessionWindowKind, KeepsItsRulesAndSpeaksThroughSessionLinks) {
    std::unique_ptr<ClockedGameWin> win = GetParam().make(host.get(), folder.Entry("Default.lay"));
    win->CreateKernel(GameFromFile("fischer.pgn"), true);
    win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win->Build();
    win->Show();
    PumpFor(100);
    EXPECT_EQ(board.force2D, GetParam().flatBoard);
    EXPECT_EQ(win->MediaPlayerAllowed(), GetParam().media);
    EXPECT_EQ(win->RecorderAllowed(), GetParam().media);
    // Permission and presence differ: creating either pane gives null even for the kinds whose
    // media flag is true.
    EXPECT_FALSE(win->CreateMediaPlayerPane()) << "the program has no media player";
    EXPECT_FALSE(win->CreateRecorderPane());
    EXPECT_EQ(win->GetBookPane() != nullptr, GetParam().bookPane);
    // A dynamic_cast also accepts a link class derived from the named one.
    EXPECT_NE(dynamic_cast<SessionGameKernelGameWinLink*>(win->GetKernelLink()), nullptr);
    EXPECT_NE(dynamic_cast<SessionGameWinEngineWinLink*>(win->GetEngineWinLink()), nullptr);
    EXPECT_EQ(win->GetEnginePaneSet()->GetEngineManager().GetEngineCount(), 0);
    win->KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT, 0, 0, 0), 1));
    EXPECT_EQ(win->GetKernel()->GetCurrentPly(), 1) << "the game replays as in any game window";
    // The window is destroyed while its parent host still exists; the pump then handles messages
    // left in the queue.
    win.reset();
    Pump();
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SessionWindowKind,
                         ::testing::Values(Case<SessionGameWin>("Session", false, true, true),
                                           Case<PlayServerGameWin>("PlayServer", true, false, true),
                                           Case<PlayServerRobotGameWin>("PlayServerRobot", true,
                                                                        false, true),
                                           Case<WatchGameWin>("Watch", false, true, true),
                                           Case<TacticGameWin>("Tactic", false, true, false)),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
