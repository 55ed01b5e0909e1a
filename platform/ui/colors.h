#pragma once

#include <QColor>

class QWidget;

namespace ui {

// Back and fore colours set by code on any field, frame or label.
void setBackColor(QWidget *w, const QColor &color);
void setForeColor(QWidget *w, const QColor &color);
QColor backColor(const QWidget *w);
QColor foreColor(const QWidget *w);

} // namespace ui
