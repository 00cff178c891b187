// The fixture town of the game and game file fuzz targets: 8 x 5 tiles with two streets, houses,
// free lots and two shops' worth of sites, so that a month of a game on it costs a fuzzer little
// while the player and every computer company still find somewhere to build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/result_codes.h"
#include "game/map_file.h"

namespace vellmora::fuzz {

inline constexpr const char* kTinyTownMap = "map/tiny.zmf";

inline MapDescription tinyTown() {
    // Ids and move costs as in content/buildings.csv: 10000 free lot (2, buildable), 20000 road
    // (1), 50000/50001/50002/50003 houses (2), 60000 shop row (1, buildable).
    constexpr int kWidth = 8;
    constexpr int kHeight = 5;
    constexpr std::int32_t kIds[kHeight][kWidth] = {
        {50000, 50001, 10000, 50002, 50001, 10000, 50000, 50003},
        {20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000},
        {10000, 60000, 50001, 10000, 50002, 60000, 10000, 50001},
        {20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000},
        {50003, 10000, 50001, 60000, 10000, 50002, 50001, 10000}};
    MapDescription map;
    map.width = kWidth;
    map.height = kHeight;
    map.title = "tiny";
    for (const auto& row : kIds) {
        for (const std::int32_t id : row) {
            map.buildingIds.push_back(id);
            map.moveCosts.push_back(id == 20000 || id == 60000 ? 1 : 2);
        }
    }
    return map;
}

// Writes the fixture town to `path` and answers its bytes (empty when it cannot be written).
inline std::string writeTinyTown(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (writeMapFile(path.string(), tinyTown()) != kOk) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vellmora::fuzz
