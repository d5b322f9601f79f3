#pragma once
// The process-wide controller of the drawing view: the open project, the current command
// and operation. The view, the picking and the shape creation join it with the drawing view.
#include "BusiModel/foundation/unObject.h"

class TCaBaseCommand;

class TCaImageMediator : public TObject {
public:
    CA_CLASS(TCaImageMediator, TObject)
    static TCaImageMediator& GetInstance();
    TCaImageMediator();
    ~TCaImageMediator() override;

    // The current project; none when none is open.
    TObject* GetDataObj() const { return FDataObj; }
    void SetDataObj(TObject* Value);
    // The project's current blueprint; none without project or page.
    TObject* GetCurBluePrint() const;
    bool GetInDrawing() const { return FInDrawing; }
    void SetInDrawing(bool Value) { FInDrawing = Value; }
    qint32 GetOpFunc() const { return FOpFunc; }
    // 0 is no operation.
    void SetOpFunc(qint32 Value) { FOpFunc = Value; }
    TCaBaseCommand* GetCommand() const { return FCommand; }
    // The previous command is stopped; the operation becomes none.
    void SetCommand(TCaBaseCommand* Value);
    // Starts the current command when it can start.
    void StartCommand();
    void StopDrawing(bool AFlag);
    // The view's magnification: drawing units times it give screen pixels; 1 until a view sets it.
    double GetImageScale() const { return FImageScale; }
    void SetImageScale(double Value) { FImageScale = Value > 0 ? Value : 1; }
    // Forgets the project, the command and the operation.
    void Clear();
    // How a system-number table picked from a drawing is read: the picked system numbers
    // become sub-numbers of the current one; the table is laid out horizontally.
    bool GetIsAsChildLoop() const { return FIsAsChildLoop; }
    void SetIsAsChildLoop(bool Value) { FIsAsChildLoop = Value; }
    bool GetIsHorizontalTable() const { return FIsHorizontalTable; }
    void SetIsHorizontalTable(bool Value) { FIsHorizontalTable = Value; }

private:
    TObject* FDataObj = nullptr;
    TCaBaseCommand* FCommand = nullptr;
    qint32 FOpFunc = 0;
    bool FInDrawing = false;
    bool FIsAsChildLoop = false;
    bool FIsHorizontalTable = false;
    double FImageScale = 1;
};
