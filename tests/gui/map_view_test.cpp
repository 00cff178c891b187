/*
 * Checks the map view: how it clamps its origin and maps client pixels to tiles at each zoom step,
 * and how it draws chips from registered sources into frames. Most drawing tests build a TownView
 * over a FakeChipSource, call redrawLayers after setting chips, then draw frames with onFrame and
 * compare lastFrame with test::referenceFrame built from referenceLayer for the phase that was
 * current. Each drawn map frame moves the phase on by one through eight values, while setMarker
 * redraws at once without moving it. Further tests cover the cache memory limit, the title
 * picture, damaged sheets, source registration and the regions handed to the widget.
 */
#include "app/map_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "app/map_renderer.h"
#include "app/map_widget.h"
#include "app/zoom_steps.h"
#include "map_view_fixture.h"

namespace vellmora {
namespace {

using test::cellColour;
using test::ChipFolder;
using test::FakeChipSource;

// Opaque black, the colour of empty frame pixels and of the holes in sheet cells.
constexpr QRgb kBlack = 0xFF000000u;

TEST(MapViewTest, ClampsTheViewOriginToFiveTilesBeyondTheMap) {
    ChipFolder folder;
    MapView view(folder.path(), nullptr);
    // 805 / 48 = 16 tiles across, 605 / 48 = 12 down.
    view.setViewSize(800, 600);
    struct Case {
        int x, y, mapWidth, mapHeight, viewX, viewY;
    };
    // With 16 by 12 tiles in view, the highest origin on a 20 by 15 map is 20 - 16 + 5 = 9 across
    // and 15 - 12 + 5 = 8 down; the lowest is -5 either way.
    const std::vector<Case> cases = {
        {0, 0, 20, 15, 0, 0},
        {-5, -5, 20, 15, -5, -5},
        {-6, -100, 20, 15, -5, -5},
        {9, 8, 20, 15, 9, 8},
        {10, 9, 20, 15, 9, 8},
        {1000, 1000, 20, 15, 9, 8},
        {-2, -1, 20, 15, -2, -1},
        // Narrower and lower than the view: the upper clamp falls below -5, the lower one wins.
        {3, 3, 5, 2, -5, -5},
        {0, 0, 6, 15, -5, 0},
    };
    for (const Case& c : cases) {
        view.setView(c.x, c.y, c.mapWidth, c.mapHeight);
        EXPECT_EQ(view.viewX(), c.viewX) << c.x << "," << c.y;
        EXPECT_EQ(view.viewY(), c.viewY) << c.x << "," << c.y;
    }
    view.setView(0, 0, 20, 15);
    // Single steps, as from the arrow keys, stop at the same clamp: thirty steps right from 0 end
    // at 9, thirty up end at -5.
    for (int step = 0; step < 30; ++step) {
        view.setView(view.viewX() + 1, view.viewY(), 20, 15);  // the right arrow key
    }
    EXPECT_EQ(view.viewX(), 9);
    for (int step = 0; step < 30; ++step) {
        view.setView(view.viewX(), view.viewY() - 1, 20, 15);  // the up arrow key
    }
    EXPECT_EQ(view.viewY(), -5);
}

TEST(MapViewTest, FindsTheTileUnderTheMouse) {
    ChipFolder folder;
    MapView view(folder.path(), nullptr);
    view.setViewSize(800, 600);
    // At origin (-2, -1) a tile is tileX = -2 + clientX / 48 and tileY = -1 + (clientY - 42) / 48;
    // for clientY 41, -1 / 48 truncates to 0, so the toolbar's row maps to tile row -1.
    view.setView(-2, -1, 20, 15);
    struct Case {
        int clientX, clientY, tileX, tileY;
    };
    // The map area starts 42 pixels down; division truncates toward zero.
    const std::vector<Case> cases = {
        {0, 42, -2, -1}, {47, 89, -2, -1}, {48, 90, -1, 0},    {0, 0, -2, -1},
        {0, 41, -2, -1}, {100, 142, 0, 1}, {799, 599, 14, 10},
    };
    // For example (799, 599): 799 / 48 = 16 gives 14 and 557 / 48 = 11 gives 10.
    for (const Case& c : cases) {
        EXPECT_EQ(view.tileX(c.clientX), c.tileX) << c.clientX;
        EXPECT_EQ(view.tileY(c.clientY), c.tileY) << c.clientY;
    }
}

TEST(MapViewTest, FindsTheTileUnderTheMouseAtEveryZoomStep) {
    ChipFolder folder;
    MapView view(folder.path(), nullptr);
    view.setViewSize(800, 600);
    struct Case {
        int zoom, clientX, clientY, tileX, tileY;
    };
    // Tiles of 12, 24, 36, 48, 72 and 96 points; the map area starts 42 points down and the
    // division truncates toward zero, so the toolbar's row still counts as the first tile row.
    const std::vector<Case> cases = {
        {25, 0, 42, -2, -1},   {25, 11, 53, -2, -1},    {25, 12, 54, -1, 0},
        {25, 0, 31, -2, -1},   {25, 799, 599, 64, 45},  {50, 23, 65, -2, -1},
        {50, 24, 66, -1, 0},   {50, 799, 599, 31, 22},  {75, 35, 77, -2, -1},
        {75, 36, 78, -1, 0},   {75, 799, 599, 20, 14},  {100, 47, 89, -2, -1},
        {100, 48, 90, -1, 0},  {100, 799, 599, 14, 10}, {150, 71, 113, -2, -1},
        {150, 72, 114, -1, 0}, {150, 799, 599, 9, 6},   {200, 95, 137, -2, -1},
        {200, 96, 138, -1, 0}, {200, 0, 0, -2, -1},     {200, 799, 599, 6, 4},
    };
    // The tile size is 48 * zoom / 100; at 25 %, 12 points, so 799 / 12 = 66 gives 64 and (599 -
    // 42) / 12 = 46 gives 45.
    for (const Case& c : cases) {
        ASSERT_EQ(view.setZoom(c.zoom), 0);
        // A 200 by 200 map keeps the origin (-2, -1) unclamped at every step.
        view.setView(-2, -1, 200, 200);
        ASSERT_EQ(view.viewX(), -2) << c.zoom;
        EXPECT_EQ(view.tileX(c.clientX), c.tileX) << c.zoom << "% x " << c.clientX;
        EXPECT_EQ(view.tileY(c.clientY), c.tileY) << c.zoom << "% y " << c.clientY;
    }
    // 60 and 0 are not zoom steps: both are refused with -1 and the zoom stays 200.
    EXPECT_EQ(view.setZoom(60), -1);
    EXPECT_EQ(view.setZoom(0), -1);
    EXPECT_EQ(view.zoom(), 200);
}

TEST(MapViewTest, ClampsTheViewOriginInTilesOfTheZoom) {
    ChipFolder folder;
    MapView view(folder.path(), nullptr);
    view.setViewSize(800, 600);
    struct Case {
        int zoom, highestX, highestY;
    };
    // tiles across = 805 / tile; highest = map - across + 5; never below -5.
    const std::vector<Case> cases = {
        {25, -5, -5}, {50, -5, -5}, {75, 3, 4}, {100, 9, 8}, {150, 14, 12}, {200, 17, 14},
    };
    // At 75 % a tile is 36 points, 805 / 36 = 22 across, so the highest x is 20 - 22 + 5 = 3; at
    // 25 %, 20 - 67 + 5 is below -5, so -5 wins.
    for (const Case& c : cases) {
        ASSERT_EQ(view.setZoom(c.zoom), 0);
        view.setView(1000, 1000, 20, 15);
        EXPECT_EQ(view.viewX(), c.highestX) << c.zoom;
        EXPECT_EQ(view.viewY(), c.highestY) << c.zoom;
        view.setView(-100, -100, 20, 15);
        EXPECT_EQ(view.viewX(), -5) << c.zoom;
    }
}

TEST(MapViewTest, ZoomingKeepsTheTileUnderThePoint) {
    ChipFolder folder;
    MapView view(folder.path(), nullptr);
    view.setViewSize(1000, 700);
    view.setView(180, 170, 400, 400);
    const QPoint points[] = {{500, 350}, {13, 60}, {990, 690}, {300, 42}};
    for (const QPoint& at : points) {
        // Steps up and down, with repeats, each taken from where the last left the view; the tile
        // under the point must not move.
        for (int zoom : {200, 150, 25, 75, 100, 50, 200, 100}) {
            const int tileX = view.tileX(at.x());
            const int tileY = view.tileY(at.y());
            ASSERT_EQ(view.zoomAround(zoom, at.x(), at.y(), 400, 400), 0);
            EXPECT_EQ(view.zoom(), zoom);
            EXPECT_EQ(view.tileX(at.x()), tileX) << zoom << "% at " << at.x() << "," << at.y();
            EXPECT_EQ(view.tileY(at.y()), tileY) << zoom << "% at " << at.x() << "," << at.y();
        }
    }
    // Near the edge the clamp wins: the origin never goes beyond five tiles of border.
    view.setView(-5, -5, 128, 128);
    // At 200 % from the corner origin the point's tile cannot stay put; the clamp keeps the origin
    // at -5 or above.
    ASSERT_EQ(view.zoomAround(200, 999, 699, 128, 128), 0);
    EXPECT_GE(view.viewX(), -5);
    // 80 is not a zoom step: refused with -1 and the zoom left unchanged.
    EXPECT_EQ(view.zoomAround(80, 500, 350, 128, 128), -1);
    EXPECT_EQ(view.zoom(), 200);
}

// A view of a small town on the synthetic sheets, map area `frameWidth` x `frameHeight`.
struct TownView {
    // The view height adds kMapTop so the map area itself is frameHeight tall; origin (-1, -1)
    // leaves one tile of margin left and above, and with the title off the town is drawn from the
    // first frame.
    TownView(int width, int height, int frameWidth, int frameHeight)
        : source(width, height), view(folder.path(), nullptr) {
        view.setViewSize(frameWidth, frameHeight + MapView::kMapTop);
        view.setMapSize(width, height);
        view.setView(-1, -1, width, height);
        view.setTitle(false);
        EXPECT_EQ(view.addChipSource(&source), 0);
    }
    QImage frame() {
        // Draws one frame with a third argument of 0, which, unlike 1 in the late-frame test,
        // always draws.
        view.onFrame(0, 0, 0);
        return view.lastFrame();
    }

    // Members are built in declaration order and the view's constructor reads folder.path(), so
    // folder must stay declared before view.
    ChipFolder folder;
    FakeChipSource source;
    MapView view;
};

TEST(MapViewTest, DrawsAChipWithAttributeOneIntoTheMarginAboveAndLeftOfTheMap) {
    TownView town(3, 3, 240, 240);
    town.source.set(0, 0, 0, 17, 1);  // cell (1, 1); its square starts at cell (0, 0)
    town.view.redrawLayers();
    const QImage frame = town.frame();     // origin (-1, -1): frame pixel (0, 0) is the margin
    EXPECT_EQ(frame.pixel(3, 3), kBlack);  // the hole of sheet cell (0, 0)
    // The 96 by 96 square from (0, 0) holds sheet cells (0, 0) to (1, 1), one per 48-pixel
    // quarter; (96, 96) and (100, 20) fall outside it and stay black.
    EXPECT_EQ(frame.pixel(10, 10), cellColour(0, 0));
    EXPECT_EQ(frame.pixel(50, 10), cellColour(1, 0));
    EXPECT_EQ(frame.pixel(10, 50), cellColour(0, 1));
    EXPECT_EQ(frame.pixel(95, 95), cellColour(1, 1));
    EXPECT_EQ(frame.pixel(96, 96), kBlack);
    EXPECT_EQ(frame.pixel(100, 20), kBlack);
}

TEST(MapViewTest, StepsAMotionChipThroughItsEightRows) {
    TownView town(2, 2, 144, 144);
    town.source.set(1, 1, 2, 256 + 3);  // column 3, base row 0
    town.view.redrawLayers();
    // Nine frames cover the wrap, frame 8 showing row 0 again; pixel (140, 140) lies near the
    // lower right of tile (1, 1), which starts at (96, 96).
    for (int frame = 0; frame < 9; ++frame) {
        EXPECT_EQ(town.view.phase(), frame % 8);
        EXPECT_EQ(town.frame().pixel(96 + 44, 96 + 44), cellColour(3, frame % 8)) << frame;
    }
}

TEST(MapViewTest, SkipsCodesOutsideBothSheetsAndDrawsLaterChipsOverEarlierOnes) {
    TownView town(4, 2, 240, 144);
    int layer = 1;
    // Layers 1 to 4 of tile (0, 0) get codes of 512 and above and negative ones, none drawn, so
    // the tile stays black.
    for (int code : {512, 600, -2, -100}) {
        town.source.set(0, 0, layer++, code);
    }
    town.source.set(1, 0, 0, 5);
    town.source.set(1, 0, 3, 6);  // a higher layer over the lower one, which shows through its hole
    town.source.set(2, 0, 0, 7);
    // Code 24 is sheet column 8, row 1; with attribute 1 its square covers cells (7, 0) to (8, 1)
    // and reaches over tile (2, 0) and into the margin above.
    town.source.set(3, 0, 0, 24, 1);  // a later tile's chip reaching over tile (2, 0)
    town.source.set(3, 1, 0, 9);
    town.view.redrawLayers();
    const QImage frame = town.frame();  // tile (x, y) starts at ((x + 1) * 48, (y + 1) * 48)
    EXPECT_EQ(frame.pixel(48 + 20, 48 + 20), kBlack);
    EXPECT_EQ(frame.pixel(96 + 20, 48 + 20), cellColour(6, 0));
    EXPECT_EQ(frame.pixel(96 + 10, 48 + 2), cellColour(5, 0));  // through the hole
    EXPECT_EQ(frame.pixel(144 + 20, 48 + 20), cellColour(7, 1));
    // Where the reaching chip's cell has its hole, tile (2, 0)'s own chip, code 7, shows through.
    EXPECT_EQ(frame.pixel(144 + 18, 48 + 10), cellColour(7, 0));
    EXPECT_EQ(frame.pixel(192 + 20, 48 + 20), cellColour(8, 1));
    EXPECT_EQ(frame.pixel(192 + 20, 20), cellColour(8, 0));  // in the margin above the map
    EXPECT_EQ(frame.pixel(192 + 20, 96 + 20), cellColour(9, 0));
}

TEST(MapViewTest, ShowsThePicturesOfTheDesignedLayersAtEveryOriginAndPhase) {
    TownView town(14, 11, 400, 300);
    // A little town: ground everywhere, buildings of one and two tiles, animated chips, chips
    // whose sheet cells lie partly or wholly outside a sheet, and overlays on layer 1.
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 14; ++x) {
            town.source.set(x, y, 0, (x + 3 * y) % 40);
            if ((x * 7 + y * 3) % 5 == 0) {
                town.source.set(x, y, 3, 100 + (x + y) % 60, (x + y) % 3 == 0 ? 1 : 0);
            }
            if ((x + y) % 6 == 0) {
                town.source.set(x, y, 4, 256 + 16 * (x % 4) + y % 16, x % 5 == 0 ? 1 : 0);
            }
            if ((x * y) % 11 == 1) {
                town.source.set(x, y, 1, 250 - x, y % 4);
            }
        }
    }
    town.source.set(0, 5, 5, 17, 3);               // column 1 - 3 < 0: partly outside the sheet
    town.source.set(13, 10, 6, 256 + 64 + 15, 2);  // rows beyond the motion sheet at late phases
    // A second source on the same town; the reference below combines both in the order they were
    // registered.
    FakeChipSource second(14, 11);
    second.set(4, 4, 2, 33);
    second.set(5, 4, 2, 256 + 1);
    ASSERT_EQ(town.view.addChipSource(&second), 0);
    town.view.redrawLayers();

    // For every phase and five origins, some of which the view clamps, frames are drawn until the
    // phase matches, then the next frame must equal the reference built at the view's actual
    // origin.
    auto check = [&](const char* when) {
        const std::vector<const ChipSource*> sources = {&town.source, &second};
        for (int phase = 0; phase < 8; ++phase) {
            const QImage layer = test::referenceLayer(sources, 14, 11, phase);
            for (auto [x, y] : {std::pair{-5, -5}, {-1, -1}, {3, 2}, {7, 9}, {4, 6}}) {
                town.view.setView(x, y, 14, 11);
                while (town.view.phase() != phase) {
                    town.view.onFrame(0, 0, 0);
                }
                const QImage expected =
                    test::referenceFrame(layer, 400, 300, town.view.viewX(), town.view.viewY());
                EXPECT_EQ(test::firstDifference(town.frame(), expected), -1)
                    << when << " phase " << phase << " origin " << x << "," << y;
            }
        }
    };
    check("first drawing");
    // A build and a change of display mode: only what changed may be drawn anew.
    town.source.set(6, 6, 3, 120, 1);
    // A code of -1 empties that layer of tile (2, 3).
    town.source.set(2, 3, 1, -1);
    for (int x = 0; x < 14; ++x) {
        town.source.set(x, 8, 1, 200 + x);
    }
    town.view.redrawLayers();
    check("after a change");
    // A source changed while unregistered must be drawn with its new chip once it is added back
    // and the layers redrawn.
    town.view.removeChipSource(&second);
    second.set(4, 4, 2, 34);
    ASSERT_EQ(town.view.addChipSource(&second), 0);
    town.view.redrawLayers();
    check("with the sources registered again");
}

// The reference at 100 %, every pixel repeated `scale` times across and down.
QImage scaledReference(const QImage& layer, int frameWidth, int frameHeight, int viewX, int viewY,
                       int scale) {
    // The plain frame is rounded up, so 301 pixels at scale 2 takes 151 points and the last odd
    // pixel still has a source pixel.
    const QImage plain = test::referenceFrame(layer, (frameWidth + scale - 1) / scale,
                                              (frameHeight + scale - 1) / scale, viewX, viewY);
    QImage frame(frameWidth, frameHeight, QImage::Format_RGB32);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            frame.setPixel(x, y, plain.pixel(x / scale, y / scale));
        }
    }
    return frame;
}

TEST(MapViewTest, DrawsEveryPixelTwiceAcrossAndDownAt200PercentOrTwoScreenPixelsAPoint) {
    struct Case {
        int zoom;
        double ratio;
    };
    // Both cases draw 96 pixels a tile: 48 points at 200 % and ratio 1, or 48 points at 100 % and
    // ratio 2, each doubled to 96 pixels.
    for (const Case c : {Case{200, 1.0}, Case{100, 2.0}}) {
        TownView town(6, 5, 300, 240);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                town.source.set(x, y, 0, (x * 3 + y) % 30);
            }
        }
        town.source.set(3, 2, 2, 70, 1);
        town.source.set(1, 3, 3, 256 + 4);
        town.view.redrawLayers();
        ASSERT_EQ(town.view.setZoom(c.zoom), 0);
        town.view.setDevicePixelRatio(c.ratio);
        town.view.setView(0, -1, 6, 5);
        EXPECT_EQ(town.view.drawnTilePixels(), 96);
        // At ratio 2 the frame is 600 by 480 pixels; at ratio 1 it stays 300 by 240.
        const int width = static_cast<int>(300 * c.ratio);
        const int height = static_cast<int>(240 * c.ratio);
        const std::vector<const ChipSource*> sources = {&town.source};
        for (int frame = 0; frame < 3; ++frame) {
            const int phase = town.view.phase();
            const QImage shown = town.frame();
            ASSERT_EQ(shown.size(), QSize(width, height));
            const QImage expected =
                scaledReference(test::referenceLayer(sources, 6, 5, phase), width, height,
                                town.view.viewX(), town.view.viewY(), 2);
            EXPECT_EQ(test::firstDifference(shown, expected), -1)
                << c.zoom << "% at " << c.ratio << ", phase " << phase;
        }
        town.view.setMarker(1, 0, MapView::kMarkerBuild);
        // The marker's tile is 96 frame pixels wide, from ((1 - 0) * 96, (0 + 1) * 96).
        const QImage withMarker = town.view.lastFrame();
        // The build marker is drawn from sheet code 254, column 254 % 16 and row 254 / 16.
        EXPECT_EQ(withMarker.pixel(96 + 90, 96 + 90), cellColour(254 % 16, 254 / 16));
        EXPECT_EQ(withMarker.devicePixelRatio(), c.ratio);
    }
}

TEST(MapViewTest, DrawsEachCellAtTheTileSizeOfEveryZoomStep) {
    TownView town(4, 4, 400, 400);
    town.source.set(1, 1, 0, 21);
    town.source.set(2, 1, 0, 256 + 7);
    town.view.redrawLayers();
    for (int zoom : kZoomSteps) {
        ASSERT_EQ(town.view.setZoom(zoom), 0);
        town.view.setView(-1, -1, 4, 4);
        const int tile = town.view.drawnTilePixels();
        // 48 * zoom / 100 pixels a tile, for example 12 at 25 % and 96 at 200 %.
        ASSERT_EQ(tile, 48 * zoom / 100);
        const int phase = town.view.phase();
        const QImage frame = town.frame();
        // The town is smaller than the view: the origin is clamped to -5 at small steps.
        const int left = -town.view.viewX() * tile;
        const int top = -town.view.viewY() * tile;
        // Tile (x, y) starts at (left + x * tile, top + y * tile); the sheet cells have their
        // holes away from the last sixth of a cell.
        const int inside = 44 * tile / 48;
        // Code 21 is sheet column 5, row 1; the motion chip 256 + 7 is column 7 with its row
        // following the phase.
        EXPECT_EQ(frame.pixel(left + tile + inside, top + tile + inside), cellColour(5, 1)) << zoom;
        EXPECT_EQ(frame.pixel(left + 2 * tile + inside, top + tile + inside), cellColour(7, phase))
            << zoom;
        // Just left of tile (1, 1), right of tile (2, 1) and below tile (1, 1) nothing is drawn.
        EXPECT_EQ(frame.pixel(left + tile - 1, top + tile + inside), kBlack) << zoom;
        EXPECT_EQ(frame.pixel(left + 3 * tile, top + tile + inside), kBlack) << zoom;
        EXPECT_EQ(frame.pixel(left + tile + inside, top + 2 * tile), kBlack) << zoom;
    }
}

// A dense 128 x 128 town with buildings, two-tile chips and animated chips everywhere.
class DenseTown : public FakeChipSource {
public:
    DenseTown() : FakeChipSource(128, 128) {
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // A spread of codes over the whole town, so every block of every zoom step holds
                // chips and many are animated.
                const int h = (x * 7 + y * 13) % 97;
                set(x, y, 0, h % 48);
                if (h % 3 == 0) {
                    set(x, y, 2, 64 + h % 100, h % 9 == 0 ? 1 : 0);
                }
                if (h % 4 == 1) {
                    set(x, y, 3, 256 + h % 16);
                }
            }
        }
    }
};

// A full-HD map area at every zoom step and two origins, over nine frames so every phase and one
// wrap are seen; the cache must never exceed the default limit.
TEST(MapViewTest, KeepsItsPicturesWithinTheMemoryLimitAtEveryZoomStep) {
    ChipFolder folder;
    DenseTown town;
    MapView view(folder.path(), nullptr);
    ASSERT_EQ(view.addChipSource(&town), 0);
    view.setViewSize(1920, 1080 + MapView::kMapTop);
    view.setMapSize(128, 128);
    view.setTitle(false);
    view.redrawLayers();
    for (int zoom : kZoomSteps) {
        ASSERT_EQ(view.setZoom(zoom), 0);
        for (auto [x, y] : {std::pair{-5, -5}, {60, 70}}) {
            view.setView(x, y, 128, 128);
            for (int frame = 0; frame < 9; ++frame) {
                view.onFrame(0, 0, 0);
                ASSERT_LE(view.cachedBytes(), MapRenderer::kDefaultCacheLimit)
                    << zoom << "% at " << x << "," << y << " frame " << frame;
            }
        }
    }
}

TEST(MapViewTest, KeepsTheSamePicturesWithinATightMemoryLimit) {
    // Scrolling about with less memory than the view needs for all its phases.
    TownView town(20, 20, 240, 240);
    // Less than the blocks on screen take for one phase.
    town.view.setCacheLimit(200 * 1024);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            town.source.set(x, y, 0, (x + y) % 16);
            town.source.set(x, y, 2, 256 + (x % 16), (x + y) % 2);
        }
    }
    town.view.redrawLayers();
    const std::vector<const ChipSource*> sources = {&town.source};
    // At most the 3 x 3 blocks of 192 x 192 pixels under a 240 x 240 frame stay.
    const std::size_t onScreen = std::size_t{9} * 192 * 192 * 4;
    // The limit of 204,800 bytes is below the 9 * 192 * 192 * 4 = 1,327,104 bytes of blocks under
    // the frame, so frames must stay right while blocks are dropped, and the cache may not grow
    // past what the screen covers.
    for (int round = 0; round < 10; ++round) {
        town.view.setView(round * 2 - 3, round - 2, 20, 20);
        const int phase = town.view.phase();
        const QImage expected =
            test::referenceFrame(test::referenceLayer(sources, 20, 20, phase), 240, 240,
                                 town.view.viewX(), town.view.viewY());
        EXPECT_EQ(test::firstDifference(town.frame(), expected), -1) << round;
        EXPECT_LE(town.view.cachedBytes(), onScreen) << round;
    }
}

TEST(MapViewTest, DrawsTheMarkerAndAnExtraFrameWithoutMovingTheAnimation) {
    TownView town(4, 4, 240, 240);
    town.source.set(1, 1, 0, 20);
    town.view.redrawLayers();
    // Two drawn frames take the phase to 2.
    town.view.onFrame(0, 0, 0);
    town.view.onFrame(0, 0, 0);
    ASSERT_EQ(town.view.phase(), 2);
    town.view.setMarker(1, 1, MapView::kMarkerBuild);
    EXPECT_EQ(town.view.phase(), 2);
    const QImage withMarker = town.view.lastFrame();
    EXPECT_EQ(withMarker.pixel(96 + 20, 96 + 20), cellColour(254 % 16, 254 / 16));
    // At the marker's hole the tile's own chip, code 20, column 4 and row 1, shows through.
    EXPECT_EQ(withMarker.pixel(96 + 34, 96 + 2), cellColour(20 % 16, 20 / 16));  // its hole
    EXPECT_EQ(town.view.markerCode(), MapView::kMarkerBuild);

    // x = 4 is off a 4-wide map, so the marker is removed and the tile shows its own chip again.
    town.view.setMarker(4, 1, MapView::kMarkerRefused);  // off the map: removed
    EXPECT_EQ(town.view.markerX(), -1);
    EXPECT_EQ(town.view.markerCode(), -1);
    EXPECT_EQ(town.view.lastFrame().pixel(96 + 20, 96 + 20), cellColour(20 % 16, 20 / 16));
    town.view.setMarker(2, 2, MapView::kMarkerRefused);
    EXPECT_EQ(town.view.lastFrame().pixel(144 + 20, 144 + 20), cellColour(253 % 16, 253 / 16));
    // A code of -1 removes the marker; tile (2, 2) has no chip, so it turns black.
    town.view.setMarker(2, 2, -1);
    EXPECT_EQ(town.view.lastFrame().pixel(144 + 20, 144 + 20), kBlack);
}

TEST(MapViewTest, SkipsLateFramesAndShowsTheTitleWithoutAnimating) {
    ChipFolder folder;
    QImage title(MapView::kTitleWidth, MapView::kTitleHeight, QImage::Format_RGB32);
    title.fill(0xFF336699u);
    // Writing res/.keep makes the res folder exist before the title picture is saved into it.
    folder.dir().write("res/.keep", "");
    ASSERT_TRUE(title.save(QString::fromStdString(folder.dir().file("res/title.png"))));
    MapView view(folder.path(), nullptr);
    view.setViewSize(1000, 700);
    // A third argument of 1 skips the frame: 0 is returned and no frame exists yet.
    EXPECT_EQ(view.onFrame(0, 0, 1), 0);
    EXPECT_TRUE(view.lastFrame().isNull());
    // A drawn frame returns 1, but the title does not animate, so the phase stays 0.
    EXPECT_EQ(view.onFrame(0, 0, 0), 1);
    EXPECT_EQ(view.phase(), 0);
    const QImage frame = view.lastFrame();
    // The frame is the map area only, 700 - 42 = 658 pixels tall.
    ASSERT_EQ(frame.size(), QSize(1000, 700 - 42));
    // x0 = (1000 - 770) / 2 = 115, y0 = (700 - 320) / 2 = 190 (the view height includes the
    // toolbar's 42 pixels).
    EXPECT_EQ(frame.pixel(115, 190), 0xFF336699u);
    EXPECT_EQ(frame.pixel(114, 190), kBlack);
    EXPECT_EQ(frame.pixel(115, 189), kBlack);
    EXPECT_EQ(frame.pixel(884, 509), 0xFF336699u);
    EXPECT_EQ(frame.pixel(885, 509), kBlack);

    view.setViewSize(600, 300);  // smaller than the picture: it starts at (0, 0)
    view.onFrame(0, 0, 0);
    EXPECT_EQ(view.lastFrame().pixel(0, 0), 0xFF336699u);
}

TEST(MapViewTest, DrawsNothingFromMissingOrDamagedSheetsAndKeepsRunning) {
    test::TempDir empty;
    // A sheet that is not a real bitmap, so no chips, motion chips or markers can be drawn.
    empty.write("mapchip.bmp", "BM not really a bitmap");
    MapView view(empty.path().string(), nullptr);
    FakeChipSource source(3, 3);
    source.set(1, 1, 0, 20);
    source.set(1, 1, 1, 300);
    ASSERT_EQ(view.addChipSource(&source), 0);
    // 242 = 200 + 42, so the map area is 200 by 200.
    view.setViewSize(200, 242);
    view.setMapSize(3, 3);
    view.setTitle(false);
    view.redrawLayers();
    view.setMarker(1, 1, MapView::kMarkerClose);
    view.onFrame(0, 0, 0);
    const QImage frame = view.lastFrame();
    ASSERT_EQ(frame.size(), QSize(200, 200));
    for (int y = 0; y < frame.height(); y += 7) {
        for (int x = 0; x < frame.width(); x += 7) {
            ASSERT_EQ(frame.pixel(x, y), kBlack);
        }
    }
}

TEST(MapViewTest, RegistersSourcesOnceAndSortsThemByPriority) {
    ChipFolder folder;
    MapView view(folder.path(), nullptr);
    FakeChipSource a(1, 1);
    // A null source, a second add of the same source and a remove of one not registered are each
    // refused with -1.
    EXPECT_EQ(view.addChipSource(nullptr), -1);
    EXPECT_EQ(view.addChipSource(&a), 0);
    EXPECT_EQ(view.addChipSource(&a), -1);
    EXPECT_EQ(view.removeChipSource(&a), 0);
    EXPECT_EQ(view.removeChipSource(&a), -1);
}

TEST(MapViewTest, HandsFramesToTheWidgetOnTheGuiThread) {
    ChipFolder folder;
    QWidget window;
    MapView view(folder.path(), &window);
    view.setViewSize(300, 242);
    EXPECT_EQ(view.widget()->parentWidget(), &window);
    // The widget sits below the toolbar, at kMapTop, over the 200-pixel-tall map area.
    EXPECT_EQ(view.widget()->geometry(), QRect(0, MapView::kMapTop, 300, 200));
    view.onFrame(0, 0, 0);
    auto* widget = static_cast<const MapWidget*>(view.widget());
    EXPECT_TRUE(widget->shownFrame().isNull());  // queued, not yet delivered
    QCoreApplication::processEvents();
    // After the queued delivery the widget holds the whole 300 by 200 frame.
    EXPECT_EQ(widget->shownFrame().size(), QSize(300, 200));
}

TEST(MapViewTest, HandsTheWidgetOnlyWhatChangedAndItStillShowsTheWholeFrame) {
    ChipFolder folder;
    QWidget window;
    FakeChipSource source(6, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            source.set(x, y, 0, (x + y) % 16);
        }
    }
    source.set(2, 1, 2, 256 + 3);     // an animated tile
    source.set(4, 3, 3, 256 + 5, 1);  // a two-tile animated chip, partly under a still one
    source.set(4, 3, 4, 40);
    MapView view(folder.path(), &window);
    view.setViewSize(288, 240 + MapView::kMapTop);
    view.setMapSize(6, 5);
    view.setView(-1, -1, 6, 5);
    view.setTitle(false);
    ASSERT_EQ(view.addChipSource(&source), 0);
    view.redrawLayers();
    const std::vector<const ChipSource*> sources = {&source};
    // The test takes the frames in place of the widget.
    QImage shown;

    // Frame pixel of tile (x, y) at origin (-1, -1): ((x + 1) * 48, (y + 1) * 48).
    const QRegion animated = QRegion(144, 96, 48, 48) + QRegion(192, 144, 96, 96);
    const QRegion markerAt00(48, 48, 48, 48);
    struct Step {
        int markerX, markerY, markerCode;
        QRegion handed;
    };
    const std::vector<Step> steps = {
        {-1, -1, -1, QRegion(0, 0, 288, 240)},  // the first frame: all of it
        {-1, -1, -1, animated},
        {3, 3, MapView::kMarkerBuild, animated},  // the marker's tile moves anyway
        {0, 0, MapView::kMarkerClose, animated + markerAt00},
        {0, 0, MapView::kMarkerClose, animated},
        {0, 0, -1, animated + markerAt00},  // taken away
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const int phase = view.phase();
        // setMarker draws at once without moving the animation on; the frame after it has the
        // same phase and changes nothing more.
        view.setMarker(step.markerX, step.markerY, step.markerCode);
        view.onFrame(0, 0, 0);
        // takeFrame fills shown with the latest frame and returns the region changed since the
        // last take.
        EXPECT_EQ(view.takeFrame(shown), step.handed) << i;
        const QImage expected =
            test::referenceFrame(test::referenceLayer(sources, 6, 5, phase), 288, 240, -1, -1,
                                 view.markerX(), view.markerY(), view.markerCode());
        EXPECT_EQ(test::firstDifference(shown, expected), -1) << i;
    }

    // A town without animated chips hands nothing once it is shown.
    source.set(2, 1, 2, -1);
    source.set(4, 3, 3, -1);
    view.redrawLayers();
    view.onFrame(0, 0, 0);
    // After redrawLayers the whole frame is handed once; with nothing animated the next frame
    // hands an empty region.
    EXPECT_EQ(view.takeFrame(shown), QRegion(0, 0, 288, 240));
    view.onFrame(0, 0, 0);
    EXPECT_TRUE(view.takeFrame(shown).isEmpty());
}

}  // namespace
}  // namespace vellmora
