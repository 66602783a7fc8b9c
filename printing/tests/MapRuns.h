// The runs a form print map holds for its page (laser-printer text and
// drawn rectangles), each unpacked with its text.
#pragma once

#include <string>
#include <vector>

#include "printing/CFormPrintMap.h"
#include "printing/CPrintRecord.h"
#include "printing/PclRecord.h"

struct MapRun {
    PclRecord record;
    std::string text;
};

inline std::vector<MapRun> MapRuns(CFormPrintMap& map) {
    std::vector<MapRun> runs;
    for (WORD n = 1; n <= map.RunCount(); ++n) {
        char text[CPrintRecord::kTextSize];
        BYTE info[CPrintRecord::kRunInfoSize];
        map.GetRun(text, info, n);
        runs.push_back(MapRun{PclRecord::Unpack(info), text});
    }
    return runs;
}
