// A DC that draws nothing and writes one line per drawing call instead, in
// logical coordinates with the pen, brush and font in use, so layout and
// printing code can be checked against a text log.  It measures text like
// the device it stands for: the screen (96 dpi) or a printer.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/CDC.h"

class CRecordingDC : public CDC {
public:
    // A screen-like device of the given size at 96 dpi.
    explicit CRecordingDC(int width = 800, int height = 600);
    // A printer-like device: `dpi` dots per inch on a page of the given size
    // in device units, with the given unprintable margin.
    static void MakePrinter(CRecordingDC& dc, int dpi, int pageWidth, int pageHeight, int margin);

    // Makes any DC (a real printer's among them) also write one line per
    // drawing and printing call to `lines`; null stops it.
    static void Record(CDC& dc, std::vector<std::string>* lines);

    const std::vector<std::string>& Lines() const { return m_lines; }
    // All lines, each ended by a newline.
    std::string Text() const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};
