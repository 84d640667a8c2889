#pragma once
// Callbacks: a Link binds an object to one of its member functions; an HdlChain calls a set
// of links with one argument; a CommandMap maps command numbers to links. None of them owns
// the objects its links point to.
#include <atomic>
#include <map>

// Base of every class whose member functions may be bound into a Link.
class LinkHdl {};

// A bound pair of a handler object and one of its member functions taking void* and
// returning long. Bind a member of a derived class with
// Link(this, static_cast<Link::Function>(&Derived::OnEvent)).
class Link {
public:
    // The member functions a link can call.
    using Function = long (LinkHdl::*)(void*);

    // An unset link.
    Link() = default;
    // A link that calls `function` on `handler`.
    Link(LinkHdl* handler, Function function);
    // Copies handler and function.
    Link(const Link& other);
    // Copies handler and function.
    Link& operator=(const Link& other);
    // Forgets the target; the handler is not owned.
    virtual ~Link() = default;

    // Calls the function on the handler and returns its result; 0 without a call when unset.
    virtual long Call(void* argument) const;
    // Handler and function are both set.
    bool IsSet() const;
    // The link is not set.
    bool operator!() const { return !IsSet(); }
    // Same handler and same function.
    bool operator==(const Link& other) const;
    // Not equal.
    bool operator!=(const Link& other) const { return !(*this == other); }
    // Orders links by handler address alone.
    bool operator<(const Link& other) const;
    // The handler object (not owned).
    LinkHdl* GetPInst() const;
    // Disarms the link from any thread: the handler is cleared first, then the function, so
    // that a call made after the first step finds the link unset.
    void InterlockedClear();

private:
    struct Target {
        LinkHdl* handler = nullptr;
        Function function = nullptr;
    };
    Target Read() const;
    void Write(const Target& target);

    std::atomic<LinkHdl*> handler{nullptr};
    Function function = nullptr;
    mutable std::atomic_flag busy; // guards reading handler and function as one pair
};

// An ordered set of links, at most one per handler object, called in ascending order of
// handler address with one argument.
class HdlChain {
public:
    // An empty chain.
    HdlChain() = default;

    // Adds the link unless an entry for its handler exists (that entry then stays as it is).
    // A link added with `once` is removed after the next Call.
    void Add(const Link& link, bool once);
    // Removes the entry of the link's handler, whatever its function; true when one was removed.
    bool Remove(const Link& link);
    // Calls every set link with the argument, in ascending handler order, then removes the
    // call-once entries; returns the sum of the results.
    long Call(void* argument);
    // Removes every entry.
    void Clear() { entries.clear(); }
    // Whether the chain has no entries.
    bool IsEmpty() const { return entries.empty(); }

private:
    std::map<Link, bool> entries; // link -> call once
};

// An ordered map from command numbers to links, one link per number.
class CommandMap {
public:
    // An empty map.
    CommandMap() = default;

    // Adds the link for the command unless the number is present (nothing changes then).
    // A link added with `once` is removed after it has been called.
    void Add(int command, const Link& link, bool once);
    // Removes the command's entry; true when one was removed.
    bool Remove(int command);
    // Calls the command's link with the argument and returns its result; 0 for a number
    // without an entry or an unset link.
    long Call(int command, void* argument);
    // Whether the map has no entries.
    bool IsEmpty() const { return entries.empty(); }

private:
    struct Entry {
        Link link;
        bool once = false;
    };
    std::map<int, Entry> entries;
};
