// The building ids of the display modes' overlay pictures, step by step: what the map draws and
// what a legend of it shows.
#pragma once

#include <array>
#include <cstdint>

namespace vellmora {

inline constexpr int kOverlayFirmSlots = 4;
// Customers per tile: band 0 is 1 to 9 (and a negative count), band 4 is 40 and more.
inline constexpr int kCustomerBandCount = 5;
inline constexpr int kCustomersPerBand = 10;
inline constexpr std::array<std::int32_t, kCustomerBandCount> kCustomerBandIds = {
    90004, 90003, 90002, 90001, 90000};
// The catchment colour of each company slot.
inline constexpr std::array<std::int32_t, kOverlayFirmSlots> kCatchmentIds = {90002, 90100, 90204,
                                                                              90304};
// Preference: step 1 is 1 to 12, step 5 is 49 to 60 (and above).
inline constexpr int kPreferenceSteps = 5;
inline constexpr int kPreferencePerStep = 12;

constexpr std::int32_t preferenceOverlayId(int firm, int step) {
    return 90000 + 100 * firm + (kPreferenceSteps - step);
}

}  // namespace vellmora
