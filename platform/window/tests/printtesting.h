#pragma once
// What the tests of printouts share, here and in the program's printing and shell tests: a home
// folder of the test's own with a documents folder, where printouts go by default, and the
// title a PDF file carries in its document information.
#include "platform/system/tests/scratchfolder.h"
#include "platform/system/tests/systemtesting.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace print_testing {

// A fresh home folder with an empty "Documents" folder for the life of the object: HOME and
// XDG_CONFIG_HOME (so that no user-dirs.dirs names another documents folder) point into it,
// so a printout never reaches the documents of the user running the test, also outside
// ctest. Both variables get their values back at the end, and the folder goes.
class ScratchPrintHome {
public:
    // With `documents` false the home has no documents folder.
    explicit ScratchPrintHome(bool documents = true)
        : folder_("print_home_"), home_("HOME", folder_.path.string()),
          config_("XDG_CONFIG_HOME", (folder_.path / ".config").string()) {
        if (documents)
            std::filesystem::create_directories(Documents());
    }
    // The home folder; empty when it could not be made.
    const std::filesystem::path& Home() const { return folder_.path; }
    // Its documents folder.
    std::filesystem::path Documents() const { return folder_.path / "Documents"; }

private:
    ScratchFolder folder_;
    ScopedEnvironmentVariable home_;
    ScopedEnvironmentVariable config_;
};

// The whole content of a file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A code point as UTF-8.
inline void AppendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xF0 | (code >> 18));
        text += char(0x80 | ((code >> 12) & 0x3F));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
}

// The bytes of a PDF text string as UTF-8: UTF-16BE after the byte-order mark FE FF, else
// taken as Latin-1 (the characters a title shares with PDFDocEncoding).
inline std::string PdfTextAsUtf8(const std::string& bytes) {
    std::string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
        static_cast<unsigned char>(bytes[1]) == 0xFF) {
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            std::uint32_t unit = (std::uint32_t(static_cast<unsigned char>(bytes[i])) << 8) |
                                 static_cast<unsigned char>(bytes[i + 1]);
            if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
                const std::uint32_t low =
                    (std::uint32_t(static_cast<unsigned char>(bytes[i + 2])) << 8) |
                    static_cast<unsigned char>(bytes[i + 3]);
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
            AppendUtf8(text, unit);
        }
        return text;
    }
    for (const char c : bytes)
        AppendUtf8(text, static_cast<unsigned char>(c));
    return text;
}

// The /Title of the PDF file's document information, as UTF-8, read from the file's bytes (a
// literal string with its escapes, or a hexadecimal one); empty when the file has none.
inline std::string PdfTitle(const std::filesystem::path& pdf) {
    const std::string data = ReadBytes(pdf);
    std::size_t at = data.find("/Title");
    if (at == std::string::npos)
        return std::string();
    at += 6;
    while (at < data.size() && (data[at] == ' ' || data[at] == '\n' || data[at] == '\r'))
        ++at;
    std::string bytes;
    if (at < data.size() && data[at] == '<') {
        for (++at; at + 1 < data.size() && data[at] != '>'; at += 2)
            bytes += char(std::stoi(data.substr(at, 2), nullptr, 16));
        return PdfTextAsUtf8(bytes);
    }
    if (at >= data.size() || data[at] != '(')
        return std::string();
    int depth = 1;
    for (++at; at < data.size(); ++at) {
        char c = data[at];
        if (c == '\\' && at + 1 < data.size()) {
            c = data[++at];
            if (c >= '0' && c <= '7') {
                int value = 0;
                for (int digits = 0;
                     digits < 3 && at < data.size() && data[at] >= '0' && data[at] <= '7';
                     ++digits, ++at)
                    value = value * 8 + (data[at] - '0');
                --at;
                c = char(value);
            } else if (c == 'n') {
                c = '\n';
            } else if (c == 'r') {
                c = '\r';
            } else if (c == 't') {
                c = '\t';
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
        bytes += c;
    }
    return PdfTextAsUtf8(bytes);
}

} // namespace print_testing
