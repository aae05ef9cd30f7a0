#pragma once

#include <QWidget>
#include <memory>

class QWindow;

namespace Ui {
class TAboutForm;
}

namespace stadedit {

// A small fixed window with the credit line and an e-mail link to the author. It is made once,
// hidden, shown by Help > About..., and hides itself as soon as another window of the program
// takes the focus.
class TAboutForm : public QWidget {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);
    ~TAboutForm() override;

public slots:
    // Shows the window without modality, in front and active; if it is shown already, only
    // brings it to the front.
    void ShowInFront();
    void FormDeactivate();

private:
    void focusMovedTo(QWindow* focused);

    std::unique_ptr<Ui::TAboutForm> ui;
    bool hadFocus_ = false;
};

}  // namespace stadedit
