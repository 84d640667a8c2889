#pragma once
// The option list of a UCI engine: the options the engine declared, the values last sent to
// it, and the setoption lines that bring the engine up to date.
#include "app/engines/engineoption.h"

#include <mutex>
#include <string>
#include <vector>

namespace ChessEngineUCI {

class UCISettings : public ChessEngine64::EngineSettings {
public:
    // Replaces an option of equal name in its place, or appends.
    void AddOption(std::unique_ptr<ChessEngine64::EngineOption> option) override;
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
    ChessEngine64::EngineSettings sent;
    std::mutex lock;
    bool changed = false;
};

// The text with carriage returns and line feeds removed: names and values from the user or
// an engine file cannot add UCI commands of their own.
std::string StripLineBreaks(const std::string& text);

} // namespace ChessEngineUCI
