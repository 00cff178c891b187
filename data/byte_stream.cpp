#include "data/byte_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace vellmora {

void ByteWriter::u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        u8(static_cast<std::uint8_t>(value >> shift));
    }
}

void ByteWriter::u64(std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) {
        u8(static_cast<std::uint8_t>(value >> shift));
    }
}

void ByteWriter::varint(std::uint64_t value) {
    while (value >= 0x80) {
        u8(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    u8(static_cast<std::uint8_t>(value));
}

void ByteWriter::integer(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    varint((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

void ByteWriter::real(double value) {
    u64(std::bit_cast<std::uint64_t>(value));
}

void ByteWriter::text(std::string_view value) {
    varint(value.size());
    raw(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}

// Loops whose steps are the same whatever the bytes hold carry no coverage tracing in the fuzz
// builds: it would tell a fuzzer nothing while costing several times the loop itself. (Kept out
// of line, so that no traced caller takes the loop in.)
#if defined(__clang__)
#define VELLMORA_NO_COVERAGE __attribute__((no_sanitize("coverage"), noinline))
#else
#define VELLMORA_NO_COVERAGE
#endif

namespace {

// The signed value of a zigzag code: 0, -1, 1, -2, ... for 0, 1, 2, 3, ...
constexpr std::int64_t zigzagDecoded(std::uint64_t coded) {
    return static_cast<std::int64_t>((coded >> 1) ^ (~(coded & 1) + 1));
}

// Decodes the one-byte codes at the front of `codes` while their values lie in [low, high], at
// most out.size() of them; answers how many. A code it stops at, longer or out of range, is left
// to the traced reader.
VELLMORA_NO_COVERAGE std::size_t decodeOneByteRun(std::span<const std::uint8_t> codes,
                                                  std::int64_t low, std::int64_t high,
                                                  std::span<std::int32_t> out) {
    const std::size_t run = std::min(codes.size(), out.size());
    std::size_t k = 0;
    for (; k < run; ++k) {
        if (codes[k] >= 0x80) {
            break;
        }
        const std::int64_t value = zigzagDecoded(codes[k]);
        if (value < low || value > high) {
            break;
        }
        out[k] = static_cast<std::int32_t>(value);
    }
    return k;
}

}  // namespace

bool ByteReader::u8(std::uint8_t& out) {
    if (remaining() < 1) {
        return fail();
    }
    out = bytes_[at_++];
    return true;
}

bool ByteReader::boolean(bool& out) {
    std::uint8_t value = 0;
    if (!u8(value) || value > 1) {
        return fail();
    }
    out = value == 1;
    return true;
}

bool ByteReader::u32(std::uint32_t& out) {
    if (remaining() < 4) {
        return fail();
    }
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * i);
    }
    out = value;
    return true;
}

bool ByteReader::u64(std::uint64_t& out) {
    if (remaining() < 8) {
        return fail();
    }
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<std::uint64_t>(bytes_[at_++]) << (8 * i);
    }
    out = value;
    return true;
}

bool ByteReader::varint(std::uint64_t& out) {
    // Most values are small: one byte, read without the loop.
    if (!failed_ && at_ < bytes_.size() && bytes_[at_] < 0x80) {
        out = bytes_[at_++];
        return true;
    }
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t byte = 0;
        if (!u8(byte)) {
            return false;
        }
        // The tenth byte may only carry the top bit of the value.
        if (shift == 63 && byte > 1) {
            return fail();
        }
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            out = value;
            return true;
        }
    }
    return fail();
}

bool ByteReader::integer(std::int64_t& out) {
    std::uint64_t coded = 0;
    if (!varint(coded)) {
        return false;
    }
    out = zigzagDecoded(coded);
    return true;
}

bool ByteReader::integersIn(std::int64_t low, std::int64_t high, std::span<std::int32_t> out) {
    if (failed_) {
        return false;
    }
    // Grids are mostly one-byte codes: runs of them are decoded in one tight loop, and each value
    // that stops a run is read and range-tested here.
    std::size_t next = 0;
    while (next < out.size()) {
        const std::size_t decoded =
            decodeOneByteRun(bytes_.subspan(at_), low, high, out.subspan(next));
        at_ += decoded;
        next += decoded;
        if (next == out.size()) {
            break;
        }
        std::int64_t value = 0;
        if (!integer(value)) {
            return false;
        }
        if (value < low || value > high) {
            return fail();
        }
        out[next++] = static_cast<std::int32_t>(value);
    }
    return true;
}

bool ByteReader::real(double& out) {
    std::uint64_t bits = 0;
    if (!u64(bits)) {
        return false;
    }
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value)) {
        return fail();
    }
    out = value;
    return true;
}

bool ByteReader::text(std::string& out, std::size_t maxBytes) {
    std::size_t size = 0;
    std::span<const std::uint8_t> bytes;
    if (!count(size, maxBytes) || !raw(size, bytes)) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

bool ByteReader::count(std::size_t& out, std::size_t maxCount, std::size_t minBytesEach) {
    std::uint64_t value = 0;
    if (!varint(value) || value > maxCount) {
        return fail();
    }
    if (minBytesEach > 0 && value > remaining() / minBytesEach) {
        return fail();
    }
    out = static_cast<std::size_t>(value);
    return true;
}

bool ByteReader::raw(std::size_t size, std::span<const std::uint8_t>& out) {
    if (remaining() < size) {
        return fail();
    }
    out = bytes_.subspan(at_, size);
    at_ += size;
    return true;
}

void writeInts(ByteWriter& out, std::span<const std::int32_t> values) {
    out.varint(values.size());
    for (const std::int32_t value : values) {
        out.integer(value);
    }
}

bool readInts(ByteReader& in, std::size_t count, std::int64_t low, std::int64_t high,
              std::vector<std::int32_t>& out) {
    std::size_t declared = 0;
    if (!in.count(declared, count) || declared != count) {
        return in.fail();
    }
    std::vector<std::int32_t> values(count);
    if (!in.integersIn(low, high, values)) {
        return false;
    }
    out = std::move(values);
    return true;
}

namespace {

// Slicing by eight: entry k * 256 + n is the CRC of byte n followed by k zero bytes, so that eight
// bytes of input take one step of eight independent lookups.
constexpr std::size_t kCrcSlices = 8;
using CrcTable = std::array<std::uint32_t, 256 * kCrcSlices>;

const CrcTable& crcTable() {
    static const CrcTable table = [] {
        CrcTable t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        for (std::size_t n = 0; n < 256; ++n) {
            for (std::size_t k = 1; k < kCrcSlices; ++k) {
                const std::uint32_t previous = t[(k - 1) * 256 + n];
                t[k * 256 + n] = (previous >> 8) ^ t[previous & 0xFF];
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

// Every byte takes the same steps whatever its value, so coverage tracing of the loop (in the
// fuzz builds) tells a fuzzer nothing while it costs several times the checksum itself.
VELLMORA_NO_COVERAGE std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    const std::uint32_t* t = crcTable().data();
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; left >= kCrcSlices; left -= kCrcSlices, p += kCrcSlices) {
        // One load of the eight bytes (one check in a sanitizer build instead of eight).
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        if constexpr (std::endian::native == std::endian::big) {
            word = __builtin_bswap64(word);
        }
        const std::uint32_t low = crc ^ static_cast<std::uint32_t>(word);
        const auto high = static_cast<std::uint32_t>(word >> 32);
        crc = t[7 * 256 + (low & 0xFF)] ^ t[6 * 256 + ((low >> 8) & 0xFF)] ^
              t[5 * 256 + ((low >> 16) & 0xFF)] ^ t[4 * 256 + (low >> 24)] ^
              t[3 * 256 + (high & 0xFF)] ^ t[2 * 256 + ((high >> 8) & 0xFF)] ^
              t[1 * 256 + ((high >> 16) & 0xFF)] ^ t[high >> 24];
    }
    for (; left > 0; --left, ++p) {
        crc = t[(crc ^ *p) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace vellmora
