// Replay pages: the move data a script plays, the replay buttons, the frame version and the
// embedded game.
#include "app/publishing/htmlmanager.h"
#include "app/publishing/replayfunction.h"

#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/textexport/htmlandjsfiletxt.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string_view>

namespace {

// A chess-core square (file * 8 + rank) as the script numbers it (0 = a8, 63 = h1).
int ScriptSquare(int square) {
    // Files run along a script row and rank 8 is row 0, hence the flipped rank: e4 is 4 * 8 + 3 =
    // 35 in the core and 4 + (7 - 3) * 8 = 36 here.
    return square / 8 + (7 - square % 8) * 8;
}

// Square colour of a script square: "b" for the dark squares.
char SquareColour(int scriptSquare) {
    return (scriptSquare / 8 + scriptSquare % 8) % 2 == 1 ? 'b' : 'w';
}

std::string Number(int value) {
    return std::to_string(value);
}

// Appends the decimal digits of the value.
void AppendNumber(std::string& out, int value) {
    // Twelve characters hold any 32-bit int, sign included. to_chars writes no terminating null,
    // so the text is bounded by the returned end.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Appends UTF-8 text with its non-ASCII characters as numeric references, so the text reads the
// same under any character set the page declares.
void AppendAsciiOnly(std::string& out, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        // Runs of ASCII are copied whole; they are found eight bytes at a time.
        std::size_t run = i;
        // The mask tests the top bit of all eight bytes at once, so byte order does not matter,
        // and memcpy allows an unaligned start. A word with a non-ASCII byte ends this loop; the
        // byte loop below then finds the exact place, and also handles a tail shorter than eight
        // bytes.
        for (std::uint64_t word = 0; run + 8 <= text.size(); run += 8) {
            std::memcpy(&word, text.data() + run, 8);
            if (word & 0x8080808080808080u)
                break;
        }
        while (run < text.size() && (text[run] & 0x80) == 0)
            ++run;
        out.append(text, i, run - i);
        i = run;
        if (i == text.size())
            break;
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra == 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            // A stray continuation byte or a cut sequence stands for its own code.
            out += "&#" + Number(lead) + ";";
            ++i;
            continue;
        }
        // The lead byte keeps its payload bits (five, four or three for one, two or three
        // following bytes) and each following byte adds six. For the bytes C3 A9 this is 3, then 3
        // * 64 + 41 = 233, written as &#233;.
        unsigned code = lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = code << 6 |
                   (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += "&#" + std::to_string(code) + ";";
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// The six castling start squares of the game's start position in script numbering: the kings,
// then the rooks white short, white long, black short, black long.
std::array<int, 6> StartSquares(RZGame& game) {
    // The defaults are e1, e8, h1, a1, h8 and a8, the squares of ordinary chess. They stand when
    // the game has no setup position or one that is not a chess position; otherwise all six are
    // replaced, which is what Chess960 castling needs.
    std::array<int, 6> squares{60, 4, 63, 56, 7, 0};
    const ChessPosition* position =
        game.body.setup.position ? game.body.setup.position->AsChessPosition() : nullptr;
    if (position == nullptr)
        return squares;
    std::uint8_t square = 0;
    squares[0] = ScriptSquare(position->GetWhiteKingStart(square));
    squares[1] = ScriptSquare(position->GetBlackKingStart(square));
    squares[2] = ScriptSquare(position->GetWhiteShortRookStart(square));
    squares[3] = ScriptSquare(position->GetWhiteLongRookStart(square));
    squares[4] = ScriptSquare(position->GetBlackShortRookStart(square));
    squares[5] = ScriptSquare(position->GetBlackLongRookStart(square));
    return squares;
}

std::string PlayersText(RZGame& game) {
    return HTMLManager::EscapeText(game.header.whitePlayer.GetShortName()) + " - " +
           HTMLManager::EscapeText(game.header.blackPlayer.GetShortName());
}

} // namespace

// Writes one line of moves as the script array m<k>[level], after first writing its variations by
// recursion. The array holds from/to pairs; .base gives the anchor number of each pair, .root the
// parent's level and .move the pair in the parent where the line branches off. levelCounter is
// shared by the whole recursion, so each line of a game gets its own level, with 0 for the main
// line.
void HTMLManager::WriteGameArrays(std::string& out, const MoveLine& line, int& levelCounter,
                                  int level, int root, int move, int k) {
    std::vector<int> pairs;
    std::vector<int> base;
    pairs.reserve(static_cast<std::size_t>(line.count) * 2 + 10);
    base.reserve(static_cast<std::size_t>(line.count) + 5);
    // Every pair gets exactly one base entry. The anchor counter rises only after the whole move,
    // so the extra pairs of a castling or en passant carry the same anchor as the move itself.
    const auto store = [&](int from, int to) {
        pairs.push_back(from);
        pairs.push_back(to);
        base.push_back(anchorCounter);
    };
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        // A Chess960 castling is stored as the king's destination twice: no null move.
        const bool nullMove = node.special == MoveFlag::kNullMove ||
                              (node.from == node.to && !(node.special & MoveFlag::kCastlingMask));
        // A null move stores no pair but still uses up an anchor number below, so pair indexes and
        // anchor numbers can drift apart; base is what links them.
        if (!nullMove) {
            const int castling = node.special & MoveFlag::kCastlingMask;
            const bool white = (castling & (MoveFlag::kWhiteShort | MoveFlag::kWhiteLong)) != 0;
            // A castling takes the king's origin from the start squares, because node.from may
            // already hold the destination. White's ordinary short castling becomes 60,62 for the
            // king and 63 + 64 = 127,61 for the rook; the added 64 lifts the rook's origin out of
            // the 0 to 63 range of a move's own pair.
            const int from = castling != 0 ? startSquares[white ? 0 : 1] : ScriptSquare(node.from);
            const int to = ScriptSquare(node.to);
            const std::size_t movePair = pairs.size();
            store(from, to);
            if (castling & MoveFlag::kWhiteShort)
                store(startSquares[2] + 64, 61);
            else if (castling & MoveFlag::kWhiteLong)
                store(startSquares[3] + 64, 59);
            else if (castling & MoveFlag::kBlackShort)
                store(startSquares[4] + 64, 5);
            else if (castling & MoveFlag::kBlackLong)
                store(startSquares[5] + 64, 3);
            // The promotion piece is packed into the origin in steps of 128, so the square stays
            // readable as the remainder: from e7, square 12, promotion value 2 gives 140 and value
            // 5 gives 524.
            if ((node.special & MoveFlag::kPromotion) && node.promotion >= 2)
                pairs[movePair] += (node.promotion - 1) * 128;
            // The captured pawn stands on the origin's row and the destination's column. For
            // e5xd6, from 28 to 19, that is 3 * 8 + 3 = 27, which is d5, stored as the pair 91,91
            // with the offset of 64.
            if (node.special & MoveFlag::kEnPassant) {
                const int captured = from / 8 * 8 + to % 8 + 64;
                store(captured, captured);
            }
        }
        ++anchorCounter;
        // A variation's arrays stand before those of the line it branches from.
        const int lastPair = pairs.empty() ? 0 : static_cast<int>(pairs.size() / 2) - 1;
        // Levels are handed out on the way down but arrays are written on the way up. With two
        // variations, the first holding one of its own, the levels are 1, 2 and 3, and the output
        // order is 2, 1, 3, 0. lastPair counts stored pairs rather than moves, so after 1.e4 e5
        // 2.Nf3 a variation gets 2.
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v) {
            const int sub = ++levelCounter;
            WriteGameArrays(out, node.variations->lines[v], levelCounter, sub, level, lastPair, k);
        }
    }
    const auto name = [&] {
        out += 'm';
        AppendNumber(out, k);
        out += '[';
        AppendNumber(out, level);
        out += ']';
    };
    name();
    out += " = new Array(";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i)
            out += ',';
        AppendNumber(out, pairs[i]);
    }
    out += ");\n";
    name();
    out += ".base = new Array(";
    // Each entry leaves a comma behind it and the closing 0 completes the list, so base has one
    // element more than there are pairs. A main line of just e2-e4 gives m0[0] = new Array(52,36)
    // and, at anchor 0, a base of new Array(0,0).
    for (int entry : base) {
        AppendNumber(out, entry);
        out += ',';
    }
    out += "0);\n";
    name();
    out += ".root =";
    AppendNumber(out, root);
    out += ";\n";
    name();
    out += ".move =";
    AppendNumber(out, move);
    out += ";\n";
}

// The start squares must be set before the arrays are written, since castlings read them. The
// anchor counter is deliberately left alone: whoever starts a page resets it, and games sharing a
// page go on counting.
void HTMLManager::AppendGameMoveData(std::string& out, RZGame& game, int k) {
    startSquares = StartSquares(game);
    int levelCounter = 0;
    WriteGameArrays(out, game.body.mainLine, levelCounter, 0, 0, 0, k);
}

std::string HTMLManager::WriteGameMoveData(RZGame& game, int k) {
    std::string out;
    out.reserve(static_cast<std::size_t>(game.body.mainLine.count) * 24 + 128);
    AppendGameMoveData(out, game, k);
    return out;
}

// Builds the button for the game that GameCounter() currently stands at, so callers raise the
// counter only after the bar is written. On a frame page the script's current-game variables take
// the place of the numbered ones.
std::string HTMLManager::WriteButton(const ReplayButton& button, const SString& pageName) {
    const std::string number = Number(GameCounter());
    const auto append = [](std::string& out, std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces)
            out += piece;
    };
    const std::string M = framePage ? std::string("currM") : "m" + number;
    const std::string Nn = framePage ? std::string("currN") : "n" + number;
    const std::string I = framePage ? std::string("index") : number;
    const std::string Bv = framePage ? std::string("currB") : "b" + number;
    std::string A;
    append(A, {M, ",", Nn, ",", I, ",", Bv, ", '", pageName.GetStr(), "'"});
    std::string X;
    if (options.animate)
        append(X, {" nAnimate[", number, "]=0;"});
    // Forward steps check for a variation when the variation window is on.
    const std::string_view variation =
        button.step == ReplayFunction::MF ? (options.variantWindow ? "true" : "false") : "";
    const std::string_view step = ReplayFunctionName(button.step);
    const std::string_view wrapper = ReplayFunctionName(button.frameWrapper);
    std::string action;
    // For game 3 on an ordinary page the forward button runs MF3(false); and the start button runs
    // b3=GoStart(...); GMS(...); with the arguments from A. On a frame page they become
    // MF0(false); and currB=GoStart0();. The wrappers make the GMS call themselves, so only the
    // last case spells it out.
    if (framePage && button.perGameWrapper)
        append(action, {wrapper, "(", variation, ");", X});
    else if (framePage)
        append(action, {Bv, "=", wrapper, "();"});
    else if (button.perGameWrapper)
        append(action, {step, number, "(", variation, ");", X});
    else
        append(action, {Bv, "=", step, "(", A, "); ", ReplayFunctionName(ReplayFunction::GMS), "(",
                        A, ");", X});
    const std::string_view label = language == 1 ? button.germanLabel : button.label;
    std::string text;
    // The action can appear three times, once for each event, hence the factor.
    text.reserve(64 + 3 * action.size());
    append(text, {"<input type=\"button\" value=\" ", label, " \" onClick=\"", action, "\""});
    if (button.repeats)
        append(text, {" onKeyPress=\"", action, "\" onDblClick=\"", action, "\""});
    text += ">\n";
    return text;
}

// Writes the start position as 64 images in script order. A file name is made of piece colour,
// piece letter and square colour: a white king on e1 is wkb.gif, an empty dark square b.gif.
// Without a setup position all squares are empty.
void HTMLManager::WriteBoardImages(std::string& out, RZGame& game, const SString& a8Name) const {
    const std::string path = GetImagePath().GetStr();
    const Position* position = game.body.setup.position;
    static const char kLetters[] = " kqnbrp ";
    for (int square = 0; square < 64; ++square) {
        // Script square to chess-core square: file = column, rank = 7 - row.
        const int core = square % 8 * 8 + (7 - square / 8);
        const int piece = position ? position->GetBoard()[core] : 0;
        out += "<IMG SRC=\"";
        out += path;
        if (piece != 0) {
            out += Piece::ColourOf(piece) ? 'b' : 'w';
            out += kLetters[Piece::KindOf(piece)];
        }
        out += SquareColour(square);
        out += ".gif\" alt=\"\"";
        // Only the a8 image has a name. The buttons and wrappers pass the same name to the
        // script's steps, so it must be the one they are given: the page name for a game's own
        // board, basePic in the frame version.
        if (square == 0) {
            out += " name=\"";
            out += a8Name.GetStr();
            out += '"';
        }
        // No blank between the images of a rank, so the rank never wraps.
        out += '>';
        if (square % 8 == 7)
            out += square != 63 ? "<BR>\n" : "\n";
    }
}

void HTMLManager::AppendNotation(std::string& out, RZGame& game, int k) const {
    HTMLandJSFileTxt writer;
    writer.SetGameNumber(k);
    std::string prefix = GetImagePath().GetStr();
    // The notation's links start from the folder above the piece images: a path ending in "gif/"
    // loses those four characters, and any other path is used as it is.
    if (prefix.size() >= 4 && prefix.compare(prefix.size() - 4, 4, "gif/") == 0)
        prefix.resize(prefix.size() - 4);
    writer.SetLinkPrefix(prefix);
    // A game the writer cannot begin leaves the text unchanged.
    if (!writer.BeginWithCursor(game))
        return;
    writer.WriteGame();
    writer.End();
    AppendAsciiOnly(out, writer.GetText());
}

// Defines the numbered functions that WriteButton's actions call, so both must form the names
// alike: the step's name followed by the game number. Game 3 gets g3(a,b) for a jump to a move
// and, for example, MF3(bVarWin), which stores MF's result in b3 and then calls GMS. Start and End
// have no wrapper because their buttons call the library directly.
void HTMLManager::AppendPerGameWrappers(std::string& text, int k, const SString& pageName) const {
    const std::string n = Number(k);
    std::string A = "m" + n + ", n" + n + ", " + n + ", b" + n + ", '";
    A += pageName.GetStr();
    A += '\'';
    text += "function g" + n + "(a,b) { b" + n + "=gm(" + A + ",a,b); }\n";
    for (const ReplayButton& button : kReplayButtons) {
        if (!button.perGameWrapper)
            continue;
        const char* name = ReplayFunctionName(button.step);
        const bool variation = button.step == ReplayFunction::MF;
        text += "function ";
        text += name;
        text += n;
        text += variation ? "(bVarWin) { b" : "() { b";
        text += n;
        text += '=';
        text += name;
        text += '(';
        text += A;
        text += variation ? ", bVarWin); GMS(" : "); GMS(";
        text += A;
        text += "); }\n";
    }
}

std::string& HTMLManager::ScriptFileText(bool create) {
    // The page's script file is kept in memory while the page is written and written once.
    const SString name = GetScriptName() + SString(".js");
    // A different script name means another file's text is still waiting, so that is written out
    // before the buffer changes hands. The returned reference therefore belongs to the current
    // script only until the name changes or the file is flushed.
    if (!(name == pendingScriptName))
        FlushScriptFile();
    pendingScriptName = name;
    // Drops whatever was pending under this name and makes the next flush replace the file on
    // disk. Without it the text is added to the file's existing content.
    if (create) {
        pendingScript.clear();
        pendingScriptCreate = true;
    }
    return pendingScript;
}

void HTMLManager::AppendToScriptFile(const std::string& text, bool create) {
    ScriptFileText(create) += text;
}

// An empty name means nothing is pending, so a repeated call does nothing. The create flag is
// cleared with the buffer: text collected later for the same file is appended to what was written
// here.
void HTMLManager::FlushScriptFile() {
    if (pendingScriptName.Len() == 0)
        return;
    std::ofstream out(OutputPath(pendingScriptName),
                      pendingScriptCreate ? std::ios::trunc : std::ios::app);
    out << pendingScript;
    pendingScript.clear();
    pendingScriptCreate = false;
    pendingScriptName = SString();
}

namespace {

std::string PageVariables(int language) {
    const bool german = language == 1;
    return std::string("var pieces = \"") + (german ? "KDSLT " : "KQNBR ") + "\";\n" +
           "var pos_after = \"" + (german ? "Stellung nach" : "Position after") + " \";\n" +
           "var start_pos = \"" + (german ? "" : "Startposition") + " \";\n";
}

// The times are written only as a pair; if either one is missing the result is empty and the page
// shows no time line.
std::string TimesText(const SString* first, const SString* second) {
    if (first == nullptr || second == nullptr)
        return std::string();
    return "\n" + HTMLManager::EscapeText(*first) + "  " + HTMLManager::EscapeText(*second) + "\n";
}

} // namespace

// An empty string marks the sheet as not built yet; the first caller builds it and later ones get
// the stored text.
const std::string& HTMLManager::OwnPageStyle() {
    // Every own page of a publication has the same style sheet.
    if (ownPageStyle.empty())
        ownPageStyle = WriteStyleSheet(true, std::string());
    return ownPageStyle;
}

// Writes a game either into the given page or, when games are not embedded, into a page of its
// own. The return value tells them apart: the name of the game's page for the caller to link to,
// or an empty name for an embedded game.
SString HTMLManager::WriteEmbeddedGame(std::ostream& page, int gameNumber, RZGame& game,
                                       const SString* firstTime, const SString* secondTime) {
    if (options.downloadableGames)
        AppendGameToPgn(game);
    // A game that already has a page is not written again, and its counters stay as they are. It
    // has been added to the PGN download by then, since that step comes before this check.
    const SString registered = Find(2, gameNumber);
    if (registered.Len() > 0)
        return registered;
    // Two counters run side by side: the file counter names the page and the variation area, while
    // the game counter k numbers the script's variables and functions. The file counter can rise
    // at once because its old value is kept; the game counter must wait, as WriteButton reads it.
    const int counter = GameFileCounter();
    const SString pageName = GetGamePageName(counter);
    const std::string areaId = "i" + std::string(baseName.GetStr()) + Number(counter);
    ++GameFileCounter();
    const int k = GameCounter();
    const bool own = !options.embeddedGames;
    const bool replay = options.playableGames || options.animate;
    // Drops the colour's first character and keeps up to six, so "#F0E0D0" becomes F0E0D0 and the
    // markup adds its own #. For an empty colour the offset is 0, which keeps substr within range.
    const std::string table = std::string(options.gameColor.GetStr())
                                  .substr(std::min<std::size_t>(1, options.gameColor.Len()), 6);
    const std::string number = Number(k);
    // The game's part is put together in memory: a game with a page of its own is written in
    // one write, one for each of the many pages of a publication.
    std::string board;
    board.reserve(own ? 16384 : 4096);
    if (own) {
        anchorCounter = 0;
        board += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML><HEAD>\n"
                 "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
                 "<TITLE>";
        board += PlayersText(game);
        board += "</TITLE>\n<SCRIPT type=\"text/javascript\" language=\"JavaScript\" src=\"";
        board += GetScriptName().GetStr();
        board += ".js\"></SCRIPT>\n";
        board += OwnPageStyle();
        board += "</HEAD>\n<BODY bgcolor=\"#" + table + "\"";
        if (options.animate)
            board += " onLoad=\"MoveForwardAnim" + number + "();\"";
        board += ">\n<CENTER><P><TABLE border cellpadding=6 bgcolor=\"#" + table + "\"><TR><TD>\n";
    } else {
        board += "<CENTER><P><TABLE border cellpadding=6 bgcolor=\"#" + table +
                 "\"><TR><TD width=350><BR>\n<CENTER><TABLE border bgcolor=\"#" + table +
                 "\"><TR><TD>\n";
    }
    if (replay) {
        // The first game starts the script file afresh and later games add to it. The order
        // matters inside it too: m<k> must be declared before the move data assigns to its
        // elements, and the shared page variables are written once, with the first game.
        std::string& script = ScriptFileText(k == 0);
        script += "var m" + number + " = new Array(1)\n";
        AppendGameMoveData(script, game, k);
        script += "var n" + number + " = new Array();\nvar b" + number + " = -1;\n";
        if (k == 0)
            script += PageVariables(language);
        AppendPerGameWrappers(script, k, pageName);
    }
    WriteBoardImages(board, game, pageName);
    board += own ? "</TD></TR></TABLE>\n" : "</TD></TR></TABLE></CENTER>\n";
    board += "<BR><FORM name=\"panel" + number + "\"><P align=center>\n";
    if (options.playableGames)
        for (const ReplayButton& button : kReplayButtons)
            board += WriteButton(button, pageName);
    board += "</P></FORM>\n<CENTER><DIV id=\"" + areaId + "\"></DIV></CENTER>\n" +
             "<ILAYER><LAYER></LAYER></ILAYER>\n";
    if (own) {
        const std::string A = "m" + number + ", n" + number + ", " + number + ", b" + number +
                              ", '" + std::string(baseName.GetStr()) + "g" + number + ".htm'";
        // The page's own animation function plays one step while nMoves is below the number of
        // pairs in the main line, then goes back to the start. It sets its own timer again each
        // time, so the game repeats at one step a second; onLoad starts it only when animation is
        // chosen.
        board += "<BR><BR></center>\n<SCRIPT type=\"text/javascript\">\nfunction MoveForwardAnim" +
                 number + "() {\n if (nMoves[" + number + "] < m" + number + "[0].length / 2) b" +
                 number + " = MF(" + A + ", false); else b" + number + " = GoStart(" + A +
                 ");\n GMS(" + A + ");\n window.setTimeout(\"MoveForwardAnim" + number +
                 "()\", 1000);\n}\n</SCRIPT>\n";
    } else {
        board += "</TD>\n<TD>\n";
    }
    // This only notes that the images are needed; PublishGames calls CopyPieceImages once all
    // pages are written.
    if ((options.gifLocation == 0 || options.gifLocation == 3) && replay)
        copyImages = true;
    AppendNotation(board, game, k);
    ++GameCounter();
    if (!own) {
        // The notation's anchors go on from the games before it on the page.
        page << board << TimesText(firstTime, secondTime)
             << "</TD></TR></TABLE></P>\n<BR><BR></CENTER>\n";
        return SString();
    }
    board += "</BODY></HTML>\n";
    std::ofstream own_page(OutputPath(pageName), std::ios::trunc);
    own_page.write(board.data(), static_cast<std::streamsize>(board.size()));
    // Registered under the kind 2 and game number that the check at the top looks up.
    PageList::Add({pageName, 2, gameNumber});
    return pageName;
}

// Writes the frame version: a frameset, a left page with the board, buttons and game list, and one
// right page for each game with its moves and notation. The left page's script works on whichever
// game the right frame holds, through currM, currN and currB.
void HTMLManager::WriteGamePages(std::vector<RZGame*> games, const SString& title,
                                 const std::vector<SString>* firstTimes,
                                 const std::vector<SString>* secondTimes) {
    // Switches WriteButton to the frame variables and wrappers; it has to be set before the bar is
    // written and is taken back at the end.
    framePage = true;
    lastFrameGames = static_cast<int>(games.size());
    const std::string B = baseName.GetStr();
    const std::string escapedTitle = EscapeText(title);
    const std::string generatorLine =
        "<META name=\"GENERATOR\" content=\"Ardenix HTML Publisher 3.0\">\n";
    const std::string charset =
        "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n";
    if (auto main = OpenPageStream(kMainPage)) {
        *main << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">\n<HTML><HEAD>\n"
              << "<SCRIPT type=\"text/javascript\">var loaded=0;</SCRIPT>\n"
              << charset << "<TITLE>" << escapedTitle << "</TITLE>\n"
              << generatorLine
              << "<META name=\"KEYWORDS\" content=\"chess, chess game, Ardenix\">\n"
              << "<META name=\"ROBOTS\" content=\"noindex\">\n</HEAD>\n"
              << "<FRAMESET cols=\"342,*\">\n<FRAME src=\"" << B << "b.htm\" name=\"LeftSide\">\n"
              << "<FRAME src=\"" << B << "g0.htm\" name=\"RightSide\">\n<NOFRAMES><BODY>\n"
              << "This page uses frames, but your browser doesn't support them.\n"
              << "</BODY></NOFRAMES>\n</FRAMESET>\n</HTML>\n";
    }
    const std::string refreshOn = IsRefreshOn() ? "true" : "false";
    std::ofstream left(OutputPath(baseName + SString("b.htm")), std::ios::trunc);
    const int k0 = GameCounter();
    const std::string script = GetScriptName().GetStr();
    left << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML><HEAD>\n"
         << charset << "<TITLE>" << escapedTitle << "</TITLE>\n"
         << generatorLine;
    const bool replay = options.playableGames || options.animate;
    const bool scripts = !games.empty() && options.embeddedGames && replay;
    if (scripts)
        left << "<SCRIPT type=\"text/javascript\" language=\"JavaScript\" src=\"" << script
             << ".js\"></SCRIPT>\n<SCRIPT type=\"text/javascript\" language=\"JavaScript\" src=\""
             << script << "c.js\"></SCRIPT>\n";
    left << WriteStyleSheet(true, std::string()) << "</HEAD>\n" << BodyTag();
    if (scripts)
        left << " onLoad=\" Init('" << GetImagePath().GetStr() << "');\"";
    left << ">\n<CENTER><h3>" << escapedTitle << "</h3></CENTER>\n<CENTER><TABLE border><TR><TD>\n";
    // The board first shows the opening position of the first game; with no games the table cell
    // stays empty.
    if (!games.empty()) {
        std::string images;
        WriteBoardImages(images, *games[0], SString("basePic"));
        left << images;
    }
    left << "</TD></TR></TABLE></CENTER>\n<FORM name=\"panel" << k0 << "\"><P align=center>\n";
    for (const ReplayButton& button : kReplayButtons)
        left << WriteButton(button, SString("basePic"));
    left << "</P></FORM>\n<CENTER><DIV id=\"i" << B << GameFileCounter()
         << "\"></DIV></CENTER>\n<ILAYER><LAYER></LAYER></ILAYER>\n";
    // Both forms pass the game's index in the list to LoadNextPage. Any other selectType writes no
    // list.
    if (options.selectType == 1) {
        left << "<FORM><CENTER><SELECT onChange=\"LoadNextPage(this.selectedIndex,0)\" size=\""
             << games.size() << "\">\n";
        for (RZGame* game : games)
            left << "<OPTION>" << PlayersText(*game) << "\n";
        left << "</SELECT></CENTER></FORM>\n";
    } else if (options.selectType == 0) {
        for (std::size_t i = 0; i < games.size(); ++i)
            left << "<CENTER><A href=\"javascript:LoadNextPage(" << i << ",1)\" class=\"game\">"
                 << PlayersText(*games[i]) << "</A></CENTER>\n";
    }
    left << "<FORM><CENTER><INPUT type=\"button\" value=\"Reload\" onClick=\"LoadNextPage(0,0)\">"
         << "</CENTER></FORM>\n";
    DownloadStarted(CurrentPage()) = false;
    // Sets or clears just the PGN bit and leaves the other upload bits as they were.
    uploadMask =
        options.downloadableGames ? uploadMask | UploadBit::kPgn : uploadMask & ~UploadBit::kPgn;
    if ((options.gifLocation == 0 || options.gifLocation == 3) && replay)
        copyImages = true;
    for (std::size_t i = 0; i < games.size(); ++i) {
        RZGame& game = *games[i];
        ++GameFileCounter();
        // Each game has a page to itself here, so its anchors start again at 0.
        anchorCounter = 0;
        const int k = GameCounter();
        std::string notation;
        // The notation is written as game 0 whatever k is, because every right page defines a g0
        // that hands the call on to the board frame.
        AppendNotation(notation, game, 0);
        if (options.downloadableGames)
            AppendGameToPgn(game);
        // The name comes from the list index, the same number that the left page's list passes to
        // LoadNextPage, and not from the running file counter.
        const SString pageName = GetGamePageName(static_cast<int>(i));
        std::ofstream right(OutputPath(pageName), std::ios::trunc);
        right << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML><HEAD>\n"
              << charset << "<TITLE>" << escapedTitle << "</TITLE>\n"
              << generatorLine;
        // The interval is kept in minutes and the tag wants seconds: 2 becomes 120.
        if (IsRefreshOn())
            right << "<META http-equiv=\"refresh\" content=\"" << refreshInterval * 60
                  << "; URL=" << pageName.GetStr()
                  << "\">\n<META http-equiv=\"expires\" content=\"0\">\n";
        right << WriteStyleSheet(true, std::string()) << "</HEAD>\n"
              << BodyTag() << ">\n"
              << "<SCRIPT type=\"text/javascript\">\n"
              << "function g0(a,b) { parent.frames[0].g0(a,b); };\n"
              << "var n" << k << " = new Array();\nvar b" << k << " = -1;\nvar m" << k
              << " = new Array(1);\nvar fenNota=\""
              << EscapeText(game.body.setup.ToFen(" KQNBRP  kqnbrp ")) << "\";\n"
              << WriteGameMoveData(game, k) << "</SCRIPT>\n"
              << notation
              << TimesText(firstTimes ? &(*firstTimes)[i] : nullptr,
                           secondTimes ? &(*secondTimes)[i] : nullptr)
              << "<BR><BR>\n<SCRIPT type=\"text/javascript\">\nif ( parent.loaded >= 1 )\n"
              << "parent.frames[0].Start( parent.frames[1].m" << k << ", parent.frames[1].n" << k
              << ", " << refreshOn << " );\nelse parent.loaded++;\n</SCRIPT>\n</BODY></HTML>\n";
        ++GameCounter();
    }
    std::string wrappers =
        "var currM,currN,currB=0;\nvar index = 0;\n" + PageVariables(language) +
        "function g0(a,b) { currB=gm(currM,currN,index,currB,'basePic',a,b); }\n";
    // Each wrapper acts only once the notation frame holds the game's first move.
    for (const ReplayButton& button : kReplayButtons) {
        const bool variation = button.step == ReplayFunction::MF;
        // The wrappers return currB because the start and end buttons assign the result, as in
        // currB=GoStart0(). Without the return, the first press would leave currB undefined.
        wrappers += std::string("function ") + ReplayFunctionName(button.frameWrapper) +
                    (variation ? "(bVarWin)" : "()") +
                    " { if (rightDocument.anchors.length == 0 || "
                    "rightDocument.anchors[0].name != \"zeroAnchor\") return currB; currB=" +
                    ReplayFunctionName(button.step) + "(currM,currN,index,currB,'basePic'" +
                    (variation ? ",bVarWin" : "") +
                    "); GMS(currM,currN,index,currB,'basePic'); return currB; }\n";
    }
    AppendToScriptFile(wrappers, true);
    // The two frames may finish loading in either order. The first one finds parent.loaded at 0
    // and only raises it; the second finds 1 and calls Start, when both the script and the move
    // data are there. The right pages end with the matching half of this test.
    left << "<SCRIPT type=\"text/javascript\">\nif ( parent.loaded >= 1 ) Start(rightWindow.m0, "
            "rightWindow.n0, "
         << refreshOn << "); else parent.loaded++;\n</SCRIPT>\n";
    WritePageFooter(left);
    // The wrappers have only been collected in memory so far; this writes them to the script file.
    FlushScriptFile();
    framePage = false;
}

// The order is fixed by shared state: the anchor counter is reset before any notation is numbered,
// and the images are copied last because writing the pages decides whether they are needed.
void HTMLManager::PublishGames(std::vector<RZGame*> games, const SString& title,
                               const std::vector<SString>* firstTimes,
                               const std::vector<SString>* secondTimes) {
    anchorCounter = 0;
    BeginPage();
    PageGames() += static_cast<int>(games.size());
    if (options.useFrames)
        WriteGamePages(games, title, firstTimes, secondTimes);
    else
        WriteGameListPage(games, title, firstTimes, secondTimes);
    CopyPieceImages();
}

// Static, so it is shared by all managers and holds the size of the latest frame publication.
int HTMLManager::lastFrameGames = 0;
