/*
 * Turns the script functions' enumerators into the identifiers written in script text, and finds
 * from a line of script text which library part starts there. The second direction searches
 * kReplayLibrary and compares with the names the first one returns, so a renamed function needs
 * changing in one place only.
 */
#include "app/publishing/replayfunction.h"

const char* ReplayFunctionName(ReplayFunction function) {
    switch (function) {
    case ReplayFunction::Init:
        return "Init";
    case ReplayFunction::CountAnchorLinks:
        return "CountAnchorLinks";
    case ReplayFunction::SyncPicture:
        return "SyncPicture";
    case ReplayFunction::MF_5:
        return "MF_5";
    case ReplayFunction::MB_5:
        return "MB_5";
    case ReplayFunction::GoStart:
        return "GoStart";
    case ReplayFunction::GoEnd:
        return "GoEnd";
    case ReplayFunction::MF:
        return "MF";
    case ReplayFunction::MB:
        return "MB";
    case ReplayFunction::GMS2:
        return "GMS2";
    case ReplayFunction::GMS:
        return "GMS";
    case ReplayFunction::gm:
        return "gm";
    case ReplayFunction::gmn:
        return "gmn";
    case ReplayFunction::gm_sub:
        return "gm_sub";
    case ReplayFunction::GenerateVarWindow:
        return "GenerateVarWindow";
    case ReplayFunction::Countdown:
        return "Countdown";
    case ReplayFunction::Fen2Position:
        return "Fen2Position";
    case ReplayFunction::LoadNextPage:
        return "LoadNextPage";
    case ReplayFunction::Start:
        return "Start";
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
    // Reached only for a value that is none of the enumerators; callers still get a valid C
    // string.
    return "";
}

int ReplayLibraryPartOpenedBy(std::string_view scriptLine) {
    constexpr std::string_view keyword = "function ";
    if (scriptLine.substr(0, keyword.size()) != keyword)
        return 0;
    // Cutting at the bracket makes the comparison exact: "function MF_5(m" yields "MF_5", which
    // does not match the "MF" entry, and returns 1. Without a bracket the whole rest counts as the
    // name.
    const std::string_view rest = scriptLine.substr(keyword.size());
    const std::string_view name = rest.substr(0, rest.find('('));
    for (const ReplayLibraryFunction& entry : kReplayLibrary)
        if (name == ReplayFunctionName(entry.function))
            return entry.part;
    // A function missing from the table, such as InitGames, also ends here.
    return 0;
}
