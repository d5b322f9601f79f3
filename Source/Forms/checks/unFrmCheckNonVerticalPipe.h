#pragma once
// "未生成立管的点构件检查": the point components of the current page that could take a vertical
// pipe and have none, with the tools of the batch vertical-pipe window; the list derives
// itself from the page again at every refresh.
#include "Forms/checks/unFrmBatchVerticalPipeSetting.h"

class TfrmCheckNonVerticalPipe : public TfrmBatchVerticalPipeSetting {
    Q_OBJECT
public:
    explicit TfrmCheckNonVerticalPipe(QWidget* AParent = nullptr);
    // At the project's close: nothing listed, only "全部" in the filter.
    void Clear();
    void RefreshShapes() override;
    QString EmptyMessage() const override;
    void actlst1Execute(QAction* AAction) override;
    // Skips all but point components without vertical sub-items.
    static void SkipUnlessBarePoint(TCaComponent* AComp, bool& ASkip);
    // The digitizer shapes of the controller's current page; none without one.
    QList<TObject*> CurrentPageShapes() const;
};
