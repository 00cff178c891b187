/*
 * Adapts Qt's main-window events to handlers that take plain coordinates and flag bits. Subclasses
 * override the on* handlers, whose defaults do nothing. Mouse input reaches them through an event
 * filter on the central client widget, while keys, resizes and closes come from the window's own
 * overrides. create() runs onCreate and then afterCreate once per process. closeWindow and
 * closeEvent let onClose decide whether a close request goes ahead.
 */
#include "app/framework/window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStatusBar>
#include <QWheelEvent>

namespace vellmora {
namespace {

// Process-wide flag: only the first create() of any Window proceeds, and later calls return -1.
bool windowCreated = false;

}  // namespace

unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // A left press with Shift held gives kLeftButton | kShiftKey.
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kLeftButton;
    if (buttons & Qt::RightButton)
        flags |= kRightButton;
    if (buttons & Qt::MiddleButton)
        flags |= kMiddleButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftKey;
    if (modifiers & Qt::ControlModifier)
        flags |= kControlKey;
    return flags;
}

Window::Window() : client_(new QWidget(this)) {
    client_->setObjectName("client");
    // Mouse tracking lets moves with no button held reach onMouseMove.
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
    setCentralWidget(client_);
}

Window::~Window() = default;

int Window::create() {
    if (windowCreated) {
        return -1;
    }
    windowCreated = true;
    // When onCreate fails, afterCreate is skipped. The flag stays set, so a retry returns -1
    // rather than running onCreate again.
    if (onCreate() == -1) {
        return -2;
    }
    afterCreate();
    return 0;
}

void Window::onLButtonDown(bool, int, int, unsigned) {}
void Window::onRButtonDown(bool, int, int, unsigned) {}
void Window::onLButtonUp(int, int, unsigned) {}
void Window::onRButtonUp(int, int, unsigned) {}
void Window::onMouseMove(int, int, unsigned) {}
void Window::onMouseWheel(int, int, int, unsigned) {}
void Window::onKeyDown(int, bool, int, unsigned) {}
void Window::onKeyUp(int, bool, int, unsigned) {}
void Window::onSize(int, int, int) {}

void Window::closeWindow() {
    closing_ = true;
    close();
}

void Window::closeEvent(QCloseEvent* event) {
    // A close from outside, such as the title bar, asks onClose. If onClose never calls
    // closeWindow, closing_ stays false and the close is refused.
    if (!closing_) {
        onClose();
    }
    // onClose agrees by calling closeWindow(), whose own close() does nothing while this close
    // is under way: the answer is given here.
    event->setAccepted(closing_);
}

void Window::keyPressEvent(QKeyEvent* event) {
    // The repeat count is 2 for auto-repeat and 1 otherwise. Modifiers are passed as Qt's own
    // bits, not the k*Key flags.
    onKeyDown(event->key(), true, event->isAutoRepeat() ? 2 : 1,
              static_cast<unsigned>(event->modifiers()));
}

void Window::keyReleaseEvent(QKeyEvent* event) {
    onKeyUp(event->key(), false, 1, static_cast<unsigned>(event->modifiers()));
}

void Window::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int statusHeight =
        statusBar() != nullptr && statusBar()->isVisible() ? statusBar()->height() : 0;
    // The state is 2 when maximized, else 0. The height counts a visible status bar together with
    // the client area.
    onSize(isMaximized() ? 2 : 0, client_->width(), client_->height() + statusHeight);
}

// Mouse events of the client area, in client coordinates. The second press of a double click
// reaches no handler; both releases do.
bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched != client_) {
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // Qt's buttons() lists the buttons held after the event, so a press includes the
            // pressed button and a release no longer includes the released one.
            const unsigned flags = mouseKeyFlags(mouse->buttons(), mouse->modifiers());
            if (mouse->button() == Qt::LeftButton) {
                onLButtonDown(false, at.x(), at.y(), flags);
            } else if (mouse->button() == Qt::RightButton) {
                onRButtonDown(false, at.x(), at.y(), flags);
            }
            // Presses of other buttons, such as the middle one, are consumed without reaching any
            // handler.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const unsigned flags = mouseKeyFlags(mouse->buttons(), mouse->modifiers());
            if (mouse->button() == Qt::LeftButton) {
                onLButtonUp(at.x(), at.y(), flags);
            } else if (mouse->button() == Qt::RightButton) {
                onRButtonUp(at.x(), at.y(), flags);
            }
            return true;
        }
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            onMouseMove(at.x(), at.y(), mouseKeyFlags(mouse->buttons(), mouse->modifiers()));
            return true;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint at = wheel->position().toPoint();
            // Only vertical wheel movement is passed on, in Qt's angle units, where one notch of a
            // common wheel is 120.
            onMouseWheel(wheel->angleDelta().y(), at.x(), at.y(),
                         mouseKeyFlags(wheel->buttons(), wheel->modifiers()));
            return true;
        }
        default:
            return QMainWindow::eventFilter(watched, event);
    }
}

}  // namespace vellmora
