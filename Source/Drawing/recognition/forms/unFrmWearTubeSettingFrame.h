#pragma once
// The conduit size for 2 to 8 wires of one wire type and section in one conduit material, as
// a grid over table "TEquPipeFromLead" of the hardware handbook "五金手册.FDB" (the project's
// copy under "五金手册/", else the system data's). Missing rows are added, with the conduit's
// specification as size, when the frame is filled; edits wait for ApplyUpdates.
#include <QFrame>
#include <QSqlDatabase>
#include <QStyledItemDelegate>

class QKeyEvent;
class QTableView;
class TBaseDB;
class TCaPipeFromLeadTable;
class TUniDACDB;

class TfrmWearTubeSettingFrame : public QFrame {
    Q_OBJECT
public:
    // Opens the handbook for that project folder ("" for the system data's alone); when it
    // cannot be opened "打开五金手册出错" is shown and the table stays closed.
    explicit TfrmWearTubeSettingFrame(const QString& AProjectFolder, QWidget* AParent = nullptr);
    ~TfrmWearTubeSettingFrame() override;

    void InitData(const QString& ALeadType, const QString& ALeadSpec, const QString& APipeMaterial,
                  const QString& APipeSpec);
    void ApplyUpdates();
    void CancelUpdates();
    // Whether the text may be stored in the field of the grid's current row; a refusal says why.
    bool CheckData(const QString& AFieldName, const QString& AText);
    bool BeforeIdentify() const { return true; }

    // Only digits and backspace pass; true when the key was dropped.
    bool grdNormKeyPress(QKeyEvent* AEvent);
    void grdNormDrawColumnCell(QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const;
    void dsNormDataChange();
    // The edited text of the diameter (or any field) before it is stored; false refuses it.
    bool DataSetNormDiameterSetText(int ARow, int AColumn, const QString& AText);

    QTableView* grdNorm = nullptr;
    TCaPipeFromLeadTable* DataSetNorm = nullptr;
    TUniDACDB* FDEDB = nullptr;
    QSqlDatabase FDECon;

    // The colour of the diameter column (RGB 255, 214, 163).
    static constexpr unsigned DiameterColor = 0xFFFFD6A3u;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    bool ExistsNorm(const QString& AWireType, const QString& AWireSection, int ANumber, const QString& APipeType);
    void InsertNorm(const QString& AWireType, const QString& AWireSection, int ANumber, const QString& APipeType,
                    const QString& ADiameter);
    void FilterNorm(const QString& AWireType, const QString& AWireSection, const QString& APipeType);
    // The row CheckData looks at: the one being stored, else the grid's current one.
    int FCheckRow = -1;
};

// Paints the grid's cells through the frame and hands the frame the keys typed into an editor.
class TCaWearTubeGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TCaWearTubeGridDelegate(TfrmWearTubeSettingFrame* AFrame) : QStyledItemDelegate(AFrame), FFrame(AFrame) {}
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override;

private:
    TfrmWearTubeSettingFrame* FFrame;
};
