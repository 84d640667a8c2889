#pragma once
// GameReport: the fair-play report of a finished server game, sent once per game to the server
// as the session report (routed 19) with header value 1: how often the program's frames
// switched during the game, the count of the game's activity monitor, the score of the
// cheating analysis of the game for the user's colour, and whether a peer link was used.
#include "app/online/connection/socketsmessage.h"

#include <cstdint>

class RZGame;

class GameReport {
public:
    // The program's count of frame activation switches and its reset; the frame manager's
    // counter is installed at start-up. Without one the count is 0.
    struct FrameSwitchCounter {
        std::int32_t (*read)() = nullptr;
        void (*reset)() = nullptr;
    };
    static void SetFrameSwitchCounter(const FrameSwitchCounter& counter);
    static std::int32_t ReadFrameSwitches();
    // A new game counts its switches from 0.
    static void ResetFrameSwitches();

    // Scores the cheating analysis of a finished game for one side (0 White, 1 Black), on a
    // copy of the game that the caller owns alone, on any thread; the program installs the
    // analysis at start-up. Without one the score is 0.
    using CheatingScorer = std::int32_t (*)(RZGame& game, int side);
    static void SetCheatingScorer(CheatingScorer scorer);
    static CheatingScorer GetCheatingScorer();

    // The routed 19 of the report, to the server (header value 1).
    SocketsMessage ToMessage() const;

    std::int32_t frameSwitches = 0;
    std::int32_t activityCount = 0;
    std::int32_t cheatingScore = 0;
    bool peerLinkUsed = false;
};
