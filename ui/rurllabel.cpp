#include "ui/rurllabel.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QUrl>

#include "ui/application_title.h"

namespace stadedit {

namespace {

const QColor kLinkBlue(0, 0, 255);

}  // namespace

TRUrllabel::TRUrllabel(QWidget* parent) : QLabel(parent) {
    setFontColor(kLinkBlue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
}

void TRUrllabel::setMailSubject(const QString& subject) {
    if (urlType_ == Mail) {
        mailSubject_ = subject;
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), "Must be only on MAIL type",
                    QMessageBox::Ok);
    box.exec();
}

QString TRUrllabel::targetText() const {
    switch (urlType_) {
        case Http:
            return "http://" + url_;
        case Mail:
            return "mailto:" + url_ + "?Subject=" + mailSubject_;
        case Ftp:
            return "ftp://" + url_;
        case Custom:
            return customUrlType_ + url_;
    }
    return url_;
}

// Colour first, then the label's own handling, then the listeners: a listener sees the label
// as the user does.
void TRUrllabel::enterEvent(QEnterEvent* event) {
    if (detectMouse_) {
        setFontColor(activeColor_);
    }
    QLabel::enterEvent(event);
    emit OnMouseEnter(this);
}

void TRUrllabel::leaveEvent(QEvent* event) {
    if (detectMouse_) {
        setFontColor(kLinkBlue);
    }
    QLabel::leaveEvent(event);
    emit OnMouseLeave(this);
}

void TRUrllabel::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a press and a release both on the label: letting go elsewhere opens nothing.
// What the desktop makes of the link is its own affair; the result is not looked at.
void TRUrllabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicked = pressedInside_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressedInside_ = false;
    event->accept();
    if (clicked) {
        QDesktopServices::openUrl(QUrl(targetText()));
    }
}

void TRUrllabel::setFontColor(const QColor& color) {
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, color);
    setPalette(colored);
}

}  // namespace stadedit
