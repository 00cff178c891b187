/*
 * Reads the building data file through ParamFile into a map of definitions keyed by id, then
 * builds a hashed index of pointers into that map for find. load parses into local containers and
 * replaces the table's state only after every row is read, so a refused file leaves the previous
 * table intact. The index is rebuilt after the map is replaced, because its pointers must refer to
 * the map that the table now holds.
 */
#include "data/building_table.h"

#include "data/param_file.h"
#include "data/result_codes.h"

namespace vellmora {

int BuildingTable::load(const std::string& path) {
    ParamFile file;
    if (file.load(path) != kOk) {
        return kRefused;
    }
    // Only the first field of row 0 is tested as a word; the rest of row 0 is just counted.
    if (file.fieldCount(0) < 4 || file.cellView(0, 0) != "blddata") {
        return kRefused;
    }
    std::map<std::int32_t, BuildingDef> defs;
    int skipped = 0;
    for (int row = 1; row < file.rowCount(); ++row) {
        // intAt yields 0 for a missing cell or text without leading digits, so such rows are
        // passed over without being counted as skipped.
        std::int32_t id = file.intAt(row, 0);
        if (id == 0) {
            continue;  // blank lines, titles and notes
        }
        if (file.fieldCount(row) < kBuildingDefFields) {
            ++skipped;
            continue;
        }
        if (defs.count(id) != 0) {
            continue;  // the first definition of an id counts
        }
        BuildingDef def;
        def.id = id;
        def.name = std::string(file.cellView(row, 1));
        def.buildable = file.intAt(row, 2);
        def.customers = file.intAt(row, 3);
        def.moveCost = file.intAt(row, 4);
        def.rent = file.intAt(row, 5);
        // Widened so that absurd chip numbers cannot overflow; they only select no picture.
        std::int64_t chip = static_cast<std::int64_t>(file.intAt(row, 7)) * 16 + file.intAt(row, 6);
        // A chip row of 3 and a column of 5 give 3 * 16 + 5 = 53; out-of-range sums are clamped
        // rather than wrapped.
        def.chip = chip > INT32_MAX   ? INT32_MAX
                   : chip < INT32_MIN ? INT32_MIN
                                      : static_cast<int>(chip);
        def.attribute = file.intAt(row, 8);
        def.layer = file.intAt(row, 9);
        def.underlayId = file.intAt(row, 10);
        def.chipPage = file.intAt(row, 11);
        defs.emplace(id, std::move(def));
    }
    defs_ = std::move(defs);
    // Pointers to std::map elements stay valid while the map is not changed, so the index is built
    // only after defs_ holds its final contents.
    byId_.clear();
    byId_.reserve(defs_.size());
    for (const auto& [id, def] : defs_) {
        byId_.emplace(id, &def);
    }
    path_ = path;
    skippedRows_ = skipped;
    return kOk;
}

// An unknown id gives nullptr, and so does 0, since rows with id 0 are never stored.
const BuildingDef* BuildingTable::find(std::int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace vellmora
