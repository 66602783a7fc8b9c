/*
 * Maps GDI handles to the data of the objects they name, in one table for the process guarded by
 * one mutex. Lookups hand out shared ownership, so an object in use outlives the removal of its
 * handle. Stock objects sit in the same table, made together on first request and marked so that
 * removal leaves them in place.
 */
#include "platform/gdi/internal/GdiHandleTable.h"

#include <cstring>
#include <mutex>

#include "platform/core/HandleTable.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiObjectCount.h"

namespace gdi {
ObjectData::~ObjectData() = default;
}

namespace {

// Handles are numbers from a range of their own, so a deleted object's handle
// names nothing even once its memory holds another object.
struct Table {
    // Held for each access to `live`. It is not recursive, so nothing done under it may call back
    // into the table.
    std::mutex lock;
    platform::HandleTable<std::shared_ptr<gdi::ObjectData>, HGDIOBJ> live{0x6D0000};
};

Table& TheTable() {
    static Table* t = new Table; // outlives every static CGdiObject
    return *t;
}

LOGFONT StockFont(LONG height, LONG weight, const char* face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Gives null for an index that names no stock object; Stock then leaves that slot null.
std::shared_ptr<gdi::ObjectData> MakeStock(int index) {
    auto brush = [](UINT style, COLORREF c) {
        auto b = std::make_shared<gdi::BrushData>();
        b->brush = {style, c, 0};
        return std::shared_ptr<gdi::ObjectData>(b);
    };
    auto pen = [](UINT style, COLORREF c) {
        auto p = std::make_shared<gdi::PenData>();
        p->pen = {style, {1, 0}, c};
        return std::shared_ptr<gdi::ObjectData>(p);
    };
    auto font = [](LOGFONT lf) {
        auto f = std::make_shared<gdi::FontData>();
        f->font = lf;
        return std::shared_ptr<gdi::ObjectData>(f);
    };
    switch (index) {
    case WHITE_BRUSH:
        return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return brush(BS_NULL, 0);
    case WHITE_PEN:
        return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
        return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return pen(PS_NULL, 0);
    // The three share a description, yet each index gets an object and a handle of its own.
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return font(StockFont(13, FW_NORMAL, "Courier New"));
    case ANSI_VAR_FONT:
        return font(StockFont(13, FW_NORMAL, "MS Sans Serif"));
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return font(StockFont(16, FW_BOLD, "MS Sans Serif"));
    case DEFAULT_GUI_FONT:
        return font(StockFont(-11, FW_NORMAL, "MS Sans Serif"));
    case DEFAULT_PALETTE: {
        auto p = std::make_shared<gdi::PaletteData>();
        static const BYTE k[20][3] = {
            {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
            {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (auto& e : k)
            p->entries.push_back({e[0], e[1], e[2], 0});
        return p;
    }
    default:
        return nullptr;
    }
}

} // namespace

HGDIOBJ GdiHandleTable::Add(std::shared_ptr<gdi::ObjectData> data) {
    if (!data)
        return nullptr;
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    return t.live.Add(std::move(data));
}

std::shared_ptr<gdi::ObjectData> GdiHandleTable::Get(HGDIOBJ h) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    // `Find` points into the table, so the shared pointer must be copied before the lock is
    // released; after that another thread may remove the entry.
    const auto* data = t.live.Find(h);
    return data ? *data : nullptr;
}

bool GdiHandleTable::Remove(HGDIOBJ h) {
    std::shared_ptr<gdi::ObjectData> keep; // released outside the lock
    Table& t = TheTable();
    {
        std::lock_guard<std::mutex> g(t.lock);
        auto* data = t.live.Find(h);
        if (!data)
            return false;
        // Deleting a stock object reports success but leaves it alive, so its handle stays good
        // for everyone who shares it.
        if ((*data)->stock)
            return true;
        // With the pointer taken out first, erasing the entry destroys nothing: if this was the
        // last owner, the object dies when `keep` goes out of scope, after the mutex is free.
        keep = std::move(*data);
        t.live.Remove(h);
    }
    return true;
}

// Stock objects count only once the first call of Stock has made them, so a before-and-after
// comparison should not straddle that call.
size_t GdiHandleTable::Count() {
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    return t.live.Size();
}

HGDIOBJ GdiHandleTable::Stock(int index) {
    static HGDIOBJ handles[DEFAULT_GUI_FONT + 1] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i <= DEFAULT_GUI_FONT; ++i) {
            auto d = MakeStock(i);
            if (d) {
                // Marked before Add, so no thread can find the object in the table while Remove
                // would still delete it.
                d->stock = true;
                handles[i] = Add(d);
            }
        }
    });
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    return handles[index];
}
