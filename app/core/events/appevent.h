#pragma once
// The events that the application event bus carries.
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>

// The base of every event: what changed (kind), a few words that depend on the kind, and the
// data that Broadcast hands along.
class AppEvent {
public:
    // An event of the kind with the second word and value; the other words 0.
    explicit AppEvent(std::int32_t kind, std::int32_t word = 0, std::int32_t value = 0)
        : kind(kind), word(word), value(value) {}
    virtual ~AppEvent() = default;

    // The path the event carries; the base carries none (an empty path).
    virtual DirEntry GetDirEntry() const { return DirEntry(); }
    // Payload getters of the subclasses; 0 in the base.
    virtual std::int32_t GetPayloadA() const { return 0; }
    virtual std::int32_t GetPayloadB() const { return 0; }
    virtual std::int32_t GetPayloadC() const { return 0; }
    virtual std::int32_t GetPayloadD() const { return 0; }
    // A further getter of the subclasses; -1 in the base.
    virtual std::int32_t GetIndex() const { return -1; }
    // A test of the subclasses; true in the base.
    virtual bool IsValid() const { return true; }

    std::int32_t kind;             // what changed, e.g. 17 for the design change
    std::int32_t word;             // flags or the object concerned, by kind
    std::int32_t wordA = 0;        // by kind
    std::int32_t wordB = 0;        // by kind
    void* payload = nullptr;       // the carried object, by kind
    std::int32_t value;            // by kind
    void* broadcastData = nullptr; // set by Broadcast
};

// An event that carries a path, for example a changed database or folder.
class DirEntryEvent : public AppEvent {
public:
    // Copies the path; kind, value and second word as for AppEvent.
    DirEntryEvent(const DirEntry& path, std::int32_t kind, std::int32_t value, std::int32_t word)
        : AppEvent(kind, word, value), path_(std::make_unique<DirEntry>(path)) {}

    // A copy of the carried path.
    DirEntry GetDirEntry() const override { return *path_; }

private:
    std::unique_ptr<DirEntry> path_;
};
