#pragma once

#include <QMainWindow>
#include <memory>

#include "editor/stadium_editor.h"
#include "ui/window_fields.h"

namespace Ui {
class TStadEdit;
}

namespace stadedit {

// The main window: the data folder, the search, the stadium's fields with their change marks
// and Save. It holds no editing logic: each button and change event hands over to the
// StadiumEditor, and failures reach the user through RunHandler's message box.
class TStadEdit : public QMainWindow {
    Q_OBJECT

public:
    explicit TStadEdit(QWidget* parent = nullptr);
    ~TStadEdit() override;

signals:
    // Help > About... was chosen.
    void About1Click();

private:
    void SearchButtonClick();
    void SaveClick();
    void StadNameChange();
    void CapacityChange();
    void StadSeatChange();
    void Exit1Click();
    void useTheDesignedFontHeights();
    void fitTheLabelsToTheirTexts();
    void fitTheClientAreaToTheLayout();
    void keepOnlyTheSelectedRadioButtonInTheTabOrder();

    std::unique_ptr<Ui::TStadEdit> ui;
    WindowFields fields_;
    StadiumEditor editor_;
};

}  // namespace stadedit
