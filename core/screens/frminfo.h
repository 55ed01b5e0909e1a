#pragma once

#include <QWidget>

namespace core {

// The version box: the program's name, version and date of last update, a
// short help text, and a banner that opens the maker's web site. Closed
// with the window frame's close control.
class FrmInfo : public QWidget
{
    Q_OBJECT
public:
    explicit FrmInfo(QWidget *parent = nullptr);

    // Lays the box out and fills its texts; run once, when it loads.
    void SetDinfo();

    // The maker's web site, the one the main menu's banner opens.
    static QString makerSite();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

QWidget *createFrmInfo();

} // namespace core
