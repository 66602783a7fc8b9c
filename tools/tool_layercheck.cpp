// layercheck <tree> [<table>]: prints every include that runs against the
// layer table, as "file:line: include "x": why", and fails when there is one.
#include <cstdio>
#include <exception>
#include <fstream>

#include "tools/LayerCheck.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: layercheck <tree> [<layer table>]\n");
        return 2;
    }
    const std::string top = argv[1];
    const std::string tablePath = argc == 3 ? argv[2] : top + "/tools/layers.txt";
    try {
        std::ifstream table(tablePath);
        if (!table)
            throw std::runtime_error("cannot read the layer table " + tablePath);
        layers::LayerCheck check(table);
        const auto found = check.CheckTree(top);
        for (const auto& v : found)
            std::printf("%s:%d: include \"%s\": %s\n", v.file.c_str(), v.line, v.included.c_str(),
                        v.why.c_str());
        if (!found.empty()) {
            std::printf("%zu includes run against the layer table\n", found.size());
            return 1;
        }
        std::printf("every include follows the layer table\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "layercheck: %s\n", e.what());
        return 2;
    }
}
