#pragma once

#include <QFrame>

namespace ui {

// A frame inside a screen that code shows, hides and places in twips.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);
    void setGeometryTwips(int left, int top, int width, int height);
    void moveTwips(int left, int top);
    void resizeTwips(int width, int height);

signals:
    // A left click on the panel's own surface, not on a control inside it.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace ui
