#include "platform/display/InteractiveDisplay.h"

#include "platform/display/internal/SdlClipboardStore.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Desktop.h"
#include "platform/window/Screen.h"

namespace platform {

std::unique_ptr<InteractiveDisplay> InteractiveDisplay::Open(const std::string& title,
                                                             std::string& error) {
    Screen& screen = Desktop::GetScreen();
    SdlDisplay::Options options;
    options.width = screen.Width();
    options.height = screen.Height();
    options.title = title;
    std::unique_ptr<SdlDisplay> display = SdlDisplay::Create(options, error);
    if (!display)
        return nullptr;
    return std::unique_ptr<InteractiveDisplay>(new InteractiveDisplay(std::move(display)));
}

InteractiveDisplay::InteractiveDisplay(std::unique_ptr<SdlDisplay> display)
    : m_display(std::move(display)) {
    Desktop::InstallBackend(m_display.get());
    Clipboard::Instance().UseStore(std::make_unique<SdlClipboardStore>());
}

InteractiveDisplay::~InteractiveDisplay() {
    // The OS clipboard needs SDL, which goes with the display.
    Clipboard::Instance().UseStore(nullptr);
    if (Desktop::Backend() == m_display.get())
        Desktop::InstallBackend(nullptr);
}

} // namespace platform
