#pragma once

// The converter part of the maintenance screen's tab "データコンバータ": the
// import of an older edition's data file (edition, path, folder pick, 読込,
// then the balance recalculation offered), the button 変換 to the screen
// データ変換, and the class fill 実行, with the progress panel Cnコンバート
// they share.

#include <QObject>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {
class ListField;
class TextField;
}

namespace maintenance {

class Hosyu;

class HosyuConvert : public QObject
{
    Q_OBJECT
public:
    // Builds the controls on the tab page beside the edition list and the
    // path field the page made.
    HosyuConvert(Hosyu *frame, QWidget *page, ui::ListField *edition, ui::TextField *path);

    void cmbアプリ名_Click();
    void cmdCnv参照_Click();
    void cmdCnv読込_Click();
    void cmdデータ変換_Click();
    void cmd区分追加_Click();

private:
    Hosyu *m_frame;
    ui::ListField *m_cmbアプリ名;
    ui::TextField *m_txtSrcPath;
    QFrame *m_Cnコンバート = nullptr;
    QLabel *m_lblコンバートタイトル = nullptr;
    QLabel *m_Lblコンバート = nullptr;
    QLabel *m_lblコンバート2 = nullptr;
};

} // namespace maintenance
