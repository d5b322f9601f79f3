#pragma once
// "关联图纸": the pages of a floor, all ticked; the unticked ones are to be detached.
#include <QDialog>
#include <QStringList>

class QListWidget;

class TfrmUnRelatedBP : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUnRelatedBP(QWidget* AParent = nullptr);
    // False for no list; otherwise the names, all ticked.
    bool InitData(const QStringList* ANames);
    // The names whose boxes are unticked, in list order.
    const QStringList& UnRelatedBPLst();

    QListWidget* chklst1;

private:
    QStringList FUnRelatedBPLst;
};
