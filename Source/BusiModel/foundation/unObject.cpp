#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unSysUtils.h"

QString TObject::ClassName() const { return ClassType()->ClassName(); }

bool TObject::ClassNameIs(const QString& name) const { return SameText(ClassName(), name); }

bool TObject::InheritsFromName(const QString& name) const
{
    for (const TClassRef* cls = ClassType(); cls; cls = cls->ClassParent())
        if (SameText(cls->ClassName(), name))
            return true;
    return false;
}

TClassRef::TClassRef(QString AClassName, const TClassRef* AParent, TConstructor ACreate, const QMetaObject* AMeta)
    : FClassName(std::move(AClassName)), FParent(AParent), FCreate(ACreate), FMeta(AMeta)
{
}

bool TClassRef::InheritsFrom(const TClassRef* AClass) const
{
    if (!AClass)
        return false;
    for (const TClassRef* cur = this; cur; cur = cur->FParent)
        if (cur == AClass)
            return true;
    return false;
}

std::unique_ptr<TObject> TClassRef::NewInstance() const
{
    return FCreate ? FCreate(this) : nullptr;
}

const TClassRef* TObject::StaticClass()
{
    static const TClassRef ref(QStringLiteral("TObject"), nullptr, nullptr, nullptr);
    return &ref;
}
