// Scratch files for fuzz targets whose readers take a path.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace vellmora::fuzz {

// Where the fuzz targets keep their scratch files and folders: the memory file system /dev/shm
// where there is one, else the temp folder. The game writes its files crash-safe (fsync of the
// file and its folder), which on a disk costs an input more than the game it plays.
inline std::filesystem::path scratchRoot() {
    static const std::filesystem::path root = [] {
        std::error_code error;
        const std::filesystem::path shm("/dev/shm");
        if (std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) {
            return shm;
        }
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        return error ? std::filesystem::path("/tmp") : temp;
    }();
    return root;
}

// The scratch files this process wrote, removed when it exits (libFuzzer ends its runs through
// exit(), which runs this destructor).
class ScratchFiles {
public:
    ScratchFiles() = default;
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;
    ~ScratchFiles() {
        for (const std::string& path : paths_) {
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    }
    void add(const std::string& path) {
        if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(path);
        }
    }

private:
    std::vector<std::string> paths_;
};

// A file of this process under scratchRoot(), overwritten with `size` bytes on every call and
// removed when the process exits.
inline std::string writeScratchFile(const char* name, const std::uint8_t* data, std::size_t size) {
    static ScratchFiles files;
    const std::string path =
        (scratchRoot() / ("vellmora-fuzz-" + std::to_string(getpid()) + "-" + std::string(name)))
            .string();
    files.add(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace vellmora::fuzz
