#pragma once
// Binds the printing dialogs where the program asks for them: the print setup sheet to the
// Page Setup command, the printer dialog to the Printer Setup command and to printing, which
// asks for the printer before every printout, the list dialog to the choices the layers
// without windows ask for, the frames' print preview to the print views, and the print views
// and the text export sheet to the database window's selection.

// Binds the seven; the program calls it once at start.
void InstallPrintingDialogs();
