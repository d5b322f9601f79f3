#pragma once
// Stand-in of the floating layout-parameter editor "构件布置参数", to be completed in place: it
// answers the queries of the drawing view and the recognition helpers with "nothing to do".
#include <QWidget>
#include <functional>

class TObject;

class TfrmCompInputParamEdit : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCompInputParamEdit(QWidget* AParent = nullptr);
    void InitData(TObject* AComponent) { FComponent = AComponent; }
    TObject* GetComponent() const { return FComponent; }
    void EndEdit() { }
    bool InEditing() const { return false; }
    bool GetAutoCreateVerticalPipe() const { return false; }
    TObject* GetDefaultPipe() const { return nullptr; }
    void RefreshPipeName() { }
    std::function<void()> OnAfterCompInputParamChange;

private:
    TObject* FComponent = nullptr;
};
