// Engine plug-ins for the host's tests, one per FAKE_PLUGIN_<variant> definition:
//   NOAUTHOR  lacks Eng6, so a probe refuses it;
//   SOLVER    answers Eng12 with 0x100 (a mate solver);
//   SPECIAL   exports Eng21;
//   NEEDSMMX  answers Eng12 with 0x1000000 (needs a processor with MMX);
//   VARIANT   answers Eng12 with 0x100000 and Eng17 (-1, -1) with standard chess and Chess960
//             (high half 5) combined with the variant mask 0x41524458454E4731;
//   EXCEPTION reports an exception (349, number 7 at offset 48 of its reply record) from Eng9;
//   STUCK     stays in Eng9 until Eng3 asks it to stop.
// Reports go to the host's Func3 when the loading process offers one.
#include <atomic>
#include <cstdint>
#include <thread>

extern "C" __attribute__((weak)) std::int32_t Func3(std::int32_t code, std::uint32_t thread,
                                                    std::uint32_t engine, void* record);

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<bool> stopAsked{false};
std::atomic<bool> searching{false};
bool initialised = false;
std::uint8_t* replyRecord = nullptr;

#if defined(FAKE_PLUGIN_EXCEPTION)
std::uint32_t ReadU32(const std::uint8_t* record, int offset) {
    return static_cast<std::uint32_t>(record[offset]) | (record[offset + 1] << 8) |
           (record[offset + 2] << 16) | (static_cast<std::uint32_t>(record[offset + 3]) << 24);
}

constexpr std::int32_t kReportException = 349;
constexpr int kExceptionNumberOffset = 48;
constexpr std::uint8_t kExceptionNumber = 7;

void ReportException() {
    if (replyRecord == nullptr || Func3 == nullptr) {
        return;
    }
    replyRecord[kExceptionNumberOffset] = kExceptionNumber;
    replyRecord[kExceptionNumberOffset + 1] = 0;
    replyRecord[kExceptionNumberOffset + 2] = 0;
    replyRecord[kExceptionNumberOffset + 3] = 0;
    Func3(kReportException, ReadU32(replyRecord, 16), ReadU32(replyRecord, 8), replyRecord);
}
#endif

} // namespace

FAKE_EXPORT std::int32_t Eng1(void* reply, void*, void*, std::uint32_t, void*) {
    if (initialised) {
        return 1;
    }
    replyRecord = static_cast<std::uint8_t*>(reply);
    initialised = true;
    return 0;
}

FAKE_EXPORT std::int32_t Eng2() {
    replyRecord = nullptr;
    initialised = false;
    return 0;
}

FAKE_EXPORT void Eng3() {
    stopAsked.store(true);
}

FAKE_EXPORT std::int32_t Eng4() {
    return searching.load() ? 1 : 0;
}

FAKE_EXPORT std::int32_t Eng5() {
    return initialised ? 1 : 0;
}

#if !defined(FAKE_PLUGIN_NOAUTHOR)
FAKE_EXPORT const char* Eng6() {
    return "Ardenix tests";
}
#endif

FAKE_EXPORT const char* Eng7() {
#if defined(FAKE_PLUGIN_NOAUTHOR)
    return "Fake Nameless 1.0";
#elif defined(FAKE_PLUGIN_SOLVER)
    return "Fake Solver 1.0";
#elif defined(FAKE_PLUGIN_SPECIAL)
    return "Fake Special 1.0";
#elif defined(FAKE_PLUGIN_NEEDSMMX)
    return "Fake Multimedia 1.0";
#elif defined(FAKE_PLUGIN_VARIANT)
    return "Fake Variant 1.0";
#elif defined(FAKE_PLUGIN_EXCEPTION)
    return "Fake Exception 1.0";
#else
    return "Fake Stuck 1.0";
#endif
}

FAKE_EXPORT std::int32_t Eng9(void*) {
    searching.store(true);
#if defined(FAKE_PLUGIN_EXCEPTION)
    ReportException();
#elif defined(FAKE_PLUGIN_STUCK)
    stopAsked.store(false);
    while (!stopAsked.load()) {
        std::this_thread::yield();
    }
#endif
    searching.store(false);
    return 0;
}

FAKE_EXPORT void* Eng13() {
    return nullptr;
}

FAKE_EXPORT void Eng14(void*) {}

#if defined(FAKE_PLUGIN_SOLVER)
FAKE_EXPORT std::int32_t Eng12(std::int32_t) {
    return 0x100;
}
#elif defined(FAKE_PLUGIN_NEEDSMMX)
FAKE_EXPORT std::int32_t Eng12(std::int32_t) {
    return 0x1000000;
}
#elif defined(FAKE_PLUGIN_VARIANT)
FAKE_EXPORT std::int32_t Eng12(std::int32_t) {
    return 0x100000;
}
// The variant word travels combined with the mask the host shares with its plug-ins.
constexpr std::uint64_t kVariantMask = 0x41524458454E4731ULL;
constexpr std::uint64_t kStandardAndChess960 = 0x0000000500000000ULL;
FAKE_EXPORT std::uint64_t Eng17(std::int32_t, std::int32_t) {
    return kStandardAndChess960 ^ kVariantMask;
}
#endif

#if defined(FAKE_PLUGIN_SPECIAL)
FAKE_EXPORT std::int32_t Eng21() {
    return 0;
}
#endif
