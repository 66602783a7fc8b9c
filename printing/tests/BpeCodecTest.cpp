/*
 * Checks the byte-pair compressor and expander against each other and against fixed streams.
 * Generated inputs must survive packing and expanding, hand-built streams must expand to known
 * text, and damaged ones must stop with a cause, an offset and the blocks finished so far. The
 * Expand helper serves all three groups; other tests step through a stream block by block to see
 * where blocks end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "printing/BpeCompressor.h"
#include "printing/BpeExpander.h"

namespace bpe_codec_test {

using Bytes = std::vector<BYTE>;

Bytes FromString(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Expand(const Bytes& packed, BpeError* error = nullptr, bool* ok = nullptr) {
    Bytes out;
    const bool done = BpeExpander::ExpandAll(packed.data(), packed.size(), out, error);
    // Without an ok pointer a failed expansion fails the test at once; with one, the caller judges
    // the result. Blocks expanded before an error are still returned.
    if (ok)
        *ok = done;
    else
        EXPECT_TRUE(done) << (error ? error->cause : std::string());
    return out;
}

// Order-2 de Bruijn sequence over n symbols: every ordered pair occurs once.
Bytes DeBruijnPairs(int n) {
    // The recursion builds words of two symbols in order and joins them: for n = 3 the result is 0
    // 0 1 0 2 1 1 2 2, then the closing 0.
    Bytes seq;
    std::vector<int> a(3, 0);
    auto db = [&](auto&& self, int t, int p) -> void {
        if (t > 2) {
            // p is the shortest repeating length of the word: 0 0 has p = 1 and gives one byte, 0
            // 1 has p = 2 and gives both.
            if (2 % p == 0)
                for (int j = 1; j <= p; ++j)
                    seq.push_back(static_cast<BYTE>(a[j]));
            return;
        }
        a[t] = a[t - p];
        self(self, t + 1, p);
        for (int j = a[t - p] + 1; j < n; ++j) {
            a[t] = j;
            self(self, t + 1, t);
        }
    };
    db(db, 1, 1);
    // The sequence is a ring; repeating the first symbol adds the pair that crosses its ends,
    // giving n * n + 1 bytes.
    seq.push_back(seq.front());
    return seq;
}

struct RoundTripCase {
    const char* name;
    Bytes input;
};

std::vector<RoundTripCase> RoundTripCases() {
    std::vector<RoundTripCase> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one_byte", {0x41}});
    Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<BYTE>(i));
    cases.push_back({"all_256_values", all});
    Bytes allTwice = all;
    allTwice.insert(allTwice.end(), all.rbegin(), all.rend());
    cases.push_back({"all_values_forward_and_back", allTwice});
    cases.push_back({"long_run", Bytes(50000, 0x20)});
    Bytes runs;
    // Run lengths go from 300 to 573. The values wrap past 255, so 20 * 13 = 260 becomes 4.
    for (int i = 0; i < 40; ++i)
        runs.insert(runs.end(), 300 + i * 7, static_cast<BYTE>(i * 13));
    cases.push_back({"runs_of_many_values", runs});
    std::mt19937 rng(12345);
    Bytes random(30000);
    for (auto& b : random)
        b = static_cast<BYTE>(rng());
    cases.push_back({"random", random});
    Bytes smallAlphabet(20000);
    for (auto& b : smallAlphabet)
        b = static_cast<BYTE>('a' + rng() % 6);
    cases.push_back({"random_small_alphabet", smallAlphabet});
    std::string pcl;
    for (int i = 0; i < 400; ++i)
        pcl += "\x1b&a" + std::to_string(i * 37) + "h" + std::to_string(i * 11) +
               "V\x1b(s1p10v0s3b4148T Schedule C line " + std::to_string(i) + "\r\n";
    cases.push_back({"pcl_text", FromString(pcl)});
    // 91 symbols give 91 * 91 + 1 = 8282 bytes, enough for a block of 8196; 90 would give only
    // 8101 and the resize would pad with zeros. The cut leaves 8195 pairs, all different, the most
    // one block can hold.
    Bytes debruijn = DeBruijnPairs(91);
    debruijn.resize(BpeCompressor::kBlockSize);
    cases.push_back({"block_fills_pair_hash", debruijn});
    return cases;
}

class BpeRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BpeRoundTrip, ExpandsToTheOriginal) {
    const Bytes& input = GetParam().input;
    const Bytes packed = BpeCompressor::Compress(input.data(), input.size());
    EXPECT_EQ(Expand(packed), input);
    if (input.empty()) {
        EXPECT_TRUE(packed.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, BpeRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BpeCompressor, ShrinksRepetitiveText) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "Quorvane Print Form, page header. ";
    const Bytes input = FromString(text);
    const Bytes packed = BpeCompressor::Compress(input.data(), input.size());
    EXPECT_LT(packed.size(), input.size() / 4);
}

TEST(BpeCompressor, BlockWithoutRepeatedPairsGetsTheAllLiteralTable) {
    const Bytes input = FromString("abcdefg");
    const Bytes packed = BpeCompressor::Compress(input.data(), input.size());
    // 255 leaves codes 0 to 127 literal and lists 128 as itself, 254 leaves the other 127 codes
    // literal, and 0, 7 is the size, high byte first.
    const Bytes expected = {255, 128, 254, 0, 7, 'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(packed, expected);
}

TEST(BpeCompressor, StartsANewBlockAtTwoHundredDistinctValues) {
    Bytes input;
    for (int i = 0; i < 256; ++i)
        input.push_back(static_cast<BYTE>(i));
    const Bytes packed = BpeCompressor::Compress(input.data(), input.size());
    // First block: all-literal table, then the 200 distinct bytes.
    ASSERT_GT(packed.size(), 5u + 200u);
    EXPECT_EQ(packed[3], 0);
    EXPECT_EQ(packed[4], 200);
    BpeExpander expander(packed.data(), packed.size());
    Bytes block;
    ASSERT_EQ(expander.Next(block), BpeExpander::kBlock);
    EXPECT_EQ(block.size(), 200u);
    ASSERT_EQ(expander.Next(block), BpeExpander::kBlock);
    EXPECT_EQ(block.size(), 56u);
    EXPECT_EQ(expander.Next(block), BpeExpander::kEnd);
}

TEST(BpeCompressor, SplitsLongInputIntoBlocksOfAtMost8196Bytes) {
    // One repeated value stays far below the limit of 200 distinct values, so only the length ends
    // a block.
    const Bytes input(3 * BpeCompressor::kBlockSize + 5, 'x');
    const Bytes packed = BpeCompressor::Compress(input.data(), input.size());
    BpeExpander expander(packed.data(), packed.size());
    Bytes block;
    std::vector<size_t> sizes;
    while (expander.Next(block) == BpeExpander::kBlock)
        sizes.push_back(block.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{8196, 8196, 8196, 5}));
}

struct GoldenCase {
    const char* name;
    Bytes packed;
    std::string expanded;
};

// Tables written out by hand.  255 = 128 literals, then one explicit code; a
// count n up to 127 gives n + 1 explicit codes.
std::vector<GoldenCase> GoldenCases() {
    // An explicit code is given by its left half and, unless that equals the code itself, its
    // right half. In nested_pair the count 1 lists codes 0 and 1, 255 covers 2 to 130, 252 covers
    // 131 to 255, and the data 1, 'z' unfolds to xy, xy, z. Strings holding a zero byte need their
    // length stated.
    return {
        {"all_literal_table", {255, 128, 254, 0, 3, 'a', 'b', 'c'}, "abc"},
        {"one_pair",
         // code 0 = "ab"; codes 1..128 literal, 129 literal, 130..255 literal
         {0, 'a', 'b', 255, 129, 253, 0, 3, 0, 'c', 0},
         "abcab"},
        {"nested_pair",
         // code 0 = "xy", code 1 = code 0 twice
         {1, 'x', 'y', 0, 0, 255, 130, 252, 0, 2, 1, 'z'},
         "xyxyz"},
        {"code_given_explicitly_as_itself_is_literal",
         // codes 0 and 1 listed as themselves
         {1, 0, 1, 255, 130, 252, 0, 2, 1, 0},
         std::string("\x01\x00", 2)},
        {"empty_block_then_next_block",
         {255, 128, 254, 0, 0, 0, 'q', 'r', 255, 129, 253, 0, 2, 0, 0},
         "qrqr"},
        {"pair_code_of_one_block_is_a_byte_in_the_next",
         // code 0 = "ab" in the first block only
         {0, 'a', 'b', 255, 129, 253, 0, 1, 0, 255, 128, 254, 0, 1, 0},
         std::string("ab\x00", 3)},
        {"no_blocks", {}, ""},
    };
}

class BpeGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(BpeGolden, ExpandsAsWorkedOutByHand) {
    const Bytes out = Expand(GetParam().packed);
    EXPECT_EQ(std::string(out.begin(), out.end()), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(Streams, BpeGolden, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BpeExpander, NestingTwoHundredFiftyFiveLevelsDeepExpands) {
    // code 0 = (255, 255), code k = (k - 1, 255): code 254 is 256 bytes of
    // 255, nested as deep as a table can go.  Only 255 is left literal.
    Bytes packed = {127, 255, 255};
    // Each code adds one byte to the one before it, so code k expands to k + 2 bytes.
    for (int k = 1; k <= 127; ++k)
        packed.insert(packed.end(), {static_cast<BYTE>(k - 1), 255});
    // One count covers at most 128 explicit codes, so the other 127 need a second run.
    packed.push_back(126);
    for (int k = 128; k <= 254; ++k)
        packed.insert(packed.end(), {static_cast<BYTE>(k - 1), 255});
    // 128 leaves one code literal, which is 255 and completes the table, so no explicit code
    // follows.
    packed.insert(packed.end(), {128, 0, 3, 254, 255, 0});
    Bytes expected(256 + 1 + 2, 255);
    EXPECT_EQ(Expand(packed), expected);
}

// Code k = (k - 1, k - 1), code 0 = "aa": code k expands to 2^(k+1) bytes.
Bytes DoublingTable(BYTE dataCode) {
    Bytes packed = {20, 'a', 'a'};
    for (int k = 1; k <= 20; ++k)
        packed.insert(packed.end(), {static_cast<BYTE>(k - 1), static_cast<BYTE>(k - 1)});
    // 255 leaves codes 21 to 148 literal and lists 149 as itself, and 233 covers the 106 codes
    // from 150 to 255. The data byte lands at offset 48.
    packed.insert(packed.end(), {255, 149, 233, 0, 1, dataCode});
    return packed;
}

TEST(BpeExpander, BlockOfExactly64KBExpands) {
    // Code 15 expands to 2^16 bytes, exactly the limit; the damaged case uses code 16, twice that.
    EXPECT_EQ(Expand(DoublingTable(15)), Bytes(65536, 'a'));
}

struct DamagedCase {
    const char* name;
    Bytes packed;
    size_t offset;
    const char* cause;
    std::string keptOutput;
};

std::vector<DamagedCase> DamagedCases() {
    const Bytes goodBlock = {255, 128, 254, 0, 2, 'o', 'k'};
    // The good block is 7 bytes long, so offsets in the tail shift by 7, and its text must survive
    // the damage behind it.
    auto after = [&](Bytes tail) {
        Bytes b = goodBlock;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    // A stream cut short reports the position where the next byte was wanted, a bad count its own
    // position, and a cycle the start of its block. After 255, 128 the next code is 129: 255 would
    // leave 128 more literal and 127 would list 128 more, both one too many. The left-half cycle
    // is refused even though its data, 'c', does not use it.
    return {
        {"literal_run_passes_code_255", {255, 128, 255, 0, 0}, 2, "literal run", ""},
        {"explicit_run_passes_code_255", {255, 128, 127, 0}, 2, "explicit run", ""},
        {"table_ends_before_first_code", {0}, 1, "pair table is cut short", ""},
        {"table_ends_inside_a_pair", {0, 'a'}, 2, "pair table is cut short", ""},
        {"table_ends_before_next_count", {255, 128}, 2, "pair table is cut short", ""},
        {"size_missing", {255, 128, 254}, 3, "block size is cut short", ""},
        {"size_half_missing", {255, 128, 254, 0}, 4, "block size is cut short", ""},
        {"data_cut_short", {255, 128, 254, 0, 5, 'a', 'b'}, 7, "packed data is cut short", ""},
        {"second_block_cut_short", after({255, 128}), 9, "pair table is cut short", "ok"},
        {"cycle_through_left_halves",
         // code 0 = (1, 'a'), code 1 = (0, 'b')
         {1, 1, 'a', 0, 'b', 255, 130, 252, 0, 1, 'c'},
         0,
         "contains itself",
         ""},
        {"cycle_through_right_half",
         // code 0 = ('a', 0): the old loop never ended on it
         {0, 'a', 0, 255, 129, 253, 0, 1, 0},
         0,
         "contains itself",
         ""},
        {"block_expands_past_64KB", DoublingTable(16), 48, "beyond 64 KB", ""},
    };
}

class BpeDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(BpeDamaged, StopsWithCauseAndOffset) {
    const DamagedCase& c = GetParam();
    BpeError error;
    bool ok = true;
    const Bytes out = Expand(c.packed, &error, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_NE(error.cause.find(c.cause), std::string::npos) << error.cause;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.keptOutput);
}

INSTANTIATE_TEST_SUITE_P(Streams, BpeDamaged, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BpeExpander, EveryTruncationOfAGoodStreamIsAnErrorOrABlockBoundary) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "line " + std::to_string(i % 17) + " of the form\r\n";
    // The doubled text is 12240 bytes, more than one block holds, so some cut also falls on a
    // boundary inside the stream.
    const Bytes input = FromString(text + text);
    const Bytes packed = BpeCompressor::Compress(input.data(), input.size());
    // Block boundaries of the full stream.
    std::vector<size_t> boundaries = {0};
    {
        BpeExpander expander(packed.data(), packed.size());
        Bytes block;
        while (expander.Next(block) == BpeExpander::kBlock)
            boundaries.push_back(expander.Offset());
    }
    ASSERT_EQ(boundaries.back(), packed.size());
    // Cut 0 is an empty stream and must succeed; the full length is left out, being no truncation.
    for (size_t cut = 0; cut < packed.size(); ++cut) {
        Bytes out;
        const bool ok = BpeExpander::ExpandAll(packed.data(), cut, out);
        const bool atBoundary =
            std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end();
        EXPECT_EQ(ok, atBoundary) << "cut at " << cut;
    }
}

} // namespace bpe_codec_test
