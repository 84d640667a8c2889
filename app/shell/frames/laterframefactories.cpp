#include "app/shell/frames/laterframefactories.h"

#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/frames/tablegridwin.h"

std::unique_ptr<Window> PlainContentFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<Window>(parent, 0, 0);
}

std::unique_ptr<Window> TableFrameFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<TableGridWin>(parent, TableFrameWnd::kDefaultFontSize);
}

RZFrameWnd* TableFrameFactory::CreateFrameWindow() {
    return new TableFrameWnd(std::make_unique<TableFrameFactory>());
}

RZFrameWnd* QuarnLobbyFactory::CreateFrameWindow() {
    return new QuarnLobbyFrameWnd(std::make_unique<QuarnLobbyFactory>(user_), user_);
}

std::unique_ptr<Window> QuarnLobbyFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<LobbyRoomWindow>(parent);
}
