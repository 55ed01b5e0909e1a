/*
 * Builds the company profile screen and carries its nine texts between the boxes and the database.
 * The constructor makes one framed box per kBoxes entry, keeps it in m_boxes under its column
 * name, wires buttons and keys, then empties the boxes and reads the stored row. Clearing, reading
 * and saving all go through profile() and setProfile(), the link between boxes and struct. The
 * address comes from a lookup when the focus leaves the postal code, or from the postal library's
 * dialog.
 */
#include "settings/screens/jisyainfo.h"

#include "core/postal.h"
#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "core/settingsload.h"
#include "platform/com/create.h"
#include "platform/com/zipseek.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/textfield.h"
#include "platform/ui/screenparts.h"
#include "core/screens/screenparts.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace settings {

using core::confirmedEntry;
using core::showHint;
using ui::makeButton;
using ui::FieldFrame;

namespace {

const QString kName = QStringLiteral("JisyaInfo");
const QString kCaption = QStringLiteral("自社情報");

struct BoxDef
{
    const char16_t *column;
    const char16_t *caption;
};

// Must hold every column that 自社情報列() names: profile() and setProfile() use box() for each of
// them, and box() gives a null pointer for a column without an entry here. The order is that of
// the screen, the tab order and the focus chain.
constexpr BoxDef kBoxes[] = {
    {u"自社名", u"自社名"},     {u"自社名2", u"自社名２"},     {u"郵便番号", u"郵便番号"},
    {u"住所1", u"住　　　所"},  {u"電話番号", u"電話番号"},    {u"FAX", u"ＦＡＸ"},
    {u"取引銀行1", u"取引銀行１"}, {u"取引銀行2", u"取引銀行２"}, {u"取引銀行3", u"取引銀行３"},
};

} // namespace

JisyaInfo::JisyaInfo(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(kName);
    setWindowTitle(kCaption);
    // The same four keys are tied to their buttons by bindCommandKey further down.
    setPreviewKeys({Qt::Key_F1, Qt::Key_F2, Qt::Key_F5, Qt::Key_F9});

    auto *root = new QHBoxLayout(this);
    auto *fields = new QVBoxLayout;
    root->addLayout(fields, 1);

    QList<QWidget *> order;
    // Frame names count up from here in kBoxes order: 自社名 gets ImFrame3D5, 郵便番号 ImFrame3D7 and
    // 取引銀行3 ImFrame3D13. The hint call below names ImFrame3D5 outright, so a new first entry or
    // another start value would part it from its frame.
    int frame = 5;
    QHBoxLayout *phoneRow = nullptr;
    for (const BoxDef &d : kBoxes) {
        const QString column = QString::fromUtf16(d.column);
        auto *f = new FieldFrame(QStringLiteral("ImFrame3D%1").arg(frame++), QString::fromUtf16(d.caption), this);
        auto *b = new ui::TextField(f);
        b->setObjectName(QStringLiteral("txt") + column);
        b->setMinimumWidth(column == QStringLiteral("郵便番号") ? 120 : 240);
        f->add(b, 1);
        m_boxes.insert(column, b);
        order << b;
        if (column == QStringLiteral("郵便番号")) {
            // The lookup dialog of the postal library, beside the code.
            auto *zip = makeButton(QStringLiteral("cmd郵便番号"), QStringLiteral("〒"), f);
            f->add(zip);
            f->row()->addStretch();
            connect(zip, &QAbstractButton::clicked, this, &JisyaInfo::lookUpPostalCode);
        }
        if (column == QStringLiteral("自社名"))
            connect(f, &FieldFrame::clicked, this, [] { showHint(kName, QStringLiteral("ImFrame3D5"), kCaption); });
        // 電話番号 and ＦＡＸ share one row.
        if (column == QStringLiteral("電話番号")) {
            // The row is created with the phone box and used again for FAX, so 電話番号 has to come
            // before FAX in kBoxes; otherwise phoneRow would still be null there.
            phoneRow = new QHBoxLayout;
            fields->addLayout(phoneRow);
            phoneRow->addWidget(f, 1);
        } else if (column == QStringLiteral("FAX")) {
            phoneRow->addWidget(f, 1);
        } else {
            fields->addWidget(f);
        }
    }
    fields->addStretch();

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("imContainer3D1"));
    auto *buttons = new QGridLayout(panel);
    const std::tuple<const char *, const char *, int, int> defs[] = {
        {"cmd戻る", "戻る", 0, 0}, {"cmdメニュー", "ﾒﾆｭｰ", 0, 1}, {"cmd登録", "登録", 0, 2},
        {"cmdクリア", "クリア", 1, 1}, {"cmd閉じる", "閉じる", 1, 2},
    };
    for (const auto &[name, caption, r, c] : defs) {
        auto *b = makeButton(QString::fromUtf8(name), QString::fromUtf8(caption), panel);
        buttons->addWidget(b, r, c);
        order << b;
    }
    root->addWidget(panel, 0, Qt::AlignTop);
    // Links neighbours in pairs, the nine boxes first and then the five buttons in the order of
    // defs.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The chain holds the text boxes only; the buttons are reached with Tab, not with Return or
    // the arrow keys.
    FocusChain chain;
    for (const BoxDef &d : kBoxes)
        chain.fields << box(QString::fromUtf16(d.column));
    chain.nextKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down};
    chain.previousKeys = {Qt::Key_Up};
    addFocusChain(chain);

    // Finds each button by its object name, so it works only after the loop that created them, and
    // the names here must match those in defs.
    auto on = [this](const char *name, auto slot) {
        connect(findChild<QAbstractButton *>(QString::fromUtf8(name)), &QAbstractButton::clicked, this, slot);
    };
    on("cmd戻る", [this] { core::navigateBack(this); });
    on("cmdメニュー", [this] { core::navigateMenu(this); });
    on("cmd登録", [this] { Entry自社情報(); });
    on("cmdクリア", [this] { Clear自社情報(); });
    on("cmd閉じる", [this] { core::navigateClose(this); });
    // The screen's keys press their buttons wherever the focus is.
    for (const auto &[key, name] : {std::pair{Qt::Key_F1, "cmd戻る"}, std::pair{Qt::Key_F2, "cmdメニュー"},
                                    std::pair{Qt::Key_F5, "cmd登録"}, std::pair{Qt::Key_F9, "cmdクリア"}})
        bindCommandKey(key, findChild<QAbstractButton *>(QString::fromUtf8(name)));

    // The read keeps what a box shows when its column is Null, so the boxes are emptied before it.
    Clear自社情報();
    Read自社情報();
    box(QStringLiteral("自社名"))->setFocus();
}

自社プロフィール JisyaInfo::profile() const
{
    自社プロフィール p;
    for (const QString &col : 自社情報列())
        p[col] = box(col)->text();
    return p;
}

void JisyaInfo::setProfile(const 自社プロフィール &p)
{
    for (const QString &col : 自社情報列())
        box(col)->setText(p[col]);
}

void JisyaInfo::Clear自社情報()
{
    setProfile(自社プロフィール{});
}

void JisyaInfo::Read自社情報()
{
    // Starts from the texts on screen instead of an empty struct, because the read leaves a member
    // untouched for a Null or missing column. With no row the boxes are not written at all.
    自社プロフィール p = profile();
    if (settings::Read自社情報(core::session().gDataDB, p))
        setProfile(p);
}

void JisyaInfo::Entry自社情報()
{
    core::Session &s = core::session();
    // The settings:: prefix is needed: inside the class the plain name means this method, not the
    // function that writes the row. The lambda calls profile() only when it is run, so it takes
    // the texts as they stand then.
    if (!confirmedEntry(kCaption, [this, &s] { return settings::Entry自社情報(s.gDataDB, profile()); }))
        return;
    // The documents take the company block from memory: what the row now
    // holds prints from the next document on.
    core::Read自社プロフィール(s.gDataDB, s.settings);
    box(QStringLiteral("自社名"))->setFocus();
}

void JisyaInfo::fillAddress()
{
    ui::TextField *code = box(QStringLiteral("郵便番号"));
    ui::TextField *address = box(QStringLiteral("住所1"));
    // Fills an empty address only. Text already there is kept, so changing the code later does not
    // replace an address typed or looked up before; clear the address first to have it filled
    // again.
    if (code->text().isEmpty() || !address->text().isEmpty())
        return;
    address->setText(core::Seek住所with郵便番号(core::session().paths.gYubinDBPath, code->text()));
}

void JisyaInfo::lookUpPostalCode()
{
    // Without the postal library the button does nothing.
    com::Ptr<com::ClsZipSeek> zip = com::create<com::ClsZipSeek>();
    if (!zip)
        return;
    const core::Paths &paths = core::session().paths;
    if (!QFileInfo::exists(paths.gYubinDBPath)) {
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("ファイルなし"), QStringLiteral("郵便番号辞書"));
        return;
    }
    // Both paths are handed over before the dialog opens.
    zip->setPcData(db::Value(paths.gDataDBPath));
    zip->setPcYubin(db::Value(paths.gYubinDBPath));
    if (!zip->FormShow())
        return;
    // Called after the dialog reports success and before the code and address are read from the
    // object.
    zip->SetRetVal();
    // A chosen code replaces both boxes, even an address already filled in, unlike fillAddress().
    // An empty code leaves both texts alone and only returns the focus to the code box.
    if (!zip->pc郵便番号().isEmpty()) {
        box(QStringLiteral("郵便番号"))->setText(zip->pc郵便番号());
        box(QStringLiteral("住所1"))->setText(zip->pc住所());
        ui::focusAtEnd(box(QStringLiteral("住所1")));
    } else {
        box(QStringLiteral("郵便番号"))->setFocus();
    }
}

// The screen filters the application's events (its key preview), so the
// code box's focus loss arrives here too.
bool JisyaInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Before the boxes exist box() gives null, which equals no watched object, so early events
    // fall through to the base class.
    if (watched == box(QStringLiteral("郵便番号")) && event->type() == QEvent::FocusOut) {
        // Only a move to another field or button of this screen, not a
        // message box or another window taking the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            fillAddress();
    }
    // The event is passed on in every case; filling the address does not consume the focus change.
    return ui::Screen::eventFilter(watched, event);
}

// The screen is created without a parent, so no other widget deletes it.
QWidget *createJisyaInfo()
{
    return new JisyaInfo;
}

} // namespace settings
