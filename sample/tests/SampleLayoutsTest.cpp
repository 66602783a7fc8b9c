// Every form of the stand-in module has a layout in QOR.OVL, and the layout
// lays out each of its fields once with the type, number and group the
// module gives it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/CResourceFile.h"
#include "forms/FormLayout.h"
#include "sample/module/FormCatalogue.h"

using standin::FieldDef;
using standin::FormCatalogue;
using standin::FormDef;

TEST(SampleLayouts, EveryFormHasALayoutThatMatchesTheCatalogue) {
    CResourceFile file;
    ASSERT_TRUE(file.Open((std::string(QOR_SAMPLE_BIN_DIR) + "/QOR.OVL").c_str()))
        << file.GetLastErrorText().GetString();
    for (const FormDef* form : FormCatalogue::Get().Forms()) {
        if (form->fields.empty())
            continue;
        SCOPED_TRACE(form->name);
        std::string bytes;
        ASSERT_TRUE(file.ReadWholeEntry(("WEV" + std::to_string(form->number)).c_str(), bytes));
        FormLayout layout;
        CString error;
        ASSERT_TRUE(layout.Assign(bytes.data(), static_cast<DWORD>(bytes.size()), error))
            << error.GetString();
        std::map<WORD, DWORD> recordOfId;
        for (DWORD r : layout.Records()) {
            if (!layout::IsFieldType(layout.GetRecordType(r)))
                continue;
            const WORD id = layout.Word(r + layout::OFF_FIELD_ID);
            EXPECT_EQ(recordOfId.count(id), 0u) << "field " << id << " twice";
            recordOfId[id] = r;
        }
        ASSERT_EQ(recordOfId.size(), form->fields.size());
        for (const FieldDef& f : form->fields) {
            SCOPED_TRACE(f.name);
            ASSERT_EQ(recordOfId.count(f.id), 1u);
            const DWORD r = recordOfId[f.id];
            EXPECT_EQ(layout.GetRecordType(r), f.type);
            EXPECT_EQ(layout.Word(r + layout::OFF_FIELD_INDEX), f.index);
            EXPECT_EQ((layout.Byte(r + layout::OFF_ATTRIBUTES) & layout::ATTR_CALCULATED) != 0,
                      f.calc != standin::CalcKind::None);
            if (f.type == layout::TYPE_OPTION) {
                EXPECT_EQ(layout.Word(r + layout::OFF_RANGE), recordOfId[f.groupNext]);
            } else if (f.type == layout::TYPE_NUMBER || f.type == layout::TYPE_PERCENT ||
                       f.type == layout::TYPE_PICK) {
                EXPECT_EQ(layout.Word(r + layout::OFF_RANGE), f.aux);
            } else if (f.type == layout::TYPE_DATE) {
                // The editor takes as many characters as the width: a date
                // typed with its year in full ("12/31/2026") must fit, or
                // its year is cut to another one.  Width 5 is month and year.
                const int width = layout.Word(r) & 0xff;
                EXPECT_TRUE(width == 5 || width >= 10) << "a date field " << width << " wide";
            }
        }
    }
}

// The federal forms list sets a description's first twelve characters apart
// as the form number, and an interview's end page shows just those twelve:
// a description that starts with its title would show a word cut in two.
// The interview, the self-survey and the plans are shown whole instead.
TEST(SampleLayouts, EveryFederalFormsDescriptionStartsWithItsNumberInTwelveCharacters) {
    for (const FormDef* form : FormCatalogue::Get().Forms()) {
        SCOPED_TRACE(form->name);
        const std::string& description = form->description;
        const bool federal = form->name.compare(4, 2, "US") == 0;
        if (!federal || (form->number >= 115 && form->number <= 117)) {
            EXPECT_NE(description.compare(0, 5, "Form "), 0) << description;
            continue;
        }
        const std::string number = "Form " + std::to_string(form->number);
        ASSERT_GT(description.size(), 13u) << description;
        EXPECT_EQ(description.substr(0, 12), number + std::string(12 - number.size(), ' '));
        EXPECT_EQ(description[12], ' ') << description;
        EXPECT_NE(description[13], ' ') << description;
    }
}
