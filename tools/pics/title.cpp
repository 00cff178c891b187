// The title picture.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "game/town_map.h"
#include "tools/pics/art.h"
#include "tools/pics/sheets.h"
#include "tools/pics/style.h"

namespace pics {

namespace {

// The little town behind the name, one letter per tile (see tileId).
const char* const kScene[] = {
    "OoM.mHh~wtP.aHhDj", ".......=.........", "sS_.aFh~tw.S_Hh_f", "o+_.h__~tt.S_ahHw",
    ".......=.........", "MmO.Ha_~ht.So_hHa", "hHa.hh_~wt.SfhaHh",
};
// These must match kScene's row length and row count. tileId indexes kScene without checks, and
// only isRoad guards its range.
constexpr int kSceneWidth = 17;
constexpr int kSceneHeight = 7;

// One shop drawn over the finished scene: tile x and y, a firm index and a size. titlePicture
// packs the last two into the building id.
struct SceneShop {
    int x, y, firm, size;
};
constexpr SceneShop kShops[] = {{2, 2, 0, 2},  {5, 3, 0, 1}, {2, 3, 3, 0},  {12, 2, 1, 1},
                                {15, 2, 2, 2}, {6, 5, 0, 0}, {13, 5, 1, 0}, {12, 3, 2, 0}};

// Cells outside the scene count as not road, so tileId can probe all four neighbours of an edge
// cell without leaving kScene.
bool isRoad(int x, int y) {
    if (x < 0 || y < 0 || x >= kSceneWidth || y >= kSceneHeight) {
        return false;
    }
    const char c = kScene[y][x];
    return c == '.' || c == '=';
}

// Maps one scene letter to the building id placed on its tile. A letter with no case, such as '_',
// gets the default id.
std::int32_t tileId(int x, int y) {
    switch (kScene[y][x]) {
        case '.': {
            // A road's id adds a join mask to 20000: 1 up, 2 right, 4 down, 8 left. The top and
            // bottom rows count as joined beyond the picture, but the left and right edges do not.
            // For example, the '.' at x 3 of the top row has road below and letters on either
            // side, so it gets 20000 + 1 + 4 = 20005.
            const int joins = (isRoad(x, y - 1) || y == 0 ? 1 : 0) | (isRoad(x + 1, y) ? 2 : 0) |
                              (isRoad(x, y + 1) || y == kSceneHeight - 1 ? 4 : 0) |
                              (isRoad(x - 1, y) ? 8 : 0);
            return 20000 + joins;
        }
        case '=':
            return 21000;
        case '~':
            return 30000;
        case 'P':
            return 30001;
        case 'F':
            return 40002;
        case 't':
            return 40000;
        case 'w':
            return 40001;
        case 'j':
            return 40003;
        case 'h':
            return 50000;
        case 'H':
            return 50001;
        case 'a':
            return 50002;
        case 'm':
            return 50003;
        case 'D':
            return 50004;
        case 'M':
            return 50005;
        case 's':
            return 60000;
        case 'S':
            return 60001;
        case 'o':
            return 60002;
        case 'O':
            return 60003;
        case 'k':
            return 60004;
        case '+':
            return 60005;
        case 'f':
            return 60006;
        default:
            return 10000;
    }
}

}  // namespace

QImage titlePicture(const std::string& buildingData, const QImage& still, const QImage& motion,
                    const QString& subtitleText) {
    QImage title(770, 320, QImage::Format_RGB32);
    title.fill(Qt::black);
    vellmora::TownMap town;
    // init answers 0 here on success. On any other answer no tile or shop is placed, and the town
    // is drawn as init left it.
    if (town.init(kSceneWidth, kSceneHeight, buildingData) == 0) {
        for (int y = 0; y < kSceneHeight; ++y) {
            // Placement results are ignored, so a tile the town refuses stays as it was.
            for (int x = 0; x < kSceneWidth; ++x) {
                (void)town.placeBuilding(x, y, tileId(x, y));
            }
        }
        // Shops go on after every tile, so they sit over the letters' buildings. The id packs firm
        // and size: {12, 2, 1, 1} becomes 80000 + 100 + 1 = 80101.
        for (const SceneShop& shop : kShops) {
            (void)town.drawBuildingId(shop.x, shop.y, 80000 + 100 * shop.firm + shop.size);
        }
    }
    const QImage scene = drawTown(town.layers(), kSceneWidth, kSceneHeight, still, motion, 0);
    QPainter p(&title);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The scene is centred on the 770 by 320 canvas. If it is larger, the offsets go negative and
    // it is cropped evenly on both sides.
    p.drawImage(QPoint((770 - scene.width()) / 2, (320 - scene.height()) / 2), scene);

    // A dusk veil over the middle so that the name reads clearly.
    QLinearGradient veil(0, 0, 0, 320);
    // Alpha rises from 40 at the top and bottom edges to 150 between 25% and 70% of the height,
    // that is from y 80 to y 224, which covers the name and the colour band.
    veil.setColorAt(0.0, QColor(16, 20, 40, 40));
    veil.setColorAt(0.25, QColor(16, 20, 40, 150));
    veil.setColorAt(0.7, QColor(16, 20, 40, 150));
    veil.setColorAt(1.0, QColor(16, 20, 40, 40));
    p.fillRect(QRect(0, 0, 770, 320), veil);

    QFont nameFont("Noto Sans CJK JP");
    nameFont.setPixelSize(104);
    nameFont.setBold(true);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath name;
    const QString text = "Vellmora";
    // The advance width centres the name horizontally. The y of 172 is the baseline, so the glyphs
    // rise above it.
    const int textWidth = QFontMetrics(nameFont).horizontalAdvance(text);
    name.addText(QPointF((770 - textWidth) / 2.0, 172), nameFont, text);
    p.setPen(QPen(col("outline"), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The 10-pixel outline is stroked twice: first shifted 4 right and 5 down as a drop shadow,
    // then in place. The fill drawn afterwards covers the inner half of the stroke, leaving a
    // 5-pixel rim outside the letters.
    p.drawPath(name.translated(4, 5));
    p.drawPath(name);
    // The gradient spans y 80 to 175, roughly the glyphs above the baseline. Points beyond those
    // ends take the end colours.
    QLinearGradient face(0, 80, 0, 175);
    face.setColorAt(0.0, QColor(255, 250, 232));
    face.setColorAt(1.0, col("window_lit"));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(name);

    // The four companies' colours as a band under the name.
    const int bandWidth = 90;
    // Centred for four bands: (770 - 360) / 2 = 205. Each band is 84 pixels wide with a 6-pixel
    // gap, at y 192 just under the name.
    const int bandLeft = (770 - 4 * bandWidth) / 2;
    for (int firm = 0; firm < kFirms; ++firm) {
        p.fillRect(QRect(bandLeft + firm * bandWidth, 192, bandWidth - 6, 6), firmColour(firm));
    }

    QFont subFont("Noto Sans CJK JP");
    subFont.setPixelSize(28);
    subFont.setBold(true);
    const QString& sub = subtitleText;
    QPainterPath subtitle;
    const int subWidth = QFontMetrics(subFont).horizontalAdvance(sub);
    subtitle.addText(QPointF((770 - subWidth) / 2.0, 240), subFont, sub);
    // Same stroke-then-fill order as the name, but with a 6-pixel outline and no shadow. The white
    // fill drawn last covers the inner half of the stroke.
    p.setPen(QPen(col("outline"), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(subtitle);
    p.setPen(Qt::NoPen);
    p.setBrush(col("wall_white"));
    p.drawPath(subtitle);
    return title;
}

}  // namespace pics
