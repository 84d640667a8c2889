#pragma once
// The tournament cross-table settings ("Table"): the font size of the tables. One instance for
// the program.
#include "app/settings/params.h"

#include <cstdint>

class RZConfig;

class TableParams final : public Params {
public:
    // The defaults.
    TableParams() = default;
    // Opens a store over the path and reads the group (LoadFrom).
    void Load(const DirEntry& path) override;
    // Opens a store over the path and writes the group (SaveTo).
    void Save(const DirEntry& path) override;
    // "FontSize" 14.
    void SetDefaults() override;
    // Reads "FontSize" from the store the caller has open; a missing key keeps its value.
    void LoadFrom(RZConfig& config);
    // Empties "Table" in the store the caller has open and writes "FontSize".
    void SaveTo(RZConfig& config);
    // The set's group in its settings file.
    const char* GetGroup() const { return "Table"; }

    std::int32_t FontSize = 14; // "FontSize": font size of tournament cross tables
};
