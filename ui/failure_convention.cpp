#include "ui/failure_convention.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "ui/application_title.h"
#include "ui/windows1252.h"

namespace stadedit {

namespace {

// Our messages quote the user's texts in the data files' code page.
QString MessageOf(const std::exception& failure) {
    if (const auto* unencodable = dynamic_cast<const EUnencodableText*>(&failure)) {
        return QString::fromUtf8(unencodable->what());
    }
    return DecodeWindows1252(failure.what());
}

void ShowFailure(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), FailureText(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

QString FailureText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + ".";
    }
    return message;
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
