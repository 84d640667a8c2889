#pragma once
// ClockInputRegistry: the boards of a many-boards window whose clocks the broadcaster keeps by
// hand in one shared clock-input window. Each registered kernel has a game in that window; the
// window is made for the first kernel shown and closed after the last one leaves. When the
// window closes itself (its close box) the registry forgets every kernel.
#include "app/clocks/dialogs/clockinputgame.h"
#include "framework/base/link.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CClockInput;
namespace GameDocument {
class PlayGameKernel;
}

class ClockInputRegistry : public LinkHdl {
public:
    // Makes the window with its first game (the program's CreateClockInput, or a test's).
    using InputMaker = std::function<CClockInput*(ClockInputGame* game)>;

    explicit ClockInputRegistry(InputMaker maker);
    // Closes the window.
    ~ClockInputRegistry();
    ClockInputRegistry(const ClockInputRegistry&) = delete;
    ClockInputRegistry& operator=(const ClockInputRegistry&) = delete;

    // The window shows the kernel's clock, made for it when missing; false when no window
    // could be made.
    bool Show(GameDocument::PlayGameKernel& kernel);
    // Selects the kernel's clock when the kernel is registered.
    void Select(const GameDocument::PlayGameKernel& kernel);
    // The kernel leaves the window; after the last one the window closes.
    void Release(const GameDocument::PlayGameKernel& kernel);
    // Whether the window exists and holds the kernel.
    bool Holds(const GameDocument::PlayGameKernel& kernel) const;
    bool IsOpen() const { return input != nullptr; }
    // Closes the window and forgets every kernel.
    void Close();
    // The registered kernel of a game of the window, or none.
    GameDocument::PlayGameKernel* KernelOf(const void* game) const;
    // The hand-kept times of the kernel in hundredths of a second; false when not registered.
    bool GetTimes(const GameDocument::PlayGameKernel& kernel, std::int32_t& white,
                  std::int32_t& black) const;
    CClockInput* GetInput() const { return input; }

    // Called with the kernel when its moves settled in the window and its times are to be
    // taken.
    Link settled;

private:
    class Game;
    long OnSettled(void* game);
    // The window went (it closed itself): the games stay until the next change.
    void Forget();
    Game* GameOf(const GameDocument::PlayGameKernel& kernel) const;

    InputMaker maker;
    CClockInput* input = nullptr; // closes itself
    std::map<const GameDocument::PlayGameKernel*, std::unique_ptr<Game>> games;
    // Games of a window that went, kept until no window code can reach them.
    std::vector<std::unique_ptr<Game>> retired;
};
