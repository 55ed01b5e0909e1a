#pragma once

#include <QWidget>

class QLabel;

namespace core {

// The sheet-picture window: a text about one pre-printed sheet model and
// its two pictures, which the sheet catalogue sets after showing it. It
// keeps the last sheet until its 閉じる unloads it.
class DenpyoImg : public QWidget
{
    Q_OBJECT
public:
    explicit DenpyoImg(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_Label1; }
    QLabel *Picture1() const { return m_Picture1; }
    QLabel *Picture2() const { return m_Picture2; }

    // Loads a picture file into Picture1 or Picture2; false (the picture
    // emptied) when the file cannot be read.
    static bool loadPicture(QLabel *picture, const QString &path);

private:
    QLabel *m_Label1;
    QLabel *m_Picture1;
    QLabel *m_Picture2;
};

QWidget *createDenpyoImg();

} // namespace core
