#pragma once
// The system-number panel: the system numbers of the project's specialities as indented trees,
// one tab per speciality group, with the current speciality and system number, visibility
// switches, the main material and the editing actions.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QListWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class TCaBaseItemList;
class TCaCustomHint;
class TCaLoop;
class TCaLoopList;
class TCaProject;
class TfrmCheckCompInSelectLoop;
class TfrmComponentSet;
class TfrmCurSysLoop;
class TfrmLoop;
struct IImageForm;

// One owner-drawn list of the panel; its clicks and mouse moves go to the panel.
class TLoopListBox : public QListWidget {
    Q_OBJECT
public:
    TLoopListBox(TfrmLoop* APanel, int ARowHeight, bool AOther);
    int RowHeight() const { return FRowHeight; }
    bool IsOther() const { return FOther; }
    TObject* RowObject(int ARow) const;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;

private:
    TfrmLoop* FPanel;
    int FRowHeight;
    bool FOther;
};

class TfrmLoop : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    enum TLoopTab : int { tbsElectric, tbsWeakElectric, tbsFireControl, tbsWater, tbsAirCondition, tbsOther };

    explicit TfrmLoop(QWidget* AParent = nullptr);
    ~TfrmLoop() override;

    // 1; nothing happens unless AProject is a project.
    int InitData(TObject* AProject);
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void Clear();
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    void SetCompSetForm(TfrmComponentSet* AForm) { FComponentSetForm = AForm; }
    void SetCurSysLoopForm(TfrmCurSysLoop* AForm);
    void SetCurSysLoop(const QString& s);
    void DoAfterLoopChanged();

    void RefreshLoopList(bool ANotify, bool ARebuild, TObject* ASel);
    void RefreshOtherSpecList(bool ANotify, bool ARebuild, TObject* ASel);
    static bool IsOtherSpec(const QString& ACode);
    static int TabOfSpec(const QString& ACode);
    static QString SpecOfTab(int ATab);
    void Rebind();
    // The action states, as the idle update sets them.
    void UpdateActions();

    // The proposed name of a new system number under AOwner (a list or a system number).
    static QString GetNextLoopName(TObject* AOwner, const QString& ASample);
    // ASample, or ASample with "[n]" appended, whichever ATarget does not hold first; empty
    // when none of 10000 is free.
    static QString GetPasteLoopName(TObject* ATarget, const QString& AName);
    // Expands or collapses ALoop and everything below it.
    static void collapseAll(TCaLoop* ALoop, bool ExpType);

    TCaProject* GetDataObj() const { return FDataObj; }
    TCaLoopList* CurList() const;
    TCaLoop* SelectedLoop() const;
    TLoopListBox* ListBox(int ATab) const { return FLists[size_t(ATab)]; }
    TLoopListBox* CurrentListBox() const;
    QTabWidget* Pages() const { return pgcSystemCode; }
    QLineEdit* InPlaceEditor() const { return Edit1; }
    QLineEdit* QueryText() const { return queryLoopText; }
    QToolButton* ShowOrHideButton() const { return btnShowOrHide; }
    TCaCustomHint* CustomHint() const { return FCustomHint; }
    TfrmCheckCompInSelectLoop* CheckCompDialog() const { return frmCheckCompInSelectLoop.get(); }
    TCaLoop* PasteLoop() const { return FPasteLoop.get(); }
    bool ShowsAllVisible() const { return FShowAllVisible; }
    int HintIndex() const { return FCurrIndex; }

    // Shows a modal dialog and answers its result; tests answer in its place.
    std::function<int(QDialog& ADialog)> OnShowModal;
    std::function<void(QObject* Sender, const QString& ACurSpec)> OnAfterCurSpecChanged;

    QAction* AcNewLoop;
    QAction* AcNewChildLoop;
    QAction* AcDelete;
    QAction* AcProperties;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* actMoveLeft;
    QAction* actMoveRight;
    QAction* actBindMaterial;
    QAction* actCopy;
    QAction* actPaste;
    QAction* actSubPaste;
    QAction* actEdit;
    QAction* actExpandAll;
    QAction* actCollapseAll;
    QAction* actQueryLoop;
    QAction* actShowOrHide;
    QAction* actCheckComponent;
    QAction* actExImport;

    // The handlers (also reached through the actions).
    void AcNewLoopExecute();
    void AcNewChildLoopExecute();
    void AcDeleteExecute();
    void AcPropertiesExecute();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void actMoveLeftExecute();
    void actMoveRightExecute();
    void actBindMaterialExecute();
    void actCopyExecute();
    void actPasteExecute();
    void actSubPasteExecute();
    void actExpandAllExecute();
    void actCollapseAllExecute();
    void actQueryLoopExecute();
    void actShowOrHideExecute();
    void actCheckComponentExecute();
    // Opens the administration window (one per panel, found by its name) and shows it.
    void actEditExecute();
    // The templates dialog, modal, made and freed here.
    void actExImportExecute();
    // Applies the in-place editor's text.
    void Edit1Exit();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    friend class TLoopListBox;
    friend class TLoopItemDelegate;

    void CreateActions();
    void CreateToolBars(QWidget* ATop);
    void ShowTabOfSpec(const QString& ACode);
    void TabChanged(int AIndex);
    void FillItems(TLoopListBox* ABox);
    void ScrollToSelected(TLoopListBox* ABox, int AIndex);
    void ListMouseDown(TLoopListBox* ABox, Qt::MouseButton AButton, const QPoint& APos);
    void OtherMouseDown(TLoopListBox* ABox, Qt::MouseButton AButton, const QPoint& APos);
    void ClickAgain(TLoopListBox* ABox, TCaLoop* ALoop, int ARow, int AButton);
    void ListMouseMove(TLoopListBox* ABox, const QPoint& APos);
    void HideHint();
    void HideEditor();
    void PlaceEditor(TLoopListBox* ABox, int ARow);
    void StopDrawing();
    void ClickMaterial(TCaLoop* ALoop);
    // The refresh after an edit, and the one after a creation.
    void RefreshWith(TObject* ASel);
    void RefreshCreated(TObject* ASel);
    QString LoopWord() const;
    // The container of a system number: the current list for a top-level one, else its owner.
    IList* Container(TCaLoop* ALoop) const;
    // The input box for a new system number under AOwner; the one made and appended on OK.
    TCaLoop* AskNewLoop(TObject* AOwner, const QString& ACaption, const QString& AProposal, const QString& APath);
    // After the rows were refilled (ARebuild) the row AIndex is selected; else a repaint.
    void FinishRefresh(TLoopListBox* ABox, bool ANotify, bool ARebuild, int AIndex);
    std::unique_ptr<class TfrmLoopInfo> NewInputBox(TObject* AOwner, const QString& ACaption, const QString& APrompt,
                                                    const QString& ADefault, int AOper);
    QString OwnerPathLabel(TCaLoop* AOwner) const;
    int Ask(const QString& AText);
    void Tell(const QString& AText);
    bool RunModal(QDialog& ADialog);
    bool AnyVisible() const;
    void ShowMatch(TCaLoop* AMatch);
    // Text x of a row of the speciality tabs.
    static int TextLeft(const TCaLoop* ALoop);
    void PaintRow(QPainter* APainter, const QRect& ARect, TLoopListBox* ABox, int ARow, bool ASelected);

    TCaProject* FDataObj = nullptr;
    std::unique_ptr<TCompDataView> FDataView;
    std::unique_ptr<TCaBaseItemList> FOtherSpecList;
    TCaLoop* FlstLoop = nullptr;
    std::unique_ptr<TCaLoop> FPasteLoop;
    bool FNeedRefresh = false;
    TfrmComponentSet* FComponentSetForm = nullptr;
    IImageForm* FImageForm = nullptr;
    TfrmCurSysLoop* FCurSysLoopForm = nullptr;
    std::unique_ptr<TfrmCheckCompInSelectLoop> frmCheckCompInSelectLoop;
    TCaCustomHint* FCustomHint = nullptr;
    int FCurrIndex = -1;
    QStringList FCaStrs;
    bool reQuery = true;
    std::vector<TCaLoop*> queryRequest;
    int showIndex = -1;
    int FLastEyePos = 0;
    bool FShowAllVisible = true;
    bool FEditing = false;

    QToolBar* LoopToolbar = nullptr;
    QToolBar* FSecondRow = nullptr;
    QToolButton* btnShowOrHide = nullptr;
    QLineEdit* queryLoopText = nullptr;
    QTabWidget* pgcSystemCode = nullptr;
    std::array<TLoopListBox*, 6> FLists{};
    QLineEdit* Edit1 = nullptr;
};
