#pragma once
// The vertical-pipe rules of the specialities as the components use them: an abstract rules
// object per speciality and the registry that makes one by speciality. The systems' rules
// register their classes; nothing is registered here.
#include "BusiModel/foundation/unClassRegistry.h"
#include <QString>
#include <QStringList>
#include <memory>

class TCaBaseVerticalPipe : public TObject {
    CA_CLASS(TCaBaseVerticalPipe, TObject)
    CA_ABSTRACT(TCaBaseVerticalPipe)
public:
    virtual bool LineCanCreateVerticalPipe(TObject* ALine, TObject* AShape) = 0;
    virtual bool DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape) = 0;
    // The code of the pipe-length parameter.
    virtual QString GetPipeLengthFieldName() const = 0;
    // A new vertical sub-component owned by the caller, or none.
    virtual std::unique_ptr<TObject> CreateVerticalSubComponent(TObject* ACompSet, TObject* ADevice, TObject* ALine,
                                                                QStringList& AOutValues, bool AFlag) = 0;
    virtual void SetVerticalPipeLengthExpr(TObject* ALine, TObject* ADevice, TObject* AVerSubComp) = 0;
    virtual void SetStartEndPointHeightExpr(TObject* ALine, TObject* ADevice, TObject* AVerSubComp) = 0;
    virtual void SetVerticalPipeRelativeParamExpr(TObject* ALine, TObject* ADevice, TObject* AVerSubComp) = 0;
    virtual void SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AResvLen) = 0;
};

// Rules classes with the speciality each serves (the companion value).
class TCaVerticalPipeFactory : public TClassRegistry<TCaBaseVerticalPipe, QString> {
public:
    static TCaVerticalPipeFactory& GetInstance();
    // Registers T for ASpeciality (a class registered again keeps its first speciality).
    template <class T> void RegisterVerticalPipe(const QString& ASpeciality) { RegisterOwnClass(T::StaticClass(), ASpeciality); }
    // A new rules object of the class registered for the speciality (compared exactly);
    // none when no class serves it.
    std::unique_ptr<TCaBaseVerticalPipe> CreateVerticalPipeInstanceBySpeciality(const QString& ASpeciality) const;
};
