/*
 * Binds an object to one of its member functions and calls it later, alone, in a set or by command
 * number. Code that needs a link's handler and function as a pair goes through Read, Write or
 * InterlockedClear, which exclude each other with a spin flag held for a few moves. Calls work on
 * copies, so a handler may change the link or container it is called from.
 */
#include "framework/base/link.h"

#include <functional>

Link::Link(LinkHdl* handler_, Function function_) {
    Write({handler_, function_});
}

Link::Link(const Link& other) {
    Write(other.Read());
}

// other.Read() releases its flag before Write takes this one's, so no thread holds two flags and
// crosswise assignments cannot deadlock.
Link& Link::operator=(const Link& other) {
    if (this != &other)
        Write(other.Read());
    return *this;
}

// Reads handler and function under the spin flag, so that a concurrent InterlockedClear is
// seen either not at all or as an unset link.
Link::Target Link::Read() const {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    Target target{handler.load(std::memory_order_relaxed), function};
    busy.clear(std::memory_order_release);
    return target;
}

void Link::Write(const Target& target) {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    handler.store(target.handler, std::memory_order_relaxed);
    function = target.function;
    busy.clear(std::memory_order_release);
}

long Link::Call(void* argument) const {
    // The flag is free again before the call, so the handler may clear this very link without
    // spinning forever.
    const Target target = Read();
    if (!target.handler || !target.function)
        return 0;
    return (target.handler->*target.function)(argument);
}

bool Link::IsSet() const {
    const Target target = Read();
    return target.handler && target.function;
}

bool Link::operator==(const Link& other) const {
    const Target mine = Read();
    const Target theirs = other.Read();
    return mine.handler == theirs.handler && mine.function == theirs.function;
}

bool Link::operator<(const Link& other) const {
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    return std::less<const LinkHdl*>()(GetPInst(), other.GetPInst());
}

LinkHdl* Link::GetPInst() const {
    return handler.load(std::memory_order_acquire);
}

void Link::InterlockedClear() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    handler.exchange(nullptr, std::memory_order_relaxed);
    function = nullptr;
    busy.clear(std::memory_order_release);
}

void HdlChain::Add(const Link& link, bool once) {
    entries.emplace(link, once);
}

bool HdlChain::Remove(const Link& link) {
    return entries.erase(link) > 0;
}

long HdlChain::Call(void* argument) {
    long sum = 0;
    // Each step looks the next handler up afresh, so a handler that changes the chain while
    // it is called never leaves the walk on a removed entry.
    for (auto entry = entries.begin(); entry != entries.end();) {
        // If the handler removes its own entry, the copy still holds the address from which
        // upper_bound goes on.
        const Link link = entry->first;
        sum += link.Call(argument);
        entry = entries.upper_bound(link);
    }
    std::erase_if(entries, [](const auto& entry) { return entry.second; });
    return sum;
}

void CommandMap::Add(int command, const Link& link, bool once) {
    entries.emplace(command, Entry{link, once});
}

bool CommandMap::Remove(int command) {
    return entries.erase(command) > 0;
}

long CommandMap::Call(int command, void* argument) {
    const auto entry = entries.find(command);
    if (entry == entries.end())
        return 0;
    // Copied because the handler may remove its own command, which would leave the iterator
    // dangling; the erase goes by number for the same reason.
    const Entry called = entry->second;
    const long result = called.link.Call(argument);
    if (called.once)
        entries.erase(command);
    return result;
}
