/*
 * Feeds printer streams to the interpreter and compares the records that reach a sink with records
 * written out by hand. A stream goes in through Interpret, the interpreter calls EmitText for a
 * finished text run or rectangle, and the sink unpacks the bytes into an Emitted that can be
 * compared and printed. One table of named streams drives two parameterized tests, the second of
 * which expects the same records from a slower reading. The tests after the table cover long runs
 * and streams, a sink that refuses, state between calls and the packed byte order. A sink gathers
 * runs for as long as it lives, so a test that needs an empty list makes a new one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "printing/PclInterpreter.h"

namespace pcl_interpreter_test {

// The comparison covers all fields of the record, also those that its kind does not use. A text
// run that still carried the size of an earlier rectangle would therefore differ from the expected
// one.
struct Emitted {
    PclRecord record;
    std::string text;
    bool operator==(const Emitted&) const = default;
};

// Only the fields that matter for the kind are printed. If two records look the same in a failure
// message, the difference is in a field left out here.
std::ostream& operator<<(std::ostream& os, const Emitted& r) {
    const PclRecord& d = r.record;
    if (d.kind == PclRecord::kRectangle)
        return os << "Rect(x " << d.rectX << ", y " << d.rectY << ", w " << d.rectWidth << ", h "
                  << d.rectHeight << ", shade " << int(d.shade) << ", \"" << r.text << "\")";
    return os << "Text(font " << d.font << ", x " << d.x << ", y " << d.y << ", \"" << r.text
              << "\")";
}

// The rectangle fields keep their defaults, which the interpreter's text records must match.
Emitted Text(WORD font, WORD x, WORD y, std::string text) {
    PclRecord r;
    r.kind = PclRecord::kText;
    r.font = font;
    r.x = x;
    r.y = y;
    return {r, std::move(text)};
}

// The font and the text position stay at their defaults, and the text is empty, because a
// rectangle is emitted without any.
Emitted Rect(WORD x, WORD y, WORD width, WORD height, BYTE shade) {
    PclRecord r;
    r.kind = PclRecord::kRectangle;
    r.rectX = x;
    r.rectY = y;
    r.rectWidth = width;
    r.rectHeight = height;
    r.shade = shade;
    return {r, ""};
}

class RecordingSink : public PclRecordSink {
public:
    int EmitText(const char* text, const BYTE description[PclRecord::kPackedSize]) override {
        // The limit counts the runs already kept: with 1 the first record is taken and the next
        // refused, with 0 none is taken, and -1 refuses nothing. The answer 0 tells the
        // interpreter to stop.
        if (refuseFrom >= 0 && static_cast<int>(runs.size()) >= refuseFrom)
            return 0;
        // Both the text and the description are copied during the call, so the interpreter may
        // reuse its buffers afterwards.
        runs.push_back({PclRecord::Unpack(description), text});
        return 1;
    }
    std::vector<Emitted> runs;
    int refuseFrom = -1;
};

BOOL Interpret(const std::string& stream, RecordingSink& sink) {
    // The length goes along with the data because streams may hold NUL bytes, which must not end
    // them.
    return PclInterpret(&sink, reinterpret_cast<const BYTE*>(stream.data()), stream.size());
}

// The escape is a literal of its own so that the text after it stays out of the hex escape:
// "\x1bE" would take the E as a further hex digit, while separate literals are joined only after
// their escapes are read.
#define ESC "\x1b"

struct GoldenCase {
    const char* name;
    std::string stream;
    std::vector<Emitted> runs;
    // A case that does not name a result expects success.
    BOOL result = 1;
};

// Positions are in dots, 300 to the inch. Ten columns of 30 dots give 300 and three rows of 50
// give 150. In 720ths of an inch, 100 becomes 41.7 and rounds to 42, while 200 becomes 83.3 and
// rounds to 83. A line spacing of 6/48 inch is 37.5 dots and rounds to 38. Character spacing
// counts in 120ths: 12 gives the usual 30 dots and keeps a run whole, while 10 gives 25, so "ab c"
// splits into characters at 0, 25 and 75, with no record for the blank.
std::vector<GoldenCase> GoldenCases() {
    // Relative moves add to the position reached so far: 720 and then -360 leave 150 dots, and one
    // column more makes 180. Streams with a NUL inside a literal are built with an explicit
    // length, since the string would otherwise end at the NUL. The failing cursor value still
    // expects the text "ab", because runs emitted before a failure stay with the sink.
    return {
        // Text and flushes.
        {"reset_then_text", ESC "EHello", {Text(0, 0, 0, "Hello")}},
        {"text_before_any_font_is_dropped", "Hello" ESC "E", {}},
        {"blank_run_gives_nothing", ESC "E    \r\n", {}},
        {"trailing_blanks_dropped_leading_kept", ESC "E  ab  \t\n", {Text(0, 0, 0, "  ab")}},
        {"nul_bytes_are_skipped", std::string(ESC "Ea\0b", 5), {Text(0, 0, 0, "ab")}},
        {"runs_across_flushes",
         ESC "Eab" ESC "&a300Hcd\r\nef\fgh",
         {Text(0, 0, 0, "ab"), Text(0, 125, 0, "cd"), Text(0, 0, 50, "ef"), Text(0, 0, 50, "gh")}},
        {"carriage_return_goes_to_left_margin",
         ESC "E" ESC "&a5Lab\r\ncd" ESC "9\rx",
         {Text(0, 0, 0, "ab"), Text(0, 150, 50, "cd"), Text(0, 0, 50, "x")}},
        {"unknown_two_character_escape_byte_is_text", ESC "E" ESC "Ax", {Text(0, 0, 0, "Ax")}},
        // Positioning in each unit.
        {"columns", ESC "E" ESC "&a10Cx", {Text(0, 300, 0, "x")}},
        {"rows", ESC "E" ESC "&a3Rx", {Text(0, 0, 150, "x")}},
        {"decipoints", ESC "E" ESC "&a100h200Vx", {Text(0, 42, 83, "x")}},
        {"relative_moves",
         ESC "E" ESC "&a720H" ESC "&a-360H" ESC "&a+2R" ESC "&a+1Cx",
         {Text(0, 180, 100, "x")}},
        {"half_line_feed", ESC "E" ESC "=x", {Text(0, 0, 25, "x")}},
        {"line_spacing_in_48ths", ESC "E" ESC "&l6C\nx", {Text(0, 0, 38, "x")}},
        {"top_offset_shifts_absolute_rows",
         ESC "E" ESC "&l1E" ESC "&a720Vx",
         {Text(0, 0, 213, "x")}},
        {"top_offset_leaves_relative_rows_alone",
         ESC "E" ESC "&l1E" ESC "&a+720Vx",
         {Text(0, 0, 300, "x")}},
        // Character spacing.
        {"hmi_matching_pitch_keeps_the_run_whole", ESC "E" ESC "&k12Habc", {Text(0, 0, 0, "abc")}},
        {"hmi_off_pitch_places_each_character",
         ESC "E" ESC "&k10Hab c",
         {Text(0, 0, 0, "a"), Text(0, 25, 0, "b"), Text(0, 75, 0, "c")}},
        // A sequence met again acts on the state it meets then, not the one
        // it met first.
        {"repeated_sequences_act_on_the_state_they_meet",
         ESC "E" ESC "&a+720Ha" ESC "&a+720Hb" ESC "(s1p10Vc" ESC "(0B" ESC "(s1p10Vd" ESC "(8U" ESC
             "(s1p10Ve",
         {Text(0, 300, 0, "a"), Text(0, 600, 0, "b"), Text(5, 600, 0, "c"), Text(1, 600, 0, "d"),
          Text(5, 600, 0, "e")}},
        // Fonts.
        {"proportional_10_point", ESC "E" ESC "(s1p10v0s3b4148Tx", {Text(5, 0, 0, "x")}},
        {"proportional_by_height",
         ESC "E" ESC "(s1p6Va" ESC "(s8v0Bb" ESC "(s8v3Bc" ESC "(s12Vd" ESC "(s14Ve" ESC "(s9Vf",
         {Text(2, 0, 0, "a"), Text(3, 0, 0, "b"), Text(4, 0, 0, "c"), Text(6, 0, 0, "d"),
          Text(7, 0, 0, "e"), Text(0, 0, 0, "f")}},
        {"fixed_spacing_is_font_0", ESC "E" ESC "(s1p10V" ESC "(s0Px", {Text(0, 0, 0, "x")}},
        {"symbol_sets",
         ESC "E" ESC "(0Ba" ESC "(8Ub" ESC "(1Bc" ESC "(0Od",
         {Text(1, 0, 0, "a"), Text(0, 0, 0, "b"), Text(0, 0, 0, "c"), Text(9, 0, 0, "d")}},
        {"font_choice_resets_line_spacing",
         ESC "E" ESC "&l12C" ESC "(s1p12V\nx",
         {Text(6, 0, 50, "x")}},
        // Rectangles.
        {"rectangle_in_dots", ESC "E" ESC "*c50g300a30b2P", {Rect(0, 0, 300, 30, 4)}},
        {"rectangle_in_decipoints",
         ESC "E" ESC "&a720h1440V" ESC "*c720h360v0P",
         {Rect(300, 600, 300, 150, 0)}},
        {"rectangle_fill_kinds",
         ESC "E" ESC "*c0P" ESC "*c1P" ESC "*c2g2P" ESC "*c5g2P" ESC "*c15g2P" ESC "*c60g2P" ESC
             "*c90g2P" ESC "*c100g2P",
         {Rect(0, 0, 0, 0, 0), Rect(0, 0, 0, 0, 8), Rect(0, 0, 0, 0, 7), Rect(0, 0, 0, 0, 6),
          Rect(0, 0, 0, 0, 5), Rect(0, 0, 0, 0, 2), Rect(0, 0, 0, 0, 1), Rect(0, 0, 0, 0, 0)}},
        {"repeated_fill_keeps_the_percentage",
         ESC "E" ESC "*c30g2P" ESC "*c2P",
         {Rect(0, 0, 0, 0, 4), Rect(0, 0, 0, 0, 4)}},
        {"text_after_a_fill_stays_text",
         ESC "E" ESC "*c10a10b0Pxyz\n",
         {Rect(0, 0, 10, 10, 0), Text(0, 0, 0, "xyz")}},
        {"fill_before_any_font_is_kept", ESC "*c10a20b0P", {Rect(0, 0, 10, 20, 0)}},
        {"unusable_fill_value_is_ignored",
         ESC "E" ESC "*c300a" + std::string(25, '9') + "b0P",
         {Rect(0, 0, 300, 0, 0)}},
        // Obvious faults the interpreter guards against.
        {"ocr_font_has_its_own_pitch", ESC "E" ESC "(0Oabc", {Text(9, 0, 0, "abc")}},
        {"ocr_font_off_pitch",
         ESC "E" ESC "(0O" ESC "&k10Hab",
         {Text(9, 0, 0, "a"), Text(9, 25, 0, "b")}},
        {"negative_position_is_pinned_to_the_page_edge",
         ESC "E" ESC "&a-720H" ESC "&a-1Rx",
         {Text(0, 0, 0, "x")}},
        {"far_position_is_pinned_to_the_largest_coordinate",
         ESC "E" ESC "&a9999999999Hx",
         {Text(0, 65535, 0, "x")}},
        {"overlong_cursor_value_fails",
         ESC "Eab" ESC "&a" + std::string(21, '1') + "Hx",
         {Text(0, 0, 0, "ab")},
         0},
        {"overlong_value_of_an_ignored_command_is_fine",
         ESC "E" ESC "*p" + std::string(30, '7') + "Xx",
         {Text(0, 0, 0, "x")}},
        {"binary_payload_is_skipped",
         ESC "E" ESC "*b6WA\r\n" ESC "Zz" ESC "*b2m3wxyz2Wuvok",
         {Text(0, 0, 0, "ok")}},
        {"font_download_is_skipped",
         std::string(ESC "E" ESC ")s4W") + std::string(2, '\0') + "ABok",
         {Text(0, 0, 0, "ok")}},
        {"payload_running_past_the_end", ESC "Eab" ESC "(s100Wxyz", {Text(0, 0, 0, "ab")}},
        {"command_letters_in_either_case",
         ESC "E" ESC "&a720h360v" ESC "9x",
         {Text(0, 300, 150, "x")}},
        {"a_new_escape_starts_from_a_clear_buffer",
         ESC "E" ESC "&a5!" ESC "*c10a20b0P",
         {Text(0, 0, 0, "!"), Rect(0, 0, 10, 20, 0)}},
    };
}

// GoogleTest picks this up for the parameter in its messages, so a failure shows the name of the
// case instead of a stream full of control bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class PclGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PclGolden, EmitsTheExpectedRecords) {
    RecordingSink sink;
    EXPECT_EQ(Interpret(GetParam().stream, sink), GetParam().result);
    EXPECT_EQ(sink.runs, GetParam().runs);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Streams, PclGolden, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole escape sequences are read in one go; the same stream with a NUL
// (which is skipped) in every escape is read byte by byte.  Both readings
// give the same records.  Streams with binary payloads are left out: a NUL
// in a payload would change its length.
TEST_P(PclGolden, ReadsTheSameEscapeByEscapeAndByteByByte) {
    const std::string& stream = GetParam().stream;
    // The search is for a capital W anywhere in the stream, so a case with that letter in plain
    // text would be skipped as well.
    if (stream.find('W') != std::string::npos)
        GTEST_SKIP() << "carries a payload";
    std::string slow;
    for (char c : stream) {
        slow += c;
        // The NUL goes right behind the escape byte, which breaks up the sequence without changing
        // what it means.
        if (c == '\x1b')
            slow += '\0';
    }
    RecordingSink whole, byByte;
    // The results are compared with each other and not with the table, so a stream that fails must
    // fail in both readings.
    EXPECT_EQ(Interpret(stream, whole), Interpret(slow, byByte));
    EXPECT_EQ(whole.runs, byByte.runs);
}

TEST(PclInterpreter, LongRunIsCutAt255Characters) {
    RecordingSink sink;
    // The run holds 255 of the 300 characters. The other 45 are dropped and do not start a run of
    // their own: the next record is the "b" one line down, at 50 dots.
    EXPECT_EQ(Interpret(ESC "E" + std::string(300, 'a') + "\r\nb", sink), 1);
    EXPECT_EQ(sink.runs,
              (std::vector<Emitted>{Text(0, 0, 0, std::string(255, 'a')), Text(0, 0, 50, "b")}));
}

TEST(PclInterpreter, StreamsLongerThan64KBAreReadToTheEnd) {
    RecordingSink sink;
    // The length of 70006 does not fit in sixteen bits and would wrap to 4470, ending the read
    // before the text. The NULs take no width, so "tail" still starts at 0.
    EXPECT_EQ(Interpret(ESC "E" + std::string(70000, '\0') + "tail", sink), 1);
    EXPECT_EQ(sink.runs, std::vector<Emitted>{Text(0, 0, 0, "tail")});
}

TEST(PclInterpreter, RefusedRecordStopsTheInterpretation) {
    RecordingSink sink;
    sink.refuseFrom = 1;
    // The result is 0 although "one" was delivered: a refusal fails the call but does not take
    // back earlier records.
    EXPECT_EQ(Interpret(ESC "Eone\ntwo\nthree", sink), 0);
    EXPECT_EQ(sink.runs, std::vector<Emitted>{Text(0, 0, 0, "one")});

    RecordingSink rectangles;
    rectangles.refuseFrom = 0;
    // A fill needs no font before it, so the rectangle is the first record offered and its refusal
    // has to fail the call as well.
    EXPECT_EQ(Interpret(ESC "*c1a1b0P\nx", rectangles), 0);
    EXPECT_TRUE(rectangles.runs.empty());
}

TEST(PclInterpreter, NothingCarriesOverBetweenCalls) {
    RecordingSink sink;
    PclInterpreter interpreter(&sink);
    EXPECT_EQ(interpreter.Run(reinterpret_cast<const BYTE*>(ESC "E" ESC "&a720H"), 8), 1);
    // The reset in the first stream set a font. Had it lasted into this call, the "x" would give a
    // record; without a font it is dropped.
    EXPECT_EQ(PclInterpret(&sink, reinterpret_cast<const BYTE*>("x"), 1), 1);
    EXPECT_TRUE(sink.runs.empty());
    // A null stream counts as success even with a length of 5, so the length must not be trusted
    // before the pointer is checked.
    EXPECT_EQ(PclInterpret(&sink, nullptr, 5), 1);
}

TEST(PclRecord, PacksLittleEndianInFieldOrder) {
    PclRecord r;
    r.kind = 2;
    r.font = 0x0102;
    r.x = 0x0304;
    r.y = 0x0506;
    // In the packed form the rectangle's y comes before its x, the reverse of the text position.
    // The two bytes of each word differ, so swapped bytes show as well as swapped fields.
    r.rectY = 0x0708;
    r.rectX = 0x090A;
    r.rectWidth = 0x0B0C;
    r.rectHeight = 0x0D0E;
    r.shade = 8;
    BYTE packed[PclRecord::kPackedSize];
    r.Pack(packed);
    // One byte of kind, seven words with the low byte first and one byte of shade make 16 bytes.
    // The font 0x0102, for example, is stored as 2, 1.
    const BYTE expected[] = {2, 2, 1, 4, 3, 6, 5, 8, 7, 0x0A, 9, 0x0C, 0x0B, 0x0E, 0x0D, 8};
    EXPECT_EQ(std::vector<BYTE>(packed, packed + 16), std::vector<BYTE>(expected, expected + 16));
    EXPECT_EQ(PclRecord::Unpack(packed), r);
}

} // namespace pcl_interpreter_test
