#pragma once
// The per-database settings record of the list windows, as far as opening and closing a
// database need it: the settings file it lives in and the usage count that every last close
// raises. Group "Environ" of the database's settings file.
#include "framework/base/direntry.h"

#include <cstdint>

class DatabaseListSettings {
public:
    // The record of the settings file (an ini file), with its defaults.
    explicit DatabaseListSettings(const DirEntry& file);
    // Reads the record from the file; missing keys keep their defaults.
    void Load();
    // Writes the record into the file.
    void Save();
    // The settings file.
    const DirEntry& GetFile() const { return file; }

    // How often the last reference to the database was released ("Usage").
    std::int32_t usage = 0;

private:
    DirEntry file;
};
