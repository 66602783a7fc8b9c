#include "platform/display/InteractiveDisplay.h"

#include "platform/display/SdlDesktopDisplay.h"
#include "platform/display/internal/SdlClipboardStore.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Desktop.h"

namespace platform {

std::unique_ptr<InteractiveDisplay> InteractiveDisplay::Open(const std::string& title,
                                                             std::string& error) {
    std::unique_ptr<SdlDesktopDisplay> display = SdlDesktopDisplay::Create(0, error);
    if (!display)
        return nullptr;
    // Each window carries its own title; the application's name is their
    // class, by which the desktop ties them to its entry.
    display->SetAppName(title);
    // Places and system metrics answer as the real desktop is.
    Desktop::SetScreenSize(display->Width(), display->Height());
    Desktop::SetWorkArea(display->WorkArea());
    return std::unique_ptr<InteractiveDisplay>(new InteractiveDisplay(std::move(display)));
}

InteractiveDisplay::InteractiveDisplay(std::unique_ptr<SdlDesktopDisplay> display)
    : m_display(std::move(display)) {
    Desktop::InstallBackend(m_display.get());
    Clipboard::Instance().UseStore(std::make_unique<SdlClipboardStore>());
}

SdlDesktopDisplay& InteractiveDisplay::Display() {
    return *m_display;
}

InteractiveDisplay::~InteractiveDisplay() {
    // The OS clipboard needs SDL, which goes with the display.
    Clipboard::Instance().UseStore(nullptr);
    if (Desktop::Backend() == m_display.get())
        Desktop::InstallBackend(nullptr);
}

} // namespace platform
