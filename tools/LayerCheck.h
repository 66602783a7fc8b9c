// The build's guard on the architecture: every `#include "..."` of the tree
// must point down the layer table (tools/layers.txt) or stay in its folder.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file; // relative to the tree's top
    int line = 0;
    std::string included;
    std::string why;
};

class LayerCheck {
public:
    // Reads the table; throws std::runtime_error naming the line it cannot read.
    explicit LayerCheck(std::istream& table);

    // The verdict on one include written in `file` (both relative to the
    // tree's top, with forward slashes); empty when it is allowed.
    std::string Judge(const std::string& file, const std::string& included) const;

    // Every include of every C++ source under `top` that the table forbids,
    // in file and line order.
    std::vector<Violation> CheckTree(const std::string& top) const;

private:
    struct Folder {
        std::string path;
        int rank = 0;
    };
    struct Support {
        std::string path;
        int lowestRank = 0;
    };

    const Folder* RankedFolderOf(const std::string& path) const;
    std::string Judge(const Folder& from, bool fromTest, const std::string& included) const;

    std::vector<Folder> m_folders;
    std::vector<Support> m_support;
    std::vector<std::string> m_outside;
    std::vector<std::string> m_outsideMay;
    std::vector<std::string> m_free;
};

} // namespace layers
