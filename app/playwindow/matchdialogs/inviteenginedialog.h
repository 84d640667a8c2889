#pragma once
// CInviteEngineDialog: picks one installed engine for a caller's engine record and sets
// what it plays with: tablebases, hash size and, where the caller wants it, an Elo rating.
// Cancel leaves the caller's engine record as it was.
#include "app/dialogs/rzdialog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginelist.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CInviteEngineDialog : public RZDialog {
public:
    // Controls of the description.
    static constexpr int kEngineList = 1000;
    static constexpr int kBook = 1292;
    static constexpr int kBookName = 1293;
    static constexpr int kBookOptions = 1300;
    static constexpr int kTablebases = 1046;
    static constexpr int kParametersButton = 1294;
    static constexpr int kParameters = 1295;
    static constexpr int kHashLabel = 1296;
    static constexpr int kHash = 1297;
    static constexpr int kHashSpin = 1004;
    static constexpr int kEloLabel = 1298;
    static constexpr int kElo = 1299;
    static constexpr int kEloSpin = 1005;
    // The Elo a new choice starts with.
    static constexpr int kDefaultElo = 2500;

    // The dialog over the parent on a working copy of the engine record; the names left out
    // (may be null) are not offered.
    CInviteEngineDialog(plat::CWnd* parent, const ChessEngine64::EngineSpec& engineSpec,
                        const std::vector<SString>* leftOut, int variant, bool showElo,
                        bool lowerHashLimit);

    // Texts, the installed engines that play the variant less the left-out names, the hash
    // limit and the engine record shown.
    plat::BOOL OnInitDialog() override;
    // Reads the controls and ends.
    void OnOK() override;
    // Into the caller's engine record after OK (see the source).
    void ApplyToSpec(ChessEngine64::EngineSpec& target) const;

    // The hash limit in MB for the physical memory in KB: 80 % of it, and of that 80 % again
    // with the lower limit.
    static int HashLimitMB(std::uint64_t memoryKB, bool lowerHashLimit);
    // The hash in KB stored for the text of MB, at most the limit.
    static std::uint32_t HashKBFor(int textMB, int limitMB);

    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The book chooser: the book file of the variant, starting at the record's book; the
    // chosen file becomes the record's book, played with.
    void OnBook();
    // The book options of the record: whether it plays from its book and how.
    void OnBookOptions();

    // What picks a book file (starting at path) and edits the book options; true when the user
    // confirmed. Tests replace the dialogs.
    using BookChooser = std::function<bool(SString& path, int variant)>;
    using BookOptionsEditor =
        std::function<bool(std::uint8_t& useBook, ChessEngine64::EngineBookOptions& options)>;
    void SetBookDialogs(BookChooser chooser, BookOptionsEditor editor) {
        chooseBook = std::move(chooser);
        editBookOptions = std::move(editor);
    }
    // The working copy the dialog edits.
    const ChessEngine64::EngineSpec& GetWorkingSpec() const { return working; }

    // Sets the installed engines instead of the program's (for tests); before OnInitDialog.
    void SetEngineList(std::unique_ptr<EngineList> list) { engines = std::move(list); }

private:
    // The engine record in the controls: hash, the engine selected by name, Elo, tablebases.
    void ShowSpec();
    // The book's file name, or "no book".
    void UpdateBookName();

    ChessEngine64::EngineSpec working;
    const std::vector<SString>* leftOut;
    int variant;
    bool showElo;
    bool lowerHashLimit;
    std::unique_ptr<EngineList> engines;
    BookChooser chooseBook;
    BookOptionsEditor editBookOptions;
    int hashLimitMB = 1;
    // What OK read from the controls.
    int selected = -1;
    int hashMB = 0;
    int elo = 0;
    bool tablebases = false;
    bool keepParameters = false;
};

// Shows the dialog over the parent; on OK the engine record takes the choice and the answer is
// true, on Cancel it stays as it was.
bool RunInviteEngineDialog(plat::CWnd* parent, ChessEngine64::EngineSpec& engineSpec,
                           const std::vector<SString>* leftOut, int variant, bool showElo,
                           bool lowerHashLimit);
