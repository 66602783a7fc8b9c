// The catalogue in sample/README.md is what people and tests read about the
// stand-in module's forms; it must say what the module holds.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sample/module/FormCatalogue.h"

using standin::FormCatalogue;
using standin::FormDef;

namespace sample_readme_test {

// One field row of a form's table: id, name, type, number, line text.
struct Row {
    int id = 0;
    std::string name;
    int type = 0;
    int number = 0;
    std::string line;
};

struct Documented {
    std::string heading;
    std::vector<Row> rows;
};

// Splits a table row into trimmed cells. The first character, the leading bar, is dropped, so the
// line must not be empty. "| 3 | L1 |" gives "3" and "L1"; the closing bar adds no empty cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The forms the README documents, by number.
std::map<int, Documented> ReadCatalogue() {
    std::ifstream in(std::string(QOR_SOURCE_DIR) + "/sample/README.md");
    std::map<int, Documented> forms;
    // Points into the map. std::map leaves its elements in place when others are added, so the
    // pointer stays good while the file is read.
    Documented* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("### Form ", 0) == 0) {
            // The prefix is 9 characters long, and atoi stops at the colon after the number.
            const int number = std::atoi(line.c_str() + 9);
            current = &forms[number];
            current->heading = line;
        } else if (line.rfind("#", 0) == 0) {
            // Another heading ends the form, so tables further down are not taken for its fields.
            current = nullptr;
        } else if (current && line.rfind("| ", 0) == 0) {
            const auto cells = Cells(line);
            // The empty test must come before cells[0][0] is read. Head and ruler rows drop out
            // because their first cell does not start with a digit.
            if (cells.size() < 5 || cells[0].empty() ||
                !std::isdigit(static_cast<unsigned char>(cells[0][0])))
                continue; // the head of the table
            std::string text = cells[4];
            // The quotes protect blanks at the ends of a line text from the trimming in Cells;
            // only the outer pair is taken off.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                text = text.substr(1, text.size() - 2);
            current->rows.push_back({std::atoi(cells[0].c_str()), cells[1],
                                     std::atoi(cells[2].c_str()), std::atoi(cells[3].c_str()),
                                     text});
        }
    }
    return forms;
}

TEST(SampleReadme, FormTablesSayWhatTheModuleHolds) {
    const auto documented = ReadCatalogue();
    ASSERT_FALSE(documented.empty());
    size_t withFields = 0;
    for (const FormDef* form : FormCatalogue::Get().Forms()) {
        // Forms without fields need no table and are left out of the count compared at the end.
        if (form->fields.empty())
            continue;
        ++withFields;
        SCOPED_TRACE(form->name);
        const auto it = documented.find(form->number);
        ASSERT_NE(it, documented.end());
        EXPECT_EQ(it->second.heading, "### Form " + std::to_string(form->number) + ": " +
                                          form->name + ", \"" + form->description + "\"");
        // Equal sizes are asserted, not just expected, because the loop indexes both lists with
        // the same i.
        ASSERT_EQ(it->second.rows.size(), form->fields.size());
        for (size_t i = 0; i < form->fields.size(); ++i) {
            const auto& field = form->fields[i];
            const Row& row = it->second.rows[i];
            EXPECT_EQ(row.id, field.id);
            EXPECT_EQ(row.name, field.name);
            EXPECT_EQ(row.type, field.type);
            EXPECT_EQ(row.number, field.index);
            EXPECT_EQ(row.line, field.line);
        }
    }
    // Nothing documented that the module does not have.
    EXPECT_EQ(documented.size(), withFields);
}

} // namespace sample_readme_test
