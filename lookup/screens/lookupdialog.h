#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QAbstractItemModel;

namespace lookup {

// Base of the lookup dialogs: a fixed window without minimise and maximise
// buttons that sees its bound keys before its controls, and never closes on
// Enter or Esc by itself: each dialog decides.
class LookupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LookupDialog(QWidget *parent = nullptr);
    ~LookupDialog() override;

    // Binds a key, previewed from now on, to the action that consumes it.
    void bindKey(int key, std::function<void()> action);

    // Geometry in twips, for the dialog's own client area and its children.
    void resizeTwips(int width, int height);
    static void placeTwips(QWidget *w, int left, int top, int width, int height);
    // Widgets side by side, each step twips right of the one before.
    static void placeRowTwips(std::initializer_list<QWidget *> widgets, int left, int top, int width, int height,
                              int step);

    // A framed panel, placed in twips.
    static QWidget *makeFrame(const QString &name, QWidget *parent, int left, int top, int width, int height);
    // A frame of the search fields: the label on its left third, a field of
    // the given type named name on the rest.
    template<class Field>
    static Field *makeLabelledField(const QString &frameName, QWidget *parent, int left, int top, int width,
                                    int height, const QString &label, const QString &name)
    {
        QWidget *frame = makeLabelledFrame(frameName, parent, left, top, width, height, label);
        auto *f = new Field(frame);
        f->setObjectName(name);
        placeTwips(f, 1080, 45, width - 1125, height - 90);
        return f;
    }

    // A label on the given back colour in the dialogs' label font. When the
    // dialog is shown, a text that does not fit its label at that size is
    // drawn smaller until it fits.
    static QLabel *makeLabel(const QString &text, QWidget *parent);
    // The key legend under a row of buttons: the name of each key centred
    // over its button (the buttons already placed, in parent), on a label
    // of the legend's colour named name.
    static QLabel *makeLegend(const QString &name, QWidget *parent,
                              const QList<std::pair<QString, QWidget *>> &keyedButtons, int left, int top,
                              int width, int height);
    // A command of a dialog's command panel: its button's name and caption,
    // and the name of the key that clicks it.
    struct Command
    {
        QString name, caption, key;
    };
    // The command panel: a frame (in twips in parent) holding the buttons
    // side by side, the first at firstButton (in twips in the frame), each
    // step twips right of the one before, and under them the key legend
    // named legendName. The buttons come back in the order given.
    static QList<QPushButton *> makeCommandPanel(const QString &frameName, QWidget *parent, const QRect &frame,
                                                 const QList<Command> &commands, const QRect &firstButton, int step,
                                                 const QString &legendName, const QRect &legend);
    // The count of rows found: read-only, right-aligned, never focused, no
    // input method.
    static QLineEdit *makeCountField(const QString &name, QWidget *parent);
    // A read-only grid: whole rows selected, no editing, vertical scroll bar
    // only; recordSelectors shows the row-header column.
    static QTableView *makeGrid(const QString &name, QAbstractItemModel *model, bool recordSelectors,
                                QWidget *parent);
    // The row of the grid's current cell, -1 when there is none.
    static int currentRow(const QTableView *grid);

protected:
    // Return true to consume the key. The default runs the key's bound
    // action; a key without one passes on.
    virtual bool keyPreview(QKeyEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitLabels();
    static QWidget *makeLabelledFrame(const QString &frameName, QWidget *parent, int left, int top, int width,
                                      int height, const QString &label);
    bool belongsHere(QObject *obj) const;
    QHash<int, std::function<void()>> m_keyActions;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace lookup
