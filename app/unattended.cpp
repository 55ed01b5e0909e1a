#include "app/unattended.h"

#include "platform/ui/modal.h"

#include <QDialog>
#include <cstdio>

namespace app {

void installUnattendedAnswers()
{
    if (qEnvironmentVariable("RUMO_UNATTENDED") != QLatin1String("1"))
        return;
    ui::Modal::setHandler([](const ui::ModalRequest &r) {
        std::fprintf(stderr, "modal %s: %s: %s\n", qPrintable(r.kind), qPrintable(r.title),
                     qPrintable(r.text));
        std::fflush(stderr);
        if (r.kind == QLatin1String("message"))
            return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::No : ui::Ok);
        if (r.kind == QLatin1String("dialog") || r.kind == QLatin1String("printer"))
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        return ui::ModalAnswer();
    });
}

} // namespace app
