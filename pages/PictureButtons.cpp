/*
 * Chooses between the shell's shared picture objects and the caller's own, and lets picture
 * buttons take over a dialog's controls.
 */
#include "pages/PictureButtons.h"

#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"

namespace PictureButtons {

CBMPLibrary& Library(CBMPLibrary& fallback) {
    return IShellHost::SharedBitmapsOr(fallback);
}

CAnimTimer& Timer(CAnimTimer& fallback) {
    return IShellHost::SharedAnimTimerOr(fallback);
}

void Subclass(CWnd* parent, const std::vector<Spec>& specs, CBMPLibrary& library, CAnimTimer& timer,
              std::vector<std::unique_ptr<CBMPButton>>& out) {
    for (const Spec& spec : specs) {
        CBMPImage probe;
        // The probe only tests that the picture loads, before the control is touched.
        if (!library.LoadBitmap(spec.bitmap, probe))
            continue;
        CWnd* item = parent->GetDlgItem(static_cast<int>(spec.id));
        if (!item)
            continue;
        auto button = std::make_unique<CBMPButton>(library, timer);
        // Only a button that took over its control moves to `out`; otherwise it is destroyed here.
        if (button->SubclassBitmap(item, 1, FALSE, spec.bitmap))
            out.push_back(std::move(button));
    }
}

} // namespace PictureButtons
