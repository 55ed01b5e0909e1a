/*
 * Keeps the program's host for this library and sends dialogs to it, or to ui::Modal when there is
 * none.
 */
#include "platform/com/host.h"

#include "platform/ui/modal.h"

namespace com {

namespace {
const Host *g_host = nullptr;
}

void setHost(const Host *h)
{
    if (h && h->version >= kHostVersion)
        g_host = h;
}

const Host *host() { return g_host; }

int execDialog(QDialog *dialog)
{
    if (g_host && g_host->execDialog)
        return g_host->execDialog(dialog);
    return ui::Modal::exec(dialog);
}

} // namespace com
