/*
 * Finds the running program's path through /proc/self/exe, keeps it and its folder for the life of
 * the process, and builds paths under that folder with joinPath.
 */
#include "data/program_folder.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace vellmora {
namespace {

std::string readExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        // readlink adds no terminating zero and truncates silently, so only a result shorter than
        // the buffer is known to be complete.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        // Starting at 4096 bytes and doubling, a path that still fills a 1 MiB buffer is given up
        // as empty.
        if (buffer.size() >= 1u << 20) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

const std::string& programPath() {
    static const std::string path = readExecutablePath();
    return path;
}

const std::string& programFolder() {
    static const std::string folder = [] {
        const std::string& path = programPath();
        std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }();
    return folder;
}

// Backslashes become slashes only in the name, for example folder "/opt/a" and name `d\f` give
// "/opt/a/d/f".
std::string joinPath(std::string_view folder, std::string_view name) {
    std::string result;
    result.reserve(folder.size() + 1 + name.size());
    result.append(folder);
    if (!result.empty() && result.back() != '/') {
        result.push_back('/');
    }
    const std::size_t nameStart = result.size();
    result.append(name);
    std::replace(result.begin() + static_cast<std::ptrdiff_t>(nameStart), result.end(), '\\', '/');
    return result;
}

std::string join(std::string_view name) {
    return joinPath(programFolder(), name);
}

}  // namespace vellmora
