#pragma once

// One tab page of the maintenance screen Hosyu. Each tab is a page class of
// its own file, named by what the tab holds (hosyuopeningtab …
// hosyuclosingtaxtab); the frame makes the six pages, in tab
// order, and calls them at its set-up and load. The page classes carry no
// Q_OBJECT: the meta-object compiler drops the Japanese letters of their
// names, and they need no signals of their own.

#include "platform/ui/screenparts.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QPushButton;
class QToolButton;

namespace maintenance {

class Hosyu;

// A command bar of the maintenance screen or one of its tabs: the buttons
// (widthTwips wide, 450 high) made on owner, each under its key in the
// legend, whose keys keyScreen binds; one widget barName on owner holds the
// legend over the buttons. The buttons come back in the order given.
struct KeyBar
{
    QWidget *bar;
    QList<QPushButton *> buttons;
};
KeyBar makeKeyBar(QWidget *owner, QWidget *keyScreen, const QString &barName, const QString &legendName,
                  std::initializer_list<ui::KeyedCommand> commands, int widthTwips);

class HosyuPage : public QWidget
{
    Q_OBJECT
public:
    HosyuPage(Hosyu *frame, const QString &name);

    // The frame's FormInit: bindings and the formats of the era setting.
    virtual void FormInit() {}
    // The frame's load, after FormInit, in tab order.
    virtual void load() {}
    // The two customer lists (tabs 2 and 3) take the names at the load.
    virtual void setCustomerNames(const QStringList &) {}

    Hosyu *frame() const { return m_frame; }

protected:
    // A hint button of this page at a place in twips; it opens the hint of
    // its own name.
    QToolButton *hintButton(const QString &name, int left, int top);

private:
    Hosyu *m_frame;
};

} // namespace maintenance
