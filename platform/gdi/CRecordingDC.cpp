/*
 * Points the device data's log at the object's own line list and sizes the device from the
 * arguments. The printer set-up rewrites the capabilities of a DC that already exists.
 */
#include "platform/gdi/CRecordingDC.h"

#include "platform/gdi/internal/DCData.h"

CRecordingDC::CRecordingDC(int width, int height) {
    auto* d = new platform::DCData;
    d->kind = platform::DCKind::Recording;
    d->caps.horzRes = d->caps.physWidth = width;
    d->caps.vertRes = d->caps.physHeight = height;
    d->log = &m_lines;
    Adopt(d);
}

void CRecordingDC::MakePrinter(CRecordingDC& dc, int dpi, int pageWidth, int pageHeight,
                               int margin) {
    platform::DeviceCaps& c = dc.Data()->caps;
    c.technology = DT_RASPRINTER;
    c.dpiX = c.dpiY = dpi;
    c.physWidth = pageWidth;
    c.physHeight = pageHeight;
    c.offsetX = c.offsetY = margin;
    // The printable area is the page less the margin on both sides: 2550 wide with a margin of 50
    // leaves 2450.
    c.horzRes = pageWidth - 2 * margin;
    c.vertRes = pageHeight - 2 * margin;
    dc.m_bPrinting = TRUE;
}

void CRecordingDC::Record(CDC& dc, std::vector<std::string>* lines) {
    if (platform::DCData* d = dc.Data())
        d->log = lines;
}

std::string CRecordingDC::Text() const {
    std::string out;
    for (const std::string& l : m_lines)
        out += l + "\n";
    return out;
}
