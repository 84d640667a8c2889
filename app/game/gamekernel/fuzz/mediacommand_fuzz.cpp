// Fuzz target of the script commands of a played media stream: the input, as text, is replayed
// as a "GA" command (Base64), as a command of another type (the six-bit text form) and as a
// message command into a kernel without a view.
#include "app/chess/rzgame.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gamekernelwinlink.h"

#include <cstdint>
#include <string>

namespace {

// A player that always plays, so every action is applied.
class Player : public MediaPlayer {
public:
    bool IsPlaying() const override { return true; }
    double GetPosition() const override { return 1.0; }
    void Seek(double) override {}
    bool IsWaiting() const override { return false; }
    void LeaveWaiting() override {}
};

// A kernel whose stream waits return at once.
class Kernel : public GameDocument::GameKernel {
public:
    explicit Kernel(GameKernelWinLink* link) : GameKernel(new RZGame, true, link) {}

protected:
    void WaitPumping(int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameKernelWinLink link;
    Kernel kernel(&link);
    Player player;
    kernel.SetMediaPlayer(&player);
    kernel.ExecuteScriptAction("GA", text.c_str());
    kernel.ExecuteScriptAction("TX", text.c_str());
    kernel.ExecuteScriptControl(text.c_str());
    kernel.SyncMediaToCurrentMove();
    return 0;
}
