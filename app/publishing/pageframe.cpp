// The pages' shared head, footer and style sheet, the list page and the two script files.
#include "app/publishing/htmlmanager.h"
#include "app/publishing/replayfunction.h"

#include "app/chess/rzgame.h"
#include "app/editor/document/rztext.h"
#include "app/html/generalhtmlbuffer.h"
#include "app/html/htmlbufferoutput.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The six digits after the colour text's "#".
std::string ColourDigits(const SString& colour) {
    // "#FEFDE8" gives "FEFDE8"; an empty text or a lone "#" gives an empty string, and anything
    // after the sixth digit is dropped.
    const std::string text = colour.GetStr();
    return text.size() > 1 ? text.substr(1, 6) : std::string();
}

// Results in PGN notation, except that a draw is written "1/2"; any value other than 0, 1 and 2
// counts as unfinished, "*".
std::string ResultText(int result) {
    switch (result) {
    case 0:
        return "0-1";
    case 1:
        return "1/2";
    case 2:
        return "1-0";
    default:
        return "*";
    }
}

// The variation colour of the chess settings as "#RRGGBB".
std::string VariationColour() {
    // Without chess settings the variations are shown in blue.
    const ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return "#0000FF";
    return std::string(chess->VarsClr.GetHTMLStr().GetStr());
}

} // namespace

// The tag is left open on purpose: WritePageHead may still add the onLoad attribute and writes the
// closing bracket.
std::string HTMLManager::BodyTag() const {
    return "<body bgcolor=\"#" + ColourDigits(options.backColor) +
           "\" link=\"#B70801\" vlink=\"#637178\"";
}

// Builds the style element: the text rules when asked for, then the caller's extra rules. Since
// extra comes last, it wins over a built-in rule of equal specificity. The rules sit in an HTML
// comment so that a browser without style support does not show them as text.
std::string HTMLManager::WriteStyleSheet(bool withRules, const std::string& extra) const {
    std::string text = "<STYLE TYPE='text/css'>\n<!--\n";
    if (withRules) {
        std::string colour = options.textColor.GetStr();
        colour = colour.size() > 1 ? colour.substr(1, 6) : std::string();
        // A colour with fewer than six digits falls back to black: "#123" leaves "123" and gives
        // "black", while "#000080" is used as it is.
        const std::string T = colour.size() < 6 ? "black" : "#" + colour;
        const std::string V = VariationColour();
        const std::string F = EscapeText(options.fontFace);
        const std::string S = " font-size:" + std::to_string(options.fontSize) + "pt; ";
        text += "body {color: " + T + "; font-family:" + F + ";" + S + " font: normal}\n";
        text += "p {color: " + T + "; font-family:" + F + ";" + S + " font: normal}\n";
        text += "h1 {color: " + T + "}\nh4 {color: " + T + "}\n";
        text +=
            ".e1b {font-family:" + F + ";" + S + " font-style: normal; text-decoration: none}\n";
        text += ".e0 {color: " + T + "; font-family:" + F + ";" + S +
                " font-style: normal; text-decoration: none}\n";
        // These four classes share the variation colour, whereas .e0 above keeps the text colour.
        for (const char* level : {".e1", ".e2", ".e3", ".e4"})
            text += std::string(level) + " {color: " + V + "; font-family:" + F + ";" + S +
                    " font-style: normal; text-decoration: none}\n";
        text += ".game {font-family:" + F + ";" + S + " font-style: normal;}\n";
    }
    return text + extra + "//-->\n</STYLE>\n";
}

// Writes everything from the document type to the opened body: meta tags, styles, script links and
// the onLoad calls. The functions called there come from the script files that WriteScriptFile
// produces, so both methods must use the same names and conditions.
void HTMLManager::WritePageHead(std::ostream& page, const SString& title,
                                const std::string& extraStyle) {
    const std::string B = baseName.GetStr();
    page << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\n<HTML>\n<HEAD>\n"
         << "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
         << "<TITLE>" << EscapeText(title) << "</TITLE>\n"
         << "<META name=\"GENERATOR\" content=\"Ardenix HTML Publisher 2.0\">\n"
         << "<META name=\"KEYWORDS\" content=\"chess, chess game, Ardenix\">\n"
         << "<META name=\"ROBOTS\" content=\"noindex\">\n";
    // The interval is multiplied by 60 because the refresh tag counts seconds: 2 gives 120. The
    // page reloaded is the base page.
    if (IsRefreshOn())
        page << "<META http-equiv=\"refresh\" content=\"" << refreshInterval * 60 << "; URL=" << B
             << ".htm\">\n<META http-equiv=\"expires\" content=\"0\">\n";
    // The full rules are written only for pages with playable or animated games; other pages get a
    // style element only when the caller brings rules of its own.
    if (options.playableGames || options.animate)
        page << WriteStyleSheet(true, extraStyle);
    else if (!extraStyle.empty())
        page << WriteStyleSheet(false, extraStyle);
    const bool scripts = ScriptCondition();
    const std::string script = GetScriptName().GetStr();
    // The plain file is loaded first because it declares the variables, such as nMoves and
    // leftWindow, that the code in the "c" file works with.
    if (scripts)
        page << "<SCRIPT type=\"text/javascript\" language=\"JavaScript\" src=\"" << script
             << ".js\"></SCRIPT>\n<SCRIPT type=\"text/javascript\" language=\"JavaScript\" src=\""
             << script << "c.js\"></SCRIPT>\n";
    page << "</head>\n" << BodyTag();
    if (scripts) {
        const auto name = ReplayFunctionName;
        page << " onLoad=\" " << name(ReplayFunction::Init) << "('" << GetImagePath().GetStr()
             << "');";
        // WriteScriptFile defines this function for pages without frames only, so a frame page
        // must not call it.
        if (!framePage)
            page << " " << name(ReplayFunction::InitGames) << "();";
        // A refreshing page takes its first game to the end at once and puts the displayed result
        // into a field named after the base name: "base" gives "ibase0". The countdown starts from
        // the same number of seconds as the refresh tag.
        if (IsRefreshOn()) {
            const std::string A = "m0, n0, 0, b0, '" + B + "g0.htm'";
            page << " b0=" << name(ReplayFunction::GoEnd) << "(" << A << ");i" << B
                 << "0.value=" << name(ReplayFunction::GMS) << "(" << A
                 << ");nSeconds=" << refreshInterval * 60 << ";; "
                 << name(ReplayFunction::Countdown) << "();";
        }
        if (options.animate)
            page << " " << name(ReplayFunction::MoveForwardAnim) << "();";
        page << "\"";
    }
    page << ">\n";
}

// Closes the page and, when it has playable or animated games, writes the script files. The page's
// games must have been counted by then: the count decides about the download line and sets the
// size of the script arrays.
void HTMLManager::WritePageFooter(std::ostream& page) {
    // Language 1 selects the German texts; every other value gets the English ones.
    const bool german = language == 1;
    const bool hasGames = GetPageGames() > 0;
    if (options.downloadableGames && hasGames)
        page << (german ? "Alle Partien dieser Seite zum Download "
                        : "All games on this page as PGN ")
             << "<a href=\"" << GetPgnName().GetStr() << "\">" << (german ? "hier" : "here")
             << "</a>\n";
    if (footer)
        page << "<p align=right><font size=1>" << (german ? "Erzeugt mit " : "Generated with ")
             << "<a href=\"https://ardenix.example.org/\" "
                "target=\"_blank\">Ardenix</a></font></p>\n";
    page << "</body>\n</html>\n";
    if (hasGames && (options.playableGames || options.animate))
        WriteScriptFile();
}

// Writes the main page with one entry per game, numbered from 1. When given, both time lists need
// at least as many entries as there are games, since they are indexed by the game's position.
void HTMLManager::WriteGameListPage(std::vector<RZGame*> games, const SString& title,
                                    const std::vector<SString>* firstTimes,
                                    const std::vector<SString>* secondTimes) {
    std::unique_ptr<HTMLstream> page = OpenPageStream(kMainPage);
    if (page) {
        WritePageHead(*page, title.Len() > 0 ? title : SString("Main page"), std::string());
        *page << "<H1 align=center>" << EscapeText(title) << "</H1><BR>\n";
        // Times are passed on only when the option is set and both lists are there; otherwise the
        // entries get null pointers.
        const bool times = options.reserved && firstTimes && secondTimes;
        for (std::size_t h = 1; h <= games.size(); ++h)
            WriteListedGame(*page, static_cast<int>(h), *games[h - 1],
                            times ? &(*firstTimes)[h - 1] : nullptr,
                            times ? &(*secondTimes)[h - 1] : nullptr);
        WritePageFooter(*page);
        page->close();
    }
    // Runs even when the page could not be opened, so that the page is ended in either case.
    FlushScriptFile();
    EndPage();
}

// Puts an anchor such as "game3" in front of the game. WriteEmbeddedGame is called in both modes;
// a link to the page it names follows only when the games are not embedded.
void HTMLManager::WriteListedGame(std::ostream& page, int gameNumber, RZGame& game,
                                  const SString* firstTime, const SString* secondTime) {
    page << "<A name=\"game" << gameNumber << "\"></A>\n";
    const SString pageName = WriteEmbeddedGame(page, gameNumber, game, firstTime, secondTime);
    if (!options.embeddedGames)
        page << "<A href=\"" << pageName.GetStr() << "\">"
             << EscapeText(game.header.whitePlayer.GetShortName()) << " - "
             << EscapeText(game.header.blackPlayer.GetShortName()) << "  "
             << ResultText(game.header.GetResult()) << "</A><BR>\n";
}

// Publishes a text document as one page. PrepareHtml has to run first, because the number of games
// added to the page is taken from the generator afterwards. The page is composed in memory and
// written to its file in one go.
bool HTMLManager::PublishText(RZText& text, const SString& title, const SString& pageName,
                              PublishedTextPage::GameLoader loadGame) {
    // The generator gets the name without its extension: "report.htm" gives "report".
    const std::string name = pageName.GetStr();
    PublishedTextPage generator(*this, std::filesystem::path(name).stem().string(),
                                std::move(loadGame));
    text.PrepareHtml(generator);
    BeginPage();
    PageGames() += generator.CountPublishedGames();
    // The page goes through a page buffer, which keeps it within its size limit.
    CGeneralHTMLBuffer buffer;
    HtmlBufferOutput out(buffer);
    text.WriteHtmlPage(generator, out, title);
    FlushScriptFile();
    EndPage();
    std::ofstream file(OutputPath(pageName), std::ios::binary | std::ios::trunc);
    const std::string page = buffer.GetText();
    file.write(page.data(), static_cast<std::streamsize>(page.size()));
    // When the stream has failed, neither the page nor its note pages join the set.
    if (!file)
        return false;
    AddToSet(pageName);
    // A text published under the index file's name takes the place of the main page, which is
    // remembered here.
    if (pageName == GetIndexFileName())
        ownMainPage = true;
    for (const std::string& note : generator.GetNotePages())
        AddToSet(SString(note.c_str()));
    return true;
}

// Returns the lines of the replay library that belong to one numbered part, in file order. If the
// library cannot be opened, the result is empty.
std::string HTMLManager::ReadScriptPart(int part) const {
    // The library's lines go into the part of the listed function they define or follow; the
    // comment and empty lines before a function go with it.
    std::ifstream in(programFolder + "/replay.js");
    std::string line;
    std::string text;
    std::string pending;
    // Lines before the first listed function belong to part 1.
    int current = 1;
    while (std::getline(in, line)) {
        // Held back until the next code line shows which part they belong to. Only comments that
        // start in the first column count; an indented one is handled like code. Comments at the
        // very end of the library have no code line after them and are dropped.
        if (line.empty() || line.rfind("//", 0) == 0) {
            pending += line + "\n";
            continue;
        }
        if (const int opened = ReplayLibraryPartOpenedBy(line))
            current = opened;
        if (current == part)
            text += pending + line + "\n";
        // Cleared for skipped parts too; otherwise the comments of a function in another part
        // would turn up in this one.
        pending.clear();
    }
    return text;
}

// Writes the page's two script files: the first with the global variables, the second with the
// functions of embedded games or frame pages. Which file gets the replay library depends on the
// options, so a change to one branch should be checked against the other.
void HTMLManager::WriteScriptFile() {
    // At least two entries, because JavaScript reads a single number in new Array(0) as a length
    // and would create an empty array. One game therefore gives new Array(0,0).
    const int games = std::max(GetPageGames(), 2);
    const auto list = [games](const char* value) {
        std::string text = "new Array(";
        for (int i = 0; i < games; ++i)
            text += std::string(i ? "," : "") + value;
        return text + ");\n";
    };
    const std::string path = GetImagePath().GetStr();
    // A frame page is coloured like the page background, any other page like the game area.
    const std::string back = ColourDigits(framePage ? options.backColor : options.gameColor);
    std::string globals;
    if (options.animate)
        globals += "var nAnimate = " + list("1");
    globals += "var nMoves = " + list("0") + "var nLevels = " + list("0") +
               "var nNameCount = " + list("0") + "var nOld = " + list("-1") + "var baseName = \"" +
               baseName.GetStr() + "\";\n" + "var EmptyWhitePath = \"" + path +
               "w.gif\";\nvar EmptyBlackPath = \"" + path + "b.gif\";\nvar gifPath = \"" + path +
               "\";\nvar BackColor = \"#" + back + "\";\n";
    // With frames the two names refer to the two sides of the frame set; without them both refer
    // to the page itself, so the library can use the same names in either case.
    globals += framePage
                   ? "var leftWindow = parent.frames[0];\nvar rightWindow = parent.frames[1];\n"
                     "var bFrames = 1;\n"
                   : "var leftWindow = window;\nvar rightWindow = window;\nvar bFrames = 0;\n";
    globals +=
        "var leftDocument = leftWindow.document;\nvar rightDocument = rightWindow.document;\n";
    // Without embedded games the library goes into the first file; with them it is added to the
    // second file further down.
    if (!options.embeddedGames) {
        globals += ReadScriptPart(1);
        if (options.variantWindow)
            globals += ReadScriptPart(2);
    }
    AppendToScriptFile(globals, false);
    FlushScriptFile();
    // Other pages have no second file, and the work ends here.
    if (!(options.embeddedGames || framePage))
        return;
    const std::string B = baseName.GetStr();
    const std::string initGames = ReplayFunctionName(ReplayFunction::InitGames);
    const std::string animation = ReplayFunctionName(ReplayFunction::MoveForwardAnim);
    const std::string goEnd = ReplayFunctionName(ReplayFunction::GoEnd);
    const std::string goStart = ReplayFunctionName(ReplayFunction::GoStart);
    const std::string show = ReplayFunctionName(ReplayFunction::GMS);
    const std::string forward = ReplayFunctionName(ReplayFunction::MF);
    std::string second = "\n";
    if (!framePage) {
        // Each game shows its last move (after going to its end when the page refreshes).
        second += "function " + initGames + "() {\n";
        for (int i = 0; i < GetPageGames(); ++i) {
            const std::string n = std::to_string(i);
            // The argument list of one game; for game 1 and base name "base" it is m1, n1, 1, b1,
            // 'baseg1.htm'.
            const std::string A =
                "m" + n + ", n" + n + ", " + n + ", b" + n + ", '" + B + "g" + n + ".htm'";
            if (IsRefreshOn())
                second += " b" + n + "=" + goEnd + "(" + A + ");\n";
            second += " " + show + "(" + A + ");\n";
        }
        second += "}\n";
    }
    // Builds a function that moves each animated game one step and then schedules itself again. On
    // a frame page bTimeoutSet records that this has begun.
    if (options.animate) {
        if (framePage)
            second += "var bTimeoutSet = false;\n";
        second += "function " + animation + "() {\n";
        if (framePage)
            second += " bTimeoutSet = true;\n";
        // A frame page shows a single game, whose state is kept in the curr variables instead of
        // the numbered ones.
        const int count = framePage ? 1 : GetPageGames();
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            const std::string A = framePage ? "currM, currN, index, currB, 'basePic'"
                                            : "m" + n + ", n" + n + ", " + n + ", b" + n + ", '" +
                                                  B + "g" + n + ".htm'";
            const std::string Bv = framePage ? "currB" : "b" + n;
            const std::string M = framePage ? "currM" : "m" + n;
            // The game steps forward while its move counter is below half the length of the first
            // move array and then returns to its start, so it runs in a loop. With a length of 80,
            // it steps on up to 40.
            second += " if (nAnimate[" + n + "] == 1) {\n  if (nMoves[" + n + "] < " + M +
                      "[0].length / 2) " + Bv + " = " + forward + "(" + A + ", false); else " + Bv +
                      " = " + goStart + "(" + A + ");\n  " + show + "(" + A + ");\n }\n";
        }
        // setTimeout fires just once, so the function has to set it anew on each run to keep a
        // step per second.
        second += " window.setTimeout( \"" + animation + "()\", 1000 );\n}\n";
    }
    second += ReadScriptPart(1);
    if (framePage) {
        std::string frames = ReadScriptPart(4);
        if (options.animate) {
            // The start of the frame version animates once the game has gone to its end.
            const std::string call =
                ReplayFunctionName(ReplayFunction::GoEnd0) + std::string("();");
            // The animation start is inserted behind the first such call. The bTimeoutSet test
            // keeps a second chain of timers from starting, which would make the game run faster.
            // If the library has no such call, the part stays unchanged.
            const std::size_t at = frames.find(call);
            if (at != std::string::npos)
                frames.insert(at + call.size(), "\nif ( ! bTimeoutSet )\n" + animation + "();");
        }
        second += frames;
        // The board frame offers the variation window also when its first script file, which
        // holds the library only without included games, does not.
        if (options.variantWindow && options.embeddedGames)
            second += ReadScriptPart(2);
    } else if (options.variantWindow) {
        second += ReadScriptPart(2);
    }
    // Part 3 is added only for pages that refresh themselves.
    if (IsRefreshOn())
        second += ReadScriptPart(3);
    // The name must match the second script link of WritePageHead. The file is replaced as a
    // whole, so nothing of an earlier publication remains.
    std::ofstream out(OutputPath(GetScriptName() + SString("c.js")), std::ios::trunc);
    out << second;
}
