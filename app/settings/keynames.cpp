#include "app/settings/keynames.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr const char* kEnglishKeyNames[KeyNames::kNameCount] = {
    "SHIFT",  "CTRL",     "ALT",      "DOWN",   "UP",    "LEFT",      "RIGHT", "HOME",    "END",
    "PAGEUP", "PAGEDOWN", "RETURN",   "ESCAPE", "TAB",   "BACKSPACE", "SPACE", "INSERT",  "DELETE",
    "ADD",    "SUBTRACT", "MULTIPLY", "DIVIDE", "POINT", "COMMA",     "LESS",  "GREATER", "EQUAL"};

// Index of the first cursor-key name and of the first name of group 0x500.
constexpr int kFirstCursorName = 3;
constexpr int kFirstOtherName = 11;
// The names the framework localizes: modifiers, cursor keys and RETURN to DELETE.
constexpr int kLocalizedNames = 18;

constexpr std::uint16_t kShiftBit = 0x1000;
constexpr std::uint16_t kCtrlBit = 0x2000;
constexpr std::uint16_t kAltBit = 0x4000;

// The code whose localized name is the name at the index.
std::uint16_t KeyNameCode(int index) {
    if (index < kFirstCursorName)
        return static_cast<std::uint16_t>(kShiftBit << index);
    if (index < kFirstOtherName)
        return static_cast<std::uint16_t>(KEY_DOWN + index - kFirstCursorName);
    return static_cast<std::uint16_t>(KEY_RETURN + index - kFirstOtherName);
}

std::vector<std::string> SplitAtPlus(const std::string& text) {
    std::vector<std::string> tokens(1);
    for (char c : text) {
        if (c == '+')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    return tokens;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The function-key number after "F" in a token such as "F12"; 0 when it is not one.
int FunctionKeyNumber(const std::string& token) {
    if (token.size() < 2 || token[0] != 'F' || !std::isdigit(static_cast<unsigned char>(token[1])))
        return 0;
    int number = 0;
    for (std::size_t i = 1; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]));
         ++i) {
        number = number * 10 + (token[i] - '0');
        if (number > 0x100)
            return 0; // beyond the 256 keys the group holds
    }
    return number;
}

} // namespace

KeyNames::KeyNames(bool localized) : localized_(localized) {
    for (int i = 0; i < kNameCount; ++i) {
        if (localized && i < kLocalizedNames)
            names_[i] = KeyCode(KeyNameCode(i) & 0x0fff, KeyNameCode(i) & 0x7000).GetName();
        else
            names_[i] = SString(kEnglishKeyNames[i]);
    }
}

SString KeyNames::KeyToText(const ShortcutKey& shortcut) const {
    if (!shortcut.HasKey()) {
        if (shortcut.character == 0)
            return SString();
        return SString(static_cast<char>(shortcut.character));
    }
    std::string text;
    auto append = [&text](const std::string& part) {
        if (!text.empty())
            text += '+';
        text += part;
    };
    const std::uint16_t code = shortcut.GetFullCode();
    if (code & kShiftBit)
        append(names_[0].GetStr());
    if (code & kCtrlBit)
        append(names_[1].GetStr());
    if (code & kAltBit)
        append(names_[2].GetStr());
    const int group = code & 0x0f00;
    const int index = code & 0x00ff;
    switch (group) {
    case 0x100:
        if (index <= 9)
            append(std::string(1, static_cast<char>('0' + index)));
        break;
    case 0x200:
        if (index <= 'Z' - 'A')
            append(std::string(1, static_cast<char>('A' + index)));
        break;
    case 0x300:
        append("F" + std::to_string(index + 1));
        break;
    case 0x400:
        if (index < kFirstOtherName - kFirstCursorName)
            append(names_[kFirstCursorName + index].GetStr());
        break;
    case 0x500:
        if (index < kNameCount - kFirstOtherName)
            append(names_[kFirstOtherName + index].GetStr());
        break;
    default:
        break;
    }
    return SString(text.c_str());
}

ShortcutKey KeyNames::TextToKey(const SString& text) const {
    const std::string whole(text.GetStr(), text.Len());
    if (whole.empty())
        return ShortcutKey();
    std::uint16_t modifiers = 0;
    std::uint16_t key = 0;
    for (std::string token : SplitAtPlus(whole)) {
        if (!localized_)
            token = Upper(token);
        if (token.size() == 1) {
            const char c = token[0];
            if (c >= 'A' && c <= 'Z')
                key = static_cast<std::uint16_t>(KEY_A + (c - 'A'));
            else if (c >= '0' && c <= '9')
                key = static_cast<std::uint16_t>(KEY_0 + (c - '0'));
            continue;
        }
        if (token.empty())
            continue;
        if (token == names_[0].GetStr()) {
            modifiers |= kShiftBit;
        } else if (token == names_[1].GetStr()) {
            modifiers |= kCtrlBit;
        } else if (token == names_[2].GetStr()) {
            modifiers |= kAltBit;
        } else if (token[0] == 'F' && token.size() > 1 &&
                   std::isdigit(static_cast<unsigned char>(token[1]))) {
            if (const int number = FunctionKeyNumber(token); number > 0)
                key = static_cast<std::uint16_t>(KEY_F1 + number - 1);
        } else {
            for (int i = kFirstCursorName; i < kNameCount; ++i) {
                if (token == names_[i].GetStr()) {
                    key = KeyNameCode(i);
                    break;
                }
            }
        }
    }
    if (key != 0)
        return ShortcutKey(static_cast<std::uint16_t>(key | modifiers), 0);
    if (whole.size() == 1)
        return ShortcutKey(0, static_cast<unsigned char>(whole[0]));
    return ShortcutKey();
}

SString KeyNames::ToDisplayCase(const SString& text) {
    std::string result;
    for (const std::string& token : SplitAtPlus(std::string(text.GetStr(), text.Len()))) {
        if (token.empty())
            continue;
        if (!result.empty())
            result += '+';
        result += static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
        for (std::size_t i = 1; i < token.size(); ++i)
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(token[i])));
    }
    return SString(result.c_str());
}
