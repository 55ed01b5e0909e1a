/*
 * Provides the common body of the aggregate screens: grid, progress bar, month steps, print panel,
 * command bar and total box, sized from the Look passed in. The constructor creates most of the
 * widgets and wires the clicks, but the month and read buttons get their positions from
 * placeConditionFrame, and the total box exists once makeTotal has run. During a read,
 * showProgress moves the bar; afterwards hideProgress puts it away and showRead shows the outcome.
 * Printing goes from the command bar through the panel to print, with printLayout for the output.
 */
#include "aggregates/screens/aggregatescreen.h"

#include "core/dates.h"
#include "core/screens/navigation.h"
#include "core/screens/printnotice.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace aggregates {

namespace {

constexpr auto place = ui::placeTwips;
constexpr int kButtonWidth = 900;

} // namespace

// `look` is kept in m_look because the key handling and the hint button's click read it after
// construction.
AggregateScreen::AggregateScreen(const Look &look, QWidget *parent) : core::ListScreen(parent), m_look(look)
{
    setObjectName(QString::fromUtf16(look.name));
    setWindowTitle(QString::fromUtf16(look.caption));

    m_Grid明細 = new ui::Grid(this);
    m_Grid明細->setObjectName(QStringLiteral("Grid明細"));
    m_Grid明細->setRowHeightTwips(315);
    m_Grid明細->setVisibleRows(look.gridRows);
    m_Grid明細->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One row more than the visible ones, for the heads, plus 60 for the borders: 12 rows give 315
    // × 13 + 60 = 4155. The print panel, the command bar and the screen's height are all derived
    // from this.
    const int gridHeight = 315 * (look.gridRows + 1) + 60;
    place(m_Grid明細, 120, look.gridTop, look.gridWidth, gridHeight);

    m_Pbar = new QProgressBar(this);
    m_Pbar->setObjectName(QStringLiteral("Pbar"));
    m_Pbar->setRange(0, 100);
    m_Pbar->setTextVisible(false);
    m_Pbar->hide();
    // Ends 60 above the grid (-260 + 200), so gridTop has to leave at least 260 free below
    // whatever stands over it.
    place(m_Pbar, 120, look.gridTop - 260, look.gridWidth, 200);

    // Created without a position; placeConditionFrame sets it once the width of the condition
    // frame is known.
    m_cmdMonBef = ui::makeStepButton(this, QStringLiteral("cmdMonBef"), false);
    m_cmdMonNext = ui::makeStepButton(this, QStringLiteral("cmdMonNext"), true);
    connect(m_cmdMonBef, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(m_cmdMonNext, &QToolButton::clicked, this, [this] { stepMonth(1); });

    m_cmdHint = new QToolButton(this);
    m_cmdHint->setObjectName(QStringLiteral("cmdHint"));
    m_cmdHint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // Without this, a click on the hint would take the focus from the field being edited.
    m_cmdHint->setFocusPolicy(Qt::NoFocus);
    place(m_cmdHint, look.width - 600, 150, 450, 450);
    connect(m_cmdHint, &QToolButton::clicked, this, [this] {
        core::showHint(QString::fromUtf16(m_look.name), QStringLiteral("cmdHint"), QString::fromUtf16(m_look.caption));
    });

    // The print panel over the middle of the grid.
    const ui::PrintPanel panel = ui::makePrintPanel(this, (look.width - 4100) / 2, look.gridTop + gridHeight / 2 - 450,
                                                    [this](int i) { cmd印刷サブ_Click(i); });
    m_SelEnt = panel.panel;
    m_cmd印刷サブ = panel.buttons;

    // The command bar: Esc presses 閉じる on the totals; on the rankings it
    // has no button and closes the screen at once.
    const int barTop = look.gridTop + gridHeight + 240;
    // Whichever branch runs, m_buttons must hold the five command buttons afterwards, because the
    // connections below look them up by object name. For a name it lacks, value() returns null and
    // the click would stay unconnected.
    const bool escButton = look.esc == EscKey::Close;
    QWidget *bar = nullptr;
    if (escButton) {
        QList<std::pair<QPushButton *, QString>> keyed;
        const ui::KeyedCommand commands[] = {{u"F1", u"cmd戻る", u"戻る"},     {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"},
                                             {u"F7", u"cmd印刷", u"印刷"},     {u"F9", u"cmdクリア", u"クリア"},
                                             {u"ESC", u"cmd閉じる", u"閉じる"}};
        bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("cnFunctionKeys"));
        for (const ui::KeyedCommand &k : commands) {
            ui::CommandButton *b = ui::makeCommandButton(bar, QString::fromUtf16(k.name), QString::fromUtf16(k.caption), kButtonWidth);
            b->setFixedHeight(ui::twipsToPixelsY(450, b));
            m_buttons.insert(b->objectName(), b);
            keyed.append({b, QString::fromUtf16(k.key)});
        }
        const auto [legend, buttons] = ui::makeCommandBar(this, QStringLiteral("lblFunctionKeys"), keyed);
        legend->setParent(bar);
        auto *column = new QVBoxLayout(bar);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(legend);
        column->addLayout(buttons);
    } else {
        // 閉じる has an empty key here, as Esc is handled in keyPreview instead of through a button.
        const ui::KeyedCommand commands[] = {{u"F1", u"cmd戻る", u"戻る"},     {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"},
                                             {u"F7", u"cmd印刷", u"印刷"},     {u"F9", u"cmdクリア", u"クリア"},
                                             {u"", u"cmd閉じる", u"閉じる"}};
        bar = ui::makeEscCommandBar(this, this, commands, kButtonWidth, m_buttons);
    }
    place(bar, 120, barTop, look.width - 240, 800);
    // Not part of the bar: it belongs beside the condition frame, where placeConditionFrame puts
    // it, so it is added to m_buttons by hand.
    ui::CommandButton *readButton = ui::makeCommandButton(this, QStringLiteral("cmd読込"), QStringLiteral("読込"), kButtonWidth);
    readButton->setFixedHeight(ui::twipsToPixelsY(450, readButton));
    m_buttons.insert(readButton->objectName(), readButton);

    // Passing `this` as the context ends each connection with the screen, so no handler runs on a
    // destroyed one.
    auto on = [this](const char16_t *name, auto fn) {
        connect(m_buttons.value(QString::fromUtf16(name)), &QPushButton::clicked, this, fn);
    };
    on(u"cmd戻る", [this] { core::navigateBack(this); });
    on(u"cmdメニュー", [this] { core::navigateMenu(this); });
    on(u"cmd印刷", [this] { ui::openPrintPanel(m_SelEnt, m_cmd印刷サブ); });
    on(u"cmdクリア", [this] { clearScreen(); });
    on(u"cmd読込", [this] { read(); });
    on(u"cmd閉じる", [this] { core::navigateClose(this); });

    // The bar is 800 high, which leaves 100 below it. The size is fixed, as everything is placed
    // by absolute position.
    setFixedSize(ui::twipsToPixelsX(look.width, this), ui::twipsToPixelsY(barTop + 900, this));
}

bool AggregateScreen::keyPreview(QKeyEvent *event)
{
    // Esc is taken here for CloseAtOnce alone; with EscKey::Close it goes on to the base class
    // like the other keys, and the bar lists it for cmd閉じる.
    if (m_look.esc == EscKey::CloseAtOnce && event->key() == Qt::Key_Escape) {
        core::closeKeepingHint(this);
        return true;
    }
    return ui::Screen::keyPreview(event);
}

QLabel *AggregateScreen::label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                               Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align);
    place(l, left, top, width, 330);
    return l;
}

QFrame *AggregateScreen::frame(const QString &name)
{
    auto *f = new QFrame(this);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

// Has to run before showRead, which writes to the m_txt合計 created here. The frame is sized but not
// placed, so the caller positions it. With widths of 700 and 2000 the label ends at 730, the box
// spans 790 to 2790 and the frame is 2880 wide.
QFrame *AggregateScreen::makeTotal(const QString &caption, int labelWidth, int boxWidth)
{
    QFrame *f = frame(QStringLiteral("ImFrame3D2"));
    label(f, QStringLiteral("lbl合計"), caption, 30, 60, labelWidth);
    m_txt合計 = totalField(f, QStringLiteral("txt合計"), QStringLiteral("##,###,###,###"));
    place(m_txt合計, labelWidth + 90, 60, boxWidth, 330);
    f->resize(ui::twipsToPixelsX(labelWidth + boxWidth + 180, f), ui::twipsToPixelsY(450, f));
    return f;
}

ui::DateField *AggregateScreen::dateField(QWidget *parent, const QString &name)
{
    auto *field = new ui::DateField(parent);
    field->setObjectName(name);
    return field;
}

void AggregateScreen::setDateStyle(ui::DateField *field, const QString &shortFormat, const QString &longFormat)
{
    // Era display needs exactly "和暦"; every other setting gives Western dates.
    const bool era = core::session().settings.g年号 == u"和暦";
    core::stylePeriodFields({field}, era, shortFormat, longFormat);
}

QString AggregateScreen::dateText(const ui::DateField *field)
{
    // The null check comes first because date() is dereferenced. In Qt's format letters MM is the
    // month; mm would be minutes.
    return field->isNull() ? QString() : field->date()->toString(u"yyyy/MM/dd");
}

// Lays out the condition row from left to right and needs the buttons made by the constructor. A
// frame 5000 wide ends at 5120, so the month steps start at 5180 and 5600 and the read button at
// 6120. The steps are 390 high and sit 30 lower than the frame, which centres them on its 450.
void AggregateScreen::placeConditionFrame(QFrame *frame, int frameWidth)
{
    place(frame, 120, 150, frameWidth, 450);
    const int right = 120 + frameWidth;
    place(m_cmdMonBef, right + 60, 180, 390, 390);
    place(m_cmdMonNext, right + 480, 180, 390, 390);
    place(m_buttons.value(QStringLiteral("cmd読込")), right + 1000, 150, 900, 450);
}

void AggregateScreen::clearWorkTable(const QString &table)
{
    core::session().gWorkDB.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    // The grid has to be refreshed after the delete, or it would go on showing the old rows.
    m_Grid明細->refresh();
}

void AggregateScreen::showRead(const base::Currency &total, const db::Error &error, QWidget *emptyFocus)
{
    // Refreshed before the error check, so that the grid shows the table's present state after a
    // failure too, and so that rowCount below counts the new rows.
    m_Grid明細->refresh();
    if (error) {
        qWarning("%s: the totals were not written: %s", qPrintable(objectName()), qPrintable(error.text()));
        // The box is emptied so that the total of an earlier read does not stand beside a failed
        // one. The focus is not moved by this function in that case.
        m_txt合計->clear();
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), windowTitle());
        return;
    }
    m_txt合計->setValue(total);
    if (m_Grid明細->rowCount() > 0)
        m_Grid明細->setFocus();
    else if (emptyFocus)
        emptyFocus->setFocus();
}

// Takes a percent, as a ProgressShown callback does. The bar's range is 0 to 100, and QProgressBar
// ignores a value outside it. The value is set before show(), so the bar does not appear with the
// one left from the last run.
void AggregateScreen::showProgress(int percent)
{
    m_Pbar->setValue(percent);
    m_Pbar->show();
    // The read does not yield; the bar paints itself as it moves.
    m_Pbar->repaint();
}

void AggregateScreen::hideProgress()
{
    m_Pbar->setValue(100);
    m_Pbar->hide();
}

void AggregateScreen::cmd印刷サブ_Click(int index)
{
    // The panel goes first, so that it is closed before any preview or printing begins.
    m_SelEnt->hide();
    // 0 calls print(false) and 1 calls print(true); from 2 up the click just closes the panel.
    if (index < 2)
        print(index == 1);
}

void AggregateScreen::printLayout(report::Layout &layout, bool preview)
{
    // The preview is a window of its own, not the screen's.
    core::previewOrPrint(layout, preview, windowTitle(), {.parent = this, .previewApart = true});
}

} // namespace aggregates
