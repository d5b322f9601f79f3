#pragma once
// The modal dialogs the controller and its commands ask. The controller links no widgets: the
// widget target installs the creators at start-up, tests install scripted ones. Without a
// creator the question counts as cancelled.
#include "BusiModel/geometry/unCaShapeList.h"
#include <QString>
#include <functional>
#include <memory>

class TCaImageMediator;
class TCaPoint;
class TCaComponentSet;
class TCaImageProxy;
class TCaBaseCommand;

// "选择连接构件": which of several runs meeting a vertex a riser joins.
struct ICaSelectConnectionDialog {
    virtual ~ICaSelectConnectionDialog() = default;
    virtual void InitData(TCaImageMediator* AMediator, const TCaShapeRefList& ADataList, TCaPoint* ACaPoint) = 0;
    // Shown modally; true for OK.
    virtual bool Execute() = 0;
    // The shape of the ticked row; none when no row is ticked.
    virtual TCaBaseShape* ReturnSelectedBashShape() = 0;
};

// "构件倾斜参数设置": the start height and the angle or end height of a slanted component. The
// dialog keeps the texts last confirmed for the next component.
struct ICaSlantComponentSettingDialog {
    virtual ~ICaSlantComponentSettingDialog() = default;
    virtual void InitData(TCaComponentSet* AComponentSet) = 0;
    // Places the dialog at the view pixel where the user clicked.
    virtual void MoveTo(int X, int Y) = 0;
    // Shown modally; true for OK.
    virtual bool Execute() = 0;
    virtual double GetComponentStartHeight() const = 0;
    virtual double GetComponentAngle() const = 0;
    virtual double GetComponentEndHeight() const = 0;
    virtual void SetComponentAngle(double Value) = 0;
    virtual void SetComponentEndHeight(double Value) = 0;
    // The slope was given as an angle (else as an end height).
    virtual bool GetSetAngle() const = 0;
};

// "批量设置属性": the parameters of the selected component to copy onto others; OK fills the
// copying command's template.
struct ICaCompParamTemplateDialog {
    virtual ~ICaCompParamTemplateDialog() = default;
    virtual void InitData(TCaImageMediator* AMediator, TCaImageProxy* AImageProxy) = 0;
    // Shown modally; true for OK.
    virtual bool Execute() = 0;
    // The command OK prepared; none before.
    virtual TCaBaseCommand* GetCommand() const = 0;
};

struct TCaControllerDialogs {
    static inline std::function<std::unique_ptr<ICaSelectConnectionDialog>()> SelectConnectionCreator;
    static inline std::function<std::unique_ptr<ICaSlantComponentSettingDialog>()> SlantComponentSettingCreator;
    static inline std::function<std::unique_ptr<ICaCompParamTemplateDialog>()> CompParamTemplateCreator;
};
