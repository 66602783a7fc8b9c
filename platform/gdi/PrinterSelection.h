// The printer a program prints to unless told otherwise, held for the whole
// process by the application object: a DEVNAMES and a DEVMODE block in
// global memory, filled from the configured default printer on first use.
// Changes made through the blocks (a print set-up dialog, a forced
// orientation) stay in them for the rest of the run.
#pragma once

#include <string>

#include "platform/gdi/Forward.h"
#include "platform/gdi/PrintDlgDefs.h"

namespace platform {

class PrinterSelection {
public:
    PrinterSelection() = default;
    ~PrinterSelection();
    PrinterSelection(const PrinterSelection&) = delete;
    PrinterSelection& operator=(const PrinterSelection&) = delete;

    // Fills the blocks from the default printer when there are none yet
    // (or always, with bForceDefaults); FALSE when no printer exists.  A
    // selection naming a printer that is no longer configured is replaced
    // by the default one.
    BOOL Update(BOOL bForceDefaults = FALSE);
    // The selection's blocks into pd (which does not take them over);
    // FALSE when there is no printer.
    BOOL GetDefaults(PRINTDLG* pd);
    // Takes over the blocks of a new selection, freeing the old ones unless
    // they are the same.
    void Select(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
    // A printer DC for the selection (the DC is created in pDC); FALSE when
    // there is no printer or the DC cannot be made.
    BOOL CreatePrinterDC(CDC& dc);

    HGLOBAL DevMode() const { return m_hDevMode; }
    HGLOBAL DevNames() const { return m_hDevNames; }

    // Blocks describing one printer.
    static HGLOBAL MakeDevNames(LPCSTR driver, LPCSTR device, LPCSTR port, BOOL isDefault);
    static HGLOBAL MakeDevMode(LPCSTR device);
    // The names in a DEVNAMES block (empty strings for a bad block).
    static void ReadDevNames(HGLOBAL hDevNames, std::string& driver, std::string& device,
                             std::string& port);

private:
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    void Free();
};

} // namespace platform
