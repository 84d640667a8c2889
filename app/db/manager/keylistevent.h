#pragma once
// The application event that tells the open key lists that a key's classification changed or
// progressed, so that they redraw.
#include "app/core/events/appevent.h"

#include <cstdint>

class Database;
class FileCko;

class KeyListEvent : public AppEvent {
public:
    // The event kind of every key-list notification.
    static constexpr std::int32_t kKind = 77;

    // An event about the key object of the database (neither owned); the key object is the
    // event's payload.
    KeyListEvent(std::int32_t kind, Database* database, FileCko* key)
        : AppEvent(kind), database(database), key(key) {
        payload = key;
    }

    Database* database; // the database whose key changed
    FileCko* key;       // the key object concerned
};
