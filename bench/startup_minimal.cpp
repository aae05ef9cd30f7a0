// The least a Qt Widgets program does to show a window: the start-up the editor's is held
// against.
#include <QApplication>
#include <QWidget>

#include "bench/exit_once_shown.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    stadedit::ExitOnceShown(window);
    window.show();
    return QApplication::exec();
}
