#pragma once
// Commands of the tests that count the keys and clicks they receive, each answering a class
// name of the program's own commands so that the view and the controller treat it as one.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaStartPointCommandIntf.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace viewtest {

class TCountingCommand : public TCaBaseCommand {
public:
    explicit TCountingCommand(const TClassRef* AClass) : FClass(AClass) { }
    const TClassRef* ClassType() const override { return FClass; }
    void KeyDown(quint16& Key, TShiftState) override
    {
        Downs.push_back(Key);
        if (FinishOnKey)
            SetCommandState(cmsFinish);
    }
    void KeyPress(QChar& Key) override { Presses.push_back(Key); }
    void KeyUp(quint16& Key, TShiftState) override { Ups.push_back(Key); }
    std::vector<quint16> Downs;
    std::vector<quint16> Ups;
    std::vector<QChar> Presses;
    bool FinishOnKey = false;

private:
    const TClassRef* FClass;
};

// A class reference under a program command's name whose instances are counting commands.
inline const TClassRef* CommandClassNamed(const QString& AName)
{
    static std::vector<std::unique_ptr<TClassRef>> refs;
    for (const auto& ref : refs)
        if (ref->ClassName() == AName)
            return ref.get();
    refs.push_back(std::make_unique<TClassRef>(AName, TCaBaseCommand::StaticClass(), nullptr));
    return refs.back().get();
}

// The start-point command as the view drives it: the flag and the clicks it got.
class TStartPointCommand : public TCaBaseCommand, public ICaStartPointCommand {
public:
    explicit TStartPointCommand(const TClassRef* AClass) : FClass(AClass) { }
    const TClassRef* ClassType() const override { return FClass; }
    void SetFlag(bool ASetting) override { Flags.push_back(ASetting); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int, int, TGPointF P) override
    {
        Clicks.push_back(P);
        (void)Button;
        (void)Shift;
        if (OnClick)
            OnClick(P);
    }
    std::vector<bool> Flags;
    std::vector<TGPointF> Clicks;
    std::function<void(TGPointF)> OnClick;

private:
    const TClassRef* FClass;
};

inline std::unique_ptr<TObject> NewStartPointCommand(const TClassRef* AClass)
{
    return std::make_unique<TStartPointCommand>(AClass);
}

} // namespace viewtest
