#pragma once
// The option list of a UCI engine: the options the engine declared, the values last sent to
// it, and the setoption lines that bring the engine up to date.
#include "app/engines/engineoption.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace ChessEngineUCI {

class UCISettings : public ChessEngine64::EngineSettings {
public:
    // Replaces an option of equal name (any letter case) in its place, or appends.
    void AddOption(std::unique_ptr<ChessEngine64::EngineOption> option) override;
    // The same, but a new name is appended only while fewer than limit options are held;
    // false when the option was left out.
    bool AddOptionWithin(std::unique_ptr<ChessEngine64::EngineOption> option, std::size_t limit);
    void AddOptionCopy(const ChessEngine64::EngineOption& option) override;
    // Under the lock; the changed mark takes the answer.
    bool ApplyValues(const ChessEngine64::EngineSettings& values) override;

    // The sent copy takes the current values.
    void SnapshotSent();
    // Sets every option whose name equals (any letter case) from the engine file's text.
    void ApplyIniValue(const SString& optionName, const SString& text);
    // The setoption lines of the options that differ from the sent copy (nothing when the
    // changed mark is clear); the sent copy then takes the current values. Buttons are sent
    // once and then released.
    std::vector<std::string> BuildSetOptionLines();
    bool IsChanged() const { return changed; }

private:
    // The place of the option of equal name (any letter case); the count when none has it.
    std::size_t PlaceOf(const std::string& lowerName);
    // Indexes every option again when the list was changed other than by AddOption (its
    // length or its last option differs from what the index holds).
    void KeepIndexCurrent();

    ChessEngine64::EngineSettings sent;
    // Each option's place by its lower-case name: declaring options one by one stays linear.
    std::unordered_map<std::string, std::size_t> places;
    std::size_t indexedCount = 0;
    const ChessEngine64::EngineOption* lastIndexed = nullptr;
    std::mutex lock;
    bool changed = false;
};

// The text with carriage returns and line feeds removed: names and values from the user or
// an engine file cannot add UCI commands of their own.
std::string StripLineBreaks(const std::string& text);

} // namespace ChessEngineUCI
