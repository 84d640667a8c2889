#pragma once
// DatabaseUser: what a window that shows a database mixes in. It holds one counted reference
// on the database through the database manager for as long as it shows it, so the database
// stays open while any window shows it. No database (null) holds nothing.
#include "app/core/events/appeventbus.h"

class Database;

class DatabaseUser : public AppEventBusDevice {
public:
    // Joins the bus and takes a reference on the database (none for null).
    explicit DatabaseUser(Database* database);
    // Releases the reference, then leaves the bus.
    ~DatabaseUser() override;

    // Shows another database: the new one gains a reference before the old one loses its
    // own, so setting the database already held never closes it. Null releases the held
    // reference and holds nothing.
    void SetDatabase(Database* database);
    // The database held; null for none.
    Database* GetDatabase() const { return database_; }

    // Events change nothing here.
    void OnAppEvent(AppEvent&) override {}

private:
    Database* database_ = nullptr;
};
