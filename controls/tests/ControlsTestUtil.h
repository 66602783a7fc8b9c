// What the control tests share: pictures made in the test and put into the
// program's own resource table, a bitmap library pointed at the program, and
// a main window whose timer drives an animation registry.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "controls/tests/AnimTimerOwner.h"
#include "controls/tests/ProgramLibrary.h"
#include "platform/core/Resource.h"
#include "platform/testing/WindowTestUtil.h"

namespace ctltest {

// An 8-bit packed DIB of `width` x `height` whose pixel (x, y), top row
// first, has the colour-table index `pixel(x, y)`.
inline std::string PackedDib(int width, int height, const std::vector<COLORREF>& colours,
                             const std::function<int(int, int)>& pixel) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    h.biClrUsed = static_cast<DWORD>(colours.size());
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    for (COLORREF c : colours) {
        out += static_cast<char>(GetBValue(c));
        out += static_cast<char>(GetGValue(c));
        out += static_cast<char>(GetRValue(c));
        out += '\0';
    }
    const int stride = (width + 3) / 4 * 4;
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = static_cast<char>(pixel(x, y));
        out += row;
    }
    return out;
}

// Pictures registered as bitmaps of the program under "L256_" + name,
// and other resources of the program.
class Pictures {
public:
    ~Pictures() { platform::RegisterProgramResources(nullptr); }
    void Add(const std::string& name, std::string dib) {
        AddRaw("#2", "L256_" + name, std::move(dib));
    }
    // Any resource of the program: type "#5" and name "#159" for dialog 159.
    void AddRaw(const std::string& type, const std::string& name, std::string bytes) {
        m_types.push_back(type);
        m_names.push_back(name);
        m_dibs.push_back(std::move(bytes));
    }
    void Register() {
        m_entries.clear();
        for (size_t i = 0; i < m_dibs.size(); ++i)
            m_entries.push_back({m_types[i].c_str(), m_names[i].c_str(),
                                 reinterpret_cast<const BYTE*>(m_dibs[i].data()),
                                 static_cast<DWORD>(m_dibs[i].size())});
        m_table = {static_cast<DWORD>(m_entries.size()), m_entries.data()};
        platform::RegisterProgramResources(&m_table);
    }

private:
    std::vector<std::string> m_types;
    std::vector<std::string> m_names;
    std::vector<std::string> m_dibs;
    std::vector<QOR_RESOURCE> m_entries;
    QOR_RESOURCE_TABLE m_table{};
};

// The main window of the tests: its timer 9999 ticks the registry.
inline CAnimTimer*& Registry() {
    static CAnimTimer* registry = nullptr;
    return registry;
}

inline LRESULT MainProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    return TickRegistry(Registry(), m, wp) ? 0 : DefWindowProc(h, m, wp, lp);
}

// A desktop with a main window driving `registry` and a parent window
// (plain colour) for the controls under test.
struct ControlTest : wtest::WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        Registry() = &registry;
        wtest::RegisterLogClass("CtlMain", 0, nullptr, MainProc);
        main = CreateWindowEx(0, "CtlMain", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr);
        registry.SetMainWindow(main);
    }
    void TearDown() override {
        registry.RemoveAll();
        Registry() = nullptr;
        WindowTest::TearDown();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            platform::Desktop::Advance(CAnimTimer::kInterval);
            platform::Desktop::PumpUntilIdle();
        }
    }

    CAnimTimer registry;
    ProgramLibrary library;
    Pictures pictures;
    HWND main = nullptr;
};

} // namespace ctltest
