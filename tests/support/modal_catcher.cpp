/*
 * Queues a zero-delay timer that fires inside the event loop of the box opened next, where the box
 * is counted, read and closed.
 */
#include "support/modal_catcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace stadedit::testing {

void ModalCatcher::arm() {
    QTimer::singleShot(0, &context_, [this] { catchBox(); });
}

void ModalCatcher::catchBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A timer that finds no message box is spent: arm() is needed again.
    if (box == nullptr) {
        return;
    }
    ++count_;
    last_ = {box->windowTitle(), box->text(), box->icon(), {}, box->size(), box->font()};
    for (auto* button : box->buttons()) {
        last_.buttons << button->text();
    }
    box->done(QMessageBox::Ok);
}

}  // namespace stadedit::testing
