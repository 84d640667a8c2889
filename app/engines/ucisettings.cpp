#include "app/engines/ucisettings.h"

#include <cstdlib>

namespace ChessEngineUCI {

using ChessEngine64::EngineOption;

void UCISettings::AddOption(std::unique_ptr<EngineOption> option) {
    if (!option)
        return;
    const SString wanted = option->name.Lower();
    for (auto& existing : options) {
        if (existing->name.Lower() == wanted) {
            existing = std::move(option);
            return;
        }
    }
    options.push_back(std::move(option));
}

void UCISettings::AddOptionCopy(const EngineOption& option) {
    AddOption(option.Clone());
}

bool UCISettings::ApplyValues(const ChessEngine64::EngineSettings& values) {
    std::lock_guard<std::mutex> hold(lock);
    changed = EngineSettings::ApplyValues(values);
    return changed;
}

void UCISettings::SnapshotSent() {
    std::lock_guard<std::mutex> hold(lock);
    sent.Clear();
    sent.CopyFrom(*this);
}

void UCISettings::ApplyIniValue(const SString& optionName, const SString& text) {
    std::lock_guard<std::mutex> hold(lock);
    const SString wanted = optionName.Lower();
    for (auto& option : options) {
        if (!(option->name.Lower() == wanted) || option->IsButton())
            continue;
        if (option->IsBool()) {
            const bool value = text.Len() > 0 && (text[0] == 't' || text[0] == 'T');
            if (value != option->GetBool()) {
                option->SetBool(value);
                changed = true;
            }
        } else if (option->IsString() || option->IsPath() || option->IsFile()) {
            if (!(text == option->GetString())) {
                option->SetString(text);
                changed = true;
            }
        } else {
            const std::int32_t value = std::atoi(text.GetStr());
            if (value != option->GetInt()) {
                option->SetInt(value);
                changed = true;
            }
        }
    }
}

namespace {

bool SameAsSent(const EngineOption& option, const ChessEngine64::EngineSettings& sent) {
    for (const auto& candidate : sent.options)
        if (candidate->GetType() == option.GetType() && candidate->name == option.name)
            return candidate->GetBool() == option.GetBool() &&
                   candidate->GetInt() == option.GetInt() &&
                   candidate->GetString() == option.GetString();
    return false;
}

} // namespace

std::vector<std::string> UCISettings::BuildSetOptionLines() {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> hold(lock);
    if (!changed)
        return lines;
    for (auto& option : options) {
        if (SameAsSent(*option, sent))
            continue;
        std::string line = "setoption name " + StripLineBreaks(option->name.GetStr());
        if (option->IsButton())
            option->ResetToDefault();
        else if (option->IsBool())
            line += option->GetBool() ? " value true" : " value false";
        else if (option->IsInt() || option->IsSlider())
            line += " value " + std::to_string(option->GetInt());
        else
            line += " value " + StripLineBreaks(option->GetString().GetStr());
        lines.push_back(line + "\n");
    }
    sent.ApplyValues(*this);
    changed = false;
    return lines;
}

std::string StripLineBreaks(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n')
            clean += c;
    return clean;
}

} // namespace ChessEngineUCI
