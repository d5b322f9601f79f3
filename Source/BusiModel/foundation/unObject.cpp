#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QMetaObject>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

QString TObject::ClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    const int colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

bool TObject::ClassNameIs(const QString& name) const { return SameText(ClassName(), name); }

bool TObject::InheritsFromName(const QString& name) const
{
    if (ClassNameIs(name))
        return true;
    for (const QMetaObject* meta = GetMetaObject(); meta; meta = meta->superClass())
        if (SameText(QString::fromLatin1(meta->className()), name))
            return true;
    return false;
}
