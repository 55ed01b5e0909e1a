#pragma once

#include "platform/com/object.h"

namespace com {

// Library side: the host the program passed with the last creation.
void setHost(const Host *host);
const Host *host();

// Shows a library's dialog modally through the program's modal seam (its
// ui::Modal); a library loaded without a host uses its own copy.
int execDialog(QDialog *dialog);

} // namespace com

#include <cstring>

// The factory of a library that holds the one class Impl behind Interface.
#define RUMO_COM_FACTORY(Interface, Impl)                                                        \
    RUMO_COM_EXPORT com::Object *RumoComCreate(const char *className, int interfaceVersion,      \
                                               const com::Host *host)                            \
    {                                                                                            \
        com::setHost(host);                                                                      \
        const char *own = std::strchr(Interface::kClassName, '.') + 1;                           \
        if (!className || std::strcmp(className, own) != 0 || interfaceVersion != Interface::kVersion) \
            return nullptr;                                                                      \
        return new Impl;                                                                         \
    }
