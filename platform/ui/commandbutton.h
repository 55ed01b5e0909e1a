#pragma once

#include <QColor>
#include <QPushButton>

namespace ui {

// A push button whose back and fore colours can be set by code.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr);
    explicit CommandButton(const QString &text, QWidget *parent = nullptr);

    void setBackColor(const QColor &color);
    QColor backColor() const;
    void setForeColor(const QColor &color);
    QColor foreColor() const;
};

} // namespace ui
