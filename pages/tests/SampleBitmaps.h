// The sample bitmap library built beside the program, opened as the
// program opens it, for tests that lay out the sample pages.
#pragma once

#include <cstdlib>
#include <string>

#include "controls/CBMPLibrary.h"
#include "platform/core/Library.h"

class SampleBitmaps : public CBMPLibrary {
public:
    SampleBitmaps() {
        setenv("QOR_MODULE_DIR", QOR_PAGES_BIN_DIR, 1);
        m_hLibrary = LoadLibrary("QORBMP.DLL");
        m_bOwnsLibrary = m_hLibrary != nullptr;
        SetDisplayCaps(32, 1);
    }
};

// The folder of the program and its sample files.
inline std::string SampleBinDir() {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_PAGES_BIN_DIR) + "/";
}
