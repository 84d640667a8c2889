// Solvane210, the mate-search plug-in ("solvane210.eng"): the plain exported calls Eng1 to
// Eng14 and Eng18 through which a host probes it and runs its tasks on one thread. Reports go
// to the host's Func3; the options table's address fields are ids of the process's engine
// handle table. Both come from the process that loads the plug-in; where it offers none, the
// plug-in still loads, reports nothing and names no address.
#include "mateplugin/mateplugin.h"

#include <cstdint>

extern "C" {
__attribute__((weak)) void Func3(std::int32_t code, std::uint32_t thread, std::uint32_t engine,
                                 std::uint8_t* record);
__attribute__((weak)) std::uint32_t ArdenixEngineHandleRegister(void* address);
__attribute__((weak)) void* ArdenixEngineHandleLookup(std::uint32_t id);
__attribute__((weak)) void ArdenixEngineHandleRelease(std::uint32_t id);
}

// The module's one solver and what it tells a host about itself.
namespace Solvane210 {
namespace {

constexpr const char* kAuthor = "Ardenix";
constexpr const char* kEngineName = "Solvane 2.1";
constexpr const char* kLanguage = "GER";
// Classical mates, selfmates and helpmates.
constexpr std::uint32_t kCapabilities = 0xF00;

mate::MatePlugin& Plugin() {
    static mate::MatePlugin plugin(mate::HostCalls{&Func3, &ArdenixEngineHandleRegister,
                                                   &ArdenixEngineHandleLookup,
                                                   &ArdenixEngineHandleRelease});
    return plugin;
}

} // namespace
} // namespace Solvane210

#define SOLVANE_EXPORT extern "C" __attribute__((visibility("default")))

// Keeps the host's reply, current-move, depth and status records; 0, or 1 when initialised.
SOLVANE_EXPORT std::int32_t Eng1(std::uint8_t* reply, std::uint8_t* currentMove,
                                 std::uint8_t* depth, std::uint32_t value, std::uint8_t* status) {
    return Solvane210::Plugin().Initialise(reply, currentMove, depth, value, status);
}

// Forgets the host's records; 0.
SOLVANE_EXPORT std::int32_t Eng2() {
    return Solvane210::Plugin().Shutdown();
}

// Makes the running Eng9 return soon; callable from any thread.
SOLVANE_EXPORT void Eng3() {
    Solvane210::Plugin().Stop();
}

// 1 while Eng9 runs.
SOLVANE_EXPORT std::int32_t Eng4() {
    return Solvane210::Plugin().IsSearching();
}

// 1 when initialised.
SOLVANE_EXPORT std::int32_t Eng5() {
    return Solvane210::Plugin().IsInitialised();
}

// The author text (owned by the plug-in).
SOLVANE_EXPORT const char* Eng6() {
    return Solvane210::kAuthor;
}

// The engine name (owned by the plug-in).
SOLVANE_EXPORT const char* Eng7() {
    return Solvane210::kEngineName;
}

// Always 0.
SOLVANE_EXPORT std::int32_t Eng8() {
    return 0;
}

// Runs the task of the search record to its end (0 searched, 1 illegal position, 2 unknown
// kind).
SOLVANE_EXPORT std::int32_t Eng9(std::uint8_t* record) {
    return Solvane210::Plugin().RunTask(record);
}

// Does nothing (the host's Eng10 and Eng11 share it).
SOLVANE_EXPORT void Eng10() {}
SOLVANE_EXPORT void Eng11() {}

// The capability bits; the argument (-1 from the host and its probe) is not used.
SOLVANE_EXPORT std::uint32_t Eng12(std::int32_t) {
    return Solvane210::kCapabilities;
}

// The options table (owned by the plug-in).
SOLVANE_EXPORT std::uint8_t* Eng13() {
    return Solvane210::Plugin().OptionsTable();
}

// Takes the host's option values (same layout as Eng13's table).
SOLVANE_EXPORT void Eng14(std::uint8_t* hostTable) {
    Solvane210::Plugin().TakeOptions(hostTable);
}

// The language text (owned by the plug-in).
SOLVANE_EXPORT const char* Eng18() {
    return Solvane210::kLanguage;
}
