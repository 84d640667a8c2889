/*
 * Lets several play kernels share one clock-input window. Show wraps a kernel in a Game, keyed by
 * the kernel's address, and makes the window for the first one; later kernels are attached to the
 * same window. The window reads and sets clocks through the Game, and its notification comes back
 * through OnSettled, which passes the matching kernel on. When the window goes, its games move to
 * a retired list and are destroyed at a later Show, Release or Close.
 */
#include "app/playwindow/multiwatch/clockinputregistry.h"

#include "app/chess/gamecursor.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/play/playgamekernel.h"

namespace {

// A packed clock time (hours, minutes, seconds, hundredths) as hundredths of a second.
std::int32_t RegistryHundredths(const Time& time) {
    // For example, 1:02:03.45 gives ((1 * 60 + 2) * 60 + 3) * 100 + 45 = 372345. The sign is taken
    // from the packed value, not from the parts.
    const long magnitude =
        ((time.GetHour() * 60L + time.GetMin()) * 60 + time.GetSec()) * 100 + time.Get100Sec();
    return static_cast<std::int32_t>(time.GetTime() < 0 ? -magnitude : magnitude);
}

} // namespace

// The kernel as a game of the clock-input window: the times the window starts from run the
// kernel's hand-set clock; when the window goes, the registry forgets it.
class ClockInputRegistry::Game final : public ClockInputGame {
public:
    // Holds plain references, so a kernel has to be released before it is destroyed.
    Game(ClockInputRegistry& registry, GameDocument::PlayGameKernel& kernel)
        : registry(registry), kernel(kernel) {}
    GameDocument::PlayGameKernel& GetKernel() const { return kernel; }

    int CursorPly() const override { return kernel.GetCurrentPly(); }
    bool CursorAtMainLineEnd() const override {
        GameCursor& cursor = kernel.GetCursor();
        // Depth 0 is the main line: with 40 plies there, ply 40 is the end and ply 39 is not, and
        // a cursor inside a variation never counts.
        return cursor.GetDepth() == 0 && cursor.GetPly() >= cursor.GetLineLength();
    }
    bool IsBlackToMove() const override { return kernel.IsBlackToMove(); }
    const ChessClock* GetChessClock() const override { return &kernel.GetClock(); }
    const ExternalClock* GetExternalClock() const override { return nullptr; }
    void SetExternalClock(std::int32_t white, std::int32_t black, bool blackToMove) override {
        kernel.SetManualClockTimes(white, black, blackToMove);
    }
    void ForgetToolWindow(void*) override { registry.Forget(); }

private:
    ClockInputRegistry& registry;
    GameDocument::PlayGameKernel& kernel;
};

ClockInputRegistry::ClockInputRegistry(InputMaker maker) : maker(std::move(maker)) {}

ClockInputRegistry::~ClockInputRegistry() {
    Close();
}

ClockInputRegistry::Game*
ClockInputRegistry::GameOf(const GameDocument::PlayGameKernel& kernel) const {
    const auto found = games.find(&kernel);
    return found == games.end() ? nullptr : found->second.get();
}

bool ClockInputRegistry::Show(GameDocument::PlayGameKernel& kernel) {
    retired.clear();
    Game* game = GameOf(kernel);
    if (!game) {
        auto made = std::make_unique<Game>(*this, kernel);
        game = made.get();
        // The map owns the game before the window is made; if no window results, the entry is
        // taken out again below.
        games[&kernel] = std::move(made);
    }
    if (input) {
        input->AttachGame(game);
        return true;
    }
    input = maker ? maker(game) : nullptr;
    if (!input) {
        games.erase(&kernel);
        return false;
    }
    input->notification = Link(this, static_cast<Link::Function>(&ClockInputRegistry::OnSettled));
    return true;
}

void ClockInputRegistry::Select(const GameDocument::PlayGameKernel& kernel) {
    if (Game* game = GameOf(kernel); game && input)
        input->SelectGame(game);
}

void ClockInputRegistry::Release(const GameDocument::PlayGameKernel& kernel) {
    retired.clear();
    Game* game = GameOf(kernel);
    if (!game)
        return;
    // The window must let go of the game before the erase destroys it.
    if (input)
        input->DetachGame(game);
    games.erase(&kernel);
    // Without games the window has nothing to show, so the last release closes it.
    if (games.empty())
        Close();
}

bool ClockInputRegistry::Holds(const GameDocument::PlayGameKernel& kernel) const {
    return input && GameOf(kernel) != nullptr;
}

void ClockInputRegistry::Close() {
    // The window lets go of every game first: however late it ends, it reaches none of them.
    if (CClockInput* closing = input) {
        for (const auto& [kernel, game] : games)
            closing->DetachGame(game.get());
        // Forgetting comes before closing, so a call back into the registry during Close finds no
        // window and no games. The local pointer is needed because this clears the member.
        Forget();
        closing->Close();
    }
    retired.clear();
}

void ClockInputRegistry::Forget() {
    // This can be reached from a Game's own ForgetToolWindow, so destroying the games here would
    // delete an object whose method is still running.
    input = nullptr;
    // The window is still ending and may reach its games: they go at the next change.
    for (auto& [kernel, game] : games)
        retired.push_back(std::move(game));
    // The moved-from entries hold null pointers and must not stay in the map.
    games.clear();
}

GameDocument::PlayGameKernel* ClockInputRegistry::KernelOf(const void* game) const {
    // Compares addresses without dereferencing the argument; a retired game is not found and gives
    // null.
    for (const auto& [kernel, each] : games)
        if (each.get() == game)
            return &each->GetKernel();
    return nullptr;
}

bool ClockInputRegistry::GetTimes(const GameDocument::PlayGameKernel& kernel, std::int32_t& white,
                                  std::int32_t& black) const {
    Game* game = GameOf(kernel);
    // On false, both output times keep the values the caller gave them.
    if (!game || !input)
        return false;
    white = RegistryHundredths(input->GetWhiteTime(game));
    black = RegistryHundredths(input->GetBlackTime(game));
    return true;
}

long ClockInputRegistry::OnSettled(void* game) {
    if (GameDocument::PlayGameKernel* kernel = KernelOf(game))
        settled.Call(kernel);
    return 0;
}
