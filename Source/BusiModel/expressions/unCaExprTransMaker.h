#pragma once
// The expression translator: shows a parameter expression as a math expression, with every
// bracketed name replaced by what the environment says it stands for ("(3000+[预留长度])*2"
// as "(3000+500)×2").
#include "BusiModel/foundation/unObject.h"
#include <QString>

// The kinds of tokens in a parameter expression.
enum TCaExprType : quint8 { etUnKnown, etNum, etOperator, etParamName, etFuncName };

// Implemented by parameter lists, components, section-parameter lists and the project.
struct ICaExprTransHandler {
    virtual ~ICaExprTransHandler() = default;
    // The math form of one token. The translator passes etParamName and no Sender.
    virtual QString GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                                  TObject* Sender) = 0;
};

// The project's expand-all setting; the project implements it.
struct ICaExprTransControl {
    virtual ~ICaExprTransControl() = default;
    virtual bool GetExpandAllExpr() = 0;
};

class TCaExprTransMaker : public TObject {
public:
    TCaExprTransMaker() = default;
    ~TCaExprTransMaker() override = default;
    TCaExprTransMaker(const TCaExprTransMaker&) = delete;
    TCaExprTransMaker& operator=(const TCaExprTransMaker&) = delete;
    CA_CLASS(TCaExprTransMaker, TObject)

    // Whether referenced parameters are shown as their own expressions rather than values.
    virtual bool GetExpandAllExpr();
    virtual void SetExpandAllExpr(bool Value) { FExpandAllExpr = Value; }

    // The object the translator works for; not owned.
    void SetOwner(TObject* AOwner) { FOwner = AOwner; }
    TObject* GetOwner() const { return FOwner; }

    // The math form of AExpr: "*" and "/" shown as "×" and "÷", names translated by IEnv (or,
    // for object paths, by the object reached), translated sums put in parentheses where they
    // bind to something. AExpr unchanged without IEnv or when a token cannot be read.
    QString TransToMathExpr(ICaExprTransHandler* IEnv, const QString& AExpr);

protected:
    TObject* FOwner = nullptr;
    bool FExpandAllExpr = false;
};

// AExpr's math form by a plain translator working for AOwner (no expanding of all expressions),
// made for the call: parameters keep no translator of their own.
QString TransToMathExprFor(TObject* AOwner, ICaExprTransHandler* IEnv, const QString& AExpr);

// Takes the expand-all setting from the project that its owner belongs to.
class TCaExprTransMakerEx : public TCaExprTransMaker {
public:
    CA_CLASS(TCaExprTransMakerEx, TCaExprTransMaker)
    // The answer of the owner's project; the translator's own flag while the owner is in no
    // project that offers one.
    bool GetExpandAllExpr() override;

protected:
    ICaExprTransControl* FICaExprTransCtrl = nullptr;
};
