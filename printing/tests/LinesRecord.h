// A print record of given text lines and their attribute bytes, for tests of
// what a text page prints and draws.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "printing/CPrintRecord.h"

class LinesRecord : public CPrintRecord {
public:
    LinesRecord(std::vector<std::string> lines, std::vector<std::string> attributes,
                WORD startLine = 1)
        : CPrintRecord(nullptr), m_lines(std::move(lines)), m_attributes(std::move(attributes)) {
        m_lineCount = static_cast<WORD>(m_lines.size());
        m_startLine = startLine;
    }
    void GetLine(char* out, WORD n) override {
        const std::string& line = m_lines.at(n - 1);
        std::memcpy(out, line.c_str(), line.size() + 1);
    }
    void GetLineAttributes(BYTE out[kAttributeSize], WORD n) override {
        std::memset(out, 0, kAttributeSize);
        if (n <= m_attributes.size())
            std::memcpy(out, m_attributes[n - 1].data(),
                        std::min(m_attributes[n - 1].size(), kAttributeSize));
    }

private:
    std::vector<std::string> m_lines, m_attributes;
};
