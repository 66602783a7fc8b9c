// What answers the print module's request for a value that only the program
// can lay out (callback code 53): the form print map being printed passes
// itself as the request's context.
#pragma once

#include "interfaces/CPrintModule.h"

class CPrintRowSource {
public:
    // Writes the value text of `request` into `out` (`size` bytes, the NUL
    // among them).
    virtual void GetRowValue(char* out, DWORD size, PrintFieldRecord* request) = 0;

protected:
    ~CPrintRowSource() = default;
};
