// Feeds arbitrary bytes as a form page's layout, a row map and a laser form
// to the form print map, for text, laser-drawn and printer-text pages, then
// asks it for row values.  Input: u16 layout size, the layout, u16 map size,
// the map ("MAP" + any number), the rest as the laser form's PCL.
#include <cstdint>
#include <string>

#include "fuzz/FuzzHolder.h"
#include "printing/CFormPrintMap.h"

namespace {

struct Setup : FuzzHolder {
    Setup() : FuzzHolder("qor_fuzz_print_layout_") {
        module.AddForm("I0QOUSAA", {3, 2, 2, 2, 2, 2, 2, 2, 2}, 2);
        module.AddForm("I0QOUSBB", {2, 2, 2}, 4);
        Bind();
        for (BYTE c = 1; c <= 4; ++c) {
            module.SetNumber(2, c, 2, 1, c);
            module.SetText(2, c, 1, 1, "text " + std::to_string(c));
            module.SetNumber(1, c, 2, 2, 3);
        }
        module.SetNumber(1, 1, 3, 1, 150000);
    }
};

class FuzzMap : public CFormPrintMap {
public:
    FuzzMap(CFormModule* holder, std::string layout, std::string map, std::string laser)
        : CFormPrintMap(holder), m_layout(std::move(layout)), m_map(std::move(map)),
          m_laser(std::move(laser)) {}

protected:
    bool OpenResources() override { return true; }
    void CloseResources() override {}
    bool ReadEntry(const std::string& name, std::string& out) override {
        if (name == "PAGE")
            out = m_layout;
        else if (name.rfind("MAP", 0) == 0)
            out = m_map;
        else if (name == "LASER")
            out = m_laser;
        else
            return false;
        return !out.empty();
    }

private:
    std::string m_layout, m_map, m_laser;
};

std::string Take(const uint8_t*& data, size_t& size) {
    if (size < 2) {
        size = 0;
        return std::string();
    }
    size_t length = data[0] | (data[1] << 8);
    data += 2;
    size -= 2;
    length = length < size ? length : size;
    std::string out(reinterpret_cast<const char*>(data), length);
    data += length;
    size -= length;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string layout = Take(data, size);
    const std::string map = Take(data, size);
    const std::string laser(reinterpret_cast<const char*>(data), size);
    for (WORD type = 1; type <= 3; ++type) {
        FuzzMap record(&setup.holder, layout, map, laser);
        record.Load(type, "PAGE", "LASER", 1, 1, 1, 1, type == 1 ? 1 : 5, 0);
        record.LoadMap(1);
        PrintFieldRecord request{};
        char out[kPrintTextSize];
        for (BYTE first = 0; first < 4; ++first) {
            request.address = {static_cast<WORD>(first), first, static_cast<BYTE>(first + 1),
                               static_cast<BYTE>(first % 3 + 1), 0};
            record.GetRowValue(out, sizeof out, &request);
        }
    }
    return 0;
}
