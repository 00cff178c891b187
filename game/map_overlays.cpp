// The overlays of the map's display modes: pictures of fixed overlay buildings in layer 1.
#include <cstdint>

#include "data/result_codes.h"
#include "game/overlay_ids.h"
#include "game/town_map.h"

namespace vellmora {

namespace {

std::int32_t customerOverlayId(int customers) {
    if (customers == 0) {
        return 0;
    }
    if (customers < 0) {
        return kCustomerBandIds[0];
    }
    const int band = customers / kCustomersPerBand;
    return kCustomerBandIds[static_cast<std::size_t>(
        band < kCustomerBandCount - 1 ? band : kCustomerBandCount - 1)];
}

}  // namespace

void TownMap::drawOverlay(int x, int y, std::int32_t id) {
    const BuildingDef* def = id != 0 ? buildings_->find(id) : nullptr;
    if (def == nullptr) {
        tiles_->layers.clear(x, y, MapLayers::kOverlayLayer);
        return;
    }
    tiles_->layers.set(x, y, MapLayers::kOverlayLayer, chipCodeOf(*def), def->attribute);
}

void TownMap::showCustomers() {
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            drawOverlay(x, y, customerOverlayId(customers(x, y)));
        }
    }
    tiles_->layers.setNormalView(false);
}

void TownMap::showCatchment() {
    const Market& m = market();
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            const int firm = m.dominantFirm(x, y);
            drawOverlay(x, y,
                        firm >= 0 && firm < Market::kFirmSlots
                            ? kCatchmentIds[static_cast<std::size_t>(firm)]
                            : 0);
        }
    }
    tiles_->layers.setNormalView(false);
}

int TownMap::showPreference(int firm) {
    if (firm < 0 || firm >= Market::kFirmSlots) {
        return kRefused;
    }
    const Market& m = market();
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            // 0 clears; 1-12 is step 1 ... 49-60 step 5. Opening a shop can lift a preference
            // above 60 until the month's clamp, so the step is capped to stay on the firm's ids.
            int step = (m.preference(firm, x, y) + kPreferencePerStep - 1) / kPreferencePerStep;
            if (step > kPreferenceSteps) {
                step = kPreferenceSteps;
            }
            drawOverlay(x, y, step <= 0 ? 0 : preferenceOverlayId(firm, step));
        }
    }
    tiles_->layers.setNormalView(false);
    return kOk;
}

}  // namespace vellmora
