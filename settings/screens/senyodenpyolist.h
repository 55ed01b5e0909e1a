#pragma once

#include <QWidget>

namespace ui {
class Grid;
}

namespace settings {

// The catalogue of pre-printed sheets "専用伝票リスト": the work file's
// 専用伝票, read only; a double-click shows the row's sheet in the picture
// window. One shared instance, modeless.
class SenyoDenpyoList : public QWidget
{
    Q_OBJECT
public:
    explicit SenyoDenpyoList(QWidget *parent = nullptr);

    ui::Grid *grid() const { return m_TDBGrid; }
    // Shows the sheet of a row in the picture window.
    void showSheet(int row);

private:
    ui::Grid *m_TDBGrid = nullptr;
};

QWidget *createSenyoDenpyoList();

} // namespace settings
