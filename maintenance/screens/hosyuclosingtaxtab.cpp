/*
 * Lets the user list one customer's closing tax lines, tick some and delete them. Read月締消費税 fills
 * the work table w締日消費税, the grid shows that table, and LineDelete締日消費税 works from the ticks
 * stored in it. The link between the two is m_listed, the customer last read successfully, which
 * clearing empties. Whenever the table is changed behind the grid, pending grid edits are settled
 * first and the grid is refreshed afterwards.
 */
#include "maintenance/screens/hosyuclosingtaxtab.h"

#include "core/screens/lookups.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "maintenance/closingtax.h"
#include "maintenance/screens/hosyu.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "platform/ui/worktablesource.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace maintenance {

namespace {

core::Session &S() { return core::session(); }

// Position of the date in the column list set by FormInit, counted from 0 after the tick column;
// it must follow any change of that order.
constexpr int C日付 = 1;
constexpr auto place = ui::placeTwips;

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
              Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    return ui::layout::label(parent, name, text, left, top, width, align);
}

} // namespace

Hosyu締日消費税::Hosyu締日消費税(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tab締日消費税"))
{
    label(this, QStringLiteral("lbl締日顧客名"), QStringLiteral("顧客名"), 240, 300, 900);
    m_txt締日顧客名 = new ui::TextField(this);
    m_txt締日顧客名->setObjectName(QStringLiteral("txt締日顧客名"));
    m_txt締日顧客名->setMaxLength(50);
    place(m_txt締日顧客名, 1230, 300, 3600, 330);
    auto *lookup = ui::makeButton(QStringLiteral("cmd参照消費税保守"), QStringLiteral("顧客"), this);
    lookup->setFocusPolicy(Qt::TabFocus);
    place(lookup, 4920, 240, 900, 450);

    m_ImFrame期間 = new QFrame(this);
    m_ImFrame期間->setObjectName(QStringLiteral("ImFrame期間"));
    place(m_ImFrame期間, 150, 780, 6000, 450);
    label(m_ImFrame期間, QStringLiteral("lbl期間"), QStringLiteral("期間"), 90, 60, 900);
    m_txt開始 = new ui::DateField(m_ImFrame期間);
    m_txt開始->setObjectName(QStringLiteral("txt開始"));
    m_lblから = label(m_ImFrame期間, QStringLiteral("lblから"), QStringLiteral("～"), 2430, 60, 300, Qt::AlignCenter);
    m_txt終了 = new ui::DateField(m_ImFrame期間);
    m_txt終了->setObjectName(QStringLiteral("txt終了"));

    auto button = [this](const QString &name, const QString &caption, int left) {
        auto *b = ui::makeButton(name, caption, this);
        b->setFocusPolicy(Qt::TabFocus);
        place(b, left, 780, 1000, 450);
        return b;
    };
    auto *read = button(QStringLiteral("cmd読込消費税保守"), QStringLiteral("読込"), 6840);
    auto *remove = button(QStringLiteral("cmd行削除消費税保守"), QStringLiteral("行削除"), 7920);
    auto *clear = button(QStringLiteral("cmd消費税保守クリア"), QStringLiteral("クリア"), 9000);

    m_Grid締日消費税 = new ui::Grid(this);
    m_Grid締日消費税->setObjectName(QStringLiteral("Grid締日消費税"));
    m_Grid締日消費税->setRowHeightTwips(315);
    m_Grid締日消費税->setVisibleRows(14);
    m_Grid締日消費税->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the 14 visible rows and one more for the headings: 15 * 315 + 60 = 4785 twips.
    place(m_Grid締日消費税, 240, 1440, 7200, 315 * 15 + 60);
    // A tick is written at once, so 行削除 finds it in the table.
    connect(m_Grid締日消費税, &ui::Grid::afterColumnUpdate, this, [this] { m_Grid締日消費税->commit(); });

    // Wraps a method so that it runs only when the frame is not busy. The test is made at each
    // click, not when the connection is set up, and it covers the buttons alone: direct calls such
    // as the one in load pass it by.
    auto guarded = [this](void (Hosyu締日消費税::*fn)()) {
        return [this, fn] {
            if (!this->frame()->isBusy())
                (this->*fn)();
        };
    };
    connect(lookup, &QPushButton::clicked, this, guarded(&Hosyu締日消費税::cmd参照消費税保守_Click));
    connect(read, &QPushButton::clicked, this, guarded(&Hosyu締日消費税::Read月締消費税));
    connect(remove, &QPushButton::clicked, this, guarded(&Hosyu締日消費税::LineDelete締日消費税));
    connect(clear, &QPushButton::clicked, this, guarded(&Hosyu締日消費税::cmd消費税保守クリア_Click));
}

// May run more than once. The grid gets its source and columns only the first time, and only if
// the work database is open; the date formats and field positions are set again on each run, so
// that they follow the era setting.
void Hosyu締日消費税::FormInit()
{
    db::Database &work = S().gWorkDB;
    const bool era = S().settings.g年号 != u"西暦";
    if (!m_Grid締日消費税->source() && work.isOpen()) {
        m_Grid締日消費税->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w締日消費税")));
        ui::GridColumn tick = ui::GridColumn::check(QStringLiteral("チェック"), QString(), 400);
        // A plain check box: one click ticks it (the grid alone toggles on a double click).
        tick.checkToggle = ui::GridColumn::CheckToggle::Click;
        ui::GridColumn day = ui::GridColumn::date(QStringLiteral("日付"), QStringLiteral("日付"), QStringLiteral("yy/mm/dd"), 1500);
        // The listed values are for reading only; the tick is the one column left open to the
        // user.
        day.locked = true;
        ui::GridColumn item = ui::GridColumn::text(QStringLiteral("商品名"), QStringLiteral("名　　称"), 3400);
        item.locked = true;
        ui::GridColumn amount = ui::GridColumn::number(QStringLiteral("金額"), QStringLiteral("金額"),
                                                       ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1500);
        amount.locked = true;
        m_Grid締日消費税->setColumns({tick, day, item, amount});
    }
    m_Grid締日消費税->setColumnFormat(C日付, era ? QStringLiteral("gee/mm/dd") : QStringLiteral("yy/mm/dd"));
    for (ui::DateField *f : {m_txt開始, m_txt終了}) {
        f->setFormats(era ? QStringLiteral("和暦") : QStringLiteral("西暦"), QStringLiteral("yy/mm/dd"),
                      QStringLiteral("ggg ee年mm月dd日"));
        f->setCalendarTitleFormats(QStringLiteral("yyyy/mm"), QStringLiteral("gee年mm月"));
    }
    // Era dates need wider fields, so what stands to the right moves along. With eras the first
    // field ends at 1050 + 2250 = 3300 and the mark starts at 3330; with Western dates it ends at
    // 2400 and the mark starts at 2430.
    const int width = era ? 2250 : 1350;
    place(m_txt開始, 1050, 60, width, 330);
    place(m_lblから, era ? 3330 : 2430, 60, 300, 330);
    place(m_txt終了, era ? 3600 : 2760, 60, width, 330);
}

void Hosyu締日消費税::load() { cmd消費税保守クリア_Click(); }

// Fills the list for the customer typed in; an empty name does nothing and leaves the present list
// standing. The customer is remembered only when the read reports no error.
void Hosyu締日消費税::Read月締消費税()
{
    const QString name = m_txt締日顧客名->text();
    if (name.isEmpty())
        return;
    // Pending edits belong to the rows about to be replaced, so they are dropped rather than
    // written into the new list.
    m_Grid締日消費税->cancelPending();
    if (!maintenance::Read月締消費税(S().gDataDB, S().gWorkDB, name, m_txt開始->date(), m_txt終了->date()))
        m_listed = name;
    m_Grid締日消費税->refresh();
}

// Deletes for m_listed, not for the name now in the field. If the list was read for one customer
// and another name is typed afterwards, the ticked lines of the first are still the ones meant.
// Nothing happens when the field is empty or no list has been read.
void Hosyu締日消費税::LineDelete締日消費税()
{
    // Writes an edit still open in the grid, since the deletion reads the ticks from the work
    // table.
    m_Grid締日消費税->commit();
    if (m_txt締日顧客名->text().isEmpty() || m_listed.isEmpty())
        return;
    if (maintenance::LineDelete締日消費税(S().gDataDB, S().gWorkDB, m_listed))
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), QStringLiteral("締日消費税"));
    m_Grid締日消費税->refresh();
}

void Hosyu締日消費税::cmd消費税保守クリア_Click()
{
    m_txt締日顧客名->clear();
    m_txt開始->clear();
    m_txt終了->clear();
    // With no listed customer, 行削除 does nothing until the next successful read.
    m_listed.clear();
    m_Grid締日消費税->cancelPending();
    S().gWorkDB.exec(QStringLiteral("DELETE FROM \"w締日消費税\""));
    m_Grid締日消費税->refresh();
}

// Only fills in the name; the lines are fetched when 読込 is pressed. An empty answer leaves the
// field as it was.
void Hosyu締日消費税::cmd参照消費税保守_Click()
{
    const QString name = core::askCustomer();
    if (!name.isEmpty())
        m_txt締日顧客名->setText(name);
}

} // namespace maintenance
