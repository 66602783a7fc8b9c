// The window layer's classes that several of its headers name without
// needing their definitions.
#pragma once

namespace platform {
class DisplayBackend;
class Screen;
} // namespace platform
