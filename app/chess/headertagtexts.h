#pragma once
// The tags a game was read with, in its order, where the header's fields alone would not give
// them back: tags no field holds (WhiteTitle, Termination, a tag of the file's own), a value the
// fields give back otherwise ("3.2" beside a Board tag, a TimeControl of "10+0.05", an Elo of
// "?"), or tags in another order than the writer's. A game whose tags the fields give back as
// read, in the writer's order, keeps none: then the writer writes its tags from the fields.
// A native database keeps them in a member file of their own (FileRzk); a writer gives them back
// in their order, each value as read while the fields still give the text they gave then.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct HeaderTagTexts {
    // How a tag is written back.
    enum class Kind : std::uint8_t {
        kFromFields = 0, // the fields gave the value back: it is written from them
        kKept = 1,       // the fields gave another text: the value as read is written while
                         // the fields give the text they gave then (fieldsCheck)
        kExtra = 2,      // no field holds the tag: it is written as read
    };

    struct Tag {
        std::string name;  // the tag's name as the file wrote it
        std::string value; // the value in the program's text form; empty for kFromFields
        Kind kind = Kind::kExtra;
        std::uint32_t fieldsCheck = 0; // kKept: Check of the text the fields gave when read

        bool operator==(const Tag&) const = default;
    };

    // The game's tags in its order; empty where the writer makes them from the fields.
    std::vector<Tag> tags;

    bool operator==(const HeaderTagTexts&) const = default;

    // The value of the first tag of the name (compared case-insensitively); null when none.
    const std::string* ValueOf(std::string_view name) const {
        for (const Tag& tag : tags) {
            if (tag.name.size() != name.size())
                continue;
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i)
                same = (tag.name[i] | 0x20) == (name[i] | 0x20);
            if (same)
                return &tag.value;
        }
        return nullptr;
    }

    // The values that only the texts hold: those of the tags not written from the fields.
    int ValueCount() const {
        int count = 0;
        for (const Tag& tag : tags)
            count += tag.kind == Kind::kFromFields ? 0 : 1;
        return count;
    }

    // The check of a text the fields give (32-bit FNV-1a).
    static std::uint32_t Check(std::string_view text) {
        std::uint32_t hash = 2166136261u;
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return hash;
    }
};
