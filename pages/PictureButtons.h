// The picture buttons of the page dialogs and views: the shell's named
// pictures and animation registry, and the dialog buttons turned into
// picture buttons where the picture is there.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"

class CBMPButton;
class CWnd;

namespace PictureButtons {

struct Spec {
    unsigned id;
    const char* bitmap;
};

// The shell's library and registry, else the fallbacks (tools, tests).
CBMPLibrary& Library(CBMPLibrary& fallback);
CAnimTimer& Timer(CAnimTimer& fallback);

// Turns each dialog button of `specs` into a picture button kept in `out`.
// A button whose picture is missing stays a plain button (a failed
// subclassing would take the control with it).
void Subclass(CWnd* parent, const std::vector<Spec>& specs, CBMPLibrary& library, CAnimTimer& timer,
              std::vector<std::unique_ptr<CBMPButton>>& out);

} // namespace PictureButtons
