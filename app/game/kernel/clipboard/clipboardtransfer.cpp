#include "app/game/kernel/clipboard/clipboardtransfer.h"

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamemerge.h"
#include "app/chess/moveline.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/html/htmlpage.h"
#include "app/core/texts/diagramtext.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/maintenance/packdatabase.h"
#include "app/db/manager/pastedgameload.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/stdtext.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnwriter.h"
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/rtffiletxt.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace GameDocument {

namespace {

// Annotation kinds a copied game leaves out: its audio, picture and video files.
constexpr std::int32_t kCopiedMediaKinds = 0x70000;
// Offset of the archive in a native block, and the block's closing bytes.
constexpr std::uint8_t kArchiveOffset = 4;
constexpr std::size_t kClosingBytes = 2;
// The fewest bytes of a native block that can hold a game.
constexpr std::size_t kSmallestNativeBlock = 5;
// Places of the run-time error reports of the pastes.
constexpr std::int32_t kArchivePastePlace = 10100;
constexpr std::int32_t kPgnPastePlace = 10101;
// Information shown for a position that is not valid.
constexpr int kInvalidPositionMessage = 2968;
// Parts of a FEN board at '/'.
constexpr int kFenRanks = 8;

// The bytes of the text.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The bytes of the text with its terminating zero.
std::vector<std::uint8_t> WithZero(const std::string& text) {
    std::vector<std::uint8_t> bytes = Bytes(text);
    bytes.push_back(0);
    return bytes;
}

// The text of clipboard bytes less their last (terminating) byte.
std::string WithoutLast(const std::vector<std::uint8_t>& bytes) {
    return bytes.empty() ? std::string() : std::string(bytes.begin(), bytes.end() - 1);
}

// A folder of the user's own for the files of one copy, removed with the object.
class CopyFolder {
public:
    CopyFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "ardenix-copy-XXXXXX").string();
        if (!error && ::mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~CopyFolder() {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    CopyFolder(const CopyFolder&) = delete;
    CopyFolder& operator=(const CopyFolder&) = delete;
    bool IsMade() const { return !folder.empty(); }
    std::string Path(const char* name) const { return folder + "/" + name; }

private:
    std::string folder;
};

// The game as a packed one-game database laid out as a native block: the archive offset
// (32-bit little-endian, 4), the archive, two zero bytes. Empty when it cannot be built.
std::vector<std::uint8_t> NativeBlock(const RZGame& game) {
    CopyFolder folder;
    if (!folder.IsMade())
        return {};
    const std::string database = folder.Path("Game.rzh");
    const std::string archive = folder.Path("Game.rzv");
    {
        RzgDatabase target(SString(database.c_str()), true, false);
        RZGame copy;
        copy.header = game.header;
        copy.body = game.body;
        copy.body.RemoveAnnotations(kCopiedMediaKinds, true);
        if (target.AppendGame(&copy) != 0)
            return {};
    }
    if (PackDatabaseArchive(SString(database.c_str()), SString(archive.c_str()), false) != 0)
        return {};
    std::ifstream in(archive, std::ios::binary);
    std::vector<std::uint8_t> block = {kArchiveOffset, 0, 0, 0};
    block.insert(block.end(), std::istreambuf_iterator<char>(in), {});
    if (block.size() == kArchiveOffset)
        return {};
    block.insert(block.end(), kClosingBytes, 0);
    return block;
}

// The game read from a PGN text; false when the text holds no game that reads.
bool ReadPgnGame(std::string text, RZGame& game) {
    FilePgn file;
    file.OpenText(std::move(text));
    // Moves without a tag section are moves to play on, not a game of their own.
    return file.GetGameCount() >= 1 && file.BeginsWithTags(1) && file.ReadGame(1, game) == 0;
}

// Reports a failed paste at its place.
void ReportPasteFailure(std::int32_t place, const std::exception* error) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr)
        return;
    if (dynamic_cast<const std::bad_alloc*>(error) != nullptr)
        feedback->ReportRuntimeError(FeedBackManager::RuntimeErrorText(1000, place));
    else if (error != nullptr)
        feedback->ReportRuntimeError(place, SString(error->what()));
    else
        feedback->ReportRuntimeError(place, SString());
}

// Runs a paste step; exceptions are reported at the place and stop the step.
template <typename Step> void GuardedPaste(std::int32_t place, Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        ReportPasteFailure(place, &error);
    } catch (...) {
        ReportPasteFailure(place, nullptr);
    }
}

// Line ends as carriage return and line feed.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// The number of parts of the text at '/'.
int SlashParts(const std::string& text) {
    int parts = 1;
    for (const char c : text)
        parts += c == '/' ? 1 : 0;
    return parts;
}

void ShowInvalidPosition() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(kInvalidPositionMessage);
}

} // namespace

int ClipboardTransfer::CopyGame() {
    if (clipboard == nullptr)
        return 0;
    if (settingsSource)
        settingsSource->ReadClipboardSettings(kernel.settings);
    const std::vector<std::uint8_t> native = NativeBlock(kernel.GetGame());
    PgnWriter plainPgn;
    plainPgn.SetCommentCommands(kernel.settings.pgnType != 1);
    const std::string plain =
        kernel.settings.gameType == 1
            ? StdText(FileTxt(kernel.settings.textWriter).RenderGameText(kernel.GetGame()))
            : plainPgn.WriteGame(kernel.GetGame());
    // The RTF document names the user as its author.
    TextWriterOptions rtfOptions = kernel.settings.textWriter;
    rtfOptions.author = kernel.settings.userPlayerName;
    const std::string rtf = StdText(RtfFileTxt(rtfOptions).RenderGameText(kernel.GetGame()));
    const std::string html =
        kernel.settings.withHtml
            ? StdText(WrapHtmlForClipboard(
                  HTMLFileTxt(kernel.settings.textWriter).RenderGameText(kernel.GetGame())))
            : std::string();
    PgnWriter pgnWriter;
    const std::string pgn = pgnWriter.WriteGame(kernel.GetGame());

    clipboard->Clear();
    if (!native.empty())
        clipboard->CopyData(native, GameClipboard::kNativeGame);
    if (!pgn.empty())
        clipboard->CopyData(WithZero(pgn), GameClipboard::kPgnGame);
    if (!rtf.empty())
        clipboard->CopyData(Bytes(rtf), GameClipboard::kRichText);
    if (!html.empty())
        clipboard->CopyData(WithZero(html), GameClipboard::kHtml);
    if (!plain.empty())
        clipboard->CopyString(SString(plain.c_str()));
    kernel.AfterClipboardCopy();
    return 0;
}

void ClipboardTransfer::PasteGame() {
    if (clipboard == nullptr)
        return;
    if (clipboard->GetDataLen(GameClipboard::kNativeGame) >= kSmallestNativeBlock) {
        PasteGameArchive();
    } else if (const std::size_t length = clipboard->GetDataLen(GameClipboard::kPgnGame)) {
        PastePgnData(length);
    } else {
        const SString text = clipboard->PasteString();
        if (text.Len() != 0)
            PasteGameText(text);
    }
}

void ClipboardTransfer::PasteGameArchive() {
    GuardedPaste(kArchivePastePlace, [this] {
        const std::vector<std::uint8_t> block = clipboard->PasteData(GameClipboard::kNativeGame);
        auto pasted = std::make_unique<RZGame>();
        if (!LoadPastedGame(block.data(), block.size(), *pasted))
            return;
        if (kernel.GetCursor().GetLineLength() > 0) {
            kernel.PushUndoSnapshot();
            const std::unique_ptr<Position> here(kernel.GetCursor().position->Clone());
            kernel.GetCursor().GotoStart();
            GameCursor source(pasted.get());
            source.GotoStart();
            GameMerge(&kernel.GetCursor()).MergeGame(source);
            if (!kernel.GetCursor().FindPosition(*here)) {
                kernel.GetCursor().GotoStart();
                kernel.GetCursor().GotoEnd();
            }
            kernel.PublishEdit();
            kernel.SetModified(true);
            kernel.RefreshAll(true, true);
            return;
        }
        const std::int32_t number = kernel.GetGame().header.gameNumber;
        kernel.GetGame() = *pasted;
        kernel.GetGame().header.gameNumber = number;
        kernel.GetCursor().GotoStart();
        kernel.GameEdited();
    });
}

void ClipboardTransfer::PastePgnData(std::size_t length) {
    GuardedPaste(kPgnPastePlace, [this, length] {
        std::vector<std::uint8_t> bytes = clipboard->PasteData(GameClipboard::kPgnGame);
        if (bytes.size() > length)
            bytes.resize(length);
        RZGame pasted;
        if (!ReadPgnGame(WithoutLast(bytes), pasted))
            return;
        kernel.GetGame() = pasted;
        kernel.GetCursor().GotoStart();
        kernel.GameEdited();
    });
}

void ClipboardTransfer::PasteGameText(const SString& text) {
    const std::string whole = StdText(text);
    RZGame pasted;
    if (ReadPgnGame(whole, pasted)) {
        kernel.GetGame() = pasted;
        kernel.GetCursor().GotoStart();
        kernel.GameEdited();
        return;
    }
    MoveParser parser;
    MoveLine fromStart;
    MoveLine fromHere;
    parser.ParseLine(whole, *kernel.GetGame().body.setup.position, fromStart);
    parser.ParseLine(whole, *kernel.GetCursor().position, fromHere);
    kernel.PushUndoSnapshot();
    if (fromHere.count >= fromStart.count && fromHere.count > 0) {
        const std::unique_ptr<Position> here(kernel.GetCursor().position->Clone());
        const std::unique_ptr<Position> reached(fromHere.ApplyTo(*here));
        GameMerge(&kernel.GetCursor()).MergeLineFrom(fromHere, *here);
        if (reached == nullptr || !kernel.GetCursor().FindPosition(*reached)) {
            kernel.GetCursor().GotoStart();
            kernel.GetCursor().GotoEnd();
        }
    } else if (fromStart.count > 0) {
        const std::unique_ptr<Position> here(kernel.GetCursor().position->Clone());
        GameMerge(&kernel.GetCursor()).MergeLine(fromStart);
        kernel.GetCursor().FindPosition(*here);
    }
    kernel.PublishEdit();
    kernel.SetModified(true);
    kernel.RefreshAll(true, true);
}

void ClipboardTransfer::CopyPosition() {
    if (clipboard == nullptr)
        return;
    if (settingsSource)
        settingsSource->ReadClipboardSettings(kernel.settings);
    SetupPosition setup;
    kernel.GetCursor().MakeSetupFromCurrent(setup);
    const std::string fen = StdText(setup.ToFen(kFenPieceLetters));
    setup.Free();

    DiagramTextSettings diagram;
    diagram.endText = SString();
    const bool flipped = kernel.GetBoard() != nullptr && kernel.GetBoard()->IsFlipped();
    const Board& pieces = kernel.GetCursor().position->GetBoard();
    const std::int32_t size = kernel.settings.diagramFontHeight;
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil ";
    rtf += StdText(kernel.settings.diagramFont);
    rtf += ";}}{\\qc\\f0\\fs" + std::to_string(size * 2) + "\\sl-" + std::to_string(size * 20);
    rtf += " " + StdText(BuildDiagramText(pieces.squares, diagram, flipped)) + "}}";

    const std::string plain =
        WithCrLf(kernel.settings.posType == 1 ? StdText(pieces.ToPieceListText()) : fen);

    clipboard->Clear();
    clipboard->CopyData(WithZero(fen), GameClipboard::kFenPosition);
    clipboard->CopyData(Bytes(rtf), GameClipboard::kRichText);
    clipboard->CopyString(SString(plain.c_str()));
    if (kernel.GetBoard() != nullptr)
        clipboard->CopyBoardPicture(*kernel.GetBoard());
}

void ClipboardTransfer::PastePosition() {
    if (clipboard == nullptr)
        return;
    if (clipboard->GetDataLen(GameClipboard::kFenPosition) > 0) {
        try {
            const std::string fen = WithoutLast(clipboard->PasteData(GameClipboard::kFenPosition));
            SetupPosition setup(SString(fen.c_str()), kFenPieceLetters);
            if (setup.position->IsValidSetup())
                kernel.StartFromSetupPosition(setup);
            else
                ShowInvalidPosition();
            setup.Free();
        } catch (...) {
            // A position that does not read is dropped without a message.
        }
        return;
    }
    const std::string text = StdText(clipboard->PasteString());
    if (text.empty())
        return;
    if (SlashParts(text) >= kFenRanks) {
        SetupPosition setup(SString(text.c_str()), kFenPieceLetters);
        setup.startMoveNumber = 1;
        const bool valid = setup.position->IsValidSetup();
        if (valid)
            kernel.StartFromSetupPosition(setup);
        setup.Free();
        if (valid)
            return;
    }
    // Fewer parts than a FEN board has, or no valid FEN: a piece list on a copy of the current
    // position.
    const std::unique_ptr<Position> placed(kernel.GetCursor().position->Clone());
    placed->GetBoard().FromPieceListText(SString(text.c_str()));
    // Castling rights the new pieces deny would make almost every list invalid.
    if (auto* chess = dynamic_cast<ChessPosition*>(placed.get()))
        chess->DropImpossibleCastling();
    if (!placed->IsValidSetup()) {
        ShowInvalidPosition();
        return;
    }
    SetupPosition setup;
    setup.Assign(*placed);
    setup.startMoveNumber = 0;
    kernel.StartFromSetupPosition(setup);
    setup.Free();
}

} // namespace GameDocument
