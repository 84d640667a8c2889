/*
 * Builds the text lines for the moves that can follow the cursor's position. ContinuationLines
 * steps into the variations at the current ply one after another, writes their first moves and
 * steps out again, so the cursor serves as shared state that must be restored each time. MoveText
 * produces figurine bytes, which are replaced by piece letters only when the notation language
 * calls for them.
 */
#include "app/dialogs/entry/continuationlist.h"

#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <string>

namespace {

constexpr int kMoveTextSize = 64;

bool HasTrainingQuestion(MoveNode& node) {
    const MoveAnnoBlock* block = node.GetAnnotations();
    return block && block->HasTraining();
}

// The text with the figurines 0xA2-0xA7 as the notation language's piece letters.
SString WithNotationLetters(const char* text) {
    const LocalizedNotation& letters = GetNotationLetters();
    std::string out;
    for (const char* at = text; *at; ++at) {
        // The unsigned cast matters where char is signed, since these bytes would compare as
        // negative. 0xA2 asks for letter 1 and 0xA7 for letter 6.
        const auto byte = static_cast<unsigned char>(*at);
        if (byte >= 0xA2 && byte <= 0xA7)
            out += letters.Get(byte - 0xA1).GetStr();
        else
            out += *at;
    }
    return SString(out.c_str());
}

// The move's text with its number when forced or White's, as the list writes it.
SString MoveText(const NotationSymbols& notation, MoveNode& node, int ply, bool forceNumber,
                 bool letters) {
    char buffer[kMoveTextSize] = {};
    notation.AppendMoveText(node, ply, forceNumber, buffer, kMoveTextSize);
    return letters ? WithNotationLetters(buffer) : SString(buffer);
}

SString LinePrefix(int index) {
    const char prefix[] = {static_cast<char>('A' + index), ')', ' ', 0};
    return SString(prefix);
}

} // namespace

int ListNotationLanguage() {
    const ChessParams* chess = GetChessSettings();
    return chess ? chess->LangChoice[0] : 0;
}

bool ListsUseLetters(int language) {
    return IsLocalLetterLanguage(language);
}

std::vector<SString> ContinuationLines(GameCursor& cursor, bool trainingStop) {
    std::vector<SString> lines;
    const int ply = cursor.GetPly();
    // With no next move there is nothing to branch from, and GetMove(ply) below would have no move
    // to read.
    if (ply >= cursor.GetLineLength())
        return lines;
    const int language = ListNotationLanguage();
    const bool letters = ListsUseLetters(language);
    // The shared letters are refreshed before any move is written, because WithNotationLetters
    // reads them for every line.
    if (letters) {
        SString names[6];
        for (int kind = 0; kind < 6; ++kind)
            names[kind] = GetMessageText(kFirstPieceNameText + kind);
        GetNotationLetters().Refresh(language, names);
    }
    const NotationSymbols notation(&cursor.GetSetupPosition());
    const int variations = cursor.GetVariationCount(ply);
    for (int index = 0; index < variations; ++index) {
        // A nonzero answer means the variation was not entered, so it gets no line and no
        // LeaveVariation.
        if (cursor.EnterVariation(index) != 0)
            continue;
        SString text = LinePrefix(index);
        // Inside the variation the cursor reports that line's length. From ply 20 in a line of 50
        // plies, plies 20 to 29 are written.
        const int end = std::min(cursor.GetLineLength(), ply + kListedVariationPlies);
        for (int at = ply; at < end; ++at) {
            MoveNode& node = cursor.GetMove(at);
            // If the variation's very first move has the question, the line consists of its letter
            // alone.
            if (trainingStop && HasTrainingQuestion(node))
                break;
            if (at > ply)
                text += SString(" ");
            // The first move gets its number even when it is Black's.
            text += MoveText(notation, node, at, at == ply, letters);
        }
        cursor.LeaveVariation();
        lines.push_back(text);
    }
    // The game's own move is written even if it carries a training question; trainingStop affects
    // only the variations.
    lines.push_back(LinePrefix(static_cast<int>(lines.size())) +
                    MoveText(notation, cursor.GetMove(ply), ply, true, letters));
    return lines;
}
