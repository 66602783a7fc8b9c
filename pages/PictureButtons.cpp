#include "pages/PictureButtons.h"

#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"

namespace PictureButtons {

CBMPLibrary& Library(CBMPLibrary& fallback) {
    IShellHost* shell = IShellHost::Get();
    CBMPLibrary* shared = shell ? shell->GetSharedBitmaps() : nullptr;
    return shared ? *shared : fallback;
}

CAnimTimer& Timer(CAnimTimer& fallback) {
    IShellHost* shell = IShellHost::Get();
    CAnimTimer* shared = shell ? shell->GetSharedAnimTimer() : nullptr;
    return shared ? *shared : fallback;
}

void Subclass(CWnd* parent, const std::vector<Spec>& specs, CBMPLibrary& library, CAnimTimer& timer,
              std::vector<std::unique_ptr<CBMPButton>>& out) {
    for (const Spec& spec : specs) {
        CBMPImage probe;
        if (!library.LoadBitmap(spec.bitmap, probe))
            continue;
        CWnd* item = parent->GetDlgItem(static_cast<int>(spec.id));
        if (!item)
            continue;
        auto button = std::make_unique<CBMPButton>(library, timer);
        if (button->SubclassBitmap(item, 1, FALSE, spec.bitmap))
            out.push_back(std::move(button));
    }
}

} // namespace PictureButtons
