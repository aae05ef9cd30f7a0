// The editor's start-up as ui/main.cpp makes it, ending once the main window is shown.
#include <QApplication>
#include <QIcon>

#include "bench/exit_once_shown.h"
#include "datafiles/file_size_limit.h"
#include "ui/about_form.h"
#include "ui/designed_fonts.h"
#include "ui/stad_edit.h"

int main(int argc, char** argv) {
    stadedit::ReportFileSizeLimitAsDiskFull();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/MAINICON"));
    stadedit::SubstituteMissingDesignedFonts();

    stadedit::TStadEdit StadEdit;
    stadedit::TAboutForm AboutForm;
    QObject::connect(&StadEdit, &stadedit::TStadEdit::About1Click, &AboutForm,
                     &stadedit::TAboutForm::ShowInFront);

    stadedit::ExitOnceShown(StadEdit);
    StadEdit.show();
    return QApplication::exec();
}
