#pragma once
// CTrainingDia: the choice of the opening or the endgame to practise with the line trainer.
// It lists the trainer's entries, previews the chosen entry's final position as a diagram with
// the line's moves beside it, and on OK hands the choice and the options to the trainer.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"

#include <memory>
#include <vector>

class LineTrainer;
class Position;
class Window;

class CTrainingDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 25017;
    static constexpr int kLearnMoveOrder = 2377;
    static constexpr int kChangeSides = 2378;
    static constexpr int kEntries = 2379;
    static constexpr int kDetailed = 2380;
    static constexpr int kDiagram = 2430;
    static constexpr int kMoves = 1723;
    static constexpr int kHelpButton = 9;
    // The help contexts of the openings and the endgames.
    static constexpr int kOpeningsHelp = 532;
    static constexpr int kEndgamesHelp = 533;
    // The gap of the layout in pixels.
    static constexpr int kGap = 14;

    // The dialog over the parent on the trainer (not owned), for the trainer's openings flag.
    CTrainingDia(plat::CWnd* parent, LineTrainer& trainer);
    ~CTrainingDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // The lines of the list in their order, and the selected one (empty when none).
    std::vector<SString> GetListedEntries() const;
    SString GetSelectedText() const;
    // The moves shown beside the diagram.
    SString GetPreviewText() const { return previewText; }

protected:
    // The diagram of the position: the diagram piece set of design 2, no marks; an empty
    // bitmap when it cannot be drawn.
    virtual Bitmap DrawPosition(const Position& position);

private:
    void ReadChecks();
    void WriteChecks();
    // Fills the list for the detailed switch, keeping the selection's name, and previews.
    void FillList();
    // Selects the first line that begins with the text; false when none does.
    bool SelectBeginning(const SString& text);
    void RefreshPreview();
    void Arrange();

    LineTrainer& trainer;
    std::unique_ptr<Window> diagram;
    SString previewText;
    bool detailed = false;
    bool learnMoveOrder = false;
    bool changeSides = false;
};

// Runs the training dialog over the current frame for the trainer's openings flag; true when
// confirmed, false when cancelled or when it cannot be shown.
bool RunTrainingDialog(LineTrainer& trainer);
