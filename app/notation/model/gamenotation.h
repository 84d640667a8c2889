#pragma once
// GameNotation: the base of every notation model (the full notation with its variations and
// comments, the score sheet). It keeps a copy of the cursor it shows, walked by its layout and
// drawing, the cursor of its owner (moved by hit tests), the move writer of the game, the text
// painter, and the laid-out lines.
#include "app/notation/model/layoutkey.h"
#include "app/notation/model/notationitem.h"
#include "app/notation/model/notationpainter.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameCursor;
class NotationSymbols;

class GameNotation {
public:
    // Binds the painter (owned) and copies the source cursor (not owned; it must outlive the
    // model or be replaced by SetCursor), the copy standing at the start of the game.
    GameNotation(std::unique_ptr<NotationPainter> painter, GameCursor& source);
    GameNotation(const GameNotation&) = delete;
    GameNotation& operator=(const GameNotation&) = delete;
    virtual ~GameNotation();

    // Draws one line with its left edge at originX - scroll x the scroll step and its top at
    // originY; nothing for a missing line.
    virtual void DrawLine(int line, int originX, int originY, int scroll) = 0;
    // Lays the game out; with fromCursor only the own cursor's line from its place on.
    virtual void Layout(bool fromCursor) = 0;
    // Forgets every line.
    virtual void Clear() = 0;
    // The word that holds the pixels of one horizontal scroll step.
    virtual std::uint32_t* GetScrollStep() = 0;
    // Whether the source cursor went beyond what was laid out; true here.
    virtual bool IsBehindCursor() const { return true; }

    // Shows another cursor's game: a fresh own copy at the start and the game's move writer.
    void SetCursor(GameCursor& cursor);
    // Remembers where the cursor stands, and asks whether it still stands there.
    void TakeLayoutKey(GameCursor& cursor) { layoutKey.Take(cursor); }
    bool IsLayoutKeyCurrent(GameCursor& cursor) const { return layoutKey.IsCurrent(cursor); }

    int GetLineCount() const { return lineCount; }
    int GetWidth() const { return width; }
    void SetWidth(int pixels) { width = pixels; }
    int GetLineHeight() const { return lineHeight; }
    void SetLineHeight(int pixels) { lineHeight = pixels; }
    GameCursor& GetOwnCursor() { return *ownCursor; }
    GameCursor& GetSourceCursor() { return *source; }
    NotationPainter& GetPainter() { return *painter; }
    // The move writer of the game; null when the cursor has no game.
    NotationSymbols* GetSymbols() { return symbols.get(); }

protected:
    // A new move writer from the game's set-up (none without a game).
    void MakeSymbols();

    LayoutKey layoutKey;
    std::unique_ptr<NotationPainter> painter;
    std::unique_ptr<GameCursor> ownCursor;
    GameCursor* source;
    std::unique_ptr<NotationSymbols> symbols;
    int lineCount = 0;
    int width = 620;
    int lineHeight = 10;
    int laidOutPly = 0;
};
