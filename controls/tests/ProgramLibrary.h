// A bitmap library pointed at the program's own resource table, where tests
// and benchmarks put the pictures they make, on a 32-bit screen.
#pragma once

#include "controls/CBMPLibrary.h"
#include "platform/core/Resource.h"

namespace ctltest {

class ProgramLibrary : public CBMPLibrary {
public:
    ProgramLibrary() {
        m_hLibrary = AfxGetInstanceHandle();
        SetDisplayCaps(32, 1);
    }
    ~ProgramLibrary() override { m_hLibrary = nullptr; }
};

} // namespace ctltest
