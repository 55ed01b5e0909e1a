#pragma once

#include <memory>

class QDialog;

// The component layer: lookup libraries are shared libraries in the program
// folder, each exporting one C factory that creates its one class. The
// program holds an object through its typed interface (zipseek.h and the
// others) and releases it after one use.
namespace com {

// Base of every class interface. The library that made an object frees it.
class Object
{
public:
    virtual void release() = 0;

protected:
    virtual ~Object() = default;
};

// What the program lends a library: its modal seam, so that every lookup
// dialog is shown (and answered in tests) through the program's one place.
struct Host
{
    int version = 1;
    int (*execDialog)(QDialog *dialog) = nullptr;
};

// The one symbol each library exports:
//   Object *RumoComCreate(const char *className, int interfaceVersion, const Host *host)
// It answers nullptr for a class it does not hold or an interface version it
// was not built with.
using Factory = Object *(*)(const char *className, int interfaceVersion, const Host *host);
inline constexpr const char kFactorySymbol[] = "RumoComCreate";
inline constexpr int kHostVersion = 1;

struct Releaser
{
    void operator()(Object *o) const
    {
        if (o)
            o->release();
    }
};

template<class I>
using Ptr = std::unique_ptr<I, Releaser>;

} // namespace com

#if defined(__GNUC__)
#define RUMO_COM_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define RUMO_COM_EXPORT extern "C"
#endif
