// A UCI engine for the tests that misbehaves on request. The first argument picks the
// behaviour: normal, nouciok, noreadyok, ignorestop (ignores "stop" and "quit"), crash (dies
// mid-search), garbage, longlines, crlf, barecr, hugecounts, handshake (the private query and
// extension words, and null moves accepted), flood <count> (that many distinct info lines per
// search), scores <list> (each search reports the next score of the comma-separated list, the last
// one repeated; "m-3" is a mate score), options <count> (that many further options, "endless" for a
// stream without end and no "uciok"), deaf (stops reading its input once it is ready), orphan
// (starts a helper that keeps the output open, names it in an info string and exits mid-search),
// lines <searches> (each search reports the lines of the next search of the list, the last one
// repeated: searches separated by ';', lines by ',', each line "move:score"; the first line's
// move is the best move), randomizer <seed> (the randomizer options and words; while the
// randomizer is on, the first move is a seeded choice among four), thinking <ms> (reports its
// line, then thinks that long before its best move). With ARDENIX_FAKE_UCI_LOG
// set, every line received is appended to that file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string behaviour = "normal";
long floodCount = 0;
long thinkingMs = 0;
std::string optionCount;
std::vector<std::string> scriptedScores;
std::size_t nextScore = 0;
std::vector<std::vector<std::string>> scriptedLines;
std::size_t nextLines = 0;
// The randomizer behaviour: its seed, whether the engine's randomizer is on, and the moves
// played since the last "position" command's start.
unsigned randomSeed = 1;
bool randomizerOn = false;

// The score words of a scripted score: "m-3" a mate score, otherwise centipawns.
std::string ScoreWords(const std::string& score) {
    return score[0] == 'm' ? "mate " + score.substr(1) : "cp " + score;
}

// The score words of the next search: "cp 12" unless a script gives others.
std::string NextScoreWords() {
    if (scriptedScores.empty())
        return "cp 12";
    return ScoreWords(scriptedScores[std::min(nextScore++, scriptedScores.size() - 1)]);
}

void Say(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void Line(const std::string& text) {
    Say(text + "\n");
}

// Declares the extra options of "options <count>"; an endless count never stops.
void DeclareExtraOptions() {
    const bool endless = optionCount == "endless";
    const long count = endless ? 0 : std::atol(optionCount.c_str());
    for (long i = 0; endless || i < count; ++i)
        Line("option name Extra " + std::to_string(i) + " type spin default 0 min 0 max 10");
}

// Starts a helper that inherits the output and outlives this process, names it, and exits:
// the output stays open after the engine has gone.
[[noreturn]] void LeaveAnOrphan() {
    const pid_t helper = fork();
    if (helper == 0) {
        for (;;)
            pause();
    }
    Line("info string helper " + std::to_string(helper));
    _exit(0);
}

// Never reads its input again; its output stays open.
[[noreturn]] void StopReading() {
    for (;;)
        pause();
}

void DeclareOptions() {
    Line("id name Fake Engine 1.0");
    Line("id author Ardenix tests");
    Line("option name Hash type spin default 16 min 1 max 512");
    Line("option name Threads type spin default 1 min 1 max 64");
    Line("option name Ponder type check default false");
    Line("option name MultiPV type spin default 1 min 1 max 3");
    Line("option name UCI_LimitStrength type check default false");
    Line("option name UCI_Elo type spin default 2000 min 1000 max 2800");
    Line("option name UCI_Chess960 type check default false");
    Line("option name Clear Hash type button");
    Line("option name Style type combo default Normal var Solid var Normal var Risky");
    Line("option name Log File type string default <empty>");
    if (behaviour == "handshake" || behaviour == "randomizer") {
        Line("option name UCI_Query type button");
        Line("option name UCI_AcceptNullMove type check default false");
        Line("option name rzr3_randomizer_mode type check default false");
        Line("option name rzr3_randomizer_reset type button");
        Line("option name rzr3_randomizer_threshold type spin default 8 min 0 max 100");
        Line("info string uci3 supported");
        Line("info string rzr3 supported");
    }
    if (behaviour == "options")
        DeclareExtraOptions();
}

void Search(const std::string& command) {
    if (behaviour == "crash") {
        Line("info depth 1 score cp 5 nodes 10 pv e2e4");
        std::abort();
    }
    if (behaviour == "orphan") {
        Line("info depth 1 score cp 5 nodes 10 pv e2e4");
        LeaveAnOrphan();
    }
    if (behaviour == "garbage")
        Say("\x01\x02 info depth x score cp pv zz99 \xff\xfe\ninfo score mate\nbestmove\n");
    if (behaviour == "longlines") {
        Line("info string " + std::string(2000, 'a'));
        Line("info string " + std::string(1000000, 'b'));
    }
    if (behaviour == "crlf")
        Say("info depth 1 score cp 7 pv e2e4\r\n\r\n");
    if (behaviour == "barecr")
        Say("info depth 2 score cp 8 pv d2d4\rinfo depth 3 score cp 9 pv c2c4\r");
    if (behaviour == "hugecounts")
        Line("info depth 99999999999999 multipv 1000000 nodes 999999999999999999999 pv " + [] {
            std::string moves;
            for (int i = 0; i < 2000; ++i)
                moves += i % 2 ? "g8f6 " : "g1f3 ";
            return moves;
        }());
    for (long i = 0; i < floodCount; ++i)
        Line("info depth " + std::to_string(1 + i % 60) + " nodes " + std::to_string(i) +
             " score cp " + std::to_string(i % 300) + " pv e2e4");
    if (command.find("infinite") != std::string::npos) {
        Line("info depth 7 score cp 10 pv e2e4 e7e5");
        return;
    }
    if (behaviour == "ignorestop")
        return;
    if (!scriptedLines.empty()) {
        const auto& lines = scriptedLines[std::min(nextLines++, scriptedLines.size() - 1)];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t colon = lines[i].find(':');
            Line("info depth 1 multipv " + std::to_string(i + 1) + " score " +
                 ScoreWords(lines[i].substr(colon + 1)) + " nodes 20 pv " +
                 lines[i].substr(0, colon));
        }
        Line("bestmove " + lines.front().substr(0, lines.front().find(':')));
        return;
    }
    if (behaviour == "randomizer" && randomizerOn) {
        static const char* const kFirstMoves[] = {"e2e4", "d2d4", "c2c4", "g1f3"};
        randomSeed = randomSeed * 1103515245u + 12345u;
        const std::string move = kFirstMoves[(randomSeed >> 16) % 4];
        Line("info depth 1 score cp 12 nodes 20 pv " + move);
        Line("bestmove " + move);
        return;
    }
    Line("info depth 1 seldepth 1 score " + NextScoreWords() +
         " nodes 20 nps 1000 time 1 pv e2e4 e7e5");
    if (thinkingMs > 0)
        usleep(static_cast<useconds_t>(thinkingMs * 1000));
    Line("bestmove e2e4 ponder e7e5");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        behaviour = argv[1];
    if (behaviour == "options" && argc > 2)
        optionCount = argv[2];
    if (behaviour == "randomizer" && argc > 2)
        randomSeed = static_cast<unsigned>(std::atol(argv[2]));
    if (behaviour == "flood" && argc > 2)
        floodCount = std::atol(argv[2]);
    if (behaviour == "thinking" && argc > 2)
        thinkingMs = std::atol(argv[2]);
    if (behaviour == "scores" && argc > 2) {
        std::istringstream list(argv[2]);
        for (std::string score; std::getline(list, score, ',');)
            scriptedScores.push_back(score);
    }
    if (behaviour == "lines" && argc > 2) {
        std::istringstream searches(argv[2]);
        for (std::string search; std::getline(searches, search, ';');) {
            std::istringstream lines(search);
            scriptedLines.emplace_back();
            for (std::string line; std::getline(lines, line, ',');)
                scriptedLines.back().push_back(line);
        }
    }
    bool searching = false;
    const char* logPath = std::getenv("ARDENIX_FAKE_UCI_LOG");
    for (std::string line; std::getline(std::cin, line);) {
        if (logPath != nullptr) {
            if (std::FILE* log = std::fopen(logPath, "a")) {
                std::fprintf(log, "%s\n", line.c_str());
                std::fclose(log);
            }
        }
        if (line == "setoption name rzr3_randomizer_mode value true")
            randomizerOn = true;
        if (line == "setoption name rzr3_randomizer_mode value false")
            randomizerOn = false;
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "uci") {
            DeclareOptions();
            if (behaviour != "nouciok" && optionCount != "endless")
                Line("uciok");
        } else if (command == "isready") {
            if (behaviour != "noreadyok")
                Line("readyok");
            if (behaviour == "deaf")
                StopReading();
        } else if (command == "setoption" && line == "setoption name UCI_Query") {
            Line("info string queryok");
        } else if (command == "uci3") {
            Line("uci3ok");
        } else if (command == "rzr3") {
            Line("rzr3ok");
        } else if (command == "go") {
            searching = line.find("infinite") != std::string::npos || behaviour == "ignorestop";
            Search(line);
        } else if (command == "stop") {
            if (searching && behaviour != "ignorestop") {
                Line("bestmove e2e4");
                searching = false;
            }
        } else if (command == "quit") {
            if (behaviour != "ignorestop")
                return 0;
        }
    }
    // "Never quitting": even the end of its input does not end this behaviour.
    while (behaviour == "ignorestop")
        std::getchar() == EOF ? (void)sleep(1) : (void)0;
    return 0;
}
