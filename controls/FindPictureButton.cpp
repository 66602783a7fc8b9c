/*
 * Searches in order, passing over buttons without a window before asking their id; the returned
 * pointer stays owned by the list.
 */
#include "controls/FindPictureButton.h"

#include "controls/CBMPButton.h"

CBMPButton* FindPictureButton(const std::vector<std::unique_ptr<CBMPButton>>& buttons, UINT id) {
    for (const auto& b : buttons)
        if (b->m_hWnd && static_cast<UINT>(b->GetDlgCtrlID()) == id)
            return b.get();
    return nullptr;
}
