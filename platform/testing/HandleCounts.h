// What the process holds in the platform's handle tables at one moment:
// windows, timers, hooks, menus, accelerator tables, global blocks and the
// drawing objects.  A test takes the counts, repeats a use many times, and
// expects the same counts back; a difference names the table that grew.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include "platform/core/GlobalMemory.h"
#include "platform/gdi/GdiObjectCount.h"
#include "platform/window/AcceleratorTable.h"
#include "platform/window/MenuTable.h"
#include "platform/window/WindowSystem.h"

namespace platform {

struct HandleCounts {
    size_t windows = 0, timers = 0, hooks = 0, windowDCs = 0, classes = 0;
    size_t menus = 0, accelerators = 0, globals = 0;
    size_t gdiObjects = 0, dcs = 0, icons = 0;

    static HandleCounts Now() {
        HandleCounts c;
        const WindowSystem& ws = WindowSystem::Get();
        c.windows = ws.WindowCount();
        c.timers = ws.TimerCount();
        c.hooks = ws.HookCount();
        c.windowDCs = ws.WindowDCCount();
        c.classes = ws.ClassCount();
        c.menus = static_cast<size_t>(MenuTable::Count());
        c.accelerators = static_cast<size_t>(AcceleratorTable::Count());
        c.globals = GlobalBlockCount();
        const GdiObjectCount g = CountGdiObjects();
        c.gdiObjects = g.objects;
        c.dcs = g.dcs;
        c.icons = g.icons;
        return c;
    }

    bool operator==(const HandleCounts&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const HandleCounts& c) {
        return out << "windows " << c.windows << ", timers " << c.timers << ", hooks " << c.hooks
                   << ", window DCs " << c.windowDCs << ", classes " << c.classes << ", menus "
                   << c.menus << ", accelerators " << c.accelerators << ", global blocks "
                   << c.globals << ", GDI objects " << c.gdiObjects << ", DCs " << c.dcs
                   << ", icons " << c.icons;
    }
};

} // namespace platform
