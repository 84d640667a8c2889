/*
 * Assembles the page piece by piece through WriteText, which drops control characters and converts
 * the bytes to UTF-8. BeginDocument opens the page and EndDocument closes it, with headers and
 * notation written in between. The flags inBold and inItalic record the open style tags, so that a
 * comment can suspend and restore them. Diagrams go out as font characters, GIF squares or a JPEG
 * picture, depending on the option bits. Drawing GIF squares only sets a flag, and End copies the
 * image files later, so SetPageFiles must have been called by then.
 */
#include "app/textexport/htmlfiletxt.h"

#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/html/htmlpage.h"
#include "app/core/texts/diagramtext.h"
#include "app/textexport/diagramfonttext.h"
#include "app/textexport/roundtext.h"
#include "app/textexport/writertext.h"
#include "platform/system/programtext.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The piece letters of the image names, by piece code (1 king to 6 pawn).
constexpr const char* kImagePieceLetters = " kqnbrp ";

// The page's bytes as the UTF-8 its head declares: the program's texts hold UTF-8 sequences
// and bytes of the ANSI code page, and a control character other than tab, line feed and
// carriage return, which no page may hold, is left out.
std::string PageText(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    bool wide = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // DEL (0x7F) is dropped like the control characters. Bytes from 0x80 up are kept and noted
        // in wide; a text without them is plain ASCII, hence already valid UTF-8, and skips the
        // conversion.
        if (byte >= 0x20 ? byte != 0x7F : c == '\t' || c == '\n' || c == '\r')
            kept += c;
        wide = wide || byte >= 0x80;
    }
    if (!wide)
        return kept;
    return plat::ProgramTextToUtf8(kept);
}

} // namespace

HTMLFileTxt::HTMLFileTxt(const TextWriterOptions& options) : FileTxt(options) {}

std::size_t HTMLFileTxt::WriteText(const std::string& text) {
    // The symbols must still be in the program's own codes when ToAscii looks for them, so it runs
    // before PageText turns the bytes into UTF-8. With the figurine font they are left in place.
    if (Has(HtmlFigurineFont))
        return FileTxt::WriteText(PageText(text));
    return FileTxt::WriteText(PageText(NotationSymbols::ToAscii(text, true)));
}

void HTMLFileTxt::AppendEscaped(std::string& target, const std::string& text) const {
    // Reads the text only up to its first zero byte, since it is passed on as a C string.
    const std::string escaped = WriterText(EscapeHtmlEntities(SString(text.c_str())));
    target += Has(HtmlFigurineFont) ? escaped : NotationSymbols::ToAscii(escaped, false);
}

std::string HTMLFileTxt::Escaped(const std::string& text) const {
    std::string escaped;
    AppendEscaped(escaped, text);
    return escaped;
}

void HTMLFileTxt::BeginDocument(const std::string& head, const std::string& load,
                                const std::string& background) {
    // Starts a new page, so anything still in the output is dropped. The head and load texts go in
    // as they stand and must be finished markup and script; load sits inside a quoted attribute
    // and so must hold no double quote.
    out.clear();
    column = 0;
    std::string text = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML>";
    text += kLineEnd;
    text += "<HEAD>" + std::string(kLineEnd);
    text += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">";
    text += std::string(kLineEnd) + "<TITLE>" + kTitle + "</TITLE>" + kLineEnd;
    text += "<META NAME=\"GENERATOR\" CONTENT=\"" + Escaped(WriterText(GetOptions().appName)) +
            "\">" + kLineEnd;
    text += head + "</HEAD>" + kLineEnd;
    text += "<BODY BGCOLOR=" + background;
    // Init() runs before the given script, so a page with a load text needs a head that defines
    // it.
    if (!load.empty())
        text += " onLoad=\"Init(); " + load + "\"";
    text += ">" + std::string(kLineEnd);
    // This font tag stays open over the whole body. EndDocument tests the same bit to close it, so
    // the option must not change between the two calls.
    if (Has(HtmlFigurineFont))
        text += "<FONT FACE=\"" + WriterText(GetOptions().notaFont) + "\">" + kLineEnd;
    WriteText(text);
}

void HTMLFileTxt::EndDocument() {
    WriteText(Has(HtmlFigurineFont) ? "</FONT></BODY></HTML>" : "</BODY></HTML>");
}

void HTMLFileTxt::WriteGameHeader(RZGame& game) {
    const GameHeader& header = game.header;
    std::string text = "<h3>";
    const std::string white = WriterText(header.whitePlayer.GetName(99));
    const std::string black = WriterText(header.blackPlayer.GetName(99));
    // A rating is written only beside a name, and the dash only between two names. Names are
    // escaped one at a time because the tags around them have to remain markup.
    if (!white.empty()) {
        text += Escaped(white);
        if (header.GetWhiteElo() != 0)
            text += " (" + std::to_string(header.GetWhiteElo()) + ")";
        if (!black.empty())
            text += " - ";
    }
    if (!black.empty()) {
        text += Escaped(black);
        if (header.GetBlackElo() != 0)
            text += " (" + std::to_string(header.GetBlackElo()) + ")";
    }
    // An ECO code ends the line with a break even when both names are empty; with neither code nor
    // names no break is written.
    if (header.GetEco() != 0)
        text += " [" + WriterText(header.GetEcoText()) + "]<BR>" + kLineEnd;
    else if (!white.empty() || !black.empty())
        text += "<BR>" + std::string(kLineEnd);

    const std::string title = WriterText(header.tournament.GetTitle());
    const std::string place = WriterText(header.tournament.Place);
    // Title and place get a space between them only when both exist, so "Open" and "Bern" give
    // "Open Bern". The round follows in brackets, then the date after a comma, which is left out
    // when the date stands alone.
    std::string event = title;
    if (!title.empty() && !place.empty())
        event += " ";
    event += place;
    if (header.GetRound() != 0)
        event += (event.empty() ? "(" : " (") +
                 RoundToText(header.GetRound(), header.GetSubRound()) + ")";
    if (!event.empty() || header.GetDate() != 0) {
        text += " " + Escaped(event);
        if (!event.empty() && header.GetDate() != 0)
            text += ", ";
        if (header.GetDate() != 0)
            text += WriterText(PackedDate(static_cast<std::uint32_t>(header.GetDate())).ToText());
        text += "<BR>" + std::string(kLineEnd);
    }
    const std::string annotator = WriterText(header.annotator.GetDisplayName());
    if (!annotator.empty())
        text += "<I> [" + Escaped(annotator) + "]</I><BR>" + kLineEnd;
    text += "</h3>" + std::string(kLineEnd);
    WriteText(text);
}

bool HTMLFileTxt::BeginWithCursor(RZGame& game) {
    // Cleared for each run, so End copies the square images only if this run drew some. The list
    // of written JPEG files is not cleared and keeps growing.
    usedPieceImages = false;
    return FileTxt::BeginWithCursor(game);
}

bool HTMLFileTxt::BeginWithNewGame() {
    usedPieceImages = false;
    return FileTxt::BeginWithNewGame();
}

void HTMLFileTxt::End() {
    if (usedPieceImages)
        CopyPieceImages();
    FileTxt::End();
}

void HTMLFileTxt::SetPageFiles(const DirEntry& page, DiagramPictureWriter* pictures,
                               const DirEntry& pieceImages) {
    pageFile = page;
    pictureWriter = pictures;
    pieceImageFolder = pieceImages;
}

void HTMLFileTxt::BeginNotation(bool annotated) {
    WriteText(annotated ? "<P><B>\r\n" : "<P>\r\n");
    inBold = annotated;
    inItalic = false;
}

void HTMLFileTxt::EndNotation(bool annotated) {
    WriteText(annotated ? "</B></P>\r\n" : "</P>\r\n");
}

// Level 1 interrupts the bold main line with a square bracket; deeper levels in the flat form get
// italics and a round bracket. In the deep form a single line gets a bracket, but several lines
// get no opening mark here.
void HTMLFileTxt::OpenVariations(int lineCount, int level, bool deep) {
    if (level == 1) {
        WriteText("</B> [");
        inBold = false;
    } else if (!deep) {
        WriteText("<I> (");
        inItalic = true;
    } else if (lineCount <= 1) {
        WriteText("(");
    }
}

// Needs the same arguments as the matching OpenVariations, or tags and brackets do not pair up.
// Several deep lines had no opening bracket, so they end with a semicolon.
void HTMLFileTxt::CloseVariations(int lineCount, int level, bool deep) {
    if (level == 1) {
        WriteText("] <B>");
        inBold = true;
    } else if (!deep) {
        WriteText(") </I>");
        inItalic = false;
    } else {
        WriteText(lineCount <= 1 ? ") " : "; ");
    }
}

void HTMLFileTxt::WriteVariationLabel(const LevelBracket& bracket, int, int, bool,
                                      const MoveLine&) {
    if (!bracket.HasLabel())
        return;
    std::string text = "<B>";
    // A label that exists but is not shown leaves just an empty bold pair.
    if (bracket.IsLabelShown())
        text += Escaped(bracket.GetLabel()) + " ";
    WriteText(text + "</B>");
}

void HTMLFileTxt::BeginCommentGroup() {
    // The flags stay unchanged, because EndCommentGroup reads them to reopen the same tags, in the
    // reverse order of closing.
    if (inBold)
        WriteText("</B>");
    if (inItalic)
        WriteText("</I>");
}

void HTMLFileTxt::EndCommentGroup() {
    if (inItalic)
        WriteText("<I>");
    if (inBold)
        WriteText("<B>");
}

void HTMLFileTxt::WriteEvaluation(int, const std::string& evaluation, const std::string& time) {
    WriteText("<FONT color=blue> " + evaluation + " </FONT><FONT color=red>" +
              (time.empty() ? std::string() : " " + time + " ") + "</FONT>");
}

void HTMLFileTxt::WriteDiagram(int, const Position& position) {
    if (!Has(HtmlDiagrams))
        return;
    // Either image bit wins over the font bit, and WriteImageDiagram in turn prefers JPEG to GIF.
    // If none of the three is set, nothing is written.
    if (Has(HtmlDiagramGif) || Has(HtmlDiagramJpeg))
        WriteImageDiagram(position);
    else if (Has(HtmlDiagramFont))
        WriteFontDiagram(position);
}

void HTMLFileTxt::WriteFontDiagram(const Position& position) {
    // The page's form of the settings: no brace escaping, no prefix, "<BR>" after each line.
    TextWriterOptions options = GetOptions();
    // These changes touch only the local copy, so the settings of the writer stay as they were.
    options.rtfStatus &= ~static_cast<std::uint32_t>(DiagramEscapeBraces);
    options.diagramPrefix = SString();
    options.diagramLineEnd = "<BR>";
    options.diagramEnd = "<BR>";
    const std::string board =
        DiagramFontText(position.GetBoard().squares, options, Has(HtmlDiagramFlipped));
    std::string text = Has(HtmlDiagramTable)
                           ? "<TABLE ALIGN=\"CENTER\" FRAME=\"VOID\" RULES=\"NONE\"><TR><TD>"
                           : "<DIV>";
    text += "<FONT SIZE=6 FACE=\"" + WriterText(options.diaFont) + "\"><P>";
    // The diagram font's characters stand as they are.
    FileTxt::WriteText(PageText(text + board));
    WriteText(std::string("</P></FONT>") +
              (Has(HtmlDiagramTable) ? "</TD></TR></TABLE>" : "</DIV>"));
}

void HTMLFileTxt::WriteImageDiagram(const Position& position) {
    const bool table = Has(HtmlDiagramTable);
    // Without a table the rows of squares are parted by plain line ends, which break lines only
    // inside PRE. With a table WriteGifSquares puts BR tags between the rows.
    WriteText(table ? "<P><TABLE ALIGN=\"CENTER\" FRAME=\"BORDER\" RULES=\"NONE\"><TR><TD><P>"
                    : "<P><DIV ALIGN=CENTER><CENTER><PRE>");
    if (Has(HtmlDiagramJpeg))
        WriteJpegDiagram(position);
    else
        WriteGifSquares(position);
    WriteText(table ? "</TD></TR></TABLE></P>" : "</PRE></CENTER></DIV></P>");
}

void HTMLFileTxt::WriteJpegDiagram(const Position& position) {
    std::array<std::uint8_t, 64> pieces{};
    std::copy_n(position.GetBoard().squares, pieces.size(), pieces.begin());
    // Without a picture writer, or when drawing fails, no image is written but the surrounding
    // block remains. The number is taken after this test, so a failed drawing uses none up.
    if (pictureWriter == nullptr || !pictureWriter->Draw(pieces, Has(HtmlDiagramFlipped)))
        return;
    const std::int32_t number = pictureWriter->NextNumber();
    DirEntry picture = pageFile;
    // A page with the base name "game" and picture number 3 gives the base name "game_3".
    picture.ChangeBase(pageFile.GetBase() + SString("_") + SString(std::to_string(number).c_str()));
    picture.ChangeExtension(SString("jpg"));
    if (!pictureWriter->SaveDrawn(picture))
        return;
    // The link carries the bare name, not the path, because the picture lies beside the page. Only
    // a saved picture gets a link and an entry in the list.
    WriteText("<IMG SRC=" + WriterText(picture.GetName()) + " ALIGN=TOP>");
    writtenImages.push_back(picture.GetFull());
}

void HTMLFileTxt::WriteGifSquares(const Position& position) {
    const bool table = Has(HtmlDiagramTable);
    const bool flipped = Has(HtmlDiagramFlipped);
    std::string text;
    const std::uint8_t* squares = position.GetBoard().squares;
    for (int row = 0; row < 8; ++row) {
        // Row 0 is the top of the picture, so output starts at a8, or at h1 when flipped. The
        // shade is worked out from file and rank, not row and column, and so holds in both views:
        // h1 is 7 + 0, odd, a light square.
        const int rank = flipped ? row : 7 - row;
        for (int column = 0; column < 8; ++column) {
            const int file = flipped ? 7 - column : column;
            const int piece = squares[file * 8 + rank] & 0x0F;
            std::string name = linkPrefix + "gif/";
            // Code 3 is a white knight; on b1 (file 1, rank 0, odd sum) the name ends in gif/wnw.
            if ((piece & 7) >= 1 && (piece & 7) <= 6) {
                name += piece >= 8 ? 'b' : 'w';
                name += kImagePieceLetters[piece & 7];
            }
            name += (file + rank) % 2 == 1 ? "w" : "b";
            text += "<IMG SRC=" + name + ".gif ALIGN=TOP>";
        }
        if (!table)
            text += kLineEnd;
        else if (row < 7)
            text += "<BR>";
    }
    WriteText(text);
    // Tells End that the page now links the square images.
    usedPieceImages = true;
}

void HTMLFileTxt::CopyPieceImages() const {
    // Without a source folder or a page file there is nothing to copy from or to.
    if (pieceImageFolder.GetFull().Len() == 0 || pageFile.GetFull().Len() == 0)
        return;
    namespace fs = std::filesystem;
    const fs::path target = fs::path(pageFile.GetPath().GetFull().GetStr()) / "gif";
    std::error_code error;
    fs::create_directories(target, error);
    // If the source folder cannot be opened, the iterator compares equal to the end and the loop
    // does not run.
    for (const auto& entry : fs::directory_iterator(pieceImageFolder.GetFull().GetStr(), error)) {
        // The comparison respects case, so a file ending in .GIF is passed over.
        if (entry.path().extension() != ".gif")
            continue;
        std::error_code ignored;
        fs::copy_file(entry.path(), target / entry.path().filename(),
                      fs::copy_options::overwrite_existing, ignored);
    }
}
