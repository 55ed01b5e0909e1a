// The lookups and hand-offs of the slip screen: memo, product, customer,
// billing customer, remark, postal code, the payment copy and the sales list.
// Each lookup creates one object of its library for one click, sets its
// inputs, shows its dialog (modal, through the program's modal seam), reads
// the answer and lets the object go.

#include "sales/screens/uden.h"

#include "core/records.h"
#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/com/create.h"
#include "platform/com/jotseek.h"
#include "platform/com/noteseek.h"
#include "platform/com/patronseek.h"
#include "platform/com/wareseek.h"
#include "platform/com/zipseek.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "sales/linemoney.h"
#include "sales/lineops.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <cmath>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

enum 明細Col { C行番号, C商品コード, C商品名, C商品名DD, C商品区分, C単位, C数量, C単価, C金額, C非課税, Cメモ, CBold, C実績取得 };

db::Value cell(ui::Grid *g, int row, int col) { return db::Value::fromVariant(g->value(row, col)); }

QVariant moneyVariant(const std::optional<base::Currency> &c)
{
    return c ? QVariant::fromValue(*c) : QVariant();
}

// Without decimals a price or quantity is kept as the whole number shown.
base::Currency shown単価(base::Currency c)
{
    return S().settings.g単価小数 ? c : wholeYen(c);
}
double shown数量(double q)
{
    return S().settings.g数量小数 ? q : std::round(q);
}

QPushButton *lookupButton(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    QPushButton *b = ui::makeCommandButton(parent, name, caption, width);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(ui::twipsToPixelsX(left, b), ui::twipsToPixelsY(top, b), ui::twipsToPixelsX(width, b),
                   ui::twipsToPixelsY(330, b));
    return b;
}

} // namespace

void Uden::buildLookupButtons()
{
    // Beside the fields they fill: the postal code and the billing customer
    // on their tab pages, the remark's two under it, the payment beside its
    // field, the product panel's in the totals row.
    auto *page1 = m_tab->widget(0);
    auto *page2 = m_tab->widget(1);
    auto *page3 = m_tab->widget(2);
    QPushButton *postal = lookupButton(page1, QStringLiteral("cmd郵便"), QStringLiteral("〒"), 2760, 120 + 2 * 450, 450);
    postal->setToolTip(QStringLiteral("郵便番号から住所を検索します"));
    QPushButton *billing = lookupButton(page2, QStringLiteral("cmd請求先参照"), QStringLiteral("請求先"), 6450, 120 + 4 * 450, 850);
    QPushButton *remark = lookupButton(page3, QStringLiteral("cmd備考"), QStringLiteral("備考"), 1200, 120 + 2 * 450, 1000);
    QPushButton *entry = lookupButton(page3, QStringLiteral("cmd備考登録"), QStringLiteral("備考登録"), 2300, 120 + 2 * 450, 1300);

    QPushButton *payment = lookupButton(m_基礎, QStringLiteral("cmd入金"), QString(), 10450, 3600, 450);
    payment->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    payment->setToolTip(QStringLiteral("合計を入金にします"));
    auto *paymentLabel = new QLabel(QStringLiteral("入金処理"), m_基礎);
    paymentLabel->setObjectName(QStringLiteral("lbl入金処理"));
    paymentLabel->setGeometry(ui::twipsToPixelsX(10920, paymentLabel), ui::twipsToPixelsY(3600, paymentLabel),
                              ui::twipsToPixelsX(880, paymentLabel), ui::twipsToPixelsY(330, paymentLabel));

    QPushButton *detail = lookupButton(m_合計, QStringLiteral("cmd商品詳細"), QStringLiteral("商品詳細"), 2300, 390, 1200);
    detail->setFixedHeight(ui::twipsToPixelsY(315, detail));

    for (QPushButton *b : {postal, billing, remark, entry, payment, detail})
        m_buttons.insert(b->objectName(), b);
    connect(postal, &QPushButton::clicked, this, [this] { cmd郵便_Click(); });
    connect(billing, &QPushButton::clicked, this, [this] { cmd請求先参照_Click(); });
    connect(remark, &QPushButton::clicked, this, [this] { cmd備考_Click(); });
    connect(entry, &QPushButton::clicked, this, [this] { cmd備考登録_Click(); });
    connect(payment, &QPushButton::clicked, this, [this] { cmd入金_Click(); });
    connect(detail, &QPushButton::clicked, this, [this] { cmd商品詳細_Click(); });
    connect(button(QStringLiteral("cmd商品")), &QPushButton::clicked, this, [this] { cmd商品_Click(); });
    connect(button(QStringLiteral("cmd顧客参照")), &QPushButton::clicked, this, [this] { cmd顧客参照_Click(); });
    connect(button(QStringLiteral("cmdメモ")), &QPushButton::clicked, this, [this] { cmdメモ_Click(); });
    connect(button(QStringLiteral("cmd元帳")), &QPushButton::clicked, this, [this] { cmd元帳_Click(); });
}

// --- Memo -------------------------------------------------------------------------

void Uden::cmdメモ_Click()
{
    QString memo;
    if (com::Ptr<com::ClsJotSeek> seek = com::create<com::ClsJotSeek>()) {
        seek->setCpDataFile(db::Value(S().paths.gDataDBPath));
        seek->setCpWorkFile(db::Value(S().paths.gWorkDBPath));
        if (seek->show())
            memo = seek->RetMemo().toString();
    }
    const int row = m_grid->currentRow();
    if (!memo.isEmpty() && row >= 0 && row < m_grid->rowCount() && m_grid->commit()) {
        const core::Settings &st = S().settings;
        m_grid->setValue(row, C商品名, QString(std::max(0, st.gメモインデント数), u' ') + memo);
        for (int c : {C商品区分, C単位, C数量, C単価, C金額})
            m_grid->setValue(row, c, QVariant());
        m_grid->setValue(row, C非課税, false);
        m_grid->setValue(row, Cメモ, true);
        m_grid->setValue(row, CBold, st.gメモ太字);
        m_grid->commit();
        // The line's amount is gone: the totals and the tax saved with the
        // slip must not keep it.
        Calc明細();
    }
    m_grid->setFocus();
}

// --- Products -----------------------------------------------------------------------

void Uden::cmd商品_Click()
{
    const core::Settings &st = S().settings;
    商品選択 c;
    bool answered = false;
    if (com::Ptr<com::ClsWareSeek2> seek = com::create<com::ClsWareSeek2>()) {
        seek->setPcFrmStyle(0);
        seek->setPc単数選択(!st.g複数商品参照);
        seek->setPc小数モード(st.g単価小数);
        seek->setPcDataFileName(S().paths.gDataDBPath);
        seek->setPcアプリモード(QStringLiteral("Rumo2"));
        if (seek->show()) {
            seek->Ret商品コード();
            answered = true;
            c.single = seek->pc単数選択().isNull() || seek->pc単数選択().toBool();
            if (c.single) {
                c.code = seek->pc商品コード();
                c.name = seek->pc商品名().toString();
                c.category = seek->pc商品区分().toString();
                c.unit = seek->pc単位().toString();
                c.price = seek->pc単価();
                c.exempt = seek->pc非課税();
            } else {
                c.markCnt = seek->pcMarkCnt().toInt();
                c.codes = seek->pcCodes().toString();
            }
        }
    }
    if (answered) {
        Take商品(c);
        return;
    }
    // No lookup to be had: the lines stay, the totals and the cursor follow.
    Calc明細();
    const int row = std::max(0, m_grid->currentRow());
    if (st.g商品検索入力数量 == 0)
        m_grid->setCurrentCell(row, C数量);
    else if (st.g複数商品参照)
        m_grid->setCurrentCell(row, C商品名);
    else
        m_grid->setCurrentCell(std::min(row + 1, m_grid->rowCount() - 1), C商品名);
    m_grid->setFocus();
}

void Uden::Take商品(const 商品選択 &c)
{
    const core::Settings &st = S().settings;
    core::CurrentRecords &cur = S().current;
    if (!m_grid->commit())
        return;
    const int row = std::max(0, m_grid->currentRow());
    if (row >= m_grid->rowCount())
        return;
    const QString indent(std::max(0, st.g商品インデント数), u' ');
    const bool withQuantity = st.g商品検索入力数量 != 0;
    auto lineAmount = [this](int r) {
        m_grid->setValue(r, C金額, moneyVariant(金額切り上げ(quantityOf(cell(m_grid, r, C数量)),
                                                          moneyOf(cell(m_grid, r, C単価)))));
    };

    if (!c.single) {
        const QStringList codes = c.codes.split(u',');
        int r = row, leftOver = 0;
        for (int i = 0; i < c.markCnt; ++i) {
            const QString code = codes.value(i).trimmed();
            if (code.isEmpty())
                continue;
            // The grid takes no rows beyond its last: what does not fit is
            // counted and told, never dropped unseen.
            if (r >= m_grid->rowCount()) {
                ++leftOver;
                continue;
            }
            // Nothing of the product read before reaches this line.
            cur.gSyohincode = code.toInt();
            cur.gSyohin名称 = db::Value();
            cur.gSyohin単位.clear();
            cur.gSyohin商品区分 = db::Value();
            cur.gSyohin単価 = base::Currency();
            cur.gSyohin非課税 = false;
            core::Seek商品withコード(S().gDataDB, cur);
            m_grid->setValue(r, C商品コード, code.toLongLong());
            m_grid->setValue(r, C商品名, indent + cur.gSyohin名称.toString());
            m_grid->setValue(r, C商品区分, cur.gSyohin商品区分.toVariant());
            m_grid->setValue(r, C単位, cur.gSyohin単位.isEmpty() ? QVariant() : QVariant(cur.gSyohin単位));
            m_grid->setValue(r, C非課税, cur.gSyohin非課税);
            m_grid->setValue(r, C単価, QVariant::fromValue(shown単価(cur.gSyohin単価)));
            if (withQuantity)
                m_grid->setValue(r, C数量, shown数量(st.g商品検索入力数量));
            m_grid->setValue(r, Cメモ, false);
            m_grid->setValue(r, C実績取得, false);
            lineAmount(r);
            zeroToEmpty(r, C数量);
            ++r;
        }
        if (leftOver > 0) {
            m_grid->commit();
            core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), productsLeftOverText(leftOver));
        }
    } else {
        if (!c.code.isNull() && !c.code.toString().isEmpty()) {
            const std::optional<base::Currency> rate = m_掛率->value();
            m_grid->setValue(row, C商品コード, c.code.toVariant());
            m_grid->setValue(row, C商品名, indent + c.name);
            m_grid->setValue(row, C商品区分, c.category.isEmpty() ? QVariant() : QVariant(c.category));
            m_grid->setValue(row, C単位, c.unit.isEmpty() ? QVariant() : QVariant(c.unit));
            m_grid->setValue(row, C単価, QVariant::fromValue(shown単価(
                                              掛率単価(c.price, rate ? db::Value(*rate) : db::Value(), st))));
            if (withQuantity)
                m_grid->setValue(row, C数量, shown数量(st.g商品検索入力数量));
            m_grid->setValue(row, C非課税, c.exempt);
            m_grid->setValue(row, Cメモ, false);
        }
        // A lookup closed without a choice still recomputes the line.
        lineAmount(row);
    }
    m_grid->commit();
    Calc明細();

    // The cursor by the setting, not by the mode the dialog ended in.
    if (!withQuantity)
        m_grid->setCurrentCell(row, C数量);
    else if (st.g複数商品参照)
        m_grid->setCurrentCell(row, C商品名);
    else
        m_grid->setCurrentCell(std::min(row + 1, m_grid->rowCount() - 1), C商品名);
    m_grid->setFocus();
}

// --- Customer and billing customer ------------------------------------------------------

namespace {

QString chosenCustomer()
{
    if (com::Ptr<com::ClsPatronSeek2> seek = com::create<com::ClsPatronSeek2>()) {
        seek->setPcDataFile(db::Value(S().paths.gDataDBPath));
        if (seek->FormShow()) {
            seek->SetRetVal();
            return seek->pc顧客名().toString();
        }
    }
    return QString();
}

} // namespace

void Uden::cmd顧客参照_Click()
{
    const QString name = chosenCustomer();
    m_tab->setCurrentIndex(0);
    if (name.isEmpty()) {
        m_顧客名->setFocus();
        return;
    }
    core::CurrentRecords &c = S().current;
    c.gKokyaku名称 = name;
    core::Read顧客マスタ(S().gDataDB, S().settings, c, QStringLiteral("名称"));
    m_顧客名->setText(c.gKokyaku名称);
    // The focus passes through the customer field on its way to the grid;
    // its leave handling runs here, as the window may take the focus back
    // from the dialog only later.
    顧客名Left();
    m_grid->setCurrentColumn(C商品名);
    m_grid->setFocus();
}

void Uden::cmd請求先参照_Click()
{
    const QString name = chosenCustomer();
    if (!name.isEmpty())
        m_請求先->setText(name);
    m_tab->setCurrentIndex(1);
    ui::focusAtEnd(m_請求先);
}

// --- Remark ---------------------------------------------------------------------------

void Uden::cmd備考_Click()
{
    QString phrase;
    if (com::Ptr<com::ClsNoteSeek> seek = com::create<com::ClsNoteSeek>()) {
        seek->setPcDataFile(db::Value(S().paths.gDataDBPath));
        seek->setPcWorkFile(db::Value(S().paths.gWorkDBPath));
        if (seek->FormShow()) {
            seek->SetRetVal();
            phrase = seek->pc内容().toString();
        }
    }
    if (!phrase.isEmpty())
        m_備考->setText(phrase);
    m_tab->setCurrentIndex(2);
    ui::focusAtEnd(m_備考);
}

void Uden::cmd備考登録_Click()
{
    Entry売伝備考();
}

// --- Postal code ------------------------------------------------------------------------

void Uden::cmd郵便_Click()
{
    const core::Paths &paths = S().paths;
    if (!QFileInfo::exists(paths.gYubinDBPath)) {
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("ファイルなし"), QStringLiteral("郵便番号辞書"));
        return;
    }
    QString code, address;
    if (com::Ptr<com::ClsZipSeek> zip = com::create<com::ClsZipSeek>()) {
        zip->setPcData(db::Value(paths.gDataDBPath));
        zip->setPcYubin(db::Value(paths.gYubinDBPath));
        if (zip->FormShow()) {
            zip->SetRetVal();
            code = zip->pc郵便番号();
            address = zip->pc住所();
        }
    }
    m_tab->setCurrentIndex(0);
    if (code.isEmpty()) {
        m_郵便番号->setFocus();
        return;
    }
    m_郵便番号->setText(code);
    m_住所1->setText(address);
    ui::focusAtEnd(m_住所1);
}

// --- Payment ------------------------------------------------------------------------------

void Uden::cmd入金_Click()
{
    m_入金->setValue(m_合計額->value());
    if (m_入金日付->isNull())
        m_入金日付->setDate(QDate::currentDate());
    m_入金->setFocus();
}

// --- Sales list -----------------------------------------------------------------------------

void Uden::cmd元帳_Click()
{
    const QString target = QStringLiteral("UriageList");
    // Until the sales list is in the program the button changes nothing,
    // and no hand-over is left for another screen to take.
    if (!core::isScreenRegistered(target))
        return;
    core::HandOver &h = S().handover;
    h.gOpen顧客名 = m_顧客名->text();
    h.gOpen日付 = m_日付->date().value_or(QDate());
    // A closing day outside 1–31 (the 0 an estimate can bring) is handed
    // over as 0, the calendar month, never as what an earlier hand-over left.
    const std::optional<qint64> day = m_締日->intValue();
    h.gOpen締日 = day && *day >= 1 && *day <= 31 ? int(*day) : 0;
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(target);
}

} // namespace sales
