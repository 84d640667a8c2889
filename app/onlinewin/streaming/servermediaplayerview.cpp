/*
 * Shows a player's state and plays the stream it has opened. Buttons and list choices go to the
 * player as commands; the view changes when the player calls its listener, Follow, which refills
 * the list and starts or stops the stream. While a stream runs, a timer that is restarted at each
 * tick fetches the latest picture and hands script commands back to the player. The player is held
 * by reference and must outlive the view.
 */
#include "app/onlinewin/streaming/servermediaplayerview.h"

#include "app/core/texts/messagecatalog.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "framework/window/button.h"
#include "framework/window/fixedtext.h"
#include "framework/window/timer.h"

#include <algorithm>

namespace {

// The framework style of a drop list.
constexpr int kDropListStyle = 0x8000;

} // namespace

StreamingDropList::StreamingDropList(Window* parent) : ComboBox(parent, kDropListStyle) {}

void StreamingDropList::Fill(const ServerMediaPlayerWin& player) {
    Clear();
    for (const StreamingItem& item : player.GetChannels())
        AddString(item.text);
    // A negative index means that no channel is selected.
    if (player.GetSelected() >= 0)
        SetCurSel(player.GetSelected());
}

ServerMediaPlayerView::ServerMediaPlayerView(Window* parent, ServerMediaPlayerWin& player)
    : Window(parent, 0, 0), player(player), channels(std::make_unique<StreamingDropList>(this)),
      video(std::make_unique<MediaFrameWin>(this)), play(std::make_unique<PushButton>(this, 0)),
      pause(std::make_unique<PushButton>(this, 0)), stop(std::make_unique<PushButton>(this, 0)),
      status(std::make_unique<FixedText>(this, 0)), frameTimer(std::make_unique<Timer>()) {
    play->SetText(GetUiMessageText(kMsgPlay, true));
    pause->SetText(GetUiMessageText(kMsgPause, true));
    stop->SetText(GetUiMessageText(kMsgStop, true));
    play->ChangeClickHdl(Link(this, static_cast<Link::Function>(&ServerMediaPlayerView::OnPlay)));
    pause->ChangeClickHdl(Link(this, static_cast<Link::Function>(&ServerMediaPlayerView::OnPause)));
    stop->ChangeClickHdl(Link(this, static_cast<Link::Function>(&ServerMediaPlayerView::OnStop)));
    channels->ChangeSelectHdl(
        Link(this, static_cast<Link::Function>(&ServerMediaPlayerView::OnChannelSelected)));
    frameTimer->ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&ServerMediaPlayerView::OnFrameTimer)));
    for (Window* part : {static_cast<Window*>(channels.get()), static_cast<Window*>(video.get()),
                         static_cast<Window*>(play.get()), static_cast<Window*>(pause.get()),
                         static_cast<Window*>(stop.get()), static_cast<Window*>(status.get())})
        part->Show();
    // A session's player plays its own point: it lists no channels.
    if (!player.HasChannelList())
        channels->Hide();
    // Set last, since Follow uses the child windows. The direct call picks up a player that was
    // already playing when the view was made.
    player.SetChangeListener([this] { Follow(); });
    Follow();
}

ServerMediaPlayerView::~ServerMediaPlayerView() {
    // The listener captures this view, so it is replaced by an empty one before the members go.
    player.SetChangeListener({});
    frameTimer->Stop();
    stream.Stop();
}

bool ServerMediaPlayerView::HasPicture() const {
    return video->HasPicture();
}

void ServerMediaPlayerView::ShowStatus(const SString& text) {
    statusText = text;
    status->SetText(text);
}

void ServerMediaPlayerView::Follow() {
    // While the flag is set OnChannelSelected does nothing, so a selection made by refilling
    // cannot be sent back to the player as the user's choice.
    filling = true;
    channels->Fill(player);
    filling = false;
    const SString address = player.GetOpenedAddress();
    if (!player.IsPlaying() || address.Len() == 0) {
        frameTimer->Stop();
        stream.Stop();
        streaming = SString();
        return;
    }
    // A change that leaves the address alone, such as a new channel list, must not restart the
    // running stream.
    if (stream.IsPlaying() && std::string(streaming.GetStr()) == address.GetStr())
        return;
    std::string error;
    if (!stream.Play(address.GetStr(), error)) {
        ShowStatus(SString(("Cannot play " + std::string(address.GetStr())).c_str()));
        return;
    }
    streaming = address;
    ShowStatus(address);
    // A period of 66 ms gives about 15 pictures a second.
    frameTimer->Start(kFramePeriod);
}

long ServerMediaPlayerView::OnFrameTimer(void*) {
    plat::MediaFrame frame;
    if (stream.GetLatestFrame(frame))
        video->ShowFrame(frame);
    // A broadcast's script commands replay on the board of the game it shows.
    for (const plat::MediaScriptCue& cue : stream.TakeScriptCues())
        player.SendGameActionToBoard(SString(cue.type.c_str()), SString(cue.data.c_str()));
    // Returning before the restart below ends the ticking.
    if (stream.IsFinished()) {
        ShowStatus(SString(("Cannot play " + std::string(streaming.GetStr())).c_str()));
        stream.Stop();
        return 0;
    }
    frameTimer->Start(kFramePeriod);
    return 0;
}

long ServerMediaPlayerView::OnChannelSelected(void*) {
    if (!filling)
        player.SelectChannel(channels->GetCurSel());
    return 0;
}

long ServerMediaPlayerView::OnPlay(void*) {
    player.ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
    return 0;
}

long ServerMediaPlayerView::OnPause(void*) {
    player.ProcessCommand(ServerMediaPlayerWin::kCmdPause);
    return 0;
}

long ServerMediaPlayerView::OnStop(void*) {
    player.ProcessCommand(ServerMediaPlayerWin::kCmdStop);
    return 0;
}

// The video takes the height that the rows of controls leave. With a channel list, a client area
// of 312 by 300 gives a width of 300 and buttons 97 wide at x 6, 107 and 208. The video starts at
// 32 and is 300 - 32 - 48 - 8 - 4 = 208 high, the list lies at 244 and the status at 272, ending 4
// above the bottom.
void ServerMediaPlayerView::Resize() {
    const Size client = GetOutputSizePixel();
    const int width = std::max(10, client.Width() - 12);
    const int third = (width - 8) / 3;
    int x = 6;
    for (PushButton* button : {play.get(), pause.get(), stop.get()}) {
        button->SetPosSizePixel(Point(x, 4), Size(third, kControlHeight));
        x += third + 4;
    }
    const int top = 8 + kControlHeight;
    const int rows = player.HasChannelList() ? 2 : 1;
    const int videoHeight =
        std::max(10, client.Height() - top - rows * kControlHeight - 4 * rows - 4);
    video->SetPosSizePixel(Point(6, top), Size(width, videoHeight));
    int below = top + videoHeight + 4;
    if (player.HasChannelList()) {
        channels->SetPosSizePixel(Point(6, below), Size(width, kControlHeight));
        below += kControlHeight + 4;
    }
    status->SetPosSizePixel(Point(6, below), Size(width, kControlHeight));
}
