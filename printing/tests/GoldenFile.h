// Compares a text with a reviewed golden file under printing/tests/golden.
// QOR_UPDATE_GOLDEN=1 rewrites the file instead, for a review in the diff.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/GoldenFiles.h"

inline void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string path = std::string(QOR_PRINTING_SOURCE_DIR) + "/tests/golden/" + name;
    if (ctest::UpdatingGolden()) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << "differs from " << path;
}

// Shows bytes a text file cannot: ESC as "<ESC>", a form feed as "<FF>".
inline std::string Visible(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\x1B')
            out += "<ESC>";
        else if (c == '\f')
            out += "<FF>";
        else
            out += c;
    }
    return out;
}
