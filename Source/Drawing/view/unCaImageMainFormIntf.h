#pragma once
// What the drawing view needs of the main window; the shell implements it.
#include <QString>

class QObject;

// Sent (not posted) to the main window after a page loads: it refreshes the component-set
// pane's actions for the new page.
constexpr int WM_ImageBluePrintLoaded = 1128;

struct ICaImageMainForm {
    virtual ~ICaImageMainForm() = default;
    virtual bool GetInDoing() = 0;
    virtual void SetInDoing(bool Value) = 0;
    // The file-name text of the main status bar.
    virtual void SetFileNameStatusText(const QString& AText) = 0;
    // Panel AIndex (1 or 2) of the main status bar.
    virtual void SetStatusPanelText(int AIndex, const QString& AText) = 0;
    // The object that receives message 1128.
    virtual QObject* GetMessageTarget() = 0;
};
