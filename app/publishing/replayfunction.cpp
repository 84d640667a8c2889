#include "app/publishing/replayfunction.h"

const char* ReplayFunctionName(ReplayFunction function) {
    switch (function) {
    case ReplayFunction::Init:
        return "Init";
    case ReplayFunction::GMS:
        return "GMS";
    case ReplayFunction::gm:
        return "gm";
    case ReplayFunction::Countdown:
        return "Countdown";
    case ReplayFunction::LoadNextPage:
        return "LoadNextPage";
    case ReplayFunction::Start:
        return "Start";
    case ReplayFunction::GoStart:
        return "GoStart";
    case ReplayFunction::MB_5:
        return "MB_5";
    case ReplayFunction::MB:
        return "MB";
    case ReplayFunction::MF:
        return "MF";
    case ReplayFunction::MF_5:
        return "MF_5";
    case ReplayFunction::GoEnd:
        return "GoEnd";
    case ReplayFunction::InitGames:
        return "InitGames";
    case ReplayFunction::MoveForwardAnim:
        return "MoveForwardAnim";
    case ReplayFunction::g0:
        return "g0";
    case ReplayFunction::GoStart0:
        return "GoStart0";
    case ReplayFunction::MB_50:
        return "MB_50";
    case ReplayFunction::MB0:
        return "MB0";
    case ReplayFunction::MF0:
        return "MF0";
    case ReplayFunction::MF_50:
        return "MF_50";
    case ReplayFunction::GoEnd0:
        return "GoEnd0";
    }
    return "";
}
