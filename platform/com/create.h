#pragma once

#include "platform/com/object.h"

#include <QString>

namespace com {

// Creates an object by its class name, "PrjZipSeek.ClsZipSeek": loads the
// library PrjZipSeek from the program folder at its first use (it then stays
// loaded) and asks its factory for the class. nullptr when the library or the
// class cannot be had; the caller then acts as if nothing had been chosen.
Object *createObject(const QString &className, int interfaceVersion);

// Typed creation: I is one of the class interfaces; className must be I's.
template<class I>
Ptr<I> create(const QString &className = QString::fromUtf8(I::kClassName))
{
    if (className != QString::fromUtf8(I::kClassName))
        return Ptr<I>();
    return Ptr<I>(static_cast<I *>(createObject(className, I::kVersion)));
}

// The folder the libraries are loaded from: the one set here, else the
// environment's RUMO_PROGRAM_DIR (tests run outside the program folder),
// else the executable's folder.
void setLibraryFolder(const QString &folder);
QString libraryFolder();

// Why the last creation failed, for diagnostics; empty after a success.
QString lastError();

// The host this process lends to the libraries it loads.
const Host *programHost();

} // namespace com
