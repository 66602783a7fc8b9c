// How the recording DC writes objects in its log lines.
#pragma once

#include <string>

#include "platform/gdi/internal/DCData.h"

namespace platform {

class DCLog {
public:
    static std::string Color(COLORREF c);
    static std::string Pen(const DCData& d);
    static std::string Brush(const gdi::BrushData* b);
    static std::string Brush(const DCData& d) { return Brush(d.a.brushData.get()); }
    static std::string Font(const DCData& d);
    static std::string Rect(const RECT& r);
    static std::string Text(const char* s, int count);
};

} // namespace platform
