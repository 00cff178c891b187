/*
 * Tests the file helpers against a temporary folder. readWholeFile must fill its output only on
 * success and refuse any file larger than the given limit. writeFileAtomically must replace a file
 * in one step and refuse folders or missing parents unless asked to create them. The
 * program-folder helpers must give a folder ending in '/' and turn backslashes into forward
 * slashes.
 */
#include "data/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/program_folder.h"
#include "data/result_codes.h"
#include "support/temp_dir.h"

namespace vellmora {
namespace {

TEST(FileIoTest, ReadWholeFileResults) {
    test::TempDir dir;
    std::string small = dir.write("small.bin", std::string("a\0b", 3));
    std::string out = "previous";
    // The limit equals the file's size here, so exactly maxBytes bytes are accepted; the zero byte
    // inside shows the read is binary and does not stop at a NUL.
    ASSERT_EQ(readWholeFile(small, 3, out), kOk);
    EXPECT_EQ(out, std::string("a\0b", 3));

    out = "previous";
    // A 3-byte file against a limit of 2 is refused; neither this nor the three misses after it
    // may touch out, as the check after them confirms.
    EXPECT_EQ(readWholeFile(small, 2, out), kRefused);
    EXPECT_EQ(readWholeFile(dir.file("absent"), 100, out), kMissingFile);
    // A folder and an empty path both count as a missing file.
    EXPECT_EQ(readWholeFile(dir.path().string(), 100, out), kMissingFile);
    EXPECT_EQ(readWholeFile("", 100, out), kMissingFile);
    EXPECT_EQ(out, "previous");

    std::string empty = dir.write("empty.bin", "");
    // A limit of zero still accepts an empty file, and the output is cleared to match.
    ASSERT_EQ(readWholeFile(empty, 0, out), kOk);
    EXPECT_EQ(out, "");

    // Larger than one read step, and a file whose size is not known beforehand.
    std::string large(200'000, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        // i * 7 cut to a char gives a pattern that changes from byte to byte, so a chunk read out
        // of place or twice would not compare equal.
        large[i] = static_cast<char>(i * 7);
    }
    ASSERT_EQ(readWholeFile(dir.write("large.bin", large), large.size(), out), kOk);
    EXPECT_EQ(out, large);
    EXPECT_EQ(readWholeFile(dir.file("large.bin"), large.size() - 1, out), kRefused);
    // Files under /proc report a size of 0 yet have contents, so this read only works by reading
    // until the end of the file.
    ASSERT_EQ(readWholeFile("/proc/self/status", 1 << 20, out), kOk);
    EXPECT_NE(out.find("Name:"), std::string::npos);
}

TEST(FileIoTest, AtomicWriteReplacesAndLeavesNoTempFiles) {
    test::TempDir dir;
    std::string path = dir.write("target.txt", "old contents");
    ASSERT_EQ(writeFileAtomically(path, "new"), kOk);
    EXPECT_EQ(dir.read("target.txt"), "new");
    // Counting the folder's entries catches any temporary file left beside the target; the one
    // expected entry is target.txt itself.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(FileIoTest, AtomicWriteFolderHandling) {
    test::TempDir dir;
    std::string nested = dir.file("zrf/sub/list.zrf");
    // Without createParentFolder a missing parent refuses the write, and the check after it shows
    // not even the first level was made.
    EXPECT_EQ(writeFileAtomically(nested, "x"), kRefused);
    EXPECT_FALSE(pathExists(dir.file("zrf")));
    ASSERT_EQ(writeFileAtomically(nested, "x", {.createParentFolder = true}), kOk);
    EXPECT_EQ(dir.read("zrf/sub/list.zrf"), "x");

    // A folder in the way is not replaced.
    std::filesystem::create_directories(dir.path() / "busy");
    EXPECT_EQ(writeFileAtomically(dir.file("busy"), "x"), kRefused);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "busy"));
    EXPECT_EQ(writeFileAtomically("", "x"), kRefused);
}

TEST(ProgramFolderTest, FolderOfTheExecutableAndJoin) {
    const std::string& folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(programPath().substr(0, folder.size()), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(join("zdt\\base.zdt"), folder + "zdt/base.zdt");

    EXPECT_EQ(joinPath("/data", "zdt\\rate.txt"), "/data/zdt/rate.txt");
    // A base that already ends in '/' gets no second slash, and an empty base leaves the relative
    // path as it is.
    EXPECT_EQ(joinPath("/data/", "acc.dat"), "/data/acc.dat");
    EXPECT_EQ(joinPath("", "map\\a.zmf"), "map/a.zmf");
}

}  // namespace
}  // namespace vellmora
