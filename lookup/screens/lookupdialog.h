#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QLabel;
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

    // A label on the given back colour in the dialogs' label font.
    static QLabel *makeLabel(const QString &text, QWidget *parent);
    static QPushButton *makeButton(const QString &name, const QString &caption, QWidget *parent);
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
    bool belongsHere(QObject *obj) const;
    QHash<int, std::function<void()>> m_keyActions;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace lookup
