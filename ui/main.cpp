/*
 * Makes both windows once, before the event loop starts, and lets the main window's About signal
 * show the second.
 */
#include <QApplication>
#include <QIcon>

#include "datafiles/file_size_limit.h"
#include "ui/about_form.h"
#include "ui/designed_fonts.h"
#include "ui/stad_edit.h"

int main(int argc, char** argv) {
    stadedit::ReportFileSizeLimitAsDiskFull();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/MAINICON"));
    stadedit::SubstituteMissingDesignedFonts();

    // Declared after the application, so both are destroyed before it, as Qt requires of widgets.
    stadedit::TStadEdit StadEdit;
    stadedit::TAboutForm AboutForm;
    QObject::connect(&StadEdit, &stadedit::TStadEdit::About1Click, &AboutForm,
                     &stadedit::TAboutForm::ShowInFront);

    StadEdit.show();
    return QApplication::exec();
}
