/*
 * Composes the map frames and hands them to the widget. On the frame thread, onFrame either draws
 * the title picture once, or has drawGame bring the town and the cursor marker up to date in the
 * one kept frame. It adds what changed to an unseen region and posts at most one queued notice to
 * the widget. The widget then calls takeFrame on the GUI thread, which copies only that region
 * into its own image. Every setter takes the view's lock, and several take it again while holding
 * it, as setMarker does through drawNow and zoomAround through setZoom and setView.
 */
#include "app/map_view.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/chip_pictures.h"
#include "app/chip_scaling.h"
#include "app/map_renderer.h"
#include "app/map_widget.h"
#include "app/pixel_copy.h"
#include "app/zoom_steps.h"
#include "game/chip_source.h"

namespace vellmora {

namespace {

// Tiles of border the view origin may go past each edge of the map.
constexpr int kBorderTiles = 5;
// Frames are never made at more screen pixels per point than this.
constexpr double kMaxPixelRatio = 4.0;

// The upper clamp of the view origin, computed wide so that no size can overflow it.
int clampOrigin(int origin, int mapTiles, int viewPixels, int tilePixels) {
    // Example: a 100-tile map, 960 view pixels and 48-pixel tiles give across = 965 / 48 = 20 and
    // highest = 100 - 20 + 5 = 85, so an origin of 90 becomes 85 and one of -8 becomes -5.
    const long long across = (static_cast<long long>(viewPixels) + kBorderTiles) / tilePixels;
    const long long highest = static_cast<long long>(mapTiles) - across + kBorderTiles;
    long long clamped = origin;
    if (clamped > highest) {
        clamped = highest;
    }
    // The lower bound is applied last, so it wins when the map is smaller than the view: a 5-tile
    // map in a 20-tile view gives highest = -10, yet the origin is -5.
    return static_cast<int>(std::max<long long>(clamped, -kBorderTiles));
}

}  // namespace

// All that the frame thread draws with and the state of the frame it keeps, held behind a pointer
// so that the header needs none of these types.
struct MapView::Pictures {
    ChipPictures chips;
    // The renderer is built with a reference to the chips, so chips must stay declared before it
    // to be constructed first.
    MapRenderer renderer{chips};
    // The newest finished frame, brought up to date in place by each new one. It is never
    // shared: the GUI thread copies from it under the lock only what changed.
    QImage frame;
    // The part of the frame that changed since the widget last took it.
    QRegion unseen;
    // Where the marker is drawn into the frame, and its cell (-1: none).
    QRect markerArea;
    // Compared with markerCode_ in drawGame to see whether the marker changed since the last
    // frame.
    int markerShown = -1;
    // The title picture fills the frame (the map must be drawn anew over it).
    bool titleShown = false;
    // The title picture at the device pixel ratio it was scaled for.
    QImage scaledTitle;
    // 0.0 never equals a ratio that setDevicePixelRatio accepts, so the first drawTitle always
    // scales the picture.
    double titleRatio = 0.0;
};

const QImage& MapView::mapChipSheet() const {
    return pictures_->chips.mapChip;
}

// The chips are loaded before the renderer scales its sheets from them, and the widget is made
// last, once the view it points to is complete.
MapView::MapView(const std::string& programFolder, QWidget* parent)
    : pictures_(std::make_unique<Pictures>()), cacheLimit_(MapRenderer::kDefaultCacheLimit) {
    pictures_->chips.load(programFolder);
    pictures_->renderer.scaleSheets();
    widget_ = new MapWidget(this, parent);
}

// The frame thread is stopped before the widget is touched, and forgetView keeps the widget's
// destructor from calling back into this view.
MapView::~MapView() {
    stop();
    if (widget_ != nullptr) {
        widget_->forgetView();
        // A widget made without a parent has no owner but the view.
        if (widget_->parent() == nullptr) {
            delete widget_;
        }
    }
}

QWidget* MapView::widget() const {
    return widget_;
}

// Cleared under the lock, so a frame being composed sees either the widget or null, and never
// posts a notice to a widget on its way out.
void MapView::forgetWidget() {
    lock();
    widget_ = nullptr;
    unlock();
}

// Negative sizes become 0. The widget sits below the toolbar: a height of 600 gives a widget 558
// high placed at y = 42. The ratio is read again because the widget may now be on another screen.
void MapView::setViewSize(int width, int height) {
    lock();
    viewWidth_ = std::max(0, width);
    viewHeight_ = std::max(0, height);
    if (widget_ != nullptr) {
        widget_->setGeometry(0, kMapTop, viewWidth_, std::max(0, viewHeight_ - kMapTop));
        setDevicePixelRatio(widget_->devicePixelRatioF());
    }
    unlock();
}

void MapView::setDevicePixelRatio(double ratio) {
    // Written as a negation so that zero, negative values and NaN are all ignored.
    if (!(ratio > 0.0)) {
        return;
    }
    lock();
    // A ratio of 5 is drawn at 4. Both the tile size in frame pixels and the cache limit depend on
    // the ratio, so both are pushed to the renderer.
    ratio_ = std::min(ratio, kMaxPixelRatio);
    pictures_->renderer.setTileSize(drawnTilePixels());
    pictures_->renderer.setCacheLimit(cacheLimit());
    unlock();
}

int MapView::drawnTilePixels() const {
    // At 100 % zoom and ratio 1.5 a tile is 72 pixels; at 50 % and 1.25 it is 30. The floor of 1
    // keeps the renderer from getting a zero size.
    return std::max(1, static_cast<int>(std::lround(tilePixels() * ratio_)));
}

int MapView::setZoom(int percent) {
    if (!isZoomStep(percent)) {
        return -1;
    }
    lock();
    zoom_ = percent;
    // Only the tile size follows the zoom; the cache limit depends on the ratio alone.
    pictures_->renderer.setTileSize(drawnTilePixels());
    unlock();
    return 0;
}

int MapView::zoomAround(int percent, int clientX, int clientY, int mapWidth, int mapHeight) {
    if (!isZoomStep(percent)) {
        return -1;
    }
    lock();
    // The tile under the point is found with the old tile size, before setZoom. Example: clientX
    // 480, viewX 10, zoom 100 to 200: tileX = 480 / 48 + 10 = 20, the new tile is 96, so the
    // origin becomes 20 - 480 / 96 = 15, and 480 / 96 + 15 is again 20.
    const int tileX = this->tileX(clientX);
    const int tileY = this->tileY(clientY);
    (void)setZoom(percent);
    // The origin that puts the same tile under the point with the new tile size.
    setView(tileX - clientX / tilePixels(), tileY - (clientY - kMapTop) / tilePixels(), mapWidth,
            mapHeight);
    unlock();
    return 0;
}

// The view origin is not clamped again here; the renderer is only told the new size.
void MapView::setMapSize(int width, int height) {
    lock();
    mapWidth_ = width;
    mapHeight_ = height;
    pictures_->renderer.setMapSize(width, height);
    unlock();
}

// Clamped against the map size passed in, not against mapWidth_ and mapHeight_.
void MapView::setView(int x, int y, int mapWidth, int mapHeight) {
    lock();
    viewX_ = clampOrigin(x, mapWidth, viewWidth_, tilePixels());
    viewY_ = clampOrigin(y, mapHeight, viewHeight_, tilePixels());
    unlock();
}

void MapView::setMarker(int x, int y, int code) {
    lock();
    // A marker is kept only when its code is not -1 and its cell lies on the stored map; anything
    // else resets all three fields to -1.
    if (code != -1 && x >= 0 && y >= 0 && x < mapWidth_ && y < mapHeight_) {
        markerX_ = x;
        markerY_ = y;
        markerCode_ = code;
    } else {
        markerX_ = markerY_ = markerCode_ = -1;
    }
    drawNow();
    unlock();
}

void MapView::drawNow() {
    lock();
    // onFrame moves the phase on in game mode, so stepping it back by one keeps it where it was:
    // phase 3 goes to 4, then (4 + 7) % 8 = 3.
    const bool animated = !title_;
    onFrame(0, 0, 0);
    if (animated) {
        phase_ = (phase_ + kAnimationPhases - 1) % kAnimationPhases;
    }
    unlock();
}

void MapView::redrawLayers() {
    lock();
    // The only place the sources are read; changes to their pictures show only after this call.
    pictures_->renderer.update(sources_);
    unlock();
}

void MapView::setTitle(bool on) {
    lock();
    title_ = on;
    unlock();
}

int MapView::addChipSource(ChipSource* source) {
    lock();
    // A null source and one already registered are both refused, so each source appears at most
    // once.
    const bool refused =
        source == nullptr || std::find(sources_.begin(), sources_.end(), source) != sources_.end();
    if (!refused) {
        sources_.push_back(source);
    }
    unlock();
    return refused ? -1 : 0;
}

int MapView::removeChipSource(ChipSource* source) {
    lock();
    const auto found = std::find(sources_.begin(), sources_.end(), source);
    const bool present = found != sources_.end();
    if (present) {
        sources_.erase(found);
    }
    unlock();
    return present ? 0 : -1;
}

void MapView::sortChipSources() {
    lock();
    // Ascending priority; stable_sort keeps sources of equal priority in the order they were
    // added.
    std::stable_sort(
        sources_.begin(), sources_.end(),
        [](const ChipSource* a, const ChipSource* b) { return a->priority() < b->priority(); });
    unlock();
}

QImage MapView::lastFrame() const {
    // const_cast because lock and unlock are not const. QImage::copy makes a deep copy, so later
    // frames drawn in place leave the caller's image as it is.
    auto* self = const_cast<MapView*>(this);
    self->lock();
    QImage frame = pictures_->frame.copy();
    frame.setDevicePixelRatio(ratio_);
    self->unlock();
    return frame;
}

QRegion MapView::takeFrame(QImage& shown) {
    lock();
    framePending_ = false;
    const QImage& frame = pictures_->frame;
    QRegion changed;
    // The whole frame is copied on the first call (a null `shown`), after a resize or after a
    // change of ratio; otherwise only the unseen rectangles are, in frame pixels.
    if (shown.size() != frame.size() || shown.devicePixelRatio() != ratio_) {
        shown = frame.copy();
        shown.setDevicePixelRatio(ratio_);
        changed = shown.rect();
    } else {
        changed = pictures_->unseen;
        for (const QRect& part : changed) {
            copyOpaque(shown, part.x(), part.y(), frame, part.x(), part.y(), part.width(),
                       part.height());
        }
    }
    // Cleared in both cases, so the next notice carries only what changes after this call.
    pictures_->unseen = QRegion();
    unlock();
    return changed;
}

std::size_t MapView::cachedBytes() const {
    auto* self = const_cast<MapView*>(this);
    self->lock();
    const std::size_t bytes = pictures_->renderer.cachedBytes();
    self->unlock();
    return bytes;
}

void MapView::setCacheLimit(std::size_t bytes) {
    lock();
    cacheLimit_ = bytes;
    pictures_->renderer.setCacheLimit(cacheLimit());
    unlock();
}

std::size_t MapView::cacheLimit() const {
    // A limit of 100,000,000 bytes becomes 400,000,000 at ratio 2.
    return static_cast<std::size_t>(static_cast<double>(cacheLimit_) * ratio_ * ratio_);
}

void MapView::drawTitle(QImage& frame) {
    // The title is centred in points and then placed in pixels: a view 1024 wide gives x0 = (1024
    // - 770) / 2 = 127, which is 254 pixels at ratio 2.
    frame.fill(Qt::black);
    Pictures& pictures = *pictures_;
    // The picture is scaled again only when the ratio changed since the last scaling.
    if (pictures.titleRatio != ratio_) {
        pictures.scaledTitle = scalePicture(pictures.chips.title, ratio_);
        pictures.titleRatio = ratio_;
    }
    const QImage& title = pictures.scaledTitle;
    const int x0 = std::max(0, (viewWidth_ - kTitleWidth) / 2);
    const int y0 = std::max(0, (viewHeight_ - kTitleHeight) / 2);
    copyOpaque(frame, static_cast<int>(std::lround(x0 * ratio_)),
               static_cast<int>(std::lround(y0 * ratio_)), title, 0, 0, title.width(),
               title.height());
}

QRegion MapView::drawGame(QImage& frame) {
    Pictures& pictures = *pictures_;
    MapRenderer& renderer = pictures.renderer;
    // Coming from the title, forgetFrame makes the renderer draw the whole map over the title
    // picture.
    if (pictures.titleShown) {
        renderer.forgetFrame();
        pictures.titleShown = false;
    }
    // The marker rectangle is in frame pixels relative to the origin: marker (12, 7), view (10, 5)
    // and a 72-pixel tile give QRect(144, 144, 72, 72).
    QRegion changed = renderer.drawMap(frame, viewX_, viewY_, phase_);
    const int tile = renderer.tileSize();
    const QRect markerArea = markerCode_ == -1 ? QRect()
                                               : QRect((markerX_ - viewX_) * tile,
                                                       (markerY_ - viewY_) * tile, tile, tile);
    const bool markerMoved =
        markerArea != pictures.markerArea || markerCode_ != pictures.markerShown;
    // The old marker is erased by drawing the map under it, unless drawMap already repainted that
    // whole area. An empty old rectangle (no marker before) gives an empty region and is skipped.
    if (markerMoved && !(QRegion(pictures.markerArea) - changed).isEmpty()) {
        renderer.drawArea(frame, viewX_, viewY_, pictures.markerArea, phase_);
        changed += pictures.markerArea & frame.rect();
    }
    // The marker goes over whatever was drawn under it.
    if (markerCode_ != -1 && (markerMoved || changed.intersects(markerArea))) {
        renderer.drawMarker(frame, viewX_, viewY_, markerX_, markerY_, markerCode_);
        changed += markerArea & frame.rect();
    }
    // Kept for the next frame's comparison.
    pictures.markerArea = markerArea;
    pictures.markerShown = markerCode_;
    return changed;
}

int MapView::onFrame(std::uint32_t, std::uint32_t, std::uint32_t framesBehind) {
    // A late frame composes nothing and leaves the phase as it is.
    if (framesBehind != 0) {
        return 0;  // late: skip to catch up
    }
    Pictures& pictures = *pictures_;
    QImage& frame = pictures.frame;
    // 1024 × 600 points at ratio 1.5 give a frame of 1536 × (558 × 1.5) = 1536 × 837 pixels.
    const QSize size(static_cast<int>(std::lround(viewWidth_ * ratio_)),
                     static_cast<int>(std::lround(std::max(0, viewHeight_ - kMapTop) * ratio_)));
    const bool resized = frame.size() != size;
    if (resized) {
        frame = QImage(size, QImage::Format_RGB32);
    }
    QRegion changed;
    if (title_) {
        // The title does not move: drawn once, until the frame is made anew.
        if (resized || !pictures.titleShown || pictures.titleRatio != ratio_) {
            drawTitle(frame);
            changed = frame.rect();
            pictures.titleShown = true;
        }
    } else {
        changed = drawGame(frame);
        // The animation moves on only in game mode and wraps after kAnimationPhases.
        phase_ = (phase_ + 1) % kAnimationPhases;
    }
    // With no widget, nothing is added to unseen and no notice is posted.
    if (widget_ == nullptr || changed.isEmpty()) {
        return 1;
    }
    pictures.unseen += changed;
    // One notice at a time: a GUI thread that is busy for a while then takes all that changed.
    if (!framePending_) {
        framePending_ = true;
        QMetaObject::invokeMethod(
            widget_, [widget = widget_] { widget->takeFrame(); }, Qt::QueuedConnection);
    }
    return 1;
}

}  // namespace vellmora
