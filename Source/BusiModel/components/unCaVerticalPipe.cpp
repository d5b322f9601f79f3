#include "BusiModel/components/unCaVerticalPipe.h"

TCaVerticalPipeFactory& TCaVerticalPipeFactory::GetInstance()
{
    static TCaVerticalPipeFactory instance;
    return instance;
}

std::unique_ptr<TCaBaseVerticalPipe> TCaVerticalPipeFactory::CreateVerticalPipeInstanceBySpeciality(
    const QString& ASpeciality) const
{
    for (int i = 0; i < Count(); ++i)
        if (*GetCompanion(i) == ASpeciality)
            return NewInstanceAs<TCaBaseVerticalPipe>(GetClass(i));
    return nullptr;
}
