/*
 * Lays out the controller's window at each preset size in turn and saves its docks as one layout
 * file per size.
 */
#include "Shell/docking/unCaSystemLayouts.h"

#include "BusiModel/foundation/unCaConsts.h"
#include "Shell/docking/unCaDockController.h"
#include "Shell/docking/unCaMainDocking.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

QList<TCaSystemLayoutSize> SystemLayoutSizes()
{
    return {{QStringLiteral("1024 x 768"), {1024, 768}},
            {QStringLiteral("1280 x 1024"), {1280, 1024}},
            {QStringLiteral("1366 x 768"), {1366, 768}},
            {QStringLiteral("1920 x 1080"), {1920, 1080}},
            {docking::DualScreenName, {1920, 1080}}};
}

QStringList WriteSystemLayouts(TCaDockController& AController, const QString& AFolder)
{
    QStringList failed;
    QMainWindow* window = AController.DockingManager();
    const QString folder = AFolder.endsWith(QLatin1Char('/')) ? AFolder : AFolder + QLatin1Char('/');
    // Without a window or a folder nothing can be saved, so the folder itself stands in the answer
    // as the failure.
    if (!window || !QDir().mkpath(folder))
        return {folder};
    window->showNormal();
    for (const TCaSystemLayoutSize& s : SystemLayoutSizes()) {
        window->move(0, 0);
        window->resize(s.Size);
        // Layout work after a resize may still be queued. It has to run before the save, or the
        // file could hold the previous size's docks.
        QApplication::processEvents();
        const QString file = folder + s.Name + CaConsts::CfgExt;
        if (!AController.SaveLayoutToFile(file))
            failed.append(file);
    }
    return failed;
}
