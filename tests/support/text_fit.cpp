/*
 * Compares the rectangle a control's text needs with the room the control gives it, and describes
 * both when the text does not fit. Labels get their room from their contents and margin, buttons
 * from the style they are drawn with. An empty result means a fit.
 */
#include "support/text_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace stadedit::testing {

namespace {

QString Describe(const QRect& rect) {
    return QString("%1x%2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// QFontMetrics resolves the requested font to the one the control draws with.
QString TextOutside(const QRect& room, const QWidget& control, int flags, const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    // The rectangle may reach beyond the room: left-aligned text 52 wide in a room 40 wide comes
    // back 52 wide, so contains() is false.
    const QRect needed = control.fontMetrics().boundingRect(room, flags, text);
    if (room.contains(needed)) {
        return {};
    }
    // Passing all three at once keeps a %2 inside the control's own text from being replaced.
    return QString("'%1' needs %2 but has %3").arg(text, Describe(needed), Describe(room));
}

QString LabelTextOutside(const QLabel& label) {
    const int margin = label.margin();
    // The margin lies inside the contents: 100x20 with a margin of 2 leaves 96x16.
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags =
        int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    return TextOutside(room, label, flags, label.text());
}

QString IndicatorOutside(const QAbstractButton& button, const QStyleOptionButton& option,
                         QStyle::SubElement indicator) {
    const QRect needed = button.style()->subElementRect(indicator, &option, &button);
    if (button.rect().contains(needed)) {
        return {};
    }
    return QString("its indicator needs %1 but has %2")
        .arg(Describe(needed), Describe(button.rect()));
}

QString ButtonTextOutside(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    // initFrom() takes the state, rectangle and font metrics from the widget, but not the text.
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // The mnemonic flag leaves the marker out of the width: "&Save" is measured as "Save".
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    QString indicator;
    if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        indicator = IndicatorOutside(button, option, QStyle::SE_RadioButtonIndicator);
    } else if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        indicator = IndicatorOutside(button, option, QStyle::SE_CheckBoxIndicator);
    }
    if (!indicator.isEmpty()) {
        return indicator;
    }
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    return TextOutside(room, button, flags, button.text());
}

}  // namespace

QString ClippedText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return LabelTextOutside(*label);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return ButtonTextOutside(*button);
    }
    // A reason rather than an empty string, so a control of another kind never passes as a fit.
    return QString("%1 is neither a label nor a button").arg(control.objectName());
}

}  // namespace stadedit::testing
