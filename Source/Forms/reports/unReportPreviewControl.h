#pragma once
// The preview control of the report layer: the prepared pages of one report drawn at the zoom,
// an outline listing the pages, page moves and the mouse wheel scrolling the pages.
#include <QWidget>

class QLabel;
class QListWidget;
class QScrollArea;
class TCaReport;

class TCaReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit TCaReportPreview(QWidget* AParent = nullptr);

    // Shows the report's prepared pages (not owned; it must outlive the showing or be cleared).
    void SetReport(TCaReport* AReport);
    TCaReport* GetReport() const { return FReport; }
    // Shows nothing.
    void Clear();

    double Zoom() const { return FZoom; }
    void SetZoom(double AZoom);
    int PageCount() const;
    // From 1; 0 while nothing is shown.
    int PageNo() const { return FPageNo; }
    void SetPageNo(int APageNo);
    void First() { SetPageNo(1); }
    void Prior() { SetPageNo(FPageNo - 1); }
    void Next() { SetPageNo(FPageNo + 1); }
    void Last() { SetPageNo(PageCount()); }
    void ScrollBy(int ADelta);

    QListWidget* Outline() const { return FOutline; }
    QScrollArea* PageArea() const { return FArea; }
    // The page shown, drawn at the zoom.
    QLabel* PageLabel() const { return FPage; }

signals:
    void PageChanged();

private:
    void Redraw();

    TCaReport* FReport = nullptr;
    double FZoom = 1.0;
    int FPageNo = 0;
    QListWidget* FOutline;
    QScrollArea* FArea;
    QLabel* FPage;
};
