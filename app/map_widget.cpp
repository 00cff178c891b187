/*
 * Shows the map view's frames on the GUI thread. takeFrame pulls the newest frame from the view
 * and turns the changed pixel rectangles into point rectangles to repaint. paintEvent draws those
 * parts of its own copy and paints black where the frame does not reach. The view and the widget
 * each clear the other's pointer when destroyed first.
 */
#include "app/map_widget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "app/map_view.h"

namespace vellmora {

MapWidget::MapWidget(MapView* view, QWidget* parent) : QWidget(parent), view_(view) {
    // With an opaque paint event Qt does not clear the background first, so paintEvent must cover
    // every pixel of its region, which it does with the frame or black.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MapWidget::~MapWidget() {
    if (view_ != nullptr) {
        view_->forgetWidget();
    }
}

void MapWidget::takeFrame() {
    if (view_ == nullptr) {
        return;
    }
    const QRegion changed = view_->takeFrame(frame_);
    if (changed.isEmpty()) {
        return;
    }
    const double ratio = frame_.devicePixelRatio();
    if (ratio == 1.0) {
        update(changed);
        return;
    }
    // toAlignedRect rounds outwards: pixel rect (3, 3, 10, 10) at ratio 1.5 is (2, 2, 6.67, 6.67)
    // in points and is repainted as (2, 2, 7, 7), so no partly covered point is left stale.
    QRegion points;
    for (const QRect& part : changed) {
        points +=
            QRectF(part.x() / ratio, part.y() / ratio, part.width() / ratio, part.height() / ratio)
                .toAlignedRect();
    }
    update(points);
}

bool MapWidget::event(QEvent* event) {
    // Moving to a screen with another density changes the frame's pixel size.
    if (event->type() == QEvent::ScreenChangeInternal && view_ != nullptr) {
        view_->setDevicePixelRatio(devicePixelRatioF());
    }
    return QWidget::event(event);
}

void MapWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double ratio = frame_.devicePixelRatio();
    const QRect covered = QRectF(QPointF(0, 0), frame_.deviceIndependentSize()).toRect();
    // Black only where the frame does not reach: filling the whole widget first would write
    // every pixel twice.
    const QRegion uncovered = event->region() - QRegion(covered);
    for (const QRect& part : uncovered) {
        painter.fillRect(part, Qt::black);
    }
    if (frame_.isNull()) {
        return;
    }
    for (const QRect& part : event->region() & covered) {
        if (ratio == 1.0) {
            painter.drawImage(part.topLeft(), frame_, part);
        } else {
            painter.drawImage(QRectF(part), frame_,
                              QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                                     part.height() * ratio));
        }
    }
}

}  // namespace vellmora
