#pragma once
// PlayServerToolBar: the tool bar of the online game commands in the frame of a played server
// game (and of a simultaneous exhibition, without the rematch, focus and information buttons).
// Two buttons flash while a signal is on: the draw button while the opponent offers a draw
// (signal bit 1), the abort button while an abort or another offer waits (bit 2). A 300 ms
// timer switches a signalled button between its lit and its normal picture; a button whose
// signal went off returns to normal at the next step, and the last signal off stops the timer
// once that step ran.
#include "app/shell/frames/rzframetoolbar.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <vector>

class PlayServerToolBar : public RZFrameToolBar {
public:
    // The buttons' commands.
    static constexpr unsigned kReconnect = 40257;
    static constexpr unsigned kOfferAbort = 40278;
    static constexpr unsigned kOfferDraw = 32826;
    static constexpr unsigned kDeclineOffer = 32831;
    static constexpr unsigned kResign = 32827;
    static constexpr unsigned kApplaud = 40384;
    static constexpr unsigned kClaimWin = 40304;
    static constexpr unsigned kOfferRematch = 40346;
    static constexpr unsigned kAnalysisFocus = 40276;
    static constexpr unsigned kOpponentInfo = 40387;
    static constexpr unsigned kPingOpponent = 40301;
    // Signal and lit bits.
    static constexpr std::uint32_t kDrawBit = 1;
    static constexpr std::uint32_t kAbortBit = 2;
    // Button positions and normal pictures of the two flashing buttons.
    static constexpr int kAbortPosition = 1;
    static constexpr int kDrawPosition = 2;
    static constexpr int kAbortPicture = 1;
    static constexpr int kDrawPicture = 2;
    // The reserve bitmaps of the lit pictures.
    static constexpr unsigned kLitDrawBitmap = 25004;
    static constexpr unsigned kLitAbortBitmap = 25122;
    static constexpr unsigned long kBlinkMs = 300;

    // The bar in the parent; a simultaneous exhibition's bar has eight buttons.
    PlayServerToolBar(Window* parent, bool simul);
    ~PlayServerToolBar() override;

    // The commands of the buttons, in order.
    static std::vector<unsigned> ButtonCommands(bool simul);
    const std::vector<unsigned>& GetCommands() const { return commands_; }

    // Sets or clears the signal bit; one blink step runs at once.
    void SetSignal(bool on, std::uint32_t bit);
    // One step: a signalled button switches, an unsignalled lit one returns to normal; the
    // timer stops when no signal is left.
    void Blink();
    std::uint32_t GetSignals() const { return signals_; }
    std::uint32_t GetLit() const { return lit_; }
    bool IsBlinking() const { return timer_.IsActive(); }

private:
    struct Blinker : public LinkHdl {
        PlayServerToolBar* bar = nullptr;
        long OnTimer(void* timer);
    };
    void Light(std::uint32_t bit, bool on);

    std::vector<unsigned> commands_;
    Blinker blinker_;
    AutoTimer timer_;
    int litDrawPicture_ = kDrawPicture;
    int litAbortPicture_ = kAbortPicture;
    std::uint32_t signals_ = 0;
    std::uint32_t lit_ = 0;
};
