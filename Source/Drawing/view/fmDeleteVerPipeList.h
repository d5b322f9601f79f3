#pragma once
// "删除垂直管线": which vertical pipes of the pipes being deleted go too. The relation lists
// belong to the page's deletion; the dialog only reads and marks them.
#include <QDialog>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class TObject;
class TCaVerPipeRelation;
class TCaVerPipeRelationList;
struct IImageForm;

class TfrmDeleteVerPipeList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDeleteVerPipeList(QWidget* AParent = nullptr);
    ~TfrmDeleteVerPipeList() override;

    void SetImageFormIntf(IImageForm* AImageForm) { FImageForm = AImageForm; }
    // Null is ignored.
    void InitRelationList(std::vector<std::unique_ptr<TObject>>* AList);

    QListWidget* PipeListBox;
    QLabel* Label1;
    QListWidget* VerPipeChklist;
    QMenu* PopupMenu1;
    QCheckBox* chkAll;
    QPushButton* Button2;
    QPushButton* Button1;
    QAction* actOK;
    QAction* actCancel;
    QAction* actLocateShape;

    void PipeListBoxClick();
    void VerPipeChklistChange(int AIndex, bool AChecked);
    void VerPipeChklistDblClick();
    void chkAllClick();
    void actOKExecute();
    void actCancelExecute();
    void actLocateShapeExecute();

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();
    void FormDestroy();
    TCaVerPipeRelationList* CurList() const;
    void ShowRelations();
    void CheckItemChanged(QListWidgetItem* AItem);
    // The twins of the relation under the other pipes take its tick.
    void ShareSelection(TCaVerPipeRelationList* AList, const TCaVerPipeRelation* ARelation);

    std::vector<std::unique_ptr<TObject>>* FList = nullptr;
    IImageForm* FImageForm = nullptr;
    bool FFilling = false;
};
