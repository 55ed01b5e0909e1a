#pragma once

#include <QColor>
#include <QPushButton>

namespace ui {

// A push button whose back and fore colours can be set by code, and which
// Enter presses while it has the focus, as Space does (the clerk's habit;
// a screen's own key handling still sees the key first).
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr);
    explicit CommandButton(const QString &text, QWidget *parent = nullptr);

    void setBackColor(const QColor &color);
    QColor backColor() const;
    void setForeColor(const QColor &color);
    QColor foreColor() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace ui
