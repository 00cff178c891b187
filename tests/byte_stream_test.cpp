#include "data/byte_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vellmora {
namespace {

std::uint32_t crcOfText(std::string_view text) {
    return crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The CRC one bit at a time, against which the table-driven one is checked.
std::uint32_t bitwiseCrc32(std::span<const std::uint8_t> bytes) {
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
        bytes[i] = static_cast<std::uint8_t>(i * 167 + 13);
    }
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t length = 0; offset + length <= bytes.size(); ++length) {
            const auto slice = std::span<const std::uint8_t>(bytes).subspan(offset, length);
            ASSERT_EQ(crc32(slice), bitwiseCrc32(slice)) << offset << " " << length;
        }
    }
}

}  // namespace
}  // namespace vellmora
