#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace stadedit {

// Ends the program as soon as `window` has been painted for the first time: the start-up
// benchmark times a program from its start to its window shown, and nothing after. The exit
// is immediate (no destructors run) so that tearing the window down is not timed either.
inline void ExitOnceShown(QWidget& window) {
    class FirstPaint : public QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                // Queued, so that the paint this event starts is finished first.
                QTimer::singleShot(0, [] { std::_Exit(0); });
            }
            return false;
        }
    };
    window.installEventFilter(new FirstPaint);
}

}  // namespace stadedit
