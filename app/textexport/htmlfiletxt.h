#pragma once
// Games as a stand-alone HTML 3.2 page: a header block with players, tournament and annotator,
// the main line in bold, variations in italic, comments in plain text, engine evaluations in
// colour, and diagrams as characters of a diagram font, as a table of GIF square images or as
// one JPEG picture.
#include "app/textexport/diagrampicturewriter.h"
#include "app/textexport/filetxt.h"

#include <vector>

// Bits of "HTMLStatus" this writer reads.
inline constexpr std::uint32_t HtmlDiagrams = 0x01;
inline constexpr std::uint32_t HtmlDiagramFlipped = 0x02;
inline constexpr std::uint32_t HtmlDiagramTable = 0x04;
inline constexpr std::uint32_t HtmlDiagramFont = 0x08;
inline constexpr std::uint32_t HtmlDiagramGif = 0x10;
inline constexpr std::uint32_t HtmlDiagramJpeg = 0x20;
inline constexpr std::uint32_t HtmlFigurineFont = 0x40;

class HTMLFileTxt : public FileTxt {
public:
    // The page's title.
    static constexpr const char* kTitle = "Ardenix HTML output";

    explicit HTMLFileTxt(const TextWriterOptions& options = TextWriterOptions());

    // The text put in front of the files the page links, the "gif/" folder of the square
    // images: empty (the default), "../" or a folder name followed by "/".
    void SetLinkPrefix(const std::string& prefix) { linkPrefix = prefix; }
    // The files beside the page: JPEG diagrams are named after the page file and drawn by the
    // picture writer (not owned; without one such a diagram stays empty), and the square
    // images of the program's "gif" folder are copied into the folder "gif" beside the page
    // when the notation used them (not copied while the folder is empty).
    void SetPageFiles(const DirEntry& page, DiagramPictureWriter* pictures,
                      const DirEntry& pieceImageFolder = DirEntry());
    // The full paths of the JPEG diagram files written.
    const std::vector<SString>& GetWrittenImages() const { return writtenImages; }

    void BeginDocument(const std::string& head, const std::string& load,
                       const std::string& background) override;
    void EndDocument() override;
    void WriteGameHeader(RZGame& game) override;
    // Clear the record of GIF square images used, then as the base.
    bool BeginWithCursor(RZGame& game) override;
    bool BeginWithNewGame() override;
    // Copies the GIF square images beside the page when a diagram used them, then as the base.
    void End() override;
    // Without the figurine-font bit, symbol characters become their ASCII forms and German
    // umlauts two letters.
    std::size_t WriteText(const std::string& text) override;
    void NewLine(int, bool) override { column = 0; }
    void WriteLineBreak() override { WriteText("<BR>"); }
    void WriteDiagram(int level, const Position& position) override;
    void WriteVariationLabel(const LevelBracket& bracket, int line, int level, bool newLine,
                             const MoveLine& variation) override;
    void OpenVariations(int lineCount, int level, bool deep) override;
    void CloseVariations(int lineCount, int level, bool deep) override;
    void BeginNotation(bool annotated) override;
    void EndNotation(bool annotated) override;
    void BeginParagraph() override { WriteText("<P>"); }
    std::string GetLineEnd() const override { return "<BR>"; }
    void EndParagraph() override { WriteText("<BR><BR></P>"); }
    // '"', '&', '<' and '>' as entities; without the figurine-font bit, symbols as ASCII.
    void AppendEscaped(std::string& out, const std::string& text) const override;
    void BeginCommentGroup() override;
    void EndCommentGroup() override;
    void WriteEvaluation(int level, const std::string& evaluation,
                         const std::string& time) override;

private:
    bool Has(std::uint32_t bit) const { return (GetOptions().htmlStatus & bit) != 0; }
    std::string Escaped(const std::string& text) const;
    void WriteFontDiagram(const Position& position);
    // The block of an image diagram around its GIF squares or its JPEG picture.
    void WriteImageDiagram(const Position& position);
    void WriteGifSquares(const Position& position);
    void WriteJpegDiagram(const Position& position);
    // Copies every "*.gif" of the program's square images into "gif" beside the page; a file
    // that cannot be copied is skipped.
    void CopyPieceImages() const;

    bool inBold = false;
    bool inItalic = false;
    bool usedPieceImages = false;
    std::string linkPrefix;
    DirEntry pageFile;
    DirEntry pieceImageFolder;
    DiagramPictureWriter* pictureWriter = nullptr;
    std::vector<SString> writtenImages;
};
