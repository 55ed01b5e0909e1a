/*
 * Lays out the company settings on two tab pages and moves them between the widgets and the 自社情報
 * row, with 設定値 as the carrier in both directions. Opening runs build, then Clear設定 for lists and
 * defaults, then Read設定 for the stored row; saving runs fields, two checks, a confirmation and two
 * writes to different databases. The session supplies both databases and the settings in memory. A
 * snapshot and two remembered counters decide on activation whether the fields are read again, and
 * on saving whether a counter is written.
 */
#include "settings/screens/settinginfo.h"

#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "core/settingsload.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "settings/env.h"
#include "platform/ui/screenparts.h"
#include "core/screens/screenparts.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace settings {

using core::closeKeepingHint;
using core::showHint;
using ui::makeButton;
using ui::makePickList;
using ui::fillList;
using ui::FieldFrame;

namespace {

// Serves both as the screen's object name and as the key passed along when a hint is shown.
const QString kName = QStringLiteral("SettingInfo");
const QString kCaption = QStringLiteral("設定");

// The range belongs to the widget, and 登録 does not test rates or indents again; a new number field
// therefore needs its limits here.
ui::NumberField *makeNumber(const QString &name, const QString &format, qint64 min, qint64 max, QWidget *parent)
{
    auto *n = new ui::NumberField(parent);
    n->setObjectName(name);
    n->setFormats(format);
    n->setRange(min, max);
    n->setAlignment(Qt::AlignRight);
    n->setMaximumWidth(110);
    return n;
}

// The box has no text of its own, since the frame around it or a label beside it shows the
// caption.
QCheckBox *makeCheck(const QString &name, QWidget *parent)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(name);
    return c;
}

// An empty field gives Null, which the saving code keeps apart from 0.
db::Value valueOf(const ui::NumberField *f)
{
    const auto v = f->value();
    if (!v)
        return {};
    // Units are ten-thousandths, so a remainder of 0 means a whole number: 10 is held as 100000
    // units and goes out as the integer 10, while 1.5 is 15000 units and goes out as a Double.
    if (v->units() % 10000 == 0)
        return db::Value(qint64(v->units() / 10000));
    return db::Value(v->toDouble());
}

// The reverse of valueOf: Null empties the field, so a column without a value can be read and
// saved again without turning into 0.
void setValue(ui::NumberField *f, const db::Value &v)
{
    if (v.isNull())
        f->clear();
    else
        f->setDoubleValue(v.toDouble());
}

// The tab pages' grid: label frames placed by row and column.
struct PageGrid
{
    // Parent of the frames made here, and what the page functions hand back as the finished tab.
    QWidget *page;
    QGridLayout *grid;
    // The frame takes one row and span columns; a span of 2 covers both columns of a page.
    FieldFrame *frame(int row, int column, const QString &name, const QString &caption, int span = 1)
    {
        auto *f = new FieldFrame(name, caption, page);
        grid->addWidget(f, row, column, 1, span);
        return f;
    }
    // A frame "fra<name>" holding one check box.
    QCheckBox *check(int row, int column, const QString &name, const QString &caption)
    {
        FieldFrame *f = frame(row, column, QStringLiteral("fra") + name, caption);
        QCheckBox *box = makeCheck(name, f);
        f->add(box);
        // The stretch takes the rest of the row, so the box stays at the left beside its caption.
        f->row()->addStretch();
        return box;
    }
};

// A tab page with its hint button named hintName in the top left corner.
PageGrid hintedPage(const QString &hintName, QStyle *style)
{
    // Made without a parent, because addTab in build takes the page over. The hint button fills
    // row 0, which is why both pages place their frames from row 1 on.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *hint = makeButton(hintName, QString(), page);
    hint->setIcon(style->standardIcon(QStyle::SP_MessageBoxQuestion));
    grid->addWidget(hint, 0, 0, Qt::AlignLeft);
    return {page, grid};
}

} // namespace

// The order matters: the widgets must exist before Clear設定 fills them, and the defaults must be in
// place before Read設定, which keeps a field's present value for some empty columns.
SettingInfo::SettingInfo(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(kName);
    setWindowTitle(kCaption);
    // The screen maps no keys of its own.
    setPreviewKeys({});
    build();
    Clear設定();
    Read設定();
}

void SettingInfo::build()
{
    auto *root = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // The first string of each pair is the object name by which the connections below find the
    // button, so the two places have to agree.
    const std::pair<const char *, const char *> defs[] = {
        {"cmd戻る", "戻る"}, {"cmdメニュー", "ﾒﾆｭｰ"}, {"cmd登録", "登録"},
        {"cmd削除", "削除"}, {"cmdクリア", "クリア"}, {"cmd閉じる", "閉じる"},
    };
    for (const auto &[name, caption] : defs)
        buttons->addWidget(makeButton(QString::fromUtf8(name), QString::fromUtf8(caption), this));
    root->addLayout(buttons);

    m_SSTab = new QTabWidget(this);
    m_SSTab->setObjectName(QStringLiteral("SSTab"));
    // The pages join the screen's object tree here, ahead of the lookups below. Their indexes 0
    // and 1 are also what 登録 uses to bring a refused field's tab to the front.
    m_SSTab->addTab(page1(), QStringLiteral("設定 １"));
    m_SSTab->addTab(page2(), QStringLiteral("設定 ２"));
    m_SSTab->setCurrentIndex(0);
    root->addWidget(m_SSTab);

    // Finds a button by object name at any depth below the screen, so those on the tab pages are
    // reached too. A name that matches no button gives connect a null sender, and the action would
    // never run.
    auto on = [this](const char *name, auto slot) {
        connect(findChild<QAbstractButton *>(QString::fromUtf8(name)), &QAbstractButton::clicked, this, slot);
    };
    on("cmd戻る", [this] { core::navigateBack(this); });
    on("cmdメニュー", [this] { core::navigateMenu(this); });
    on("cmd登録", [this] { 登録(); });
    on("cmd削除", [this] { 削除(); });
    // Resets the fields only; the stored row keeps its values until 登録.
    on("cmdクリア", [this] { Clear設定(); });
    on("cmd閉じる", [this] { closeKeepingHint(this); });
    on("cmdHint", [] { showHint(kName, QStringLiteral("cmdHint"), kCaption); });
    on("cmdHint2", [] { showHint(kName, QStringLiteral("cmdHint2"), kCaption); });
    on("CSCmdBtn3", [this] { pickDataFile(); });
    on("CSCmdBtn4", [this] { pickYubinFile(); });
}

// Most choice lists are left empty here and get their items from Clear設定; 請求書合計表記 is the exception
// and is filled at once. The first rows are numbered by hand, the later ones by the row counter.
QWidget *SettingInfo::page1()
{
    PageGrid g = hintedPage(QStringLiteral("cmdHint"), style());

    // The labels make the frame read as one comparison: the first rate applies to days before the
    // date in the middle, the second from that date on.
    FieldFrame *tax = g.frame(1, 0, QStringLiteral("imContainer3D1"), QStringLiteral("税　率"), 2);
    m_txt税率 = makeNumber(QStringLiteral("txt税率"), QStringLiteral("##"), 0, k税率Max, tax);
    tax->add(m_txt税率);
    tax->add(new QLabel(QStringLiteral("%   <")));
    tax->add(new QLabel(QStringLiteral("実施日付")));
    m_txt税実施 = new ui::DateField(tax);
    m_txt税実施->setObjectName(QStringLiteral("txt税実施"));
    tax->add(m_txt税実施);
    tax->add(new QLabel(QStringLiteral("<=   税率")));
    m_txt税率2 = makeNumber(QStringLiteral("txt税率2"), QStringLiteral("##"), 0, k税率Max, tax);
    tax->add(m_txt税率2);
    tax->add(new QLabel(QStringLiteral("%")));
    tax->row()->addStretch();

    FieldFrame *mode = g.frame(2, 0, QStringLiteral("imContainer3D2"), QStringLiteral("税処理"), 2);
    m_cmb税区分 = makePickList(QStringLiteral("cmb税区分"), mode);
    m_cmb税端数 = makePickList(QStringLiteral("cmb税端数"), mode);
    m_cmb税処理 = makePickList(QStringLiteral("cmb税処理"), mode);
    mode->add(m_cmb税区分);
    mode->add(m_cmb税端数);
    mode->add(m_cmb税処理);
    mode->row()->addStretch();

    FieldFrame *total = g.frame(3, 0, QStringLiteral("imContainer3D3"), QStringLiteral("請求書合計表記"));
    m_cmb請求書合計 = makePickList(QStringLiteral("cmb請求書合計"), total);
    m_cmb請求書合計->addItems(items請求書合計());
    total->add(m_cmb請求書合計, 1);
    FieldFrame *era = g.frame(3, 1, QStringLiteral("imContainer3D4"), QStringLiteral("年   号"));
    m_cmb年号 = makePickList(QStringLiteral("cmb年号"), era);
    era->add(m_cmb年号, 1);

    int row = 4;
    m_chk顧客登録 = g.check(row, 0, QStringLiteral("chk顧客登録"), QStringLiteral("顧客の自動登録"));
    m_chk担当登録 = g.check(row, 1, QStringLiteral("chk担当登録"), QStringLiteral("担当の自動登録"));
    ++row;
    m_chk入金金種登録 = g.check(row, 0, QStringLiteral("chk入金金種登録"), QStringLiteral("入金金種自動登録"));
    m_chk顧客区分登録 = g.check(row, 1, QStringLiteral("chk顧客区分登録"), QStringLiteral("顧客区分の自動登録"));
    ++row;
    m_chk商品登録 = g.check(row, 0, QStringLiteral("chk商品登録"), QStringLiteral("商品の自動登録"));
    m_chk敬称登録 = g.check(row, 1, QStringLiteral("chk敬称登録"), QStringLiteral("敬称の自動登録"));
    ++row;
    m_chk単位登録 = g.check(row, 0, QStringLiteral("chk単位登録"), QStringLiteral("単位の自動登録"));
    m_chk売上実績 = g.check(row, 1, QStringLiteral("chk売上実績"), QStringLiteral("売上実績を使用する"));
    ++row;

    FieldFrame *list = g.frame(row, 0, QStringLiteral("imContainer3D5"), QStringLiteral("商品参照リスト"), 2);
    const QString boxCaptions[] = {QStringLiteral("売上実績"), QStringLiteral("すべての商品"), QStringLiteral("クイック指定")};
    // The index is also the number stored in 商品参照リスト. The boxes are not tied to each other, and
    // Entry設定 takes the lowest ticked index: with 0 and 1 both ticked, 0 is stored.
    for (int i = 0; i < 3; ++i) {
        list->add(new QLabel(boxCaptions[i]));
        m_商品参照リスト[i] = makeCheck(QStringLiteral("chk商品参照リスト(%1)").arg(i), list);
        list->add(m_商品参照リスト[i]);
    }
    list->row()->addStretch();
    ++row;

    m_chk商品区分登録 = g.check(row, 0, QStringLiteral("chk商品区分登録"), QStringLiteral("商品区分の自動登録"));
    ++row;
    FieldFrame *slipMax = g.frame(row, 0, QStringLiteral("imContainer3D6"), QStringLiteral("売上伝票最大番号"));
    // The same ceiling, k番号MAXMax, is tested once more in Chk番号MAX before a changed counter is
    // stored.
    m_txt売上伝票番号MAX = makeNumber(QStringLiteral("txt売上伝票番号MAX"), QStringLiteral("#######"), 0, k番号MAXMax, slipMax);
    slipMax->add(m_txt売上伝票番号MAX);
    FieldFrame *estMax = g.frame(row, 1, QStringLiteral("imContainer3D7"), QStringLiteral("見積書最大番号"));
    m_txt見積番号max = makeNumber(QStringLiteral("txt見積番号max"), QStringLiteral("#######"), 0, k番号MAXMax, estMax);
    estMax->add(m_txt見積番号max);
    ++row;

    FieldFrame *area = g.frame(row, 0, QStringLiteral("imContainer3D8"), QStringLiteral("郵便番号辞書エリア"), 2);
    m_chkYubinEria = makeCheck(QStringLiteral("chkYubinEria"), area);
    area->add(m_chkYubinEria);
    area->add(new QLabel(QStringLiteral(" エリア名")));
    m_txtYubinEriaName = new ui::TextField(area);
    m_txtYubinEriaName->setObjectName(QStringLiteral("txtYubinEriaName"));
    area->add(m_txtYubinEriaName, 1);
    ++row;

    FieldFrame *memo = g.frame(row, 0, QStringLiteral("imContainer3D9"), QStringLiteral("メモのインデント文字数 (0～6)"));
    m_numメモインデント数 = makeNumber(QStringLiteral("numメモインデント数"), QStringLiteral("####0"), 0, kインデントMax, memo);
    memo->add(m_numメモインデント数);
    memo->add(new QLabel(QStringLiteral("太字")));
    m_chkメモ太字 = makeCheck(QStringLiteral("chkメモ太字"), memo);
    memo->add(m_chkメモ太字);
    FieldFrame *product = g.frame(row, 1, QStringLiteral("imContainer3D10"), QStringLiteral("商品のインデント文字数 (0～6)"));
    m_num商品インデント数 = makeNumber(QStringLiteral("num商品インデント数"), QStringLiteral("####0"), 0, kインデントMax, product);
    product->add(m_num商品インデント数);
    // row still names the last row in use, so row + 1 is an empty one; it takes the spare height
    // and keeps the frames together at the top.
    g.grid->setRowStretch(row + 1, 1);
    return g.page;
}

QWidget *SettingInfo::page2()
{
    PageGrid g = hintedPage(QStringLiteral("cmdHint2"), style());

    // The helpers below capture row by reference: each puts its frame into the row that is current
    // at the time of the call, and the ++row between calls moves on to the next.
    int row = 1;
    // field refers to the member pointer itself, so one call creates the list and sets the member.
    // Without items the list stays empty until Clear設定 fills it, as with the two line counts and
    // 内税消費税表示.
    auto list = [&](ui::ListField *&field, const QString &name, const QString &caption, int column,
                    const QStringList &items = {}) {
        FieldFrame *f = g.frame(row, column, QStringLiteral("fra") + name, caption);
        field = makePickList(name, f);
        field->addItems(items);
        f->add(field, 1);
    };
    // A rounding mode and the place it rounds at, in frame fra<name>.
    auto rounding = [&](ui::ListField *&mode, ui::ListField *&place, const QString &name, const QString &caption,
                        const QStringList &places) {
        // For the name 金額端数 this makes the lists cmb金額端数 and cmb金額端数丸め位置 in one frame. It uses
        // column 0 only, so the same row can take another field in column 1.
        FieldFrame *f = g.frame(row, 0, QStringLiteral("fra") + name, caption);
        mode = makePickList(QStringLiteral("cmb") + name, f);
        mode->addItems(items端数());
        f->add(mode, 1);
        f->add(new QLabel(QStringLiteral("丸め位置")));
        place = makePickList(QStringLiteral("cmb%1丸め位置").arg(name), f);
        place->addItems(places);
        f->add(place, 1);
    };

    m_chk単価小数 = g.check(row, 0, QStringLiteral("chk単価小数"), QStringLiteral("単価で小数を使用する"));
    m_chk数量小数 = g.check(row, 1, QStringLiteral("chk数量小数"), QStringLiteral("数量で小数を使用する"));
    ++row;
    m_chk税計算 = g.check(row, 0, QStringLiteral("chk税計算"), QStringLiteral("見積書で税の計算をする"));
    m_chk複数商品参照 = g.check(row, 1, QStringLiteral("chk複数商品参照"), QStringLiteral("複数商品参照する"));
    ++row;
    {
        FieldFrame *f = g.frame(row, 0, QStringLiteral("fraNum商品検索数量"), QStringLiteral("商品検索時の入力数量"));
        // The one number field that accepts negative input; the ranges of the others begin at 0.
        m_num商品検索数量 = makeNumber(QStringLiteral("num商品検索数量"), QStringLiteral("#,###"), -99999, 99999, f);
        f->add(m_num商品検索数量);
    }
    m_chkゼロ表示 = g.check(row, 1, QStringLiteral("chkゼロ表示"), QStringLiteral("単価、数量のゼロ表示"));
    ++row;
    list(m_cmb売上一覧読込順, QStringLiteral("cmb売上一覧読込順"), QStringLiteral("売上一覧の読込順"), 0, items売上一覧読込順());
    list(m_cmb顧客クイック, QStringLiteral("cmb顧客クイック"), QStringLiteral("顧客クイック読込"), 1, items顧客クイック());
    ++row;
    rounding(m_cmb金額端数, m_cmb金額端数丸め位置, QStringLiteral("金額端数"), QStringLiteral("単価 x 数量の端数処理"),
             items金額端数丸め位置());
    list(m_cmb売伝明細行数, QStringLiteral("cmb売伝明細行数"), QStringLiteral("売上伝票明細行数"), 1);
    ++row;
    rounding(m_cmb掛率端数, m_cmb掛率端数丸め位置, QStringLiteral("掛率端数"), QStringLiteral("掛率の端数処理"),
             items掛率端数丸め位置());
    list(m_cmb見積書明細行数, QStringLiteral("cmb見積書明細行数"), QStringLiteral("見積書明細行数"), 1);
    ++row;
    list(m_cmb内税消費税表示, QStringLiteral("cmb内税消費税表示"), QStringLiteral("内税消費税表示"), 0);
    m_Chk有効期限登録 = g.check(row, 1, QStringLiteral("Chk有効期限登録"), QStringLiteral("有効期限の自動登録"));
    ++row;
    m_Chk支払条件登録 = g.check(row, 1, QStringLiteral("Chk支払条件登録"), QStringLiteral("支払条件の自動登録"));
    ++row;
    // The button is only created here. build connects it by its name, so a changed name has to be
    // changed there as well.
    auto path = [&](ui::TextField *&field, const QString &name, const QString &caption, const QString &button) {
        FieldFrame *f = g.frame(row, 0, QStringLiteral("fra") + name, caption);
        field = new ui::TextField(f);
        field->setObjectName(name);
        f->add(field, 1);
        f->add(makeButton(button, QStringLiteral("…"), f));
    };
    path(m_txtDataPath, QStringLiteral("txtDataPath"), QStringLiteral("データパス"), QStringLiteral("CSCmdBtn3"));
    m_Chk受渡場所登録 = g.check(row, 1, QStringLiteral("Chk受渡場所登録"), QStringLiteral("受渡場所の自動登録"));
    ++row;
    path(m_txtYubinPath, QStringLiteral("txtYubinPath"), QStringLiteral("郵便番号辞書パス"), QStringLiteral("CSCmdBtn4"));
    g.grid->setRowStretch(row + 1, 1);
    // The first column gets three fifths of the spare width, as it holds the paired rounding lists
    // and the file paths.
    g.grid->setColumnStretch(0, 3);
    g.grid->setColumnStretch(1, 2);
    return g.page;
}

// Takes the fields as they stand, unsaved input included, and checks nothing. A setting added here
// needs its line in setFields too, because Read設定 takes the values out with one and puts them back
// with the other.
設定値 SettingInfo::fields() const
{
    設定値 v;
    v.税率 = valueOf(m_txt税率);
    // An empty date field becomes an invalid QDate; setFields turns that back into an empty field,
    // and Entry設定 stores it as Null.
    v.税実施 = m_txt税実施->date().value_or(QDate());
    v.税率2 = valueOf(m_txt税率2);
    v.税区分 = m_cmb税区分->text();
    v.税端数 = m_cmb税端数->text();
    v.税処理 = m_cmb税処理->text();
    v.請求書合計表記 = m_cmb請求書合計->text();
    v.年号 = m_cmb年号->text();
    v.顧客登録 = m_chk顧客登録->isChecked();
    v.担当登録 = m_chk担当登録->isChecked();
    v.入金金種登録 = m_chk入金金種登録->isChecked();
    v.顧客区分登録 = m_chk顧客区分登録->isChecked();
    v.商品登録 = m_chk商品登録->isChecked();
    v.敬称登録 = m_chk敬称登録->isChecked();
    v.単位登録 = m_chk単位登録->isChecked();
    v.商品区分登録 = m_chk商品区分登録->isChecked();
    v.有効期限登録 = m_Chk有効期限登録->isChecked();
    v.支払条件登録 = m_Chk支払条件登録->isChecked();
    v.受渡場所登録 = m_Chk受渡場所登録->isChecked();
    v.売上実績 = m_chk売上実績->isChecked();
    for (int i = 0; i < 3; ++i)
        v.商品参照リスト[i] = m_商品参照リスト[i]->isChecked();
    v.売上伝票番号MAX = valueOf(m_txt売上伝票番号MAX);
    v.見積書番号MAX = valueOf(m_txt見積番号max);
    v.YubinLocalEriaSw = m_chkYubinEria->isChecked();
    v.YubinLocalEria = m_txtYubinEriaName->text();
    v.メモインデント数 = valueOf(m_numメモインデント数);
    v.メモ太字 = m_chkメモ太字->isChecked();
    v.商品インデント数 = valueOf(m_num商品インデント数);
    v.単価小数 = m_chk単価小数->isChecked();
    v.数量小数 = m_chk数量小数->isChecked();
    v.税計算 = m_chk税計算->isChecked();
    v.複数商品参照 = m_chk複数商品参照->isChecked();
    v.商品検索入力数量 = valueOf(m_num商品検索数量);
    v.単価数量ゼロ表示 = m_chkゼロ表示->isChecked();
    v.売上一覧読込順 = m_cmb売上一覧読込順->text();
    v.顧客クイック = m_cmb顧客クイック->text();
    v.金額端数 = m_cmb金額端数->text();
    v.金額端数丸め位置 = m_cmb金額端数丸め位置->text();
    v.売伝明細行数 = m_cmb売伝明細行数->text();
    v.掛率端数 = m_cmb掛率端数->text();
    v.掛率端数丸め位置 = m_cmb掛率端数丸め位置->text();
    v.見積書明細行数 = m_cmb見積書明細行数->text();
    v.内税消費税表示 = m_cmb内税消費税表示->text();
    v.DataPath = m_txtDataPath->text();
    v.YubinDataPath = m_txtYubinPath->text();
    return v;
}

// Touches the widgets only. The remembered counters stay as they were, so a counter changed
// through this call counts as typed until remember runs.
void SettingInfo::setFields(const 設定値 &v)
{
    setValue(m_txt税率, v.税率);
    m_txt税実施->setDate(v.税実施.isValid() ? std::optional(v.税実施) : std::nullopt);
    setValue(m_txt税率2, v.税率2);
    m_cmb税区分->setText(v.税区分);
    m_cmb税端数->setText(v.税端数);
    m_cmb税処理->setText(v.税処理);
    m_cmb請求書合計->setText(v.請求書合計表記);
    m_cmb年号->setText(v.年号);
    m_chk顧客登録->setChecked(v.顧客登録);
    m_chk担当登録->setChecked(v.担当登録);
    m_chk入金金種登録->setChecked(v.入金金種登録);
    m_chk顧客区分登録->setChecked(v.顧客区分登録);
    m_chk商品登録->setChecked(v.商品登録);
    m_chk敬称登録->setChecked(v.敬称登録);
    m_chk単位登録->setChecked(v.単位登録);
    m_chk商品区分登録->setChecked(v.商品区分登録);
    m_Chk有効期限登録->setChecked(v.有効期限登録);
    m_Chk支払条件登録->setChecked(v.支払条件登録);
    m_Chk受渡場所登録->setChecked(v.受渡場所登録);
    m_chk売上実績->setChecked(v.売上実績);
    for (int i = 0; i < 3; ++i)
        m_商品参照リスト[i]->setChecked(v.商品参照リスト[i]);
    setValue(m_txt売上伝票番号MAX, v.売上伝票番号MAX);
    setValue(m_txt見積番号max, v.見積書番号MAX);
    m_chkYubinEria->setChecked(v.YubinLocalEriaSw);
    m_txtYubinEriaName->setText(v.YubinLocalEria);
    setValue(m_numメモインデント数, v.メモインデント数);
    m_chkメモ太字->setChecked(v.メモ太字);
    setValue(m_num商品インデント数, v.商品インデント数);
    m_chk単価小数->setChecked(v.単価小数);
    m_chk数量小数->setChecked(v.数量小数);
    m_chk税計算->setChecked(v.税計算);
    m_chk複数商品参照->setChecked(v.複数商品参照);
    setValue(m_num商品検索数量, v.商品検索入力数量);
    m_chkゼロ表示->setChecked(v.単価数量ゼロ表示);
    m_cmb売上一覧読込順->setText(v.売上一覧読込順);
    m_cmb顧客クイック->setText(v.顧客クイック);
    m_cmb金額端数->setText(v.金額端数);
    m_cmb金額端数丸め位置->setText(v.金額端数丸め位置);
    m_cmb売伝明細行数->setText(v.売伝明細行数);
    m_cmb掛率端数->setText(v.掛率端数);
    m_cmb掛率端数丸め位置->setText(v.掛率端数丸め位置);
    m_cmb見積書明細行数->setText(v.見積書明細行数);
    m_cmb内税消費税表示->setText(v.内税消費税表示);
    m_txtDataPath->setText(v.DataPath);
    m_txtYubinPath->setText(v.YubinDataPath);
}

void SettingInfo::Clear設定()
{
    // The date pattern follows the era setting in memory, not the screen's 年号.
    const QString era = core::session().settings.g年号;
    m_txt税実施->setFormats(era, QStringLiteral("yyyy/mm/dd"), QStringLiteral("ggg ee年mm月dd日"));
    m_txt税実施->setCalendarTitleFormats(QStringLiteral("yyyy年 mm月"), QStringLiteral("ggg ee年 mm月"));
    // The era pattern needs more room than the western one. A twip is 1/1440 inch, so at 96 dpi
    // 1545 twips come to 103 pixels and 2115 to 141.
    m_txt税実施->setFixedWidth(ui::twipsToPixelsX(era == QStringLiteral("西暦") ? 1545 : 2115, m_txt税実施));

    // The namespace has to be written out: inside the class the bare name means this very method.
    const 設定値 v = settings::Clear設定();
    // These lists get their choices together with the default to select. setFields afterwards sets
    // the same defaults again along with all other fields.
    fillList(m_cmb税区分, items税区分(), v.税区分);
    fillList(m_cmb税処理, items税処理(), v.税処理);
    fillList(m_cmb税端数, items税端数(), v.税端数);
    fillList(m_cmb年号, items年号(), v.年号);
    fillList(m_cmb内税消費税表示, items内税消費税表示(), v.内税消費税表示);
    fillList(m_cmb見積書明細行数, items明細行数(), v.見積書明細行数);
    fillList(m_cmb売伝明細行数, items明細行数(), v.売伝明細行数);
    setFields(v);
}

void SettingInfo::Read設定()
{
    core::Session &s = core::session();
    // Starts from what the fields hold, because the free Read設定 leaves the settings of some empty
    // columns as they are handed in. If there is no row it changes nothing, and the values already
    // on the screen stay.
    設定値 v = fields();
    settings::Read設定(s.gDataDB, v, s.settings.g年号);
    // The data file's box shows the location the start-up follows.
    v.DataPath = ReadEnvDataPath(s.gWorkDB);
    setFields(v);
    // Has to come last, since it takes the counters out of the fields just set.
    remember();
}

// Holds every column of the first row, so a change to any of them is noticed, wherever it was
// made. Without a row the list has just one entry, the data file's location.
QList<db::Value> SettingInfo::snapshot()
{
    core::Session &s = core::session();
    QList<db::Value> values;
    db::Recordset rs = s.gDataDB.query(QStringLiteral("SELECT * FROM \"自社情報\" ORDER BY rowid LIMIT 1"));
    if (rs.isValid() && !rs.isEmpty()) {
        rs.moveFirst();
        for (int i = 0; i < rs.fieldNames().size(); ++i)
            values << rs.value(i);
    }
    // The location lives in the work database, not in the row, and has to be added for a change of
    // it to be noticed.
    values << db::Value(ReadEnvDataPath(s.gWorkDB));
    return values;
}

// The counters come from the fields and not from the database, so that 登録 later compares two
// values which valueOf has brought into the same form.
void SettingInfo::remember()
{
    m_read売上伝票番号MAX = valueOf(m_txt売上伝票番号MAX);
    m_read見積書番号MAX = valueOf(m_txt見積番号max);
    m_snapshot = snapshot();
}

// If nothing changed, input not yet saved stays in the fields. If the row or the location did
// change, that input is dropped for the stored values, as saving it would overwrite the newer
// ones.
void SettingInfo::refreshIfStale()
{
    if (snapshot() == m_snapshot)
        return;
    // Clearing comes first, because Read設定 would otherwise carry old field values over for columns
    // that hold nothing.
    Clear設定();
    Read設定();
}

// Closing one of the screen's own message windows activates it too, so the comparison can also run
// in the middle of 登録 or 削除. It costs a query each time.
bool SettingInfo::event(QEvent *e)
{
    // Shown again (from the menu, or back from another screen): a row that
    // changed meanwhile is shown as it now is.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        refreshIfStale();
    return ui::Screen::event(e);
}

void SettingInfo::登録()
{
    core::Session &s = core::session();
    // Taken once, before any message window opens. The checks and both writes use this copy, so
    // fields refreshed while a message is open do not alter what gets saved.
    const 設定値 v = fields();

    // A counter is written only when the user typed another number into it.
    番号MAX保存 counters;
    // With 120 read and 120 still shown the flag stays false, and the row keeps its counter even
    // if a slip has raised it to 121 meanwhile. Typing 200 sets the flag. An emptied field counts
    // as not typed, so a counter cannot be erased from here.
    counters.売上伝票番号MAX = !v.売上伝票番号MAX.isNull() && !(v.売上伝票番号MAX == m_read売上伝票番号MAX);
    counters.見積書番号MAX = !v.見積書番号MAX.isNull() && !(v.見積書番号MAX == m_read見積書番号MAX);
    // Both counters are tested before anything is written, so a refusal leaves the row untouched.
    // With 150 as the highest saved slip number, a typed 100 is refused and the message names 150
    // as the lowest number allowed.
    struct Counter { bool write; const char *kind; const char *caption; ui::NumberField *field; db::Value value; };
    for (const Counter &c : {Counter{counters.売上伝票番号MAX, "売伝番号", "売上伝票最大番号", m_txt売上伝票番号MAX, v.売上伝票番号MAX},
                             Counter{counters.見積書番号MAX, "見積書番号", "見積書最大番号", m_txt見積番号max, v.見積書番号MAX}}) {
        const QString kind = QString::fromUtf8(c.kind);
        if (c.write && !Chk番号MAX(s.gDataDB, kind, c.value)) {
            core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"),
                          QStringLiteral("%1（登録済みの最大番号 %2 以上）")
                              .arg(QString::fromUtf8(c.caption))
                              .arg(番号MAX下限(s.gDataDB, kind)));
            // The tab is switched first, so that the field receiving the focus is in view.
            m_SSTab->setCurrentIndex(0);
            c.field->setFocus();
            return;
        }
    }
    // A data file that the next start could not open is never stored.
    if (!Chkデータパス(v.DataPath)) {
        // Chkデータパス answers only yes or no, so the file's existence decides which message fits: a
        // file that is there but is no data file of this program, or no file at all.
        if (QFileInfo::exists(v.DataPath))
            core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"),
                          QStringLiteral("データパスのファイルは、このプログラムのデータファイルではありません。確認してください。"));
        else
            core::ShowMsg(QStringLiteral("その他"), QStringLiteral("ファイルなし"), QStringLiteral("データパスのファイル"));
        m_SSTab->setCurrentIndex(1);
        m_txtDataPath->setFocus();
        return;
    }

    if (core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), QStringLiteral("自社情報"))) {
        // Two saves of their own: the locations are written even when the
        // row is not, and either failure is reported.
        const db::Error row = Entry設定(s.gDataDB, v, counters);
        // This is the write that moves the data file's location, for Read設定 shows what the work
        // database holds and not the row's own DataPath column.
        const db::Error env = EntryEnv(s.gWorkDB, v.DataPath, v.YubinDataPath);
        // Taken before the notice, whose closing activates the screen again;
        // a counter that could not be stored still counts as typed.
        if (!row)
            remember();
        else
            m_snapshot = snapshot();
        // The || binds tighter than the ?:, so one failed save out of the two is enough for the
        // failure notice.
        core::ShowMsg(QStringLiteral("登録"), row || env ? QStringLiteral("失敗") : QStringLiteral("完了"),
                      QStringLiteral("自社情報"));
    }
    // Brings the settings in memory into line with the stored row. It also runs after a declined
    // confirmation, but not after the early returns above.
    core::Load設定(s.gDataDB, s.settings);
}

// The row is overwritten with defaults, not removed. Success is not announced; the user sees the
// reset fields.
void SettingInfo::削除()
{
    // A reset of every setting is asked first; the numbering is kept.
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("確認"), QStringLiteral("自社情報")))
        return;
    core::Session &s = core::session();
    Clear設定();
    // The returned error is true on failure. The reading below then shows whatever the row still
    // holds, so the screen does not pretend that a failed reset took place.
    if (Delete設定(s.gDataDB))
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), QStringLiteral("自社情報"));
    // The fields show the row as it now stands, the kept counters included.
    Clear設定();
    // The data file's location reappears with this call: the reset touches only the row, while
    // that box is read from the work database.
    Read設定();
}

// The dialog starts in the home folder, whatever path the box holds. Cancelling leaves the box
// alone, and a chosen path is no more than text in it until 登録 stores it.
void SettingInfo::pickFile(ui::TextField *path, const QString &title, const QString &filter)
{
    core::FileDlgInfo info;
    info.Title = title;
    info.Filter = filter;
    info.FilterIndex = 1;
    info.InitDir = QDir::homePath();
    if (core::ShowOpenDlg(this, info))
        path->setText(info.FilePath);
}

void SettingInfo::pickDataFile()
{
    // The filter pattern is one fixed file name, not a wildcard. Whether the chosen file can serve
    // as a data file is tested in 登録, not here.
    pickFile(m_txtDataPath, QStringLiteral("データファイルを指定する"), QStringLiteral("MDB ファイル(*.mdb)|rumo2data2K.mdb|"));
}

void SettingInfo::pickYubinFile()
{
    pickFile(m_txtYubinPath, QStringLiteral("郵便番号辞書を指定する"), QStringLiteral("MDB ファイル(*.mdb)|yubin2000.mdb|"));
}

// The screen is created without a parent, so its lifetime is in the caller's hands.
QWidget *createSettingInfo()
{
    return new SettingInfo;
}

} // namespace settings
