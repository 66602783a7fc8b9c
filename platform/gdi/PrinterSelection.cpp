/*
 * Holds the chosen printer as two global memory blocks, one with its names and one with its device
 * mode, and owns both. Update keeps the selection while its device can still be found and
 * otherwise builds new blocks for the default printer. GetDefaults and CreatePrinterDC call Update
 * first, so they work from a selection that has just been checked. Select replaces the blocks and
 * settles who frees the old ones.
 */
#include "platform/gdi/PrinterSelection.h"

#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PrinterSettings.h"

namespace platform {

PrinterSelection::~PrinterSelection() {
    Free();
}

// Both members may hold the same handle, which must then be freed once. Clearing them makes a
// second call harmless, as when the destructor follows an explicit Free.
void PrinterSelection::Free() {
    if (m_hDevMode)
        GlobalFree(m_hDevMode);
    if (m_hDevNames && m_hDevNames != m_hDevMode)
        GlobalFree(m_hDevNames);
    m_hDevMode = m_hDevNames = nullptr;
}

HGLOBAL PrinterSelection::MakeDevNames(LPCSTR driver, LPCSTR device, LPCSTR port, BOOL isDefault) {
    std::string d(driver ? driver : ""), n(device ? device : ""), p(port ? port : "");
    // The 3 is for the terminating zeros. With "winspool", "Office" and an empty port the block
    // takes 8 + 8 + 6 + 0 + 3 = 25 bytes, and the offsets come out as 8, 17 and 24.
    size_t size = sizeof(DEVNAMES) + d.size() + n.size() + p.size() + 3;
    HGLOBAL h = GlobalAlloc(GHND, size);
    if (!h)
        return nullptr;
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(h));
    char* base = reinterpret_cast<char*>(dn);
    size_t at = sizeof(DEVNAMES);
    auto put = [&](const std::string& s) {
        WORD off = static_cast<WORD>(at);
        std::memcpy(base + at, s.c_str(), s.size() + 1);
        at += s.size() + 1;
        return off;
    };
    dn->wDriverOffset = put(d);
    dn->wDeviceOffset = put(n);
    dn->wOutputOffset = put(p);
    dn->wDefault = isDefault ? DN_DEFAULTPRN : 0;
    GlobalUnlock(h);
    return h;
}

// The caller owns the returned block. Null means that the printer was not found or memory ran out.
HGLOBAL PrinterSelection::MakeDevMode(LPCSTR device) {
    auto printer = PrinterList::Find(device);
    if (!printer)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODE));
    if (!h)
        return nullptr;
    auto* dm = static_cast<DEVMODE*>(GlobalLock(h));
    // GHND memory starts zeroed, so copying at most 31 characters leaves the name terminated, and
    // fields not set below read as 0.
    std::strncpy(reinterpret_cast<char*>(dm->dmDeviceName), printer->name.c_str(),
                 CCHDEVICENAME - 1);
    dm->dmSize = sizeof(DEVMODE);
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
                   DM_PRINTQUALITY | DM_YRESOLUTION;
    dm->dmOrientation = static_cast<short>(printer->orientation);
    dm->dmPaperSize = static_cast<short>(printer->paperSize);
    dm->dmPaperLength = static_cast<short>(printer->paperLength);
    dm->dmPaperWidth = static_cast<short>(printer->paperWidth);
    dm->dmCopies = 1;
    dm->dmPrintQuality = static_cast<short>(printer->dpi);
    dm->dmYResolution = static_cast<short>(printer->dpi);
    GlobalUnlock(h);
    return h;
}

void PrinterSelection::ReadDevNames(HGLOBAL hDevNames, std::string& driver, std::string& device,
                                    std::string& port) {
    // Cleared first, so a block that cannot be locked gives three empty names instead of old
    // values.
    driver.clear();
    device.clear();
    port.clear();
    size_t size = GlobalSize(hDevNames);
    auto* dn = static_cast<const DEVNAMES*>(GlobalLock(hDevNames));
    if (!dn)
        return;
    const char* base = reinterpret_cast<const char*>(dn);
    // A name whose offset or end lies outside the block reads as empty.
    auto get = [&](WORD off) {
        if (size < sizeof(DEVNAMES) || off < sizeof(DEVNAMES) || off >= size)
            return std::string();
        // The search for the terminator stops at the end of the block, so the string is built only
        // when it ends inside.
        const void* end = std::memchr(base + off, 0, size - off);
        return end ? std::string(base + off) : std::string();
    };
    driver = get(dn->wDriverOffset);
    device = get(dn->wDeviceOffset);
    port = get(dn->wOutputOffset);
    GlobalUnlock(hDevNames);
}

BOOL PrinterSelection::Update(BOOL bForceDefaults) {
    if (!bForceDefaults && m_hDevNames) {
        std::string driver, device, port;
        ReadDevNames(m_hDevNames, driver, device, port);
        if (PrinterList::Find(device.c_str()))
            return TRUE;
    }
    auto printer = PrinterList::Find(nullptr);
    if (!printer) {
        // With no printer to fall back on, the old selection is dropped too, unlike the allocation
        // failure below, which keeps it.
        Free();
        return FALSE;
    }
    // Both new blocks must exist before Select frees the old ones; if either is missing, the other
    // is released here.
    HGLOBAL names = MakeDevNames("winspool", printer->name.c_str(), "", TRUE);
    HGLOBAL mode = MakeDevMode(printer->name.c_str());
    if (!names || !mode) {
        if (names)
            GlobalFree(names);
        if (mode)
            GlobalFree(mode);
        return FALSE;
    }
    Select(names, mode);
    return TRUE;
}

BOOL PrinterSelection::GetDefaults(PRINTDLG* pd) {
    if (!Update(FALSE))
        return FALSE;
    // These are the selection's own handles, not copies. It still owns them, and they go stale
    // once Select or Free releases them.
    pd->hDevMode = m_hDevMode;
    pd->hDevNames = m_hDevNames;
    return TRUE;
}

void PrinterSelection::Select(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld) {
    if (bFreeOld) {
        // A handle passed in again is not freed, so one block can be replaced while the other is
        // kept. Without bFreeOld the old blocks are left for the caller to free.
        if (m_hDevMode && m_hDevMode != hDevMode)
            GlobalFree(m_hDevMode);
        if (m_hDevNames && m_hDevNames != hDevNames)
            GlobalFree(m_hDevNames);
    }
    m_hDevMode = hDevMode;
    m_hDevNames = hDevNames;
}

BOOL PrinterSelection::CreatePrinterDC(CDC& dc) {
    if (!Update(FALSE))
        return FALSE;
    std::string driver, device, port;
    ReadDevNames(m_hDevNames, driver, device, port);
    const DEVMODE* dm = nullptr;
    // A missing or undersized block leaves dm null, and the DC is then created without a device
    // mode. The lock is held until CreateDC returns because dm points into the block.
    if (m_hDevMode && GlobalSize(m_hDevMode) >= sizeof(DEVMODE))
        dm = static_cast<const DEVMODE*>(GlobalLock(m_hDevMode));
    BOOL ok = dc.CreateDC(driver.c_str(), device.c_str(), port.c_str(), dm);
    if (dm)
        GlobalUnlock(m_hDevMode);
    return ok;
}

} // namespace platform
