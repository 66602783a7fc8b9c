/*
 * Finds named pictures in a resource module beside the program and loads each in a form that suits
 * the screen. Open supplies the module that the lookups need, and SetDisplayCaps, called directly
 * or through ReadDisplayCaps, settles which prefixes are tried; until then the order for few
 * colours applies. LoadBitmap takes the name that ResolveName finds and leaves the loading to the
 * image.
 */
#include "controls/CBMPLibrary.h"

#include <cstring>

#include "platform/core/Library.h"
#include "platform/core/Resource.h"
#include "platform/gdi/CDC.h"

BOOL CBMPLibrary::Open() {
    Close();
    char path[260] = {};
    GetModuleFileName(nullptr, path, sizeof path);
    char* slash = std::strrchr(path, '\\');
    CString libraryPath(path, slash ? static_cast<int>(slash - path) + 1 : 0);
    libraryPath += "QORBMP.DLL";
    m_hLibrary = GetModuleHandle(libraryPath);
    if (!m_hLibrary) {
        m_hLibrary = LoadLibrary(libraryPath);
        // A module already in the process is used but not owned, so Close frees only what was
        // loaded here.
        m_bOwnsLibrary = m_hLibrary != nullptr;
    }
    return m_hLibrary != nullptr;
}

void CBMPLibrary::ReadDisplayCaps() {
    CDC screen;
    screen.CreateScreenIC();
    SetDisplayCaps(screen.GetDeviceCaps(BITSPIXEL), screen.GetDeviceCaps(PLANES));
}

void CBMPLibrary::SetDisplayCaps(int bitsPixel, int planes) {
    const int bits = bitsPixel * planes;
    // A shift by 32 does not fit an int, so such depths get the largest int; 8 bits on one plane
    // give 256.
    m_nColors = bits >= 32 ? 0x7FFFFFFF : bits <= 0 ? 1 : 1 << bits;
    m_b256Colors = m_nColors >= 256;
}

BOOL CBMPLibrary::ResolveName(LPCTSTR name, CString& resolved) const {
    static const char* const kWide[] = {"L256_", "A256_", "A16_"};
    static const char* const kNarrow[] = {"L16_", "A16_", "A256_", "L256_"};
    if (!m_hLibrary || !name)
        return FALSE;
    const char* const* prefixes = m_b256Colors ? kWide : kNarrow;
    const int count = m_b256Colors ? 3 : 4;
    for (int i = 0; i < count; ++i) {
        const CString candidate = CString(prefixes[i]) + name;
        if (FindResource(m_hLibrary, candidate, RT_BITMAP)) {
            resolved = candidate;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CBMPLibrary::LoadBitmap(LPCTSTR name, CBMPImage& image) const {
    CString resolved;
    if (!ResolveName(name, resolved))
        return FALSE;
    // Skips the prefix's first letter: "L256_" gives "256", "A16_" gives "16_".
    if (resolved.Mid(1, 3) == "256")
        return image.LoadResourceWithPalette(m_hLibrary, resolved);
    return image.LoadResourcePlain(m_hLibrary, resolved);
}

void CBMPLibrary::Close() {
    if (m_hLibrary && m_bOwnsLibrary)
        FreeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
    m_bOwnsLibrary = FALSE;
}
