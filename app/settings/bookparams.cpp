/*
 * Stores the opening-book options and, through the first set made, supplies the settings that the
 * engines read. That set binds the address of its Book member as the application's record, so
 * changes by Load or SetDefaults reach the engines without a further step.
 */
#include "app/settings/bookparams.h"

#include "app/settings/rzconfig.h"

#include <algorithm>

namespace {

// Keeps a hand-edited file from giving the book's weighting numbers it cannot compute with
// (a huge exponent overflows the game-count powers).
void BoundMoveChoice(ChessEngine64::BookPlaySettings& play) {
    // Each number goes to its nearest bound: a learnInfluence of 250 becomes 100 and one of -5
    // becomes 0.
    play.statistics = std::clamp(play.statistics, 0, BookParams::kMaxStatistics);
    play.learnInfluence = std::clamp(play.learnInfluence, 0, BookParams::kMaxInfluence);
    play.learning = std::clamp(play.learning, 0, BookParams::kMaxLearning);
    play.minGames = std::clamp(play.minGames, 0, BookParams::kMaxMinGames);
    play.maxMove = std::clamp(play.maxMove, 0, BookParams::kMaxMaxMove);
}

} // namespace

BookParams::BookParams() {
    // A further set finds the record bound and stays an independent copy, whose changes the
    // engines do not see.
    if (!ChessEngine64::IsApplicationBookSettingsBound()) {
        ChessEngine64::BindApplicationBookSettings(&Book);
        bound_ = true;
    }
}

BookParams::~BookParams() {
    // Only the set that bound the record releases it, so the end of another set leaves the binding
    // alone.
    if (bound_)
        ChessEngine64::BindApplicationBookSettings(nullptr);
}

void BookParams::Load(const DirEntry& path) {
    Trace("load", "BookParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadBool("UseBook", Book.useBook);
    config.ReadInt("BookType", Book.bookType);
    config.ReadInt("WhiteFlags", WhiteFlags);
    config.ReadInt("BlackFlags", BlackFlags);
    config.ReadBool("WithLines", WithLines);
    Book.play.Load(config, 0);
    BoundMoveChoice(Book.play);
}

void BookParams::Save(const DirEntry& path) {
    Trace("save", "BookParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteBool("UseBook", Book.useBook);
    config.WriteInt("BookType", Book.bookType);
    config.WriteInt("WhiteFlags", WhiteFlags);
    config.WriteInt("BlackFlags", BlackFlags);
    config.WriteBool("WithLines", WithLines);
    Book.play.Save(config, 0);
}

void BookParams::SetDefaults() {
    Trace("reset", "BookParams");
    // Assigned in place, so the address that may be bound stays valid.
    Book = ChessEngine64::ApplicationBookSettings();
    WhiteFlags = 0;
    BlackFlags = 0;
    WithLines = false;
}
