#pragma once
// The report windows the main window creates at start-up. Each is a stand-in that keeps the
// operations other windows call, to be completed in place.
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include "Forms/reports/unDmPrint.h"
#include <QDialog>
#include <QObject>
#include <QWidget>

class TObject;
struct IImageForm;

// The component summary list "汇总构件".
class TfrmCompSummaryList : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmCompSummaryList(QWidget* AParent = nullptr);
    void initData(TObject* AProject) { InitData(AProject); }
    void clear() { Clear(); }
    void SetPrjQDDEForm(QWidget* AForm) { FPrjQDDEForm = AForm; }
    void LoadGridState() { }
    QWidget* GetPrjQDDEForm() const { return FPrjQDDEForm; }

private:
    QWidget* FPrjQDDEForm = nullptr;
};

// The comparison outcome "工程比对结果展示". No comparison yet: InitData answers false.
class TfrmComparisonOutcome : public QWidget {
    Q_OBJECT
public:
    explicit TfrmComparisonOutcome(QWidget* AParent = nullptr);
    bool InitData(const QString& ASecondProject);
    void Clear() { }
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    IImageForm* GetImageForm() const { return FImageForm; }

private:
    IImageForm* FImageForm = nullptr;
};

// The standard-answer window "标准答案设置与导出", shown modally.
class TfrmAnswerSetAndExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAnswerSetAndExport(QWidget* AParent = nullptr);
};

// The print preview "打印预览" lives in its own unit.
#include "Forms/reports/unFrmReportPreview.h"
