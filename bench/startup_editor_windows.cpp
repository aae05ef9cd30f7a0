// The Windows editor's start-up as ui_win32/main.cpp makes it, ending once the main window is
// drawn.
#include <windows.h>

#include "bench/exit_once_painted_windows.h"
#include "datafiles/file_size_limit.h"
#include "ui_win32/about_form.h"
#include "ui_win32/application.h"
#include "ui_win32/stad_edit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    stadedit::ReportFileSizeLimitAsDiskFull();
    stadedit::TApplication Application(instance);
    stadedit::TStadEdit StadEdit(Application);
    stadedit::TAboutForm AboutForm(Application);
    StadEdit.OnAbout1Click = [&AboutForm] { AboutForm.ShowInFront(); };
    stadedit::ExitOncePainted(StadEdit.Handle());
    return Application.Run(StadEdit.Handle(), showCommand);
}
