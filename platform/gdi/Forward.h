// The drawing layer's classes that headers of several layers name without
// needing their definitions.
#pragma once

class CDC;

namespace platform {
struct PrinterSettings;
} // namespace platform
