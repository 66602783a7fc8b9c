// One animation step of the start page: 26 overlapping picture buttons each
// drawing one frame (background, the siblings under it, its own frame with
// magenta transparent), against 26 plain copies of one frame each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPLibrary.h"
#include "controls/tests/ProgramLibrary.h"
#include "platform/core/Resource.h"
#include "platform/framework/CClientDC.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/window/Desktop.h"

namespace {

// A row of 96 one-byte pixels is already a multiple of four, so the strip's rows need no padding.
constexpr int kButtons = 26, kW = 96, kH = 52, kFrames = 9;

// A 9-frame strip of 96 x 52 frames, magenta around a coloured block.
std::string Strip() {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = kW;
    h.biHeight = kH * kFrames;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    // Ten palette entries: index 0 is magenta and index 1 + f colours frame f. The pixels must
    // start right after these ten.
    h.biClrUsed = 1 + kFrames;
    std::string dib(reinterpret_cast<const char*>(&h), sizeof h);
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end.
    dib += std::string("\xff\x00\xff\x00", 4);
    for (int f = 0; f < kFrames; ++f) {
        dib += static_cast<char>(20 * f);
        dib += static_cast<char>(200 - 20 * f);
        dib += static_cast<char>(100);
        dib += '\0';
    }
    // A positive biHeight means the bottom row is stored first, so y counts down from 467. Row 156
    // belongs to frame 3 (156 / 52) and gets index 4 inside its block.
    for (int y = kH * kFrames - 1; y >= 0; --y)
        for (int x = 0; x < kW; ++x) {
            const int inFrame = y % kH;
            const bool edge = x < 8 || x >= kW - 8 || inFrame < 6 || inFrame >= kH - 6;
            dib += static_cast<char>(edge ? 0 : 1 + y / kH);
        }
    return dib;
}

struct StartPage {
    // The entry points into this string's buffer and the table points at the entry, so the
    // declaration order matters and the string must not change while the table is registered.
    std::string dib = Strip();
    QOR_RESOURCE entry{"#2", "L256_PIECE", reinterpret_cast<const BYTE*>(dib.data()),
                       static_cast<DWORD>(dib.size())};
    QOR_RESOURCE_TABLE table{1, &entry};
    ctltest::ProgramLibrary library;
    CAnimTimer timer;
    CWnd parent;
    std::vector<std::unique_ptr<CBMPButton>> buttons;

    StartPage() {
        AfxInstallWindowHooks();
        platform::Desktop::Reset(800, 600);
        platform::RegisterProgramResources(&table);
        parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                        nullptr, nullptr);
        ::SetActiveWindow(parent.m_hWnd);
        // Six to a row, each 70 pixels on: neighbours overlap by 26 pixels.
        for (int i = 0; i < kButtons; ++i) {
            // Rows are 40 pixels apart and frames 52 high, so vertical neighbours overlap by 12.
            // Button 25 lands at (80, 170).
            buttons.push_back(std::make_unique<CBMPButton>(library, timer));
            buttons.back()->Create(1, nullptr, 10 + (i % 6) * 70, 10 + (i / 6) * 40, &parent,
                                   100 + i, "PIECE", FALSE);
        }
        // Handles the messages left by creation before any timing starts.
        platform::Desktop::PumpUntilIdle();
    }
    ~StartPage() {
        // The buttons go while their parent window, library and timer still exist.
        buttons.clear();
        parent.DestroyWindow();
        platform::RegisterProgramResources(nullptr);
    }
};

void BM_AnimationTickOf26OverlappingButtons(benchmark::State& state) {
    StartPage page;
    for (auto _ : state) {
        for (auto& b : page.buttons) {
            b->Invalidate(FALSE);
            // Paints at once, so each button's drawing falls inside the timed loop.
            b->UpdateWindow();
        }
    }
}
BENCHMARK(BM_AnimationTickOf26OverlappingButtons);

void BM_PlainBitBltOf26Frames(benchmark::State& state) {
    StartPage page;
    CBMPImage image;
    page.library.LoadBitmap("PIECE", image);
    CClientDC dc(&page.parent);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(CBitmap::FromHandle(image.GetBitmap()));
    for (auto _ : state) {
        // The source offset of 156 picks frame 3, copied whole, magenta included.
        for (int i = 0; i < kButtons; ++i)
            dc.BitBlt(10 + (i % 6) * 70, 10 + (i / 6) * 40, kW, kH, &memory, 0, kH * 3, SRCCOPY);
    }
    // Deselects the image's bitmap before the DC and the image are destroyed.
    memory.SelectObject(old);
}
BENCHMARK(BM_PlainBitBltOf26Frames);

} // namespace
