#include "ui/failure_convention.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QStyle>
#include <exception>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "ui/application_title.h"
#include "ui/windows1252.h"
#include "ui_common/failure_text.h"

namespace stadedit {

namespace {

// Our messages quote the user's texts in the data files' code page.
QString MessageOf(const std::exception& failure) {
    if (const auto* unencodable = dynamic_cast<const EUnencodableText*>(&failure)) {
        return QString::fromUtf8(unencodable->what());
    }
    return DecodeWindows1252(failure.what());
}

// A window manager draws the caption beside the frame's buttons and shortens one that does not
// fit; QMessageBox leaves room for a close button only. So the box keeps a row as wide as its
// caption in bold, as frames draw it, beside a window-menu icon and three buttons, each about
// a title bar's height square, and the spaces between them, about one more. Its layout being
// a grid is Qt's affair: should it change, the box keeps Qt's own width.
void MakeRoomForTheCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    QFont captionFont = box.font();
    captionFont.setBold(true);
    const int frameButtons = 5 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int caption = QFontMetrics(captionFont).horizontalAdvance(box.windowTitle());
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(caption + frameButtons - margins.left() - margins.right(), 0),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void ShowFailure(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), FailureText(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    MakeRoomForTheCaption(box);
    box.exec();
}

}  // namespace

QString FailureText(const QString& message) {
    return QString::fromStdString(FailureText(message.toStdString()));
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const std::exception& failure) {
        ShowFailure(MessageOf(failure));
    }
}

}  // namespace stadedit
