#pragma once
// The registered message numbers and clipboard formats by which the program's windows,
// threads and sibling programs talk to each other, and the constant texts many units share.
// The numbers are registered once, on first use, and never change during a run.
#include "platform/system/messagequeue.h"

#include <array>

struct RegisteredMessages {
    plat::UINT windowMsg;        // "ARDENIX_WINDOW_MSG": a callback number and an argument
    plat::UINT threadMsg;        // "ARDENIX_THREAD_MSG": a thread callback index and data
    plat::UINT commandLine;      // "ARDENIX_COMMANDLINE": never sent by this program
    plat::UINT instanceText;     // "ARDENIX_INSTANCE_TEXT": a text from a later start
    plat::UINT lobbyReceive;     // "RZLobbyReceiveSockMsg"
    plat::UINT lobbySend;        // "RZLobbySendSockMsg"
    plat::UINT lobbyWait;        // "RZLobbyWait"
    plat::UINT asyncSocket;      // "WM_RZAsyncSockMsg"
    plat::UINT textExchanged;    // "RzTextExchanged"
    plat::UINT pathChanged;      // "CmdPathChanged"
    plat::UINT pumpedLaunch;     // "RZPumpedLaunch"
    plat::UINT threadTerminated; // "RZThreadTerminated"
    plat::UINT threadExecute;    // "RZThreadExecute"
    plat::UINT threadAbort;      // "RZThreadAbort"
    plat::UINT threadKill;       // "RZThreadKill"
    plat::UINT gamesDrop;        // clipboard format "RZGamesDrop"
    plat::UINT movesDrop;        // clipboard format "RZMovesDrop"
    plat::UINT libItemDrop;      // clipboard format "RZLibItemDrop"
};

// The numbers, registered on first use.
const RegisteredMessages& GetRegisteredMessages();

// File-dialog patterns and labels of the database kinds.
namespace filekinds {
inline constexpr const char* NativeAndArchives = "*.rzh;*.rzv;*.rzz";
inline constexpr const char* NativeAndArchivesLabel = "(*.RZH, *.RZV, *.RZZ)";
inline constexpr const char* Native = "*.rzh";
inline constexpr const char* NativeLabel = "(*.RZH)";
inline constexpr const char* OldSingleFile = "*.rzf";
inline constexpr const char* OldSingleFileLabel = "old (*.RZF)";
inline constexpr const char* Pgn = "*.pgn";
inline constexpr const char* PgnLabel = "PGN files (*.PGN)";
inline constexpr const char* BookLabel = "(*.RTG)";
inline constexpr const char* Archives = "*.rzv;*.rzz;*.cip";
inline constexpr const char* ArchivesLabel = "(*.RZV, *.RZZ, *.CIP)";
inline constexpr const char* AllKindsLabel = "(*.RZH, *.RZV, *.RZZ, *.RTG, *.RZF, *.PGN)";
inline constexpr const char* DatabasesAndBooksLabel = "(*.RZH, *.RTG, *.RZF, *.PGN)";
inline constexpr const char* DatabasesWithoutArchives = "*.rzh;*.rzf;*.pgn";
inline constexpr const char* DatabasesWithoutArchivesLabel = "(*.RZH, *.RZF, *.PGN)";
inline constexpr const char* EnginesPage = "engines.htm";
} // namespace filekinds

// The file kinds of the HTML view, by index (0 is no extension).
inline constexpr std::array<const char*, 18> HtmlFileKinds = {
    "",   "jpg", "avi", "wav", "pgn", "rzf", "rzh", "rzv",  "gif",
    "js", "css", "zip", "png", "txt", "wmv", "wma", "html", "htm"};
// The music composer's pitch names from C (empty: black keys other than B flat).
inline constexpr std::array<const char*, 12> PitchNames = {"C", "",  "D", "",  "E",  "F",
                                                           "",  "G", "",  "A", "Bb", "B"};
