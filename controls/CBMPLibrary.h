// The outside library of named pictures, "QORBMP.DLL" beside the program.
// A plain picture name is looked up under prefixes that suit the display:
// "L256_", "A256_", "A16_" on a display of 256 colours or more; "L16_",
// "A16_", "A256_", "L256_" otherwise.
#pragma once

#include "controls/CBMPImage.h"

class CBMPLibrary {
public:
    CBMPLibrary() = default;
    CBMPLibrary(const CBMPLibrary&) = delete;
    CBMPLibrary& operator=(const CBMPLibrary&) = delete;
    virtual ~CBMPLibrary() { Close(); }

    // Takes or loads the library from the program's folder; TRUE when it is
    // there.
    BOOL Open();
    // The screen's colours decide the prefixes.
    void ReadDisplayCaps();
    void SetDisplayCaps(int bitsPixel, int planes);
    // The full resource name (prefix and name) of the first candidate the
    // library holds; `resolved` is untouched on failure.
    BOOL ResolveName(LPCTSTR name, CString& resolved) const;
    // "256" names come with their palette, the others plainly.
    BOOL LoadBitmap(LPCTSTR name, CBMPImage& image) const;
    void Close();

    BOOL IsOpen() const { return m_hLibrary != nullptr; }
    int GetColorCount() const { return m_nColors; }
    BOOL Is256Colors() const { return m_b256Colors; }

protected:
    HMODULE m_hLibrary = nullptr;
    BOOL m_bOwnsLibrary = FALSE;

private:
    int m_nColors = 0;
    BOOL m_b256Colors = FALSE;
};
