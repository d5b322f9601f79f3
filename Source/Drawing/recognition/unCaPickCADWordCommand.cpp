#include "Drawing/recognition/unCaPickCADWordCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>

namespace {

// Blanks and control characters at either end.
QString Trimmed(const QString& AText)
{
    qsizetype from = 0, to = AText.size();
    const auto blank = [](QChar c) { return c.isSpace() || c.unicode() < 0x20 || c.category() == QChar::Other_Control; };
    while (from < to && blank(AText[from]))
        ++from;
    while (to > from && blank(AText[to - 1]))
        --to;
    return AText.mid(from, to - from);
}

bool OnlyCtrl(TShiftState Shift) { return (Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl; }

} // namespace

QString TCaPickCADWordCommand::GetText(const TsgDXFEntity* AEntity)
{
    if (const auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity))
        return mtext->GetText();
    if (const auto* text = dynamic_cast<const TsgDXFText*>(AEntity))
        return text->Text;
    return QString();
}

bool TCaPickCADWordCommand::DoStart()
{
    EnsureSelection();
    FPickResult = prOrigination;
    FPrepareToFinish = false;
    return TCaBaseCADCommand::DoStart();
}

void TCaPickCADWordCommand::MouseDown(TMouseButton, TShiftState, int, int, TGPointF BluePrintPoint)
{
    const TsgDXFEntity* entity = FImageCADOper ? FImageCADOper->PickupEntity(BluePrintPoint.x, BluePrintPoint.y) : nullptr;
    const QString text = Trimmed(GetText(entity));
    if (text.isEmpty()) {
        FPickResult = prFail;
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    FPickResult = prSuccess;
}

void TCaPickCADWordCommand::MouseUp(TMouseButton Button, TShiftState, int X, int Y, TGPointF)
{
    FOldX = X;
    FOldY = Y;
    if (!FFromShortCut && Button == mbLeft)
        FPrepareToFinish = true;
}

void TCaPickCADWordCommand::KeyUp(quint16& Key, TShiftState Shift)
{
    if (FFromShortCut && (Key == 67 || !OnlyCtrl(Shift)))
        FPrepareToFinish = true;
}

void TCaPickCADWordCommand::MouseMove(TShiftState, int X, int Y, TGPointF&)
{
    if (FPrepareToFinish && std::abs(X - FOldX) > 1 && std::abs(Y - FOldY) > 1)
        Stop();
}

QString TCaPickCADWordCommand::GetDrawingHint()
{
    switch (FPickResult) {
    case prSuccess: return QStringLiteral("提取cad文字成功！");
    case prFail: return QStringLiteral("没有可提取的cad文字");
    default: return QStringLiteral("请左键点击要提取的cad文字");
    }
}
