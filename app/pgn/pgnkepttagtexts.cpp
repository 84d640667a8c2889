#include "app/pgn/pgnkepttagtexts.h"

#include <string>

#include "app/chess/ecocode.h"
#include "app/chess/gameheader.h"

namespace {

// The round as the fields give it back: "?" for round 0, then "." and the sub-round when set.
std::string PgnRoundFieldText(const GameHeader& header) {
    std::string round = header.GetRound() != 0 ? std::to_string(header.GetRound()) : "?";
    if (header.GetSubRound() != 0)
        round += "." + std::to_string(header.GetSubRound());
    return round;
}

std::string PgnEcoWordText(const GameHeader& header) {
    if (header.GetEcoWord() == 0)
        return {};
    char eco[32] = {};
    EcoCodeToText(header.GetEcoWord(), eco);
    return eco;
}

// The fields a kept text stands for, as the item's second value: round and sub-round, or
// the ECO word.
std::uint16_t PgnRoundFields(const GameHeader& header) {
    return static_cast<std::uint16_t>(header.GetRound() << 8 | header.GetSubRound());
}

// Keeps the text in the item when the fields give back another one and the item has room.
void PgnKeep(ExtensionItem& item, int code, std::string_view value, const std::string& fields,
             std::uint16_t fieldValue) {
    if (value == fields || value.size() > PgnKeptTagTexts::kLongestText)
        return;
    item.code = static_cast<std::uint32_t>(code);
    // A first value other than 0 makes the storage keep the item.
    item.value1 = 1;
    item.value2 = fieldValue;
    item.text = SString(std::string(value).c_str());
}

// The item when it holds the code's kept text for the fields as they are now.
const ExtensionItem* PgnKeptItem(const ExtensionItem& item, int code, std::uint16_t fieldValue) {
    return item.code == static_cast<std::uint32_t>(code) && item.value2 == fieldValue &&
                   item.text.Len() != 0
               ? &item
               : nullptr;
}

} // namespace

void PgnKeptTagTexts::KeepRound(GameHeader& header, std::string_view value) {
    PgnKeep(header.extension.item1, kRoundCode, value, PgnRoundFieldText(header),
            PgnRoundFields(header));
}

void PgnKeptTagTexts::KeepEco(GameHeader& header, std::string_view value) {
    if (header.GetEcoWord() != 0)
        PgnKeep(header.extension.item2, kEcoCode, value, PgnEcoWordText(header),
                header.GetEcoWord());
}

std::string PgnKeptTagTexts::RoundText(const GameHeader& header) {
    if (const ExtensionItem* kept =
            PgnKeptItem(header.extension.item1, kRoundCode, PgnRoundFields(header)))
        return kept->text.GetStr();
    return PgnRoundFieldText(header);
}

std::string PgnKeptTagTexts::EcoText(const GameHeader& header) {
    if (header.GetEcoWord() == 0)
        return {};
    if (const ExtensionItem* kept =
            PgnKeptItem(header.extension.item2, kEcoCode, header.GetEcoWord()))
        return kept->text.GetStr();
    return PgnEcoWordText(header);
}
