#pragma once
// CUserBoardBMPDia: the five picture files of a board of the user's own (light squares, dark
// squares, margin, and the surfaces of the white and of the black pieces). A chosen file goes
// into the board settings at once, whatever button closes the dialog; the edits only show the
// paths.
#include "app/dialogs/rzdialog.h"
#include "framework/base/direntry.h"

#include <array>
#include <functional>

class BoardParams;

class CUserBoardBMPDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 581;

    // One picture: its edit, browse button, label and the text of label and file dialog.
    struct Row {
        int edit;
        int browse;
        int label;
        std::int32_t text;
        DirEntry BoardParams::*path;
    };
    static const std::array<Row, 5> kRows;

    // Asks for a picture file over the dialog with the title; true when one was chosen.
    using Chooser = std::function<bool(plat::HWND parent, DirEntry& path, const SString& title)>;

    // The dialog on the board settings (not owned); the chooser defaults to ChoosePictureFile.
    CUserBoardBMPDia(BoardParams& board, plat::CWnd* parent, Chooser chooser = nullptr);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The path a chosen file is stored as: its extension becomes "bmp" unless the framework
    // reads pictures of that extension.
    static DirEntry StoredPath(const DirEntry& chosen);

private:
    void Browse(const Row& row);
    void ShowPaths();

    BoardParams& board;
    Chooser chooser;
};
