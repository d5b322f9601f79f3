#pragma once
// The overlap report: the data module that fills the template "重叠构件汇总表.fr3" from a flat
// print list (group rows each followed by their name rows), and the modal preview
// "重叠构件打印预览" that shows and prints it. One module per window.
#include <QDialog>
#include <QVariant>
#include <memory>

class QAction;
class QMenu;
class QTimer;
class QToolButton;
class TCaReport;
class TCaReportDataSet;
class TCaReportPreview;
class TCaRepeatCompView;
class TDictionary;
class TPlainDataView;

class TdmRepeatCompPrint {
public:
    // Reads the dictionary ("打印模板库/Print.dict" of the report folder); an unreadable one is
    // reported and the module is made all the same. The built-in layout stands until a
    // template is loaded.
    TdmRepeatCompPrint();
    ~TdmRepeatCompPrint();

    // False for no list; otherwise the list becomes the dataset's rows.
    bool InitData(TCaRepeatCompView* ACaRepeatCompPrintList);
    // False when the template cannot be loaded; then the report variables are those of the
    // dictionary: " " + each category, then its variables' full names, all empty.
    bool LoadReport(const QString& FileName);
    void ReportGetValue(const QString& VarName, QVariant& Value);
    void dstRepeatCompSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    // The field of the dataset's current record; invalid at the end or for no row; empty for a
    // group row's "RepeatCount".
    QVariant GetRepeatCompFieldValue(const QString& AFieldName);

    TCaReport* GetReport() const { return Report.get(); }
    TCaReportDataSet* GetDataSet() const { return dstRepeatCompSummary.get(); }
    TDictionary* GetDict() const { return FDict.get(); }
    // The report folder: the one start-up set, or the program's "报表/".
    static QString ReportFolder();

private:
    std::unique_ptr<TCaReport> Report;
    std::unique_ptr<TCaReportDataSet> dstRepeatCompSummary;
    std::unique_ptr<TDictionary> FDict;
    std::unique_ptr<TPlainDataView> FRepeatCompPlainDataView;
};

// The module of the preview window that lives; none between previews.
extern TdmRepeatCompPrint* dmRepeatCompPrint;

class TfrmRepeatCompPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRepeatCompPreview(QWidget* AParent = nullptr);
    ~TfrmRepeatCompPreview() override;

    // Enables printing and hands the list (kept by the caller until the window is gone) over.
    void Initialize(TCaRepeatCompView* ACaRepeatCompPrintList);
    // Previews the template of the report folder's "通用报表/".
    void InitData();
    // False, with the user told and the preview empty, when there is no template at APath.
    bool PreviewReport(const QString& APath);
    // The page actions' states, as the idle update sets them.
    void UpdatePageActions();
    void ZoomItemClick(QAction* AItem);
    TdmRepeatCompPrint* Module() const { return FModule.get(); }

    TCaReportPreview* Preview;
    QToolButton* btnZoom;
    QMenu* mnuZoom;
    QAction* actFirst;
    QAction* actPrev;
    QAction* actNext;
    QAction* actLast;
    QAction* actPrint;
    QAction* actExit;

protected:
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    void actPrintExecute();

    std::unique_ptr<TdmRepeatCompPrint> FModule;
    QTimer* FIdle;
};
