/*
 * Turns a click inside one block of a drawing into an angle and a distance measured from the
 * centre of the block's box. InitData comes first: it loads the drawing and strips its entities
 * down to those that IsSameInsert matches. A mouse press just stores its position; the release
 * decides whether it was a click, tests the point against the box, fills FAngle and FDistance and
 * accepts the dialog. The two fields therefore hold a result only once the dialog was accepted.
 */
#include "Drawing/recognition/forms/unFrmPullInPoint.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

TfrmPullInPoint::TfrmPullInPoint(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmPullInPoint"));
    setWindowTitle(QStringLiteral("指定靠墙点"));
    resize(480, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlNavigator = new QWidget(this);
    pnlNavigator->setObjectName(QStringLiteral("pnlNavigator"));
    auto* navigatorLayout = new QVBoxLayout(pnlNavigator);
    navigatorLayout->setContentsMargins(0, 0, 0, 0);
    FNewDNavigator = new TsgDrawingNavigator(pnlNavigator);
    FNewDNavigator->setMinimumSize(320, 320);
    FNewDNavigator->AutoFocus = true;
    FNewDNavigator->RectZooming = true;
    FNewDNavigator->OnMouseDown = [this](QMouseEvent* AEvent) { NavigatorMouseDown(AEvent); };
    FNewDNavigator->OnMouseUp = [this](QMouseEvent* AEvent) { NavigatorMouseUp(AEvent); };
    navigatorLayout->addWidget(FNewDNavigator);
    layout->addWidget(pnlNavigator, 1);
    pnlButton = new QWidget(this);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    auto* buttons = new QHBoxLayout(pnlButton);
    buttons->addStretch(1);
    btnExit = new QPushButton(QStringLiteral("取消"), pnlButton);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(btnExit);
    layout->addWidget(pnlButton);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmPullInPoint::IsSameInsert(const TsgDXFEntity* AEntity, const TsgDXFEntity* ASample)
{
    // A null entity fails the cast, so both arguments may be null. The boxes are compared exactly,
    // without a tolerance: the same block inserted elsewhere under the same name does not match.
    if (!dynamic_cast<const TsgDXFInsert*>(AEntity) || !ASample)
        return false;
    return AEntity->EntName() == ASample->EntName() && AEntity->FBoxRect() == ASample->FBoxRect();
}

bool TfrmPullInPoint::InitData(const QString& AOrigFileName, const TsgDXFEntity* ASelectEntity)
{
    ShowBusyProgress(QStringLiteral("正在生成块图形，请稍候...."), false, true);
    SetBusyProgressMax(100);
    StepBusyProgressBy(20);
    // The one failure that is reported to the user here; a load error further down just gives
    // false. Each way out hides the progress display first.
    if (!QFileInfo::exists(AOrigFileName)) {
        MessageDlg(QStringLiteral("请确定文件[") + AOrigFileName + QStringLiteral("]存在!"), mtError, MsgDlgButtons({mbOK}));
        HideBusyProgress(true);
        return false;
    }
    bool done = false;
    try {
        FNewDNavigator->LoadFromFile(AOrigFileName);
        StepBusyProgressBy(50);
        QApplication::processEvents();
        TsgCADImage* image = FNewDNavigator->Picture();
        if (image) {
            image->BackgroundColor = 0xFF000000u;
            image->DefaultColor = 0xFFFFFFFFu;
            TsgDXFConverter* conv = image->Converter();
            // Runs from the last index down, so that a removal does not shift the entities still
            // to be visited.
            for (int i = conv->GetCount(csEntities) - 1; i >= 0; --i) {
                TsgDXFEntity* entity = conv->GetEntity(csEntities, i);
                if (!IsSameInsert(entity, ASelectEntity))
                    (void)conv->RemoveEntity(entity, true);
            }
            QApplication::processEvents();
            FNewDNavigator->FitToSize();
            done = true;
        }
    } catch (const std::exception&) {
        // Caught here so that the progress display is hidden after a failed load too.
        done = false;
    }
    HideBusyProgress(true);
    return done;
}

void TfrmPullInPoint::NavigatorMouseDown(QMouseEvent* AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    FOldX = at.x();
    FOldY = at.y();
}

void TfrmPullInPoint::NavigatorMouseUp(QMouseEvent* AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    // A release even one pixel away from the press counts as a drag, not a pick: pressed at (100,
    // 80) and released at (101, 80) does nothing.
    if (std::abs(at.x() - FOldX) >= 1 || std::abs(at.y() - FOldY) >= 1)
        return;
    TsgCADImage* image = FNewDNavigator->Picture();
    const TsgDXFConverter* conv = image ? image->Converter() : nullptr;
    // InitData left just the matching inserts, so the first entity stands for the sample block.
    const auto* insert = conv && conv->GetCount(csEntities) > 0
                             ? dynamic_cast<const TsgDXFInsert*>(conv->GetEntity(csEntities, 0)) : nullptr;
    const QPointF p = FNewDNavigator->ClientToDrawing(at);
    const TFRect box = insert ? insert->FBoxRect() : TFRect();
    if (!insert || p.x() < box.Left || p.x() > box.Right || p.y() < box.Bottom || p.y() > box.Top) {
        MessageDlg(QStringLiteral("靠墙点必须在块实体范围内！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    const QPointF c((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    FDistance = std::hypot(p.x() - c.x(), p.y() - c.y());
    // The angle at the box centre between a ray along the positive x axis and the ray to the
    // clicked point. A negative result gets a full turn added: -π/2 becomes 3π/2.
    double alpha = AngleAtVertex({c.x(), c.y()}, {c.x() + FDistance, c.y()}, {p.x(), p.y()}, 0);
    if (alpha < 0)
        alpha += 2 * std::numbers::pi;
    // The block's own rotation, in degrees, is taken off so that the angle holds for the block
    // however it is turned: 3π/2 with a rotation of 30 gives 4π/3. The difference is not
    // normalised again and may be negative.
    FAngle = alpha - insert->Angle * std::numbers::pi / 180;
    accept();
}
