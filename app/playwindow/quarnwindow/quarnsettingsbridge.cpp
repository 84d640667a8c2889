/*
 * Copies settings between the application's sets and the flat values the play kernel works with,
 * one function for each direction. Each set is handled in its own block behind a null check, so a
 * caller can pass just the sets it has. Both are plain assignments without range checks, and the
 * last writer wins.
 */
#include "app/playwindow/quarnwindow/quarnsettingsbridge.h"

#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/appparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/playingparams.h"

void ReadQuarnPlaySettings(const QuarnSettingsSources& sources, QuarnPlaySettings& values) {
    if (const AppParams* app = sources.app) {
        values.talk = app->Talk;
        values.chatter = app->Chatter;
        values.garrulous = app->Garrulous;
        values.music = app->Music;
    }
    // With only this set given, its six values change and the rest of the kernel's values keep
    // what they held before the call.
    if (const ChessParams* chess = sources.chess) {
        values.moveSound = chess->MoveSound;
        values.readNotation = chess->ReadNotation;
        values.posTutorNota = chess->PosTutorNota;
        values.clockDiff = chess->ClockDiff;
        values.markMoveArrow = chess->MarkMoveArrow;
        values.annoTime = chess->AnnoTime;
    }
    // The one value taken from the board set, under a different name on each side: replayControls
    // there, replayCtrl here.
    if (const BoardParams* board = sources.board)
        values.replayCtrl = board->replayControls;
    if (const PlayingParams* playing = sources.playing) {
        values.tutor = playing->Tutor;
        values.blunderThresh = playing->BlunderThresh;
        values.turnBoard = playing->TurnBoard;
        values.handicapUseClock = playing->HandicapUseClock;
        values.sparringSignal = playing->SparringSignal;
        values.resign = playing->Resign;
        values.draw = playing->Draw;
        values.doubling = playing->Doubling;
        values.friendGames = playing->FriendGames;
        values.friendScore = playing->FriendScore;
    }
    if (const QuarnLayoutParams* layout = sources.layout) {
        values.recordEvals = layout->recordEvals;
        values.recordExpected = layout->recordExpected;
    }
}

// The const on sources covers only its pointers; the sets they point to are modified.
void WriteQuarnPlaySettings(const QuarnPlaySettings& values, const QuarnSettingsSources& sources) {
    if (AppParams* app = sources.app) {
        app->Talk = values.talk;
        app->Chatter = values.chatter;
        app->Garrulous = values.garrulous;
        app->Music = values.music;
    }
    if (ChessParams* chess = sources.chess) {
        chess->MoveSound = values.moveSound;
        chess->ReadNotation = values.readNotation;
        chess->PosTutorNota = values.posTutorNota;
        chess->ClockDiff = values.clockDiff;
        chess->MarkMoveArrow = values.markMoveArrow;
        chess->AnnoTime = values.annoTime;
    }
    if (BoardParams* board = sources.board)
        board->replayControls = values.replayCtrl;
    if (PlayingParams* playing = sources.playing) {
        playing->Tutor = values.tutor;
        playing->TurnBoard = values.turnBoard;
        // This and the next line overwrite what the level dialogs stored in the playing settings.
        // The kernel's copy therefore has to be current by now, which TakePlaying sees to after a
        // confirmed dialog; a stale copy would undo the user's change here.
        playing->HandicapUseClock = values.handicapUseClock;
        playing->SparringSignal = values.sparringSignal;
        playing->Resign = values.resign;
        playing->Draw = values.draw;
        playing->Doubling = values.doubling;
        // The friend mode's running count goes back as a total, not as a difference, so the kernel
        // must have read the set before it counts.
        playing->FriendGames = values.friendGames;
        playing->FriendScore = values.friendScore;
    }
    if (QuarnLayoutParams* layout = sources.layout) {
        layout->recordEvals = values.recordEvals;
        layout->recordExpected = values.recordExpected;
    }
}
