/*
 * Holds an engine's options and works out which "setoption" lines it still needs. Values come in
 * from other settings or from ini text and raise the changed flag; BuildSetOptionLines compares
 * them with the sent copy, writes a line per difference and then brings that copy up to date. A
 * lower-case name index finds an option's place without walking the list. The lock covers applying
 * values, taking the snapshot and building the lines.
 */
#include "app/engines/ucisettings.h"

#include <cstdlib>

namespace ChessEngineUCI {

using ChessEngine64::EngineOption;

void UCISettings::AddOption(std::unique_ptr<EngineOption> option) {
    AddOptionWithin(std::move(option), static_cast<std::size_t>(-1));
}

bool UCISettings::AddOptionWithin(std::unique_ptr<EngineOption> option, std::size_t limit) {
    if (!option)
        return false;
    const std::string key = option->name.Lower().GetStr();
    const std::size_t place = PlaceOf(key);
    // An option whose name is already there, in whatever case, replaces the old one at its place,
    // even when the list is full. The limit holds back new names alone.
    if (place < options.size()) {
        options[place] = std::move(option);
    } else if (options.size() < limit) {
        places.emplace(key, options.size());
        options.push_back(std::move(option));
        ++indexedCount;
    } else {
        return false;
    }
    // Read again after a replacement as well: when the last option was replaced, its address
    // changed, and the index would otherwise be rebuilt for nothing.
    lastIndexed = options.back().get();
    return true;
}

std::size_t UCISettings::PlaceOf(const std::string& lowerName) {
    KeepIndexCurrent();
    const auto found = places.find(lowerName);
    // The size of the list stands for "not found", which is why AddOptionWithin tests for a
    // smaller place.
    return found == places.end() ? options.size() : found->second;
}

void UCISettings::KeepIndexCurrent() {
    // The list can also change without passing through AddOptionWithin; a different count or a
    // different last option shows that, and the index is built anew.
    const EngineOption* last = options.empty() ? nullptr : options.back().get();
    if (indexedCount == options.size() && last == lastIndexed)
        return;
    places.clear();
    indexedCount = options.size();
    // The first of equal names is the one found, as a search from the front finds it.
    for (std::size_t i = 0; i < options.size(); ++i)
        places.emplace(options[i]->name.Lower().GetStr(), i);
    lastIndexed = last;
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
        // The loop does not end at the first match, so options of equal name each take the value.
        // Buttons hold no value to preset and are passed over.
        if (!(option->name.Lower() == wanted) || option->IsButton())
            continue;
        if (option->IsBool()) {
            // The first letter decides: "True" switches the option on, while an empty text
            // switches it off.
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
            // atoi reads leading digits, so "128 MB" gives 128 and a text without a leading number
            // gives 0.
            const std::int32_t value = std::atoi(text.GetStr());
            if (value != option->GetInt()) {
                option->SetInt(value);
                changed = true;
            }
        }
    }
}

namespace {

bool IsPartner(const EngineOption& candidate, const EngineOption& option) {
    return candidate.GetType() == option.GetType() && candidate.name == option.name;
}

// Whether the option holds the value of its partner in the sent copy. The copy is a snapshot
// of the same list, so the partner is looked for at the option's own place first.
bool SameAsSent(const EngineOption& option, std::size_t place,
                const ChessEngine64::EngineSettings& sent) {
    // An option without a partner counts as different and is therefore sent. Comparing the three
    // kinds of value together avoids a case for each type.
    const EngineOption* partner = nullptr;
    if (place < sent.options.size() && IsPartner(*sent.options[place], option))
        partner = sent.options[place].get();
    for (std::size_t i = 0; !partner && i < sent.options.size(); ++i)
        if (IsPartner(*sent.options[i], option))
            partner = sent.options[i].get();
    return partner && partner->GetBool() == option.GetBool() &&
           partner->GetInt() == option.GetInt() && partner->GetString() == option.GetString();
}

} // namespace

std::vector<std::string> UCISettings::BuildSetOptionLines() {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> hold(lock);
    if (!changed)
        return lines;
    for (std::size_t place = 0; place < options.size(); ++place) {
        EngineOption* option = options[place].get();
        if (SameAsSent(*option, place, sent))
            continue;
        // A line feed ends a UCI command, so a break inside a name or value would split the line
        // in two. A changed number gives, for example, "setoption name Hash value 256".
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
    // Buttons were reset in the loop, so the copy takes their default and not the press. The
    // caller must send the returned lines, because the next call no longer sees these differences.
    sent.ApplyValues(*this);
    changed = false;
    return lines;
}

std::string StripLineBreaks(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    // Breaks are removed without a space in their place, so "a\nb" becomes "ab".
    for (char c : text)
        if (c != '\r' && c != '\n')
            clean += c;
    return clean;
}

} // namespace ChessEngineUCI
