#pragma once
// Text scripts: fills the texts of bracketed names into a text (text-typed parameters).
#include "BusiModel/foundation/unBaseItem.h"
#include <QString>

// The name environment of a text script (components, parameter lists, parameters).
struct ICaTextScript : IInterfaceRef {
    // The text of a name; false when the name is unknown.
    virtual bool GetTextByName(const QString& Name, QString& Text) = 0;
    // The environment of a named object; nullptr when there is none.
    virtual ICaTextScript* GetTextScriptIntfByName(const QString& Name) = 0;
};

class TCaTextCalcObj : public TObject {
public:
    TCaTextCalcObj();
    CA_CLASS(TCaTextCalcObj, TObject)

    // AText receives Expr with every bracketed name replaced by its text. 0 on success; -1 for
    // an unclosed "[" or an error of the environment, and then AText is empty. Unknown names
    // and objects leave gaps; an unknown name sets HasErrField (never cleared here).
    qint32 Calc(ICaTextScript* ScriptObj, const QString& Expr, QString& AText);

    const QString& GetObjectPropSeparator() const { return FObjectPropSeparator; }
    void SetObjectPropSeparator(const QString& Value);
    qint32 GetObjPropSepLen() const { return FObjPropSepLen; }
    bool GetHasErrField() const { return FHasErrField; }

private:
    QString LookupText(const QString& Name);

    ICaTextScript* FTextEngine = nullptr;
    QString FObjectPropSeparator;
    bool FHasErrField = false;
    qint32 FObjPropSepLen = 0;
};
