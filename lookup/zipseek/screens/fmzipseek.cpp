/*
 * Builds and runs the postal code dialog: the user finds a place by code, by reading or by picking
 * prefecture, city and town, and choose hands the result to mod(). load must succeed before the
 * dialog is shown, since it opens both databases and fills the prefecture list. A choice runs
 * downwards: read市町村 refills the cities and empties the towns, read町名 refills the towns,
 * ReadGrid町名 shows one town. Results reach the grid through setRows, and the grid's current row
 * feeds the code field and the address. Keys come in through eventFilter, which passes them to
 * listKey or textKey.
 */
#include "lookup/zipseek/screens/fmzipseek.h"

#include "lookup/screens/arraymodel.h"
#include "lookup/screens/kanabuttons.h"
#include "lookup/zipseek/kanakey.h"
#include "lookup/zipseek/localarea.h"
#include "lookup/zipseek/module.h"
#include "lookup/zipseek/postalsearch.h"
#include "platform/ui/ime.h"
#include "platform/ui/listfield.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/screenparts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace lookup::zipseek {

using ui::makeButton;

namespace {

// Millimetres of the designed layout in twips.
constexpr int mm(double v) { return int(v * 1440 / 25.4 + 0.5); }

QString text(const Row &row, int column) { return row.value(column).toString(); }

} // namespace

FmZipSeek::FmZipSeek(QWidget *parent) : LookupDialog(parent)
{
    setObjectName(QStringLiteral("FmZipSeek"));
    setWindowTitle(QStringLiteral("郵便番号検索"));
    // mm rounds to whole twips: 152 mm become 8617 and 109 mm become 6180.
    resizeTwips(mm(152), mm(109));

    // Top left: the five address fields.
    auto *address = makeFrame(QStringLiteral("ImFrame3D1"), this, 60, 60, 4740, 2580);
    const QStringList labels{QStringLiteral("郵便番号"), QStringLiteral("都道府県"), QStringLiteral("区市町村"),
                             QStringLiteral("町　　　名"), QStringLiteral("番       地")};
    for (int i = 0; i < labels.size(); ++i)
        placeTwips(makeLabel(labels[i], address), 60, 60 + i * 500, 1200, 440);
    m_TXT郵便番号 = new QLineEdit(address);
    m_TXT郵便番号->setObjectName(QStringLiteral("TXT郵便番号"));
    // Any number of digits passes, so that a part of a code can be typed for the search by
    // beginning.
    m_TXT郵便番号->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_TXT郵便番号));
    ui::setImeOpen(m_TXT郵便番号, false);
    placeTwips(m_TXT郵便番号, 1320, 60, 1500, 440);
    const QStringList listNames{QStringLiteral("cmb都道府県"), QStringLiteral("cmb市町村"), QStringLiteral("cmb町名")};
    for (int i = 0; i < 3; ++i) {
        auto *f = new ui::ListField(address);
        f->setObjectName(listNames[i]);
        f->setMode(ui::ListField::Mode::PickOnly);
        f->setMaxVisibleItems(20);
        placeTwips(f, 1320, 560 + i * 500, i == 0 ? 1800 : 3360, 440);
        m_lists[i] = f;
    }
    m_TXT番地 = new QLineEdit(address);
    m_TXT番地->setObjectName(QStringLiteral("TXT番地"));
    ui::dropControlsOnEdit(m_TXT番地);  // it ends the address the screen stores
    placeTwips(m_TXT番地, 1320, 2060, 3360, 440);

    // Top right: the buttons and the key legend.
    const QList<QPushButton *> cmds = makeCommandPanel(
        QStringLiteral("ImFrame3D2"), this, {4860, 60, 3700, 1140},
        {{QStringLiteral("cmd検索"), QStringLiteral("検索"), QStringLiteral("F5")},
         {QStringLiteral("cmdクリア"), QStringLiteral("クリア"), QStringLiteral("F9")},
         {QStringLiteral("cmd選択"), QStringLiteral("選択"), QStringLiteral("F10")},
         {QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), QStringLiteral("ESC")}},
        {60, 60, 880, 700}, 895, QStringLiteral("Label8"), {60, 800, 3580, 280});
    QPushButton *search = cmds[0], *clear = cmds[1], *choose = cmds[2], *close = cmds[3];

    // Right, under the buttons: the two reading fields.
    auto *readings = makeFrame(QStringLiteral("ImFrame3D3"), this, 4860, 1260, 3700, 1380);
    placeTwips(makeLabel(QStringLiteral("区市町村かな"), readings), 60, 120, 1380, 440);
    placeTwips(makeLabel(QStringLiteral("町名かな"), readings), 60, 700, 1380, 440);
    m_TXT市町村かな = new QLineEdit(readings);
    m_TXT市町村かな->setObjectName(QStringLiteral("TXT市町村かな"));
    placeTwips(m_TXT市町村かな, 1500, 120, 2140, 440);
    m_TXT町名かな = new QLineEdit(readings);
    m_TXT町名かな->setObjectName(QStringLiteral("TXT町名かな"));
    placeTwips(m_TXT町名かな, 1500, 700, 2140, 440);

    // The lower half: the result grid.
    m_model = new ArrayModel({{QStringLiteral("郵便番号")}, {QStringLiteral("県かな")}, {QStringLiteral("市町村かな")},
                              {QStringLiteral("町名かな")}, {QStringLiteral("都道府県")}, {QStringLiteral("区市町村名")},
                              {QStringLiteral("町  名")}},
                             this);
    m_Grid = makeGrid(QStringLiteral("Grid"), m_model, true, this);
    placeTwips(m_Grid, 60, 2700, mm(152) - 120, mm(109) - 2760);
    // One entry per PostalColumn, in its order. 0 hides the reading columns; their values stay in
    // the model.
    const int widths[] = {mm(19.6), 0, 0, 0, mm(21.7), mm(52.9), mm(41.0)};
    for (int c = 0; c < kPostalColumns; ++c) {
        if (widths[c])
            m_Grid->setColumnWidth(c, ui::twipsToPixelsX(widths[c], this));
        else
            m_Grid->setColumnHidden(c, true);
    }
    m_Msg検索 = makeSearchNotice(QStringLiteral("Msg検索"), QStringLiteral("検索中です････"), QStringLiteral("#004000"), this);
    placeTwips(m_Msg検索, mm(152) / 2 - 1200, 2700 + (mm(109) - 2760) / 2 - 220, 2400, 440);

    // Up, Down and Enter in the text fields walk this chain through focusNextPrevChild, so a
    // change here changes those keys as well.
    QWidget *order[] = {m_TXT郵便番号, m_lists[0], m_lists[1], m_lists[2], m_TXT番地, m_TXT市町村かな,
                        m_TXT町名かな, search, clear, close, choose, m_Grid};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);

    const auto clearAll = [this] {
        Clear郵便検索();
        m_lists[Prefecture]->setFocus();
    };
    connect(search, &QPushButton::clicked, this, &FmZipSeek::search);
    connect(clear, &QPushButton::clicked, this, clearAll);
    connect(choose, &QPushButton::clicked, this, &FmZipSeek::choose);
    connect(close, &QPushButton::clicked, this, &FmZipSeek::close閉じる);
    bindKey(Qt::Key_F5, [this] { this->search(); });
    bindKey(Qt::Key_F9, clearAll);
    bindKey(Qt::Key_F10, [this] { this->choose(); });
    // Rejects without clearing the hand-over: within the dialog nothing but choose fills it, and
    // choose accepts at once.
    bindKey(Qt::Key_Escape, [this] { reject(); });
    // activated reports a pick by the user, not a change made by code. The prefecture list has no
    // such connection: its cities are rebuilt when it loses the focus.
    connect(m_lists[City], &QComboBox::activated, this, [this] { read町名(); });
    connect(m_lists[Town], &QComboBox::activated, this, [this] { ReadGrid町名(); });
    // A click on the row that is already current changes no row, so the code is copied here as
    // well.
    connect(m_Grid, &QTableView::clicked, this,
            [this](const QModelIndex &i) { m_TXT郵便番号->setText(m_model->value(i.row(), k番号).toString()); });
    // Must follow makeGrid: the selection model belongs to the model set there, and setting
    // another model would replace it and lose this connection.
    connect(m_Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) { currentRowChanged(cur.isValid() ? cur.row() : -1); });
}

bool FmZipSeek::load()
{
    m_data = db::Database::open(mod().mDataPath.toString());
    m_yubin = db::Database::open(mod().mYubinPath.toString());
    if (!m_data.isOpen() || !m_yubin.isOpen())
        return false;
    for (QString &b : m_buffers)
        b.clear();
    Clear郵便検索();
    // The prefectures come first, as ChkLocalEria compares the local area with the names in that
    // list.
    if (!read都道府県() || !ChkLocalEria())
        return false;
    m_TXT郵便番号->setFocus();
    return true;
}

// ---- the grid ----

void FmZipSeek::setRows(QList<QList<db::Value>> rows)
{
    // Keeps currentRowChanged quiet while the first row is made current, so that filling the grid
    // does not overwrite the prefecture and the code.
    m_loading = true;
    m_model->setRows(std::move(rows));
    if (m_model->rowCount() > 0)
        m_Grid->setCurrentIndex(m_model->index(0, k番号));
    m_loading = false;
}

// Shows a search's rows and the empty row after them; a failed search
// leaves the grid as it was.
bool FmZipSeek::showResult(const PostalResult &r)
{
    if (r.error)
        return false;
    QList<Row> rows = r.rows;
    // Three hits make four rows; no hit makes one blank row, which then becomes the current one.
    rows.append(Row(kPostalColumns));
    setRows(std::move(rows));
    return true;
}

// Prefecture and code follow the current row; on the blank last row, whose prefecture is empty,
// both stay as they are.
void FmZipSeek::currentRowChanged(int row)
{
    if (m_loading || row < 0)
        return;
    const QString prefecture = m_model->value(row, k県漢字).toString();
    if (!prefecture.isEmpty()) {
        m_lists[Prefecture]->setText(prefecture);
        m_TXT郵便番号->setText(m_model->value(row, k番号).toString());
    }
}

// Unlike currentRowChanged this takes a blank row too, so a list choice without hits empties the
// code.
void FmZipSeek::codeFromCurrentRow()
{
    m_TXT郵便番号->setText(m_model->value(currentRow(m_Grid), k番号).toString());
}

// ---- the searches ----

void FmZipSeek::Clear郵便検索()
{
    m_lists[City]->clear();
    m_lists[Town]->clear();
    // The prefecture list keeps its items and loses just its text; cities and towns go, since they
    // depend on it.
    m_lists[Prefecture]->setText(QString());
    m_lists[City]->setText(QString());
    m_lists[Town]->setText(QString());
    m_TXT市町村かな->clear();
    m_TXT町名かな->clear();
    m_TXT番地->clear();
    m_TXT郵便番号->clear();
    for (QString &b : m_buffers)
        b.clear();
    setRows({});
}

void FmZipSeek::Seek郵便番号()
{
    const QString code = m_TXT郵便番号->text();
    showNotice(m_Msg検索, true);
    // The qualifier is needed: inside this method the plain name means the method itself.
    const PostalResult r = zipseek::Seek郵便番号(m_yubin, code);
    // A partial code may cover several places, so the three lists are set from a full code's first
    // row alone.
    if (showResult(r) && code.size() == 7 && !r.rows.isEmpty()) {
        m_lists[Prefecture]->setText(text(r.rows.first(), k県漢字));
        m_lists[City]->setText(text(r.rows.first(), k市町村漢字));
        m_lists[Town]->setText(text(r.rows.first(), k町名漢字));
    }
    showNotice(m_Msg検索, false);
}

void FmZipSeek::Seek市町村かな(int mode)
{
    showNotice(m_Msg検索, true);
    const QString reading = mode == 0 ? m_TXT市町村かな->text() : m_TXT町名かな->text();
    const bool ok = showResult(zipseek::Seek市町村かな(m_yubin, mode, reading));
    showNotice(m_Msg検索, false);
    // On success the grid takes the focus, even with no hits; after a failure the user stays in
    // the field.
    if (ok)
        m_Grid->setFocus();
}

void FmZipSeek::search()
{
    setRows({});
    // Exactly one reading must be filled. With both or neither no search runs and the grid stays
    // empty.
    const bool city = !m_TXT市町村かな->text().isEmpty();
    const bool town = !m_TXT町名かな->text().isEmpty();
    if (city && !town)
        Seek市町村かな(0);
    else if (!city && town)
        Seek市町村かな(1);
}

// ---- the lists ----

bool FmZipSeek::read都道府県()
{
    db::Error e;
    const QStringList names = zipseek::read都道府県(m_data, &e);
    if (e)
        return false;
    m_lists[Prefecture]->clear();
    m_lists[Prefecture]->addItems(names);
    // Filling an empty combo box makes its first item current; without this the first prefecture
    // would look chosen.
    m_lists[Prefecture]->setText(QString());
    return true;
}

bool FmZipSeek::ChkLocalEria()
{
    LocalAreaSetting s;
    if (readLocalAreaSetting(m_data, &s))
        return false;
    LocalArea area;
    if (s.hasRow && s.on && !s.area.isNull()) {
        QStringList names;
        for (int i = 0; i < m_lists[Prefecture]->count(); ++i)
            names << m_lists[Prefecture]->itemText(i);
        area = splitLocalArea(s.area.toString(), names);
    }
    if (!area.prefecture.isEmpty())
        m_lists[Prefecture]->setText(area.prefecture);
    // The order matters: with 東京都 and 府中市, read市町村 lists the cities of 東京都 and empties the city
    // text, then 府中市 is set, and read町名 uses both texts for the towns.
    read市町村();
    if (!area.city.isEmpty())
        m_lists[City]->setText(area.city);
    read町名();
    return true;
}

void FmZipSeek::read市町村()
{
    showNotice(m_Msg検索, true);
    const CascadeResult r = zipseek::read市町村(m_yubin, m_lists[Prefecture]->text());
    // Rows may have come along with an error, when the limit was passed: the cities listed so far
    // are shown, while grid and towns keep their content.
    if (r.hadRows) {
        m_lists[City]->clear();
        m_lists[City]->addItems(r.list);
        m_lists[City]->setText(QString());
    }
    if (!r.error) {
        showResult({r.rows, {}});
        m_lists[Town]->clear();
        m_lists[Town]->setText(QString());
    }
    showNotice(m_Msg検索, false);
}

void FmZipSeek::read町名()
{
    showNotice(m_Msg検索, true);
    const CascadeResult r = zipseek::read町名(m_yubin, m_lists[Prefecture]->text(), m_lists[City]->text());
    if (r.hadRows) {
        m_lists[Town]->clear();
        m_lists[Town]->addItems(r.list);
        m_lists[Town]->setText(QString());
    }
    if (!r.error)
        showResult({r.rows, {}});
    showNotice(m_Msg検索, false);
    // Puts the code of the first row into the field, as setRows keeps the row handler silent.
    codeFromCurrentRow();
}

void FmZipSeek::ReadGrid町名()
{
    showNotice(m_Msg検索, true);
    showResult(zipseek::ReadGrid町名(m_yubin, m_lists[Prefecture]->text(), m_lists[City]->text(), m_lists[Town]->text()));
    showNotice(m_Msg検索, false);
    codeFromCurrentRow();
}

// ---- the answer ----

void FmZipSeek::choose()
{
    const int row = currentRow(m_Grid);
    ModZipSeek &m = mod();
    // The code comes from its field, the address from the grid's current row and TXT番地, not from
    // the three lists. Both are stored before accept ends the dialog.
    m.m郵便番号 = m_TXT郵便番号->text();
    m.m住所 = m_model->value(row, k県漢字).toString() + m_model->value(row, k市町村漢字).toString()
        + m_model->value(row, k町名漢字).toString() + m_TXT番地->text();
    accept();
}

void FmZipSeek::close閉じる()
{
    mod().m郵便番号.clear();
    mod().m住所.clear();
    reject();
}

// ---- keys ----

bool FmZipSeek::keyPreview(QKeyEvent *event)
{
    // A prefecture reading being typed takes the Esc for itself.
    if (event->key() == Qt::Key_Escape && !m_buffers[Prefecture].isEmpty())
        return false;
    return LookupDialog::keyPreview(event);
}

void FmZipSeek::typeAhead(List list, QKeyEvent *event)
{
    QString &buffer = m_buffers[list];
    const QString typed = event->text();
    // Typing s and then h gives ﾄ, then ﾄｸ, and the look-up takes the first name whose reading
    // begins with it. A character without a kana adds nothing, so the same reading is looked up
    // again.
    buffer += typed.isEmpty() ? QString() : GetKanaKey(typed.at(0).unicode());
    QString found;
    if (!buffer.isEmpty()) {
        if (list == Prefecture)
            found = Get都道府県名(m_data, buffer);
        else if (list == City)
            found = Get市町村名(m_yubin, buffer);
        else
            found = Get町名(m_yubin, buffer);
    }
    m_lists[list]->setText(found);
    if (found.isEmpty()) {
        // With no match the reading starts afresh at the next key. The town goes on to ReadGrid町名
        // with its emptied text, so that the grid is searched again; the other lists stop here.
        buffer.clear();
        if (list != Town)
            return;
    }
    if (list == Prefecture)
        read市町村();
    else if (list == City)
        read町名();
    else
        ReadGrid町名();
}

bool FmZipSeek::listKey(List list, QKeyEvent *event)
{
    const int key = event->key();
    // Keypad Enter carries the keypad modifier and shifted characters carry Shift, so neither may
    // count as a modified key.
    const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    // Both arrays are indexed by list: Down in the towns goes on to TXT番地, Up in the prefectures
    // back to TXT郵便番号.
    QWidget *next[] = {m_lists[City], m_lists[Town], m_TXT番地};
    QWidget *previous[] = {m_TXT郵便番号, m_lists[Prefecture], m_lists[City]};
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) && plain) {
        // The Tab reason lets the FocusOut branch of eventFilter treat this as leaving the list,
        // so a prefecture's cities are rebuilt.
        next[list]->setFocus(Qt::TabFocusReason);
        m_buffers[list].clear();
        return true;
    }
    if (key == Qt::Key_Up && plain) {
        previous[list]->setFocus(Qt::BacktabFocusReason);
        m_buffers[list].clear();
        return true;
    }
    // Esc reaches a list only while a prefecture reading is pending; in any
    // other case the dialog's own handling closes it.
    if (key == Qt::Key_Escape) {
        if (m_buffers[Prefecture].isEmpty())
            return false;
        m_buffers[list].clear();
        return true;
    }
    // Every character goes to the reading, never into the text.
    if (!event->text().isEmpty() && plain && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        typeAhead(list, event);
        return true;
    }
    return false;
}

bool FmZipSeek::textKey(QLineEdit *field, QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Up) {
        focusNextPrevChild(false);
        return true;
    }
    if (field == m_TXT郵便番号) {
        if (enter) {
            // An empty code would match the whole dictionary by prefix, so Enter moves on to the
            // prefectures instead.
            if (m_TXT郵便番号->text().isEmpty())
                m_lists[Prefecture]->setFocus(Qt::TabFocusReason);
            else
                Seek郵便番号();
            return true;
        }
        if (key == Qt::Key_Down) {
            focusNextPrevChild(true);
            return true;
        }
        return false;
    }
    if (field == m_TXT番地 || field == m_TXT市町村かな) {
        if (enter || key == Qt::Key_Down) {
            focusNextPrevChild(true);
            return true;
        }
        return false;
    }
    // Enter and Down are swallowed, so Enter does not reach the dialog's default button.
    return enter || key == Qt::Key_Down;  // TXT町名かな keeps the focus
}

// The dialog's filter over the whole application sees the fields' events:
// a filter of their own as well would run each handler twice (a prefecture
// left would rebuild its city list twice).
bool FmZipSeek::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != m_lists[i])
            continue;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (listKey(List(i), static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            // Keys must arrive as plain characters for the type-ahead.
            ui::setImeOpen(m_lists[i], false);
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Opening the drop-down or switching windows is no real leaving: the reading typed so
            // far and the city list must survive it.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                break;
            if (i == Prefecture)
                read市町村();
            m_buffers[i].clear();
            break;
        }
        default:
            break;
        }
        return LookupDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *e : {m_TXT郵便番号, m_TXT番地, m_TXT市町村かな, m_TXT町名かな}) {
            if (watched == e && textKey(e, static_cast<QKeyEvent *>(event)))
                return true;
        }
    }
    return LookupDialog::eventFilter(watched, event);
}

} // namespace lookup::zipseek
