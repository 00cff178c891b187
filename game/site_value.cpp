#include "game/site_value.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

#include "game/distance_field.h"
#include "game/market_math.h"
#include "game/random.h"

namespace vellmora {
namespace {

constexpr double kRivalMargin = 1.5;
constexpr int kSampleModulus = 100;
constexpr int kSampleBelowOrAt = 20;
// Pulls at distances up to this are worked out once per search.
constexpr int kRememberedPulls = 64;

// No rival has built up any liking on the tile.
bool unclaimed(const MarketView& view, int firm, int x, int y) {
    for (int other = 0; other < kSiteFirmSlots; ++other) {
        if (other != firm && view.preference(other, x, y) > 0) {
            return false;
        }
    }
    return true;
}

// What a site's value reads of one tile, asked of the view as it is needed.
class LiveTiles {
public:
    LiveTiles(const MarketView& view, const SiteQuery& query) : view_(view), query_(query) {}
    bool ownShop(int x, int y) const { return view_.shopAt(query_.firm, x, y) != -1; }
    int customers(int x, int y) const { return view_.customers(x, y); }
    int dominant(int x, int y) const { return view_.dominantFirm(x, y); }
    int rivalPull(int dominant, int x, int y) const {
        return view_.boostedAttraction(dominant, x, y);
    }
    bool unclaimed(int x, int y) const { return vellmora::unclaimed(view_, query_.firm, x, y); }
    std::int64_t ourPull(int d) const {
        return market_math::pullAt(query_.firmScore, query_.range, d);
    }

private:
    const MarketView& view_;
    const SiteQuery& query_;
};

// The same answers read once for every tile, for a search that values many sites of an
// unchanging market: each tile is then looked at once instead of once per site near it.
class TileSnapshot {
public:
    TileSnapshot(const MarketView& view, const SiteQuery& query)
        : width_(view.width()), query_(query) {
        view.readSiteTiles(query.firm, query.phase == 0, tiles_);
        for (int d = 0; d <= kRememberedPulls; ++d) {
            pulls_[static_cast<std::size_t>(d)] =
                market_math::pullAt(query.firmScore, query.range, d);
        }
    }
    bool ownShop(int x, int y) const { return tiles_.ownShop[at(x, y)] != 0; }
    int customers(int x, int y) const { return tiles_.customers[at(x, y)]; }
    int dominant(int x, int y) const { return tiles_.dominant[at(x, y)]; }
    int rivalPull(int, int x, int y) const { return tiles_.rivalPull[at(x, y)]; }
    bool unclaimed(int x, int y) const { return tiles_.unclaimed[at(x, y)] != 0; }
    int stepCost(int x, int y) const { return tiles_.stepCost[at(x, y)]; }
    std::int64_t ourPull(int d) const {
        if (d >= 0 && d <= kRememberedPulls) {
            return pulls_[static_cast<std::size_t>(d)];
        }
        return market_math::pullAt(query_.firmScore, query_.range, d);
    }

private:
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    const SiteQuery& query_;
    SiteTiles tiles_;
    std::array<std::int64_t, kRememberedPulls + 1> pulls_{};
};

// The value of a site that wins `won` customers: less the weighted rent, held at the int64
// limits (the land price coefficient comes from the AI file and may be absurd, so the rent cost
// is held there too).
std::int64_t lessRent(const MarketView& view, const SiteQuery& query, std::int64_t won, int x,
                      int y) {
    const std::int64_t rentCost = market_math::truncateToInt64(
        static_cast<double>(view.rentAt(x, y)) * query.landPriceCoefficient);
    std::int64_t value = 0;
    if (__builtin_sub_overflow(won, rentCost, &value)) {
        value = rentCost < 0 ? std::numeric_limits<std::int64_t>::max()
                             : std::numeric_limits<std::int64_t>::min();
    }
    return value;
}

template <typename Tiles>
std::int64_t valueOf(const MarketView& view, const Tiles& tiles, const SiteQuery& query, int x,
                     int y) {
    if (!view.buildable(x, y) || tiles.ownShop(x, y)) {
        return kNoSite;
    }
    const DistanceField* field = view.distanceField(x, y, query.range);
    if (field == nullptr) {
        return kNoSite;
    }
    std::int64_t won = 0;
    bool nearOwnShop = false;
    field->forTilesWithin(query.range, [&](int tx, int ty, int d) {
        // Too close to a shop of our own: the two would only share customers.
        if (nearOwnShop || (d <= kOwnShopExclusionDistance && tiles.ownShop(tx, ty))) {
            nearOwnShop = true;
            return;
        }
        // Tiles without customers add nothing; skip the costlier questions about them.
        const int customers = tiles.customers(tx, ty);
        if (customers <= 0) {
            return;
        }
        const int dominant = tiles.dominant(tx, ty);
        if (dominant == query.firm) {
            return;
        }
        bool counts = false;
        if (dominant >= 0) {
            const double rival = tiles.rivalPull(dominant, tx, ty);
            const auto ours = static_cast<double>(tiles.ourPull(d));
            counts = ours > kRivalMargin * rival;
        } else {
            counts = query.phase != 0 || tiles.unclaimed(tx, ty);
        }
        if (counts) {
            won += customers;
        }
    });
    if (nearOwnShop) {
        return kNoSite;
    }
    const std::int64_t value = lessRent(view, query, won, x, y);
    return value < kMinimumSiteValue ? kNoSite : value;
}

// A bound on a site's value that needs no walking distances. A tile's customers can only count
// for a site within the farthest distance at which the site's pull would count there (every
// distance up to the range for a tile no firm dominates, where our pull beats the rival's by
// the margin for a rival's tile, none for our own). A tile n > 0 steps away is at least its own
// step cost plus n - 1 times the least step cost away, which gives each tile its reach in steps.
// Summing the customers of every tile within its reach of the site, less the rent, bounds the
// site's value. The reaches are cut at a few levels, each with prefix sums along the rows, so
// that a site's bound is a few sums over diamonds (the tiles within n steps) of rows.
class SiteBound {
public:
    SiteBound(const MarketView& view, const TileSnapshot& tiles, const SiteQuery& query)
        : view_(view), query_(query), width_(view.width()), height_(view.height()) {
        const int range = std::max(query.range, 0);
        const int step = view.minimumStepCost();
        constexpr int kLongestRangeWalked = 1 << 12;
        // Without a least step cost, or with an absurd range, one level over the whole town.
        walked_ = step > 0 && range <= kLongestRangeWalked;
        const int reach = walked_ ? range / step : width_ + height_;
        // strongest[d]: the strongest pull at distance d or beyond (within the range).
        std::vector<std::int64_t> strongest;
        if (walked_) {
            strongest.assign(static_cast<std::size_t>(range) + 1, 0);
            for (int d = range; d >= 0; --d) {
                const std::int64_t pull = tiles.ourPull(d);
                strongest[static_cast<std::size_t>(d)] =
                    d == range ? pull : std::max(pull, strongest[static_cast<std::size_t>(d) + 1]);
            }
        }
        // Level k holds the tiles whose reach is more than cuts_[k - 1] steps (level 0: every
        // tile that can count at all), counted up to cuts_[k] steps from the site.
        constexpr int kLevels = 4;
        const int levels = walked_ ? kLevels : 1;  // unwalked: every tile reaches the whole town
        for (int k = 0; k < levels; ++k) {
            const int cut = reach * (k + 1) / levels;
            if (cuts_.empty() || cut > cuts_.back()) {
                cuts_.push_back(cut);
            }
        }
        stride_ = static_cast<std::size_t>(width_) + 1;
        tableSize_ = stride_ * static_cast<std::size_t>(height_);
        // Every value is written below (the first column of each row is 0): the table is reused
        // from the last search of this thread without clearing it.
        sums_.resize(cuts_.size() * tableSize_);
        for (std::size_t k = 0; k < cuts_.size(); ++k) {
            for (int y = 0; y < height_; ++y) {
                sums_[k * tableSize_ + static_cast<std::size_t>(y) * stride_] = 0;
            }
        }
        std::vector<std::int64_t> rows(cuts_.size());
        for (int y = 0; y < height_; ++y) {
            std::fill(rows.begin(), rows.end(), 0);
            for (int x = 0; x < width_; ++x) {
                const int steps = walked_ ? reachOf(tiles, query, strongest, step, x, y)
                                          : (countsAnywhere(tiles, query, x, y) ? reach : -1);
                if (steps >= 0) {
                    const int customers = tiles.customers(x, y);
                    rows[0] += customers;
                    for (std::size_t k = 1; k < cuts_.size() && steps > cuts_[k - 1]; ++k) {
                        rows[k] += customers;
                    }
                }
                const std::size_t at =
                    static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x) + 1;
                for (std::size_t k = 0; k < cuts_.size(); ++k) {
                    sums_[k * tableSize_ + at] = rows[k];
                }
            }
        }
    }

    // At least the value of building at (x, y): level 0 within the first cut, and each further
    // level in the ring between the cut before it and its own.
    std::int64_t upperValue(int x, int y) const {
        std::int64_t won = diamond(0, x, y, cuts_[0]);
        for (std::size_t k = 1; k < cuts_.size(); ++k) {
            won += diamond(k, x, y, cuts_[k]) - diamond(k, x, y, cuts_[k - 1]);
        }
        return lessRent(view_, query_, won, x, y);
    }

private:
    // Whether the tile's customers could count for some site, distances aside.
    static bool countsAnywhere(const TileSnapshot& tiles, const SiteQuery& query, int x, int y) {
        const int dominant = tiles.dominant(x, y);
        if (tiles.customers(x, y) <= 0 || dominant == query.firm) {
            return false;
        }
        return dominant >= 0 || query.phase != 0 || tiles.unclaimed(x, y);
    }

    // The most steps from which a site can win the tile's customers; -1: from nowhere.
    static int reachOf(const TileSnapshot& tiles, const SiteQuery& query,
                       const std::vector<std::int64_t>& strongest, int step, int x, int y) {
        if (!countsAnywhere(tiles, query, x, y)) {
            return -1;
        }
        const int range = static_cast<int>(strongest.size()) - 1;
        int farthest = range;
        const int dominant = tiles.dominant(x, y);
        if (dominant >= 0) {
            // The last distance whose strongest pull from there on still beats the rival's.
            const double rival = kRivalMargin * tiles.rivalPull(dominant, x, y);
            if (!(static_cast<double>(strongest[0]) > rival)) {
                return -1;
            }
            int low = 0;
            int high = range;
            while (low < high) {
                const int mid = low + (high - low + 1) / 2;
                if (static_cast<double>(strongest[static_cast<std::size_t>(mid)]) > rival) {
                    low = mid;
                } else {
                    high = mid - 1;
                }
            }
            farthest = low;
        }
        // From the site's own tile it counts at distance 0; one step or more away costs at
        // least the tile's own step cost (a tile not walked onto is never reached).
        const int cost = tiles.stepCost(x, y);
        if (cost < 0 || farthest < cost) {
            return 0;
        }
        return (farthest - cost) / step + 1;
    }

    // The sum of level k over the tiles at most `half` steps from (x, y), inside the town.
    std::int64_t diamond(std::size_t k, int x, int y, int half) const {
        const std::int64_t* table = &sums_[k * tableSize_];
        std::int64_t sum = 0;
        const int top = std::max(0, y - half);
        const int bottom = std::min(height_ - 1, y + half);
        for (int row = top; row <= bottom; ++row) {
            const int side = half - std::abs(row - y);
            const std::size_t left = static_cast<std::size_t>(std::max(0, x - side));
            const std::size_t right = static_cast<std::size_t>(std::min(width_ - 1, x + side)) + 1;
            const std::int64_t* line = table + static_cast<std::size_t>(row) * stride_;
            sum += line[right] - line[left];
        }
        return sum;
    }

    const MarketView& view_;
    const SiteQuery& query_;
    int width_;
    int height_;
    bool walked_ = false;
    std::vector<int> cuts_;
    std::size_t stride_ = 0;
    std::size_t tableSize_ = 0;
    // Per level, per row: the sums of the row's first x tiles (one table per thread, reused).
    std::vector<std::int64_t>& sums_ = scratch();
    static std::vector<std::int64_t>& scratch() {
        thread_local std::vector<std::int64_t> table;
        return table;
    }
};

}  // namespace

void MarketView::readSiteTiles(int firm, bool askUnclaimed, SiteTiles& out) const {
    const int w = width();
    const int h = height();
    const auto tiles =
        static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0);
    out.ownShop.assign(tiles, 0);
    out.customers.assign(tiles, 0);
    out.dominant.assign(tiles, -1);
    out.rivalPull.assign(tiles, 0);
    out.unclaimed.assign(tiles, 0);
    out.stepCost.assign(tiles, minimumStepCost());
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++i) {
            out.ownShop[i] = shopAt(firm, x, y) != -1 ? 1 : 0;
            out.customers[i] = customers(x, y);
            if (out.customers[i] <= 0) {
                continue;  // never asked further
            }
            out.dominant[i] = static_cast<std::int8_t>(dominantFirm(x, y));
            if (out.dominant[i] >= 0 && out.dominant[i] != firm) {
                out.rivalPull[i] = boostedAttraction(out.dominant[i], x, y);
            } else if (out.dominant[i] < 0 && askUnclaimed) {
                out.unclaimed[i] = vellmora::unclaimed(*this, firm, x, y) ? 1 : 0;
            }
        }
    }
}

std::int64_t siteValue(const MarketView& view, const SiteQuery& query, int x, int y) {
    return valueOf(view, LiveTiles(view, query), query, x, y);
}

std::optional<Site> bestSite(const MarketView& view, const SiteQuery& query,
                             const std::function<int()>& draw) {
    const int width = view.width();
    const int height = view.height();
    // Every tile is drawn for, rows from the top and columns from the left, whatever is valued.
    std::vector<int> sampled;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = (draw ? draw() : rng::next()) % kSampleModulus;
            if (r <= kSampleBelowOrAt) {
                sampled.push_back(y * width + x);
            }
        }
    }
    if (sampled.empty()) {
        return std::nullopt;
    }
    const TileSnapshot tiles(view, query);
    const SiteBound bound(view, tiles, query);

    // The sampled tiles that may be sites, the highest bound first; among equal bounds the
    // earlier tile first, as a tie goes to it.
    struct Candidate {
        std::int64_t upper;
        int order;  // position among the sampled tiles
    };
    std::vector<Candidate> candidates;
    candidates.reserve(sampled.size());
    for (std::size_t i = 0; i < sampled.size(); ++i) {
        const int x = sampled[i] % width;
        const int y = sampled[i] / width;
        if (!view.buildable(x, y) || tiles.ownShop(x, y)) {
            continue;
        }
        const std::int64_t upper = bound.upperValue(x, y);
        if (upper >= kMinimumSiteValue) {
            candidates.push_back(Candidate{upper, static_cast<int>(i)});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.upper != b.upper ? a.upper > b.upper : a.order < b.order;
    });

    std::optional<Site> site;
    int siteOrder = 0;
    for (const Candidate& candidate : candidates) {
        if (site.has_value()) {
            if (candidate.upper < site->value) {
                break;  // neither this tile nor any after it can reach the best
            }
            if (candidate.upper == site->value && candidate.order > siteOrder) {
                continue;  // at best a tie, which the earlier tile keeps
            }
        }
        const int x = sampled[static_cast<std::size_t>(candidate.order)] % width;
        const int y = sampled[static_cast<std::size_t>(candidate.order)] / width;
        const std::int64_t value = valueOf(view, tiles, query, x, y);
        if (value == kNoSite) {
            continue;
        }
        if (!site.has_value() || value > site->value ||
            (value == site->value && candidate.order < siteOrder)) {
            site = Site{x, y, value};
            siteOrder = candidate.order;
        }
    }
    return site;
}

}  // namespace vellmora
