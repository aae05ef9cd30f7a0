// A window holding one short line of text: the start-up the editor's is held against. A bare
// QWidget would draw no text, so it would leave out the font set-up that any window with a
// word in it pays for.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench/exit_once_shown.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    QLabel label("Stadium", &window);
    stadedit::ExitOnceShown(window);
    window.show();
    return QApplication::exec();
}
