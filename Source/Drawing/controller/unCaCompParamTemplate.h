#pragma once
// The parameters chosen on one component to be copied onto others: each entry is a parameter
// code and the ID path of the component (the source or one of its sub-components) holding it.
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <QStringList>

class TCaCompParam;
struct ICaIDItem;

class TCaCompParamTemplate : public TObject {
    CA_CLASS(TCaCompParamTemplate, TObject)
public:
    explicit TCaCompParamTemplate(TObject* AProjectObj = nullptr);

    // An entry is code + "=" + ID path.
    void Add(const QString& AEntry) { FParamInfo.append(AEntry); }
    void Clear() { FParamInfo.clear(); }
    int GetCount() const { return int(FParamInfo.size()); }
    QString GetCode(int AIndex) const;
    QString GetIDPath(int AIndex) const;
    // The parameter of the entry's code in the component at its ID path; none when the project
    // cannot be asked, the item is no component or has no such parameter.
    TCaCompParam* GetItem(int AIndex) const;
    // The item of the project at the ID path; none without the project.
    TObject* FindItem(const QString& AIDPath) const;

    QString GetComponentIDPath() const { return FComponentIDPath; }
    void SetComponentIDPath(const QString& Value) { FComponentIDPath = Value; }
    TObject* GetProjectObj() const { return FProjectObj; }

private:
    QStringList FParamInfo;
    TObject* FProjectObj = nullptr;
    ICaIDItem* Prj_BaseItem = nullptr;
    QString FComponentIDPath;
};
