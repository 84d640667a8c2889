// An engine plug-in for the tests of the engine runner and the installed-engine list. Its
// search reports a depth of 3 with its thread option's value as the selective depth and one
// search state (a reply record) and returns, unless the task's first board byte asks
// otherwise: 0xEE searches until it is stopped (Eng3), 0xEF throws. Built several
// ways:
//   FAKE_PLUGIN_STUCK      every search runs until it is stopped;
//   FAKE_PLUGIN_NAME       the name Eng7 answers;
//   FAKE_PLUGIN_LONG_NAME  Eng7 answers a name of 1100 letters N;
//   FAKE_PLUGIN_NO_AUTHOR  no Eng6 (the probe then refuses it);
//   FAKE_PLUGIN_NO_EXIT    no Eng2 (the runner then refuses it);
//   FAKE_PLUGIN_NO_OPTIONS no Eng14 (it keeps its own options);
//   FAKE_PLUGIN_FLAGS      what Eng12 answers (0x100 a solver, 0x1000000 needs MMX);
//   FAKE_PLUGIN_SPECIAL    exports Eng21;
//   FAKE_PLUGIN_VARIANTS   exports Eng17 answering Chess960 and standard chess.
#include "app/engines/engineabi.h"
#include "app/engines/pluginabi.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#ifndef FAKE_PLUGIN_NAME
#define FAKE_PLUGIN_NAME "Fake Plugin 1.0"
#endif
#ifndef FAKE_PLUGIN_FLAGS
#define FAKE_PLUGIN_FLAGS 0x80u
#endif

namespace {

constexpr std::uint8_t kSearchUntilStopped = 0xEE;
constexpr std::uint8_t kThrow = 0xEF;
constexpr std::size_t kBoardOffset = 24;
constexpr std::size_t kReplyFlags = 20;
constexpr std::size_t kReplyScore = 10088;

std::uint8_t* reply = nullptr;
std::uint8_t* depthRecord = nullptr;
std::atomic<bool> stopFlag{false};
std::atomic<int> searching{0};

// The options table: one thread option.
std::uint8_t optionsTable[28];
std::uint8_t optionEntry[40];
char optionName[64] = "Threads";

void PutWord(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetWord(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void Report(int code, std::uint8_t* record) {
    Func3(code, GetWord(record + 16), GetWord(record + 8), record);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t Eng1(std::uint8_t* replyRecord, std::uint8_t*,
                                                         std::uint8_t* depth, std::uint32_t,
                                                         std::uint8_t* status) {
    if (reply)
        return 1;
    reply = replyRecord;
    depthRecord = depth;
    PutWord(status + 20, 0);
    PutWord(status + 24, 0);
    return 0;
}

#ifndef FAKE_PLUGIN_NO_EXIT
__attribute__((visibility("default"))) std::int32_t Eng2() {
    reply = nullptr;
    depthRecord = nullptr;
    return 0;
}
#endif

__attribute__((visibility("default"))) void Eng3() {
    stopFlag = true;
}

__attribute__((visibility("default"))) std::int32_t Eng4() {
    return searching > 0 ? 1 : 0;
}

__attribute__((visibility("default"))) std::int32_t Eng5() {
    return reply ? 1 : 0;
}

#ifndef FAKE_PLUGIN_NO_AUTHOR
__attribute__((visibility("default"))) const char* Eng6() {
    return "Test Author";
}
#endif

__attribute__((visibility("default"))) const char* Eng7() {
#ifdef FAKE_PLUGIN_LONG_NAME
    static const std::string name(1100, 'N');
    return name.c_str();
#else
    return FAKE_PLUGIN_NAME;
#endif
}

__attribute__((visibility("default"))) std::int32_t Eng9(std::uint8_t* task) {
    stopFlag = false;
    ++searching;
    const std::uint8_t mode = task[kBoardOffset];
    if (mode == kThrow) {
        --searching;
        throw std::runtime_error("fake plug-in failure");
    }
#ifdef FAKE_PLUGIN_STUCK
    const bool untilStopped = true;
#else
    const bool untilStopped = mode == kSearchUntilStopped;
#endif
    while (untilStopped && !stopFlag)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!stopFlag) {
        PutWord(depthRecord + 20, 3 | GetWord(optionEntry + 28) << 16);
        Report(344, depthRecord);
        PutWord(reply + kReplyFlags, 20);
        reply[kReplyScore] = 42;
        Report(340, reply);
    }
    --searching;
    return 0;
}

__attribute__((visibility("default"))) std::uint32_t Eng12(std::int32_t) {
    return FAKE_PLUGIN_FLAGS;
}

__attribute__((visibility("default"))) std::uint8_t* Eng13() {
    static std::uint32_t entryId = ArdenixEngineHandleRegister(optionEntry);
    static std::uint32_t nameId = ArdenixEngineHandleRegister(optionName);
    PutWord(optionsTable, 28);
    PutWord(optionsTable + 20, 1);
    PutWord(optionsTable + 24, entryId);
    const std::uint32_t words[10] = {40, 0, 2, 7, nameId, 4, 1, 1, 1, 8};
    if (GetWord(optionEntry) == 0)
        for (int i = 0; i < 10; ++i)
            PutWord(optionEntry + 4 * i, words[i]);
    return optionsTable;
}

#ifndef FAKE_PLUGIN_NO_OPTIONS
__attribute__((visibility("default"))) void Eng14(std::uint8_t* table) {
    const auto* entries =
        static_cast<const std::uint8_t*>(ArdenixEngineHandleLookup(GetWord(table + 24)));
    if (entries && GetWord(table + 20) >= 1)
        PutWord(optionEntry + 28, GetWord(entries + 28));
}
#endif

#ifdef FAKE_PLUGIN_SPECIAL
__attribute__((visibility("default"))) std::int32_t Eng21() {
    return 1;
}
#endif

#ifdef FAKE_PLUGIN_VARIANTS
__attribute__((visibility("default"))) std::uint64_t Eng17(std::int32_t, std::int32_t) {
    return (std::uint64_t{0x5} << 32) ^ kPluginVariantMask;
}
#endif
}
