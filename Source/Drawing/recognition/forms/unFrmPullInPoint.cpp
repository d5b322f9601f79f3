#include "Drawing/recognition/forms/unFrmPullInPoint.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QFileInfo>
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>

namespace {

constexpr int cMaxBlockDepth = 16;

// Collects the block's lines with the insert's scale and base point applied, rotation left out:
// the picked direction is relative to the block, so it follows each copy's own rotation.
void CollectLines(const TsgDXFEntity* AEntity, const QTransform& AToBlock, int ADepth, std::vector<QLineF>& ALines)
{
    if (!AEntity || ADepth > cMaxBlockDepth)
        return;
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        ALines.emplace_back(AToBlock.map(QPointF(line->Point.X, line->Point.Y)),
                            AToBlock.map(QPointF(line->Point1.X, line->Point1.Y)));
        return;
    }
    if (const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(AEntity)) {
        for (int i = 1; i < poly->PolyPointCount(); ++i) {
            const TFPoint a = poly->GetPolyPoint(i - 1), b = poly->GetPolyPoint(i);
            ALines.emplace_back(AToBlock.map(QPointF(a.X, a.Y)), AToBlock.map(QPointF(b.X, b.Y)));
        }
        return;
    }
    if (const auto* ins = dynamic_cast<const TsgDXFInsert*>(AEntity)) {
        const TsgDXFBlock* block = ins->Block();
        if (!block)
            return;
        QTransform t;
        t.translate(ins->Point.X, ins->Point.Y);
        if (ADepth > 0)
            t.rotate(ins->Angle);
        t.scale(ins->Scale.X, ins->Scale.Y);
        t.translate(-block->Offset.X, -block->Offset.Y);
        const QTransform toBlock = t * AToBlock;
        for (int i = 0; i < block->Count(); ++i)
            CollectLines(block->Entities(i), toBlock, ADepth + 1, ALines);
        return;
    }
    if (const auto* group = dynamic_cast<const TsgDXFGroup*>(AEntity))
        for (int i = 0; i < group->Count(); ++i)
            CollectLines(group->Entities(i), AToBlock, ADepth + 1, ALines);
}

// Shows the block fitted into the box, y upwards, and takes the clicked point.
class TPullInPaintBox : public QWidget {
public:
    explicit TPullInPaintBox(TfrmPullInPoint* AForm) : QWidget(AForm), FForm(AForm)
    {
        setObjectName(QStringLiteral("PaintBox"));
        setMinimumSize(320, 320);
        setCursor(Qt::CrossCursor);
    }
    QTransform BlockToWidget() const
    {
        QRectF box = FForm->BlockBox();
        if (box.width() <= 0 || box.height() <= 0)
            box = QRectF(box.center() - QPointF(1, 1), QSizeF(2, 2));
        const double margin = 20;
        const double scale = std::min((width() - 2 * margin) / box.width(), (height() - 2 * margin) / box.height());
        QTransform t;
        t.translate(width() / 2.0, height() / 2.0);
        t.scale(scale, -scale);
        t.translate(-box.center().x(), -box.center().y());
        return t;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        const QTransform t = BlockToWidget();
        p.setPen(QPen(Qt::white, 1));
        for (const QLineF& l : FForm->BlockLines())
            p.drawLine(t.map(l));
        const QPointF c = t.map(FForm->Centre());
        p.setPen(QPen(Qt::green, 1));
        p.drawLine(c - QPointF(6, 0), c + QPointF(6, 0));
        p.drawLine(c - QPointF(0, 6), c + QPointF(0, 6));
        if (FForm->HasPoint()) {
            const QPointF m = t.map(FForm->PickedPoint());
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(c, m);
            p.drawEllipse(m, 4, 4);
        }
    }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        if (AEvent->button() != Qt::LeftButton)
            return;
        bool invertible = false;
        const QTransform back = BlockToWidget().inverted(&invertible);
        if (invertible)
            FForm->SetPickedPoint(back.map(AEvent->position()));
    }

private:
    TfrmPullInPoint* FForm;
};

} // namespace

TfrmPullInPoint::TfrmPullInPoint(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmPullInPoint"));
    setWindowTitle(QStringLiteral("指定靠墙点"));
    auto* layout = new QVBoxLayout(this);
    PaintBox = new TPullInPaintBox(this);
    layout->addWidget(PaintBox, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnOK->setText(QStringLiteral("确定"));
    btnCancel->setText(QStringLiteral("取消"));
    // Without a picked point there is nothing to pull the component to.
    btnOK->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TfrmPullInPoint::InitData(const QString& ADrawingFile, const TsgDXFEntity* AEntity)
{
    FDrawingFile = ADrawingFile;
    FLines.clear();
    FHasPoint = false;
    FAngle = 0;
    FDistance = 0;
    btnOK->setEnabled(false);
    if (!QFileInfo::exists(ADrawingFile)) {
        MessageDlg(QStringLiteral("请确定文件[") + ADrawingFile + QStringLiteral("]存在!"), mtError, MsgDlgButtons({mbOK}));
        FBox = QRectF();
        FCentre = QPointF();
        PaintBox->update();
        return false;
    }
    QTransform toOrigin;
    if (const auto* ins = dynamic_cast<const TsgDXFInsert*>(AEntity))
        toOrigin.translate(-ins->Point.X, -ins->Point.Y);
    CollectLines(AEntity, toOrigin, 0, FLines);
    double left = 0, right = 0, bottom = 0, top = 0;
    for (size_t i = 0; i < FLines.size(); ++i)
        for (const QPointF& q : {FLines[i].p1(), FLines[i].p2()}) {
            const bool first = i == 0 && q == FLines[i].p1();
            left = first ? q.x() : std::min(left, q.x());
            right = first ? q.x() : std::max(right, q.x());
            bottom = first ? q.y() : std::min(bottom, q.y());
            top = first ? q.y() : std::max(top, q.y());
        }
    FBox = QRectF(QPointF(left, bottom), QPointF(right, top));
    FCentre = FBox.center();
    PaintBox->update();
    return true;
}

void TfrmPullInPoint::SetPickedPoint(const QPointF& ABlockPoint)
{
    FPicked = ABlockPoint;
    FHasPoint = true;
    const QPointF d = ABlockPoint - FCentre;
    FDistance = std::hypot(d.x(), d.y());
    FAngle = FDistance > 0 ? qRadiansToDegrees(std::atan2(d.y(), d.x())) : 0;
    btnOK->setEnabled(true);
    PaintBox->update();
}
