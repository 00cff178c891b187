/*
 * Frames a list of byte sections into a checksummed game file, splits such a file back into
 * sections, and stamps data files by size and CRC-32. encodeGameFile writes the header with a zero
 * length and a zero checksum, and sealGameFile then fills in both, so a file edited in place can
 * be resealed the same way. decodeSections checks, in this order, the magic, the size, the
 * version, the declared length, the optional checksum, the section count and each section's tag
 * and bounds. It hands back spans into the caller's buffer, which must outlive them.
 */
#include "game/game_file.h"

#include "data/byte_stream.h"
#include "data/file_io.h"
#include "data/result_codes.h"

namespace vellmora {

namespace {

// Header offsets after the 16-byte magic: the version is at 16, the total length at 20 and the
// section count at 24, so sections start at byte 28 (kGameFileHeadBytes).
constexpr std::size_t kVersionAt = 16;
constexpr std::size_t kLengthAt = 20;
constexpr std::size_t kCountAt = 24;

// Reads a little-endian u32, least significant byte first. The caller must make sure four bytes
// are there; decodeSections does this by checking the file holds a header and a trailer before its
// first read.
std::uint32_t le32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

void putLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

std::vector<std::uint8_t> encodeGameFile(const std::vector<std::vector<std::uint8_t>>& sections) {
    ByteWriter out;
    out.raw(std::span(reinterpret_cast<const std::uint8_t*>(kGameFileMagic.data()),
                      kGameFileMagic.size()));
    out.u32(kGameFileVersion);
    out.u32(0);  // length, filled in by sealGameFile
    out.u32(static_cast<std::uint32_t>(sections.size()));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string_view tag = i < kSectionTags.size() ? kSectionTags[i] : "????";
        out.raw(std::span(reinterpret_cast<const std::uint8_t*>(tag.data()), 4));
        out.u32(static_cast<std::uint32_t>(sections[i].size()));
        out.raw(sections[i]);
    }
    out.u32(0);  // checksum
    // Example: two empty sections give 28 header bytes, 2 × 8 section heads and 4 checksum bytes,
    // 48 in all, so 48 goes into the length field.
    sealGameFile(out.bytes());
    return std::move(out.bytes());
}

DataFileStamp stampOfBytes(const std::string& path, const std::string& bytes) {
    DataFileStamp stamp;
    stamp.path = path;
    stamp.present = true;
    stamp.size = bytes.size();
    stamp.crc = crc32(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return stamp;
}

DataFileStamp stampDataFile(const std::string& path) {
    std::string bytes;
    // Any read failure yields a stamp with only the path set: present false, size 0 and crc 0.
    if (readWholeFile(path, kGameFileMaxBytes, bytes) != kOk) {
        DataFileStamp missing;
        missing.path = path;
        return missing;
    }
    return stampOfBytes(path, bytes);
}

void sealGameFile(std::vector<std::uint8_t>& file) {
    if (file.size() < kGameFileHeadBytes + kGameFileTrailerBytes) {
        return;
    }
    // The length is written before the checksum is taken, because the length field lies inside the
    // checksummed bytes; the reverse order would leave a stale CRC.
    putLe32(file, kLengthAt, static_cast<std::uint32_t>(file.size()));
    const std::size_t body = file.size() - kGameFileTrailerBytes;
    putLe32(file, body, crc32(std::span(file.data(), body)));
}

namespace {

int decodeSections(std::span<const std::uint8_t> file, std::vector<GameFileSection>& sections,
                   std::string& reason, bool testChecksum) {
    // The vector is cleared first and replaced only on success, so any failure leaves `sections`
    // empty.
    sections.clear();
    if (file.size() < kGameFileMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(file.data()), kGameFileMagic.size()) !=
            kGameFileMagic) {
        reason = "not a game file";
        return kGameFileForeign;
    }
    if (file.size() < kGameFileHeadBytes + kGameFileTrailerBytes) {
        reason = "the file is truncated";
        return kGameFileDamaged;
    }
    if (le32At(file, kVersionAt) != kGameFileVersion) {
        reason = "unknown game file version " + std::to_string(le32At(file, kVersionAt));
        return kGameFileVersionUnknown;
    }
    const std::uint32_t declared = le32At(file, kLengthAt);
    // The declared length must equal the real size exactly: larger means the file was cut off,
    // smaller means bytes follow its end.
    if (declared > file.size()) {
        reason = "the file is truncated";
        return kGameFileDamaged;
    }
    if (declared < file.size()) {
        reason = "the file has bytes after its end";
        return kGameFileDamaged;
    }
    const std::size_t body = file.size() - kGameFileTrailerBytes;
    if (testChecksum && crc32(file.first(body)) != le32At(file, body)) {
        reason = "the file is damaged (checksum mismatch)";
        return kGameFileDamaged;
    }
    const std::uint32_t count = le32At(file, kCountAt);
    // The count must lie between kRequiredSectionCount and the number of tags. For example, a
    // count of 5 is reported against 9 and a count of 12 against 11.
    if (count < kRequiredSectionCount || count > kSectionTags.size()) {
        const std::size_t expected =
            count < kRequiredSectionCount ? kRequiredSectionCount : kSectionTags.size();
        reason = "the file has " + std::to_string(count) + " sections instead of " +
                 std::to_string(expected);
        return kGameFileDamaged;
    }
    std::vector<GameFileSection> found;
    found.reserve(count);
    std::size_t at = kGameFileHeadBytes;
    for (const std::string_view tag : std::span(kSectionTags).first(count)) {
        // `at` never passes `body`. It starts at 28, which is at most `body` here, and grows only
        // by a head and a length that were checked to fit, so these subtractions cannot wrap.
        if (body - at < kGameFileSectionHeadBytes) {
            reason = "section '" + std::string(tag) + "' is missing";
            return kGameFileDamaged;
        }
        const std::string_view seen(reinterpret_cast<const char*>(file.data() + at), 4);
        const std::uint32_t length = le32At(file, at + 4);
        at += kGameFileSectionHeadBytes;
        if (seen != tag) {
            reason = "section '" + std::string(tag) + "' is missing";
            return kGameFileDamaged;
        }
        if (length > body - at) {
            reason = "section '" + std::string(tag) + "' runs past the end of the file";
            return kGameFileDamaged;
        }
        found.push_back({std::string(tag), file.subspan(at, length)});
        at += length;
    }
    if (at != body) {
        reason = "the file has bytes after its last section";
        return kGameFileDamaged;
    }
    sections = std::move(found);
    return kOk;
}

}  // namespace

int decodeGameFile(std::span<const std::uint8_t> file, std::vector<GameFileSection>& sections,
                   std::string& reason) {
    return decodeSections(file, sections, reason, true);
}

int decodeGameFileUnchecked(std::span<const std::uint8_t> file,
                            std::vector<GameFileSection>& sections, std::string& reason) {
    return decodeSections(file, sections, reason, false);
}

}  // namespace vellmora
