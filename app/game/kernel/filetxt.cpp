/*
 * Builds the clipboard text in one fixed order: opening, title, two line breaks, moves, closing.
 * The virtual steps supply the markup, so a new format overrides those and leaves Write alone.
 */
#include "app/game/kernel/filetxt.h"
#include "app/game/kernel/stdtext.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/html/htmlpage.h"

#include <cstdio>

namespace {} // namespace

SString FileTxt::Write(RZGame& game) {
    std::string out = Begin();
    out += Escape(StdText(game.header.GetTitle()));
    out += LineBreak();
    out += LineBreak();
    out += Escape(StdText(game.body.ToNotationText(0, game.body.mainLine.count, true)));
    out += End();
    return SString(out.c_str());
}

std::string RtfFileTxt::Begin() {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 ";
}

std::string RtfFileTxt::Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed; without this cast, bytes above 127 could be negative and slip
        // through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte > 127) {
            char hex[8];
            // The byte 0xE9 becomes \'e9: four characters plus the terminator.
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string HTMLFileTxt::Escape(const std::string& text) {
    return StdText(EscapeHtmlEntities(SString(text.c_str())));
}
