/*
 * Rewrites a binary token stream as words parted by spaces, so that one text reader serves both
 * forms. XBinaryToText takes one 16-bit token number at a time: marks and template words have a
 * fixed text, while the other tokens carry data that BinaryStream lifts from the bytes behind
 * them. The stream's reading methods check nothing themselves, so a Has call covering their bytes
 * must come first. After a failure the text holds only what was converted up to the damage.
 */
#include "app/game/d3scene/xbinarytokens.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The token numbers of the binary form.
enum Token : std::uint16_t {
    kName = 1,
    kString = 2,
    kInteger = 3,
    kGuid = 5,
    kIntegerList = 6,
    kFloatList = 7,
    kOpenBrace = 10,
    kCloseBrace = 11,
    kOpenParen = 12,
    kCloseParen = 13,
    kOpenBracket = 14,
    kCloseBracket = 15,
    kOpenAngle = 16,
    kCloseAngle = 17,
    kDot = 18,
    kComma = 19,
    kSemicolon = 20,
    kTemplate = 31,
    kWord = 40,
    kDword = 41,
    kFloat = 42,
    kDouble = 43,
    kChar = 44,
    kUchar = 45,
    kSword = 46,
    kSdword = 47,
    kVoid = 48,
    kLpstr = 49,
    kUnicode = 50,
    kCstring = 51,
    kArray = 52,
};

// The text of the marks and the template words, by token; null for the others.
const char* FixedText(std::uint16_t token) {
    switch (token) {
    case kOpenBrace:
        return "{";
    case kCloseBrace:
        return "}";
    case kOpenParen:
        return "(";
    case kCloseParen:
        return ")";
    case kOpenBracket:
        return "[";
    case kCloseBracket:
        return "]";
    case kOpenAngle:
        return "<";
    case kCloseAngle:
        return ">";
    case kDot:
        return ".";
    case kComma:
    // Both separators become the same mark, since the text reader skips either one between values.
    case kSemicolon:
        return ";";
    case kTemplate:
        return "template";
    case kWord:
        return "WORD";
    case kDword:
        return "DWORD";
    case kFloat:
        return "FLOAT";
    case kDouble:
        return "DOUBLE";
    case kChar:
        return "CHAR";
    case kUchar:
        return "UCHAR";
    case kSword:
        return "SWORD";
    case kSdword:
        return "SDWORD";
    case kVoid:
        return "VOID";
    case kLpstr:
        return "STRING";
    case kUnicode:
        return "UNICODE";
    case kCstring:
        return "CSTRING";
    case kArray:
        return "array";
    default:
        return nullptr;
    }
}

// A cursor over bytes it does not own; they must outlive it. The position never passes the end as
// long as Has is asked before each read.
class BinaryStream {
public:
    explicit BinaryStream(std::string_view bytes) : bytes(bytes) {}

    bool AtEnd() const { return position >= bytes.size(); }
    // Comparing with the bytes left, not adding to the position, keeps a huge count from
    // overflowing the test.
    bool Has(std::uint64_t count) const { return count <= bytes.size() - position; }
    std::uint16_t Word() {
        std::uint16_t value = 0;
        Copy(&value, 2);
        return value;
    }
    std::uint32_t Dword() {
        std::uint32_t value = 0;
        Copy(&value, 4);
        return value;
    }
    std::string_view Chars(std::uint32_t count) {
        const std::string_view chars = bytes.substr(position, count);
        position += count;
        return chars;
    }
    double Real(bool doubles) {
        if (doubles) {
            double value = 0;
            Copy(&value, 8);
            return value;
        }
        float value = 0;
        Copy(&value, 4);
        return value;
    }

private:
    // The little-endian bytes of a value of the machine, which is little-endian as the form.
    void Copy(void* value, std::size_t size) {
        // A copy, because the values lie at any offset and a direct read could be misaligned.
        std::memcpy(value, bytes.data() + position, size);
        position += size;
    }

    std::string_view bytes;
    std::size_t position = 0;
};

void AppendNumber(std::string& text, double value) {
    char number[40];
    // Nine significant digits bring a 32-bit float back exactly; a 64-bit value is rounded to
    // them. An infinity or NaN is written as a word, which the text reader refuses as a number.
    std::snprintf(number, sizeof number, "%.9g ", value);
    text += number;
}

bool Fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

} // namespace

bool XBinaryToText(std::string_view body, bool doubles, std::string& text, std::string& why) {
    BinaryStream stream(body);
    text.clear();
    const std::size_t realBytes = doubles ? 8 : 4;
    while (!stream.AtEnd()) {
        if (!stream.Has(2))
            return Fail(why, "cut token");
        const std::uint16_t token = stream.Word();
        // These tokens have no data behind them, so the next token number follows at once.
        if (const char* fixed = FixedText(token)) {
            text += fixed;
            text += ' ';
            continue;
        }
        switch (token) {
        case kName:
        case kString: {
            if (!stream.Has(4))
                return Fail(why, "cut name");
            const std::uint32_t count = stream.Dword();
            // A string ends with the mark that closes it, as a 32-bit token number.
            if (!stream.Has(std::uint64_t(count) + (token == kString ? 4 : 0)))
                return Fail(why, "name beyond the file");
            const std::string_view chars = stream.Chars(count);
            // A name with one of these characters would fall apart into several tokens in the text
            // form and shift everything after it.
            if (chars.find_first_of(" \t\r\n{};,\"") != std::string_view::npos && token == kName)
                return Fail(why, "bad name");
            if (token == kString) {
                // An inner quote would end the string early for the text reader, which knows no
                // escapes.
                if (chars.find('"') != std::string_view::npos)
                    return Fail(why, "bad string");
                // Steps over the closing mark, whose value is not looked at.
                stream.Dword();
                text += '"';
                text += chars;
                text += "\" ";
            } else {
                text += chars;
                text += ' ';
            }
            break;
        }
        case kInteger:
            if (!stream.Has(4))
                return Fail(why, "cut integer");
            text += std::to_string(stream.Dword()) + ' ';
            break;
        case kGuid: {
            if (!stream.Has(16))
                return Fail(why, "cut GUID");
            char guid[48];
            // The first three fields are little-endian numbers and the last eight bytes stand in
            // file order, which gives the usual 8-4-4-4-12 digits: the bytes 01 02 03 04 begin the
            // text as <04030201.
            const std::uint32_t first = stream.Dword();
            const std::uint16_t second = stream.Word();
            const std::uint16_t third = stream.Word();
            const std::string_view rest = stream.Chars(8);
            std::snprintf(guid, sizeof guid, "<%08X-%04X-%04X-", first, second, third);
            text += guid;
            for (std::size_t k = 0; k < rest.size(); ++k) {
                if (k == 2)
                    text += '-';
                std::snprintf(guid, sizeof guid, "%02X",
                              unsigned(static_cast<unsigned char>(rest[k])));
                text += guid;
            }
            text += "> ";
            break;
        }
        case kIntegerList:
        case kFloatList: {
            if (!stream.Has(4))
                return Fail(why, "cut list");
            const std::uint32_t count = stream.Dword();
            const std::size_t size = token == kIntegerList ? 4 : realBytes;
            // The product is taken in 64 bits: a count of 0x40000000 integers would come to 0 in
            // 32 bits and pass.
            if (!stream.Has(std::uint64_t(count) * size))
                return Fail(why, "list beyond the file");
            for (std::uint32_t k = 0; k < count; ++k) {
                if (token == kIntegerList)
                    text += std::to_string(stream.Dword()) + ' ';
                else
                    AppendNumber(text, stream.Real(doubles));
            }
            break;
        }
        default:
            return Fail(why, "unknown token");
        }
    }
    return true;
}
