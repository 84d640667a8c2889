#include "app/shell/frames/sessionframes.h"

bool ManyBoardsWin::AddRequest(const WatchRequest& request) {
    if (!HasRoom())
        return false;
    requests_.push_back(request);
    return true;
}

ManyBoardsWin* MultiWatchFrameWnd::GetManyBoardsWin() const {
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(GetClientWindow());
    return client ? dynamic_cast<ManyBoardsWin*>(client->GetContent()) : nullptr;
}

std::unique_ptr<Window> SessionFrameFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<ManyBoardsWin>(parent);
}

RZFrameWnd* MultiWatchFrameFactory::CreateFrameWindow() {
    return new MultiWatchFrameWnd(std::make_unique<MultiWatchFrameFactory>(request_));
}

MultiWatchFrameWnd* MultiWatchFrameFactory::Open() {
    auto* frame = static_cast<MultiWatchFrameWnd*>(CreateFrame());
    if (frame && frame->GetManyBoardsWin())
        frame->GetManyBoardsWin()->AddRequest(request_);
    return frame;
}

RZFrameWnd* MultiBroadcastFrameFactory::CreateFrameWindow() {
    return new MultiBroadcastFrameWnd(std::make_unique<MultiBroadcastFrameFactory>(session_),
                                      session_);
}

RZFrameWnd* MultiGameFrameFactory::CreateFrameWindow() {
    return new MultiGameFrameWnd(std::make_unique<MultiGameFrameFactory>(invitation_), invitation_);
}
