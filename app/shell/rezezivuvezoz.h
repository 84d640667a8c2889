#pragma once
// The chess family's layer of the application: the chess settings (ChessParams) that every
// chess program of the shell has, created, loaded, saved and deleted through hooks of their
// own that the layers above extend, and the family's credit lines.
#include "app/shell/rzapp.h"

class ChessParams;
class OpeningNameTable;

class RezezIvuveZoz : public RZApp {
public:
    // Becomes the chess layer of the process (GetRezezIvuveZoz).
    RezezIvuveZoz();
    ~RezezIvuveZoz() override;

    // The chess settings.
    void CreateSettings() override;
    // The chess layer's global objects.
    void CreateManagers() override;
    void DeleteManagers() override;
    // A heading (text 962 and a colon) and the authors' lines, instead of the base's.
    void FillCredits(plat::HWND window, std::vector<SString>& list) override;

    // --- hooks of the chess layers, in slot order ---
    // Creates the chess settings when they do not exist yet and loads them from the main
    // settings file.
    virtual void CreateChessSettings();
    // The chess layer's objects beside the settings (none at this layer).
    virtual void CreateChessGlobals() {}
    // Saves the chess settings to the file.
    virtual void SaveChessSettings(const DirEntry& file);
    // Deletes the chess settings.
    virtual void DeleteChessGlobals();

    // The chess settings; null outside start-up and shut-down.
    ChessParams* GetChessParams() const { return chess_.get(); }

private:
    std::unique_ptr<ChessParams> chess_;
    // The program's catalog of opening names, in the interface language.
    std::unique_ptr<OpeningNameTable> openingNames_;
};

// The chess layer of the process; null when none exists.
RezezIvuveZoz* GetRezezIvuveZoz();
