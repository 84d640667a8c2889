#pragma once
// The chooser of an EPD file to import into a database: opens in a folder with "*.epd" as the
// file name and one filter for EPD files.
#include "app/dialogs/filedialog.h"

class SelectEpdFileDialog : public FileDialog {
public:
    // The catalog's name of the EPD filter.
    static constexpr int kFilterMessage = 1627;

    // An open chooser over the parent (may be null) starting in the folder (may be empty).
    SelectEpdFileDialog(plat::HWND parent, const SString& folder);
};
