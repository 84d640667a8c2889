/*
 * Hands out message numbers from one process-wide table of case-folded names, filled on first use
 * under a mutex.
 */
#include "platform/system/message.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace plat {

namespace {

constexpr std::uint32_t LastRegisteredMessage = 0xFFFF;

std::string FoldCase(const char* name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

} // namespace

std::uint32_t RegisterWindowMessage(const char* name) {
    if (!name || !*name)
        return 0;
    static std::mutex lock;
    static std::map<std::string, std::uint32_t> registered;
    const std::lock_guard guard(lock);
    const std::string key = FoldCase(name);
    if (const auto found = registered.find(key); found != registered.end())
        return found->second;
    // Entries are never removed, so the table's size gives the next free number: with two names
    // registered, the third gets 0xC002.
    const auto next = static_cast<std::uint32_t>(FirstRegisteredMessage + registered.size());
    // Refusing before the insertion keeps the table unchanged, so names already registered still
    // resolve.
    if (next > LastRegisteredMessage)
        return 0;
    registered.emplace(key, next);
    return next;
}

} // namespace plat
