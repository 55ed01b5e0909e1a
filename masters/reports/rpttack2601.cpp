/*
 * Prints one address label for each row, in two columns without page header or footer. The address
 * fields are bound to their columns; the format handler settles the postal mark and the message,
 * which must stay off a label that has no values.
 */
#include "masters/reports/rpttack2601.h"

#include "platform/report/recordsetrows.h"

namespace masters {

using report::Alignment;
using report::ControlKind;

rptTack2601::rptTack2601(db::Database work, const QString &message) : m_message(message)
{
    setCaption(QStringLiteral("タックシール"));
    setDataSource(std::make_shared<report::RecordsetRows>(work, QStringLiteral("select * from wタックシール印刷 ")));

    onReportStart([this] {
        pageSetup().setPaperSize(report::PaperSize::A4);
        pageSetup().setOrientation(report::Orientation::Portrait);
        pageSetup().setMargins(1059, 1207, 1059, 400);
        pageSetup().setPrintWidth(9790);
    });

    pageHeader().setVisible(false);
    pageFooter().setVisible(false);
    // Six rows take 6 * 2408 = 14448 of the 15231 twips that the A4 height of 16838 leaves after
    // 1207 and 400; a seventh would not fit.
    detail().setHeight(2408);
    detail().setColumns(2);
    const QString font = report::kDefaultFace;
    detail().add({
        {QStringLiteral("lbl〒"), ControlKind::Label, 270, 90, 270, 270, font, 10, Alignment::Left, {}, {}, QStringLiteral("〒")},
        {QStringLiteral("郵便番号"), ControlKind::Field, 540, 90, 1440, 270, font, 10, Alignment::Left, {}, QStringLiteral("郵便番号")},
        {QStringLiteral("住所1"), ControlKind::Field, 270, 360, 4530, 450, font, 11.5, Alignment::Left, {}, QStringLiteral("住所1")},
        {QStringLiteral("住所2"), ControlKind::Field, 270, 810, 4590, 450, font, 11.5, Alignment::Left, {}, QStringLiteral("住所2")},
        {QStringLiteral("名称"), ControlKind::Field, 283, 1276, 4536, 567, font, 14.5, Alignment::Left, {}, QStringLiteral("名称")},
        {QStringLiteral("fldMessage"), ControlKind::Field, 283, 1920, 4465, 284, font, 12},
    });

    // Both controls are set anew for each row, so neither keeps its state from the label before.
    detail().onFormat([this] {
        const QVariant name = fieldValue(QStringLiteral("名称"));
        // Only a null name marks a skipped position; an empty text still gets the message.
        const bool skipped = !name.isValid() || name.isNull();
        control(QStringLiteral("lbl〒")).setVisible(!fieldValue(QStringLiteral("郵便番号")).toString().isEmpty());
        control(QStringLiteral("fldMessage")).setText(skipped ? QString() : m_message);
    });
}

} // namespace masters
