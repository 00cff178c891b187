// The computer player's links to the game's objects: the town map with its market, and the firm
// reached through the player's controller.
#include <optional>
#include <span>
#include <vector>

#include "data/result_codes.h"
#include "game/competitor_ai.h"
#include "game/controller_table.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_controller.h"
#include "game/firm_policy.h"
#include "game/firm_reach.h"
#include "game/market.h"
#include "game/market_math.h"
#include "game/price_table.h"
#include "game/projection.h"
#include "game/route_graph.h"
#include "game/settlement.h"
#include "game/shop_list.h"
#include "game/town_map.h"

namespace vellmora {
namespace {

class TownMarketView final : public MarketView {
public:
    explicit TownMarketView(const TownMap& map) : map_(map) {}

    int width() const override { return map_.width(); }
    int height() const override { return map_.height(); }
    bool buildable(int x, int y) const override { return map_.buildable(x, y); }
    const DistanceField* distanceField(int x, int y, int limit) const override {
        return map_.routeGraph().field(x, y, limit);
    }
    int minimumStepCost() const override { return map_.routeGraph().minimumFieldCost(); }
    int customers(int x, int y) const override { return map_.customers(x, y); }
    int rentAt(int x, int y) const override { return map_.rentAt(x, y); }
    int shopAt(int firm, int x, int y) const override { return map_.market().shopAt(firm, x, y); }
    int servingShop(int firm, int x, int y) const override {
        return map_.market().servingShop(firm, x, y);
    }
    int preference(int firm, int x, int y) const override {
        return map_.market().preference(firm, x, y);
    }
    int boostedAttraction(int firm, int x, int y) const override {
        return map_.market().boostedAttraction(firm, x, y);
    }
    int dominantFirm(int x, int y) const override { return map_.market().dominantFirm(x, y); }

    // The same answers as the questions above, read straight from the market's grids.
    void readSiteTiles(int firm, bool askUnclaimed, SiteTiles& out) const override {
        const Market& market = map_.market();
        const int w = map_.width();
        const int h = map_.height();
        std::vector<const FirmReach*> reaches(static_cast<std::size_t>(market.slotCount()));
        for (int slot = 0; slot < market.slotCount(); ++slot) {
            const FirmReach* r = market.reach(slot);
            if (r != nullptr && (r->width() != w || r->height() != h)) {
                MarketView::readSiteTiles(firm, askUnclaimed, out);  // not the town's grid
                return;
            }
            reaches[static_cast<std::size_t>(slot)] = r;
        }
        if (market.width() != w || market.height() != h) {
            MarketView::readSiteTiles(firm, askUnclaimed, out);
            return;
        }
        auto reachOf = [&](int slot) -> const FirmReach* {
            return slot >= 0 && slot < market.slotCount() ? reaches[static_cast<std::size_t>(slot)]
                                                          : nullptr;
        };
        const auto tiles = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        out.ownShop.assign(tiles, 0);
        out.customers.assign(tiles, 0);
        out.dominant.assign(tiles, -1);
        out.rivalPull.assign(tiles, 0);
        out.unclaimed.assign(tiles, 0);
        out.stepCost.assign(tiles, 0);
        const RouteGraph& graph = map_.routeGraph();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                out.stepCost[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)] = graph.fieldCost(x, y);
            }
        }
        const std::span<const std::int32_t> customers = map_.customerGrid();
        const FirmReach* own = reachOf(firm);
        for (std::size_t i = 0; i < tiles; ++i) {
            // Market::shopAt: the serving shop where the distance is 0 or none.
            out.ownShop[i] =
                own != nullptr && (own->distance[i] <= 0 ? own->servingShop[i] : -1) != -1 ? 1 : 0;
            out.customers[i] = i < customers.size() ? customers[i] : -1;
            if (out.customers[i] <= 0) {
                continue;
            }
            const int dominant = market.dominantFirmAt(i);
            out.dominant[i] = static_cast<std::int8_t>(dominant);
            if (dominant >= 0 && dominant != firm) {
                const FirmReach* r = reaches[static_cast<std::size_t>(dominant)];
                out.rivalPull[i] = market_math::boostedPull(r->preference[i], r->attraction[i]);
            } else if (dominant < 0 && askUnclaimed) {
                bool unclaimed = true;
                for (int other = 0; other < kSiteFirmSlots && unclaimed; ++other) {
                    const FirmReach* r = reachOf(other);
                    unclaimed = other == firm || r == nullptr || r->preference[i] <= 0;
                }
                out.unclaimed[i] = unclaimed ? 1 : 0;
            }
        }
    }

private:
    const TownMap& map_;
};

// The firm is looked up through the controller at every use: the controller is linked to its
// firm only after the computer player has been loaded.
class ControlledFirm final : public AiFirm {
public:
    ControlledFirm(FirmController& controller, ControllerTable* table)
        : controller_(controller), table_(table) {}

    bool exists() const override { return controller_.firm() != nullptr; }
    int index() const override { return firm().index(); }
    bool withdrawn() const override { return firm().withdrawn(); }
    FirmPolicy& policy() override { return firm().policy(); }
    const FirmPolicy& policy() const override { return firm().policy(); }
    Money cash() const override { return firm().cash(); }
    Money buildOutlay(int size) const override {
        return -firm().finance().priceTable().value(TemplateGroup::BuildShop, size, account::kCash);
    }
    int build(int x, int y, int size) override { return firm().build(x, y, size); }
    int close(int shop) override { return firm().close(shop, false); }
    int setBudgetLevel(int item, int level) override { return firm().setBudgetLevel(item, level); }
    bool shopInUse(int shop) const override { return firm().shops().inUse(shop); }
    Money shopProfit(int shop, int monthsBack) const override {
        return firm().shops().profit(shop, -monthsBack);
    }
    Money lastReportValue(int code) const override {
        return firm().settlement().reportValue(code, 1);
    }
    Money projectResearch(double factor) const override {
        return project(firm().finance(), firm().shops(), account::kResearch, factor);
    }
    std::optional<std::int64_t> firmScoreOf(int slot) const override {
        const FirmController* controller = table_ != nullptr ? table_->controller(slot) : nullptr;
        const Firm* other = controller != nullptr ? controller->firm() : nullptr;
        if (other == nullptr) {
            return std::nullopt;
        }
        return other->policy().firmScore();
    }

private:
    Firm& firm() const { return *controller_.firm(); }

    FirmController& controller_;
    ControllerTable* table_;
};

}  // namespace

std::unique_ptr<MarketView> makeTownMarketView(const TownMap* map) {
    if (map == nullptr) {
        return nullptr;
    }
    return std::make_unique<TownMarketView>(*map);
}

namespace {

std::unique_ptr<AiFirm> makeControlledFirm(FirmController* controller, ControllerTable* table) {
    if (controller == nullptr) {
        return nullptr;
    }
    return std::make_unique<ControlledFirm>(*controller, table);
}

}  // namespace

int CompetitorAi::load(const ParamFile& file, TownMap* map, FirmController* controller,
                       ControllerTable* table) {
    return load(file, makeTownMarketView(map), makeControlledFirm(controller, table));
}

void CompetitorAi::attach(const AiParams& params, TownMap* map, FirmController* controller,
                          ControllerTable* table) {
    attach(params, makeTownMarketView(map), makeControlledFirm(controller, table));
}

}  // namespace vellmora
