#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace stadedit {

// A label that works as a hyperlink: blue and underlined under a pointing hand, in its active
// colour while the pointer is on it, and on a click it asks the desktop to open the link built
// from its settings. The windows set it up from their forms alone.
class TRUrllabel : public QLabel {
    Q_OBJECT
    // Forms apply properties in this order, so UrlType is set before MailSubject and a mail
    // label's subject is accepted.
    Q_PROPERTY(bool DetectMouse READ DetectMouse WRITE setDetectMouse)
    Q_PROPERTY(TUrlType UrlType READ UrlType WRITE setUrlType)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QString CustomUrlType READ CustomUrlType WRITE setCustomUrlType)
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(QString MailSubject READ MailSubject WRITE setMailSubject)

public:
    // Unscoped, so that forms can name the values as TRUrllabel::Mail.
    enum TUrlType { Http, Mail, Ftp, Custom };
    Q_ENUM(TUrlType)

    explicit TRUrllabel(QWidget* parent = nullptr);

    bool DetectMouse() const { return detectMouse_; }
    void setDetectMouse(bool detect) { detectMouse_ = detect; }
    TUrlType UrlType() const { return urlType_; }
    void setUrlType(TUrlType type) { urlType_ = type; }
    QString URL() const { return url_; }
    void setURL(const QString& url) { url_ = url; }
    QString CustomUrlType() const { return customUrlType_; }
    void setCustomUrlType(const QString& prefix) { customUrlType_ = prefix; }
    QColor ActiveColor() const { return activeColor_; }
    void setActiveColor(const QColor& color) { activeColor_ = color; }
    QString MailSubject() const { return mailSubject_; }
    // Only a mail link has a subject: on any other kind this tells the user so and keeps the
    // old subject.
    void setMailSubject(const QString& subject);

    // The text handed to the desktop: the pieces joined as they stand, nothing trimmed or
    // encoded, "?Subject=" even with an empty subject.
    QString targetText() const;

signals:
    void OnMouseEnter(stadedit::TRUrllabel* sender);
    void OnMouseLeave(stadedit::TRUrllabel* sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setFontColor(const QColor& color);

    bool detectMouse_ = true;
    TUrlType urlType_ = Http;
    QString url_;
    QString customUrlType_;
    QColor activeColor_{255, 0, 0};
    QString mailSubject_;
    bool pressedInside_ = false;
};

}  // namespace stadedit
