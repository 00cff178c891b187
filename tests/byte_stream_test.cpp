/*
 * Tests crc32 against known check values and against a bit-at-a-time reference over many slices.
 * Also tests that writeInts and readInts round-trip values, and that readInts refuses out-of-range
 * values and cut input without touching its output vector.
 */
#include "data/byte_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vellmora {
namespace {

std::uint32_t crcOfText(std::string_view text) {
    return crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The CRC one bit at a time, against which the table-driven one is checked.
std::uint32_t bitwiseCrc32(std::span<const std::uint8_t> bytes) {
    // Reflected bitwise CRC-32: start at all ones, shift right one bit at a time, XOR in the
    // polynomial when the dropped bit was set, and invert at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

TEST(Crc32Test, KnownValues) {
    struct Case {
        std::string_view text;
        std::uint32_t crc;
    };
    // The empty input gives 0 because the all-ones start and the final inversion cancel.
    const Case cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(crcOfText(c.text), c.crc);
    }
}

TEST(Crc32Test, EveryLengthAndAlignmentMatchesTheBitwiseCrc) {
    // Lengths on both sides of the eight-byte steps, starting at every offset of a word.
    std::vector<std::uint8_t> bytes(64);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Byte values vary along the buffer: 13, 180, then 347 truncated to 91.
        bytes[i] = static_cast<std::uint8_t>(i * 167 + 13);
    }
    for (std::size_t offset = 0; offset < 8; ++offset) {
        // Offsets 0 to 7 with every length that fits, including 0, so slices start and end at each
        // position within an eight-byte step.
        for (std::size_t length = 0; offset + length <= bytes.size(); ++length) {
            const auto slice = std::span<const std::uint8_t>(bytes).subspan(offset, length);
            ASSERT_EQ(crc32(slice), bitwiseCrc32(slice)) << offset << " " << length;
        }
    }
}

TEST(ByteStreamTest, IntegerArraysRoundTripAndRefuseWhatIsOutOfRangeOrCut) {
    const std::vector<std::int32_t> values = {0,    -1, 63,  -64,       64,        -65,
                                              1000, -1, 127, INT32_MAX, INT32_MIN, 5};
    ByteWriter out;
    writeInts(out, values);
    const std::vector<std::uint8_t> bytes = out.bytes();

    struct Case {
        const char* what;
        std::size_t cut;  // bytes dropped from the end
        std::int64_t low;
        std::int64_t high;
        bool read;
    };
    // An upper bound of INT32_MAX - 1 refuses INT32_MAX; a lower bound of -65 refuses INT32_MIN.
    for (const Case c : {Case{"whole, full range", 0, INT32_MIN, INT32_MAX, true},
                         Case{"a value above the range", 0, INT32_MIN, INT32_MAX - 1, false},
                         Case{"a value below the range", 0, -65, INT32_MAX, false},
                         Case{"cut inside the last value", 1, INT32_MIN, INT32_MAX, false},
                         Case{"cut inside a long value", 6, INT32_MIN, INT32_MAX, false}}) {
        SCOPED_TRACE(c.what);
        const std::span<const std::uint8_t> kept(bytes.data(), bytes.size() - c.cut);
        ByteReader in(kept);
        // Pre-filled with 42 so it shows whether a refused read leaves the vector alone.
        std::vector<std::int32_t> read = {42};
        EXPECT_EQ(readInts(in, values.size(), c.low, c.high, read), c.read);
        if (c.read) {
            EXPECT_EQ(read, values);
            EXPECT_TRUE(in.atEnd());
        } else {
            EXPECT_EQ(read, std::vector<std::int32_t>{42});  // left as it was
            // A refused read is expected to stop short of the end of the input, even when the
            // input was cut.
            EXPECT_FALSE(in.atEnd());
        }
    }

    // One-byte codes are range-tested too.
    ByteWriter small;
    writeInts(small, std::vector<std::int32_t>{3, -1, 63});
    // Bounds 0 and 62 each exclude one of the written values (-1 and 63); -1 to 63 takes all
    // three.
    for (const auto& [low, high, read] :
         {std::tuple{-1, 63, true}, std::tuple{0, 63, false}, std::tuple{-1, 62, false}}) {
        SCOPED_TRACE(std::to_string(low) + " to " + std::to_string(high));
        ByteReader in(small.bytes());
        std::vector<std::int32_t> values;
        EXPECT_EQ(readInts(in, 3, low, high, values), read);
    }
}

}  // namespace
}  // namespace vellmora
