#pragma once

#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

namespace stadedit::testing {

// Closes the next modal message box as soon as it is up and keeps what it showed, so that a
// test never blocks on a dialog. Arm it before the call that opens the box.
class ModalCatcher {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QSize size;
        QFont font;
    };

    void arm();
    int count() const { return count_; }
    const Seen& last() const { return last_; }

private:
    void catchBox();

    QObject context_;  // cancels a pending catch when the catcher goes
    int count_ = 0;
    Seen last_;
};

}  // namespace stadedit::testing
