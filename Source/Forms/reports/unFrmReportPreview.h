#pragma once
// The print preview "打印预览": the user picks a speciality, a summary result and a report
// template from the print lists, sees the report filled with the project's data, exports it
// and keeps the print list as a scheme.
#include <QPageLayout>
#include <QPageSize>
#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPageLayout;
class QPrinter;
class TCaReport;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TCaReportPreview;
class TObject;

// The speciality frame: the root "工程数据" and the project's specialities.
class TfrmSpecList : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSpecList(QWidget* AParent = nullptr);
    // Nothing without a project.
    void RefreshTvSpecList(TObject* AProject);
    void tvSpecListClick();
    void Clear();
    QString GetCurSpec() const { return FCurSpec; }

    QTreeWidget* tvSpecList;

private:
    QString FCurSpec;
};

// What printing needs of the machine; each empty member takes the program's own.
struct TReportPrinting {
    // Whether any printer is installed.
    std::function<bool()> HasPrinters;
    std::function<std::unique_ptr<QPrinter>()> MakePrinter;
    // The printer dialog; false when the user cancels.
    std::function<bool(QPrinter& APrinter, QWidget* AParent)> PrinterDialog;
    std::function<void(int AMilliseconds)> Pause;
    std::function<bool(const TCaReport& AReport, QPrinter& APrinter)> Print;
    // The page set-up dialog over the layout; false when the user cancels.
    std::function<bool(QPageLayout& ALayout, QWidget* AParent)> PageSetupDialog;
};

class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// Page set-up for printing into a PDF file, where the platform's dialog has no printer to ask:
// the common papers (or the one given), the orientation and the margins in millimetres.
class TfrmPaperSetup : public QDialog {
    Q_OBJECT
public:
    TfrmPaperSetup(const QPageLayout& ALayout, QWidget* AParent = nullptr);
    QPageLayout Layout() const;

    QComboBox* cbbPaper;
    QRadioButton* rbPortrait;
    QRadioButton* rbLandscape;
    QDoubleSpinBox* edtLeftMargin;
    QDoubleSpinBox* edtTopMargin;
    QDoubleSpinBox* edtRightMargin;
    QDoubleSpinBox* edtBottomMargin;

private:
    QPageSize FOwnSize;
};

// The template editor that stands in for a report designer: the template's text, saved only
// when the report layer reads it without a refusal (whose message it shows otherwise).
class TfrmTemplateEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTemplateEditor(const QString& AFileName, QWidget* AParent = nullptr);
    // Checks and writes the text (temporary file and rename); closes on success.
    void btnSaveClick();

    QPlainTextEdit* memTemplate;
    QPushButton* btnSave;
    QPushButton* btnCancel;

private:
    QString FFileName;
};

class TfrmReportPreview : public QDialog {
    Q_OBJECT
public:
    // The tests answer these.
    static TReportPrinting& Printing();

    // Clears the report speciality.
    explicit TfrmReportPreview(QWidget* AParent = nullptr);
    ~TfrmReportPreview() override;

    void Initialize(TObject* AProject);
    // Loads the page "汇总报表".
    void InitData();
    TObject* GetProject() const { return FPrj; }

    void LoadSummaryReports();
    void LoadQtySummaryReports();
    // Loads, prepares and shows the report; false when its template file is missing.
    bool PreviewReport(const QString& AName, const QString& APath);
    void InitCalcResultList();
    QString CurrentReport() const { return FCurrentReport; }
    QStringList DefScheme() const { return FDefScheme; }
    QString DefPath() const { return FDefPath; }
    QString QtySummaryPath() const { return FQtySummaryPath; }

    // The handlers as the user reaches them.
    void clbPrnListDblClick();
    void clbTotalQtyListDblClick();
    void tvSpecListClick();
    void cbbCalcResultChange();
    void ZoomItemClick(QAction* AItem);
    void actExportExecute();
    void actPrintExecute();
    void actDesignExecute();
    void actPageExecute();
    void actClearPrnListExecute();
    void actSavePrnListExecute();
    void actUpExecute();
    void actDownExecute();
    void actDelTplExecute();
    void actFindReportExecute();
    void actEditExecute();
    void FontItemClick(QAction* AItem);
    void UpdateActions();

    TfrmSpecList* frmSpecList;
    QTabWidget* pgcReport;
    QToolBar* tlbCommon;
    QToolBar* tlbPreview;
    QToolBar* tlbPrnList;
    QListWidget* clbPrnList;
    QListWidget* clbTotalQtyList;
    QComboBox* cbbCalcResult;
    QComboBox* cbbFindReport;
    QToolButton* btnZoom;
    QToolButton* btnFontSize;
    QMenu* pmZoom;
    QMenu* pmFontSize;
    QSplitter* splMain;
    TCaReportPreview* Preview;

    QAction* actExit;
    QAction* actShowTplList;
    QAction* actPrint;
    QAction* actPage;
    QAction* actDesign;
    QAction* actExport;
    QAction* actFirst;
    QAction* actPrev;
    QAction* actNext;
    QAction* actLast;
    QAction* actEdit;
    QAction* actSavePrnList;
    QAction* actUp;
    QAction* actDown;
    QAction* actPrnAllCheck;
    QAction* actPrnNoneCheck;
    QAction* actPrnCounterCheck;
    QAction* actDelTpl;
    QAction* actClearPrnList;
    QAction* actFindReport;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    QAction* MakeAction(const char* AName, const QString& ACaption, const QString& AHint);
    void BuildWindow();
    void EnableReportLists(bool AEnabled);
    static void LoadTemplateNames(QStringList& AList, const QString& APath);
    void LoadList(QListWidget* AList, const QStringList& ANames, const QString& APath);
    // Shows the entry; a missing template removes it with the message.
    void ShowEntry(QListWidget* AList, QListWidgetItem* AEntry, const QString& APath);
    void RemoveEntry(QListWidget* AList, QListWidgetItem* AEntry);
    QListWidget* ActiveList() const;
    QString ActivePath() const;
    // Prints one entry; false stops the walk (a cancelled printer dialog, a failed print).
    bool PrintListReport(QListWidget* AList, QListWidgetItem* AEntry, bool AFirst, QPrinter& APrinter);
    void SetChecks(int AMode);

    TObject* FPrj = nullptr;
    QString FDefPath;
    QString FQtySummaryPath;
    QStringList FSelectList;
    QStringList FQtySummaryReportList;
    QString FCurrentReport;
    QStringList FDefScheme;
    int FFindFrom = 0;
    QAction* FCalcResultAction = nullptr;
};
