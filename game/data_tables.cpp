/*
 * Loads the data files that the base list names and keeps each file's stamp and raw bytes side by
 * side, indexed by File. Each table is either parsed into owned_ or borrowed from an earlier
 * DataTables when sameAs finds the same path with identical bytes. The pointers rates_, prices_,
 * chart_, buildings_ and ai_ therefore point either into owned_ or into the shared object's
 * tables. load resets everything before reading; after success stamps_ holds kFileCount entries in
 * enum order.
 */
#include "game/data_tables.h"

#include "data/account_container.h"
#include "data/base_list.h"
#include "data/file_io.h"
#include "data/settings.h"
#include "game/account_chart.h"
#include "game/finance.h"
#include "game/price_table.h"
#include "game/rate_table.h"

namespace vellmora {

namespace {

// A key missing from the "data" section gives an empty path; otherwise the value is looked up
// under the "zdt" subfolder of the data folder.
std::string dataFilePath(const std::string& folder, const Settings& list, std::string_view key) {
    const std::string* value = list.get("data", key);
    if (value == nullptr) {
        return std::string();  // no reader can open an empty path
    }
    return dataPath(folder, "zdt\\" + *value);
}

}  // namespace

// buildings_ and ai_ start at empty owned tables, so their accessors dereference valid objects
// even before any load.
DataTables::DataTables() : owned_(std::make_unique<Owned>()) {
    buildings_ = &owned_->buildings;
    ai_ = &owned_->ai;
}

DataTables::~DataTables() = default;

// Linear search that compares the whole byte content as well as the path; the checksum alone is
// not trusted to match.
int DataTables::fileWith(const std::string& path, const std::string& bytes) const {
    for (std::size_t file = 0; file < stamps_.size(); ++file) {
        if (stamps_[file].present && stamps_[file].path == path && bytes_[file] == bytes) {
            return static_cast<int>(file);
        }
    }
    return -1;
}

// An unreadable file gets a stamp carrying only its path. A file already read with identical bytes
// reuses its stamp, which skips recomputing it.
DataFileStamp DataTables::stampFile(const std::string& path, std::string& bytes) const {
    bytes.clear();
    if (readWholeFile(path, kGameFileMaxBytes, bytes) != kOk) {
        DataFileStamp missing;
        missing.path = path;
        return missing;
    }
    const int known = fileWith(path, bytes);
    return known >= 0 ? stamps_[static_cast<std::size_t>(known)] : stampOfBytes(path, bytes);
}

// Needs a fully loaded shared object and a present stamp here; the raw bytes are compared, not
// only the stamps.
bool DataTables::sameAs(const DataTables* shared, File file) const {
    if (shared == nullptr || shared->stamps_.size() != kFileCount || !stamps_[file].present) {
        return false;
    }
    const DataFileStamp& theirs = shared->stamps_[file];
    return theirs.present && theirs.path == stamps_[file].path &&
           shared->bytes_[file] == bytes_[file];
}

int DataTables::load(const std::string& dataFolder, const std::string& baseListPath,
                     const std::string& accountDataPath, const DataTables* shared) {
    // A fresh Owned drops every table read before, and the pointers are cleared, so a refused load
    // leaves only empty buildings and AI tables.
    owned_ = std::make_unique<Owned>();
    stamps_.clear();
    rates_ = nullptr;
    prices_ = nullptr;
    chart_ = nullptr;
    chartResult_ = kMissingFile;
    buildings_ = &owned_->buildings;
    ai_ = &owned_->ai;

    // The base list is read once: its stamp and its keys come from the same bytes. The same list
    // in the same folder as the shared tables' names the same files.
    const DataTables& stamper = shared != nullptr ? *shared : *this;
    // With shared tables, their stamps are searched, so an unchanged base list keeps its stamp
    // without being checksummed again.
    DataFileStamp listStamp = stamper.stampFile(baseListPath, bytes_[kBaseList]);
    if (!listStamp.present) {
        return kRefused;
    }
    stamps_.reserve(kFileCount);
    stamps_.push_back(std::move(listStamp));
    // Only the base list and account paths are known up front; the other four come from the list's
    // keys.
    std::array<std::string, kFileCount> paths = {baseListPath, accountDataPath};
    if (sameAs(shared, kBaseList) && shared->dataFolder_ == dataFolder) {
        for (std::size_t file = kRate; file < kFileCount; ++file) {
            paths[file] = shared->stamps_[file].path;
        }
    } else {
        Settings list;
        if (list.loadBytes(baseListPath, bytes_[kBaseList]) != kOk) {
            // Clearing the stamps keeps stamps() empty after a refused load, as promised for a
            // failed read.
            stamps_.clear();
            return kRefused;
        }
        paths[kRate] = dataFilePath(dataFolder, list, "rate");
        paths[kPrice] = dataFilePath(dataFolder, list, "price");
        paths[kBuildings] = dataFilePath(dataFolder, list, "blddata");
        paths[kAi] = dataFilePath(dataFolder, list, "ai");
    }
    dataFolder_ = dataFolder;
    // Pushed from kAccounts to kAi, right after the base list, so stamps_[file] lines up with the
    // File enum that sameAs indexes.
    for (std::size_t file = kAccounts; file < kFileCount; ++file) {
        stamps_.push_back(stamper.stampFile(paths[file], bytes_[file]));
    }

    // The chart and its load result are borrowed together, so chartResult() describes the chart
    // that chart() returns.
    if (sameAs(shared, kAccounts)) {
        chart_ = shared->chart_;
        chartResult_ = shared->chartResult_;
    } else {
        readAccounts(paths[kAccounts]);
    }
    if (sameAs(shared, kRate)) {
        rates_ = shared->rates_;
    } else {
        // The owned table exists even when its file fails; rates_ stays null then, which is what
        // callers test.
        owned_->rates = std::make_unique<RateTable>();
        if (loadRateTable(paths[kRate], *owned_->rates) == kOk) {
            rates_ = owned_->rates.get();
        }
    }
    if (sameAs(shared, kPrice)) {
        prices_ = shared->prices_;
    } else {
        owned_->prices = std::make_unique<PriceTable>();
        if (owned_->prices->load(paths[kPrice]) == kOk) {
            prices_ = owned_->prices.get();
        }
    }
    if (sameAs(shared, kBuildings)) {
        buildings_ = shared->buildings_;
    } else {
        (void)owned_->buildings.load(paths[kBuildings]);  // an unreadable file leaves it empty
    }
    if (sameAs(shared, kAi)) {
        ai_ = shared->ai_;
    } else {
        readAiTable(paths[kAi], owned_->ai);
    }
    return kOk;
}

// When the container cannot be opened or either blob is absent, chart_ stays null and chartResult_
// stays kMissingFile, as load set them. A malformed chart is still owned, but chart_ is set only
// on kOk.
void DataTables::readAccounts(const std::string& path) {
    AccountContainer container;
    if (container.open(path) != kOk) {
        return;
    }
    const std::unique_ptr<Blob> header = container.blob("ahd");
    const std::unique_ptr<Blob> records = container.blob("acc");
    if (header == nullptr || records == nullptr) {
        return;
    }
    owned_->chart = std::make_unique<AccountChart>();
    chartResult_ = loadFinanceChart(*header, *records, *owned_->chart);
    if (chartResult_ == kOk) {
        chart_ = owned_->chart.get();
    }
}

}  // namespace vellmora
