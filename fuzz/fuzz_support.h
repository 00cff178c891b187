// Scratch files for fuzz targets whose readers take a path.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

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

// A file of this process under scratchRoot(), overwritten with `size` bytes on every call.
inline std::string writeScratchFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path =
        (scratchRoot() / ("vellmora-fuzz-" + std::to_string(getpid()) + "-" + std::string(name)))
            .string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace vellmora::fuzz
