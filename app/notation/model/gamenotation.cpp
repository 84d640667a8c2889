/*
 * Binds a notation to a cursor: the own copy is made and rewound first, because the move writer is
 * then built from the set-up of that copy's game.
 */
#include "app/notation/model/gamenotation.h"

#include "app/chess/gamecursor.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/rzgame.h"

GameNotation::GameNotation(std::unique_ptr<NotationPainter> painter, GameCursor& source)
    : painter(std::move(painter)), source(&source) {
    SetCursor(source);
}

GameNotation::~GameNotation() = default;

void GameNotation::SetCursor(GameCursor& cursor) {
    source = &cursor;
    ownCursor = std::make_unique<GameCursor>(cursor);
    ownCursor->GotoStart();
    MakeSymbols();
}

void GameNotation::MakeSymbols() {
    RZGame* game = ownCursor->game;
    // Resetting here keeps the previous game's writer from surviving a switch to an empty cursor.
    if (game == nullptr) {
        symbols.reset();
        return;
    }
    symbols = std::make_unique<NotationSymbols>(&game->body.setup);
}
