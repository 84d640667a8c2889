/*
 * Builds the bar from one button table and animates two of its buttons from two bit sets. signals_
 * holds which buttons should flash and lit_ which of them show their lit picture at the moment.
 * SetSignal changes the first set and runs Blink at once; after that the timer reaches Blink
 * through the Blinker link, and Light changes both a button and its bit in lit_.
 */
#include "app/shell/frames/playservertoolbar.h"

#include "framework/window/commandids.h"

namespace {

// The buttons' bitmaps, in the order of the buttons.
struct PlayServerButton {
    unsigned command;
    unsigned bitmap;
    bool playedOnly;
};

// Rows 1 and 2 have to stay the abort and the draw button, because the position and normal picture
// constants are fixed indices into this order. The rows left out for a simul come after them, so
// the indices hold for both bars.
constexpr PlayServerButton kButtons[] = {
    {PlayServerToolBar::kReconnect, 25012, false},
    {PlayServerToolBar::kOfferAbort, 25015, false},
    {PlayServerToolBar::kOfferDraw, 25003, false},
    {PlayServerToolBar::kDeclineOffer, 25007, false},
    {PlayServerToolBar::kResign, 25014, false},
    {PlayServerToolBar::kApplaud, 25024, false},
    {PlayServerToolBar::kClaimWin, 25010, false},
    {PlayServerToolBar::kOfferRematch, 25013, true},
    {PlayServerToolBar::kAnalysisFocus, 25009, true},
    {PlayServerToolBar::kOpponentInfo, 25083, true},
    {PlayServerToolBar::kPingOpponent, 25011, false},
};

constexpr int kCapacity = 11;

} // namespace

std::vector<unsigned> PlayServerToolBar::ButtonCommands(bool simul) {
    std::vector<unsigned> commands;
    for (const PlayServerButton& button : kButtons)
        if (!simul || !button.playedOnly)
            commands.push_back(button.command);
    return commands;
}

PlayServerToolBar::PlayServerToolBar(Window* parent, bool simul)
    : RZFrameToolBar(parent), commands_(ButtonCommands(simul)) {
    CommandIds ids(kCapacity);
    for (const PlayServerButton& button : kButtons)
        if (!simul || !button.playedOnly)
            ids.Add(button.command, SString(), Bitmap(button.bitmap), SString());
    AddCommandIds(ids);
    // The lit pictures follow the buttons' own; their indices, less one, are the pictures.
    const int draw = AddReserveBitmap(Bitmap(kLitDrawBitmap));
    const int abort = AddReserveBitmap(Bitmap(kLitAbortBitmap));
    // A result of 0 or less keeps the normal picture, so lighting then changes the button through
    // FlashBtn alone.
    if (draw > 0)
        litDrawPicture_ = draw - 1;
    if (abort > 0)
        litAbortPicture_ = abort - 1;
    blinker_.bar = this;
    timer_.ChangeTimeoutHdl(Link(&blinker_, static_cast<Link::Function>(&Blinker::OnTimer)));
    timer_.ChangeTimeout(kBlinkMs);
}

PlayServerToolBar::~PlayServerToolBar() {
    // No tick may reach Blink once the bar is being torn down, as the link points back into this
    // object.
    timer_.Stop();
}

long PlayServerToolBar::Blinker::OnTimer(void*) {
    bar->Blink();
    return 0;
}

void PlayServerToolBar::SetSignal(bool on, std::uint32_t bit) {
    if (on)
        signals_ |= bit;
    else
        signals_ &= ~bit;
    // From idle, the draw signal sets signals_ to 1 and this step sets lit_ to 1; the first tick
    // brings lit_ back to 0.
    Blink();
    if (on && !timer_.IsActive())
        timer_.Start();
}

void PlayServerToolBar::Blink() {
    for (const std::uint32_t bit : {kDrawBit, kAbortBit}) {
        if ((signals_ & bit) != 0)
            Light(bit, (lit_ & bit) == 0);
        else if ((lit_ & bit) != 0)
            Light(bit, false);
    }
    if (signals_ == 0)
        timer_.Stop();
}

void PlayServerToolBar::Light(std::uint32_t bit, bool on) {
    const bool draw = bit == kDrawBit;
    const unsigned command = draw ? kOfferDraw : kOfferAbort;
    const int position = draw ? kDrawPosition : kAbortPosition;
    const int picture =
        on ? (draw ? litDrawPicture_ : litAbortPicture_) : (draw ? kDrawPicture : kAbortPicture);
    ChangeImageIndex(command, picture);
    FlashBtn(position, on);
    if (on)
        lit_ |= bit;
    else
        lit_ &= ~bit;
}
