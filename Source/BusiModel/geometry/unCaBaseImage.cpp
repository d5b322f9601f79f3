/*
 * Supplies the fallback behaviour for images and their loaders: operations that need a concrete
 * class throw, while snapping and the default scale simply answer that there is nothing. The
 * loader takes its size from an image when one is bound and keeps it as plain numbers. A snapshot
 * made by CreateMemenTo starts blank; MemenTo fills it from a loader, and RestoreTo later writes
 * the size back.
 */
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/foundation/unCaExceptions.h"

namespace {
// Being [[noreturn]], this lets overrides with a result, such as Width and Loaded, end without a
// return statement.
[[noreturn]] void AbstractError()
{
    throw EAssertionFailed(QStringLiteral("Abstract Error"));
}
} // namespace


void TCaBaseImage::SetOnProgress(const TPictureProgressEvent&) { AbstractError(); }
double TCaBaseImage::Width() { AbstractError(); }
double TCaBaseImage::Height() { AbstractError(); }
void TCaBaseImage::LoadFromFile(const QString&, const QString&) { AbstractError(); }
void TCaBaseImage::SaveToFile(const QString&) { AbstractError(); }
void TCaBaseImage::SaveToFile(const QString&, const QImage&) { AbstractError(); }
void TCaBaseImage::SaveToFile(const QString&, QIODevice*) { AbstractError(); }
void TCaBaseImage::GetBitmap32(double, double, double, QImage&) { AbstractError(); }
void TCaBaseImage::LoadToDestBitmap(QImage&, double) { AbstractError(); }
void TCaBaseImage::FillToDestBitmap(QImage&) { AbstractError(); }
void TCaBaseImage::DrawPartToDestBitmap(double, double, int, int, QImage&) { AbstractError(); }
void TCaBaseImage::Rotate90() { AbstractError(); }
void TCaBaseImage::Rotate180() { AbstractError(); }
void TCaBaseImage::Rotate270() { AbstractError(); }
void TCaBaseImage::FlipHorz() { AbstractError(); }
void TCaBaseImage::FlipVert() { AbstractError(); }
void TCaBaseImage::Invert() { AbstractError(); }
void TCaBaseImage::LevelImage(double) { AbstractError(); }
void TCaBaseImage::CreateCropNewImage(const QRect&, const QString&, int, int, bool) { AbstractError(); }

bool TCaBaseImage::SnapPoint(double, double, double&, double&, double&, QString&, bool) { return false; }
TCaPoint* TCaBaseImage::SnapPoint(double, double, double) { return nullptr; }
bool TCaBaseImage::GetDefaultScale(double&) { return false; }

std::unique_ptr<TCaMemenTo> TCaBaseImage::CreateMemenTo() { return std::make_unique<TCaBaseImageMemenTo>(); }


TCaBaseImageLoad::~TCaBaseImageLoad() { FCaBaseImage = nullptr; }

void TCaBaseImageLoad::SetCaBaseImage(TCaBaseImage* Value)
{
    // The size is read once here, so a later change of the image's size reaches the loader only
    // when it is bound again. Value must be of a class that overrides Width and Height, as the
    // base versions throw.
    FCaBaseImage = Value;
    FWidth = Value ? Value->Width() : 0;
    FHeight = Value ? Value->Height() : 0;
}

bool TCaBaseImageLoad::Loaded() { AbstractError(); }
void TCaBaseImageLoad::Load() { AbstractError(); }
void TCaBaseImageLoad::UnLoad() { AbstractError(); }
void TCaBaseImageLoad::UnLoadViewData() { AbstractError(); }
void TCaBaseImageLoad::GetOriginBitmap(QImage&) { AbstractError(); }
void TCaBaseImageLoad::DrawToView(QImage&, double, double, double) { AbstractError(); }
void TCaBaseImageLoad::DrawToMagGlass(QImage&, double, double, double) { AbstractError(); }
void TCaBaseImageLoad::DrawToOverview(QImage&, double, double, double) { AbstractError(); }

std::unique_ptr<TCaMemenTo> TCaBaseImageLoad::CreateMemenTo() { return std::make_unique<TCaBaseImageLoadMemenTo>(); }

void TCaBaseImageLoadMemenTo::MemenTo(TObject* ADataItem)
{
    if (auto* load = dynamic_cast<TCaBaseImageLoad*>(ADataItem)) {
        FWidth = load->FWidth;
        FHeight = load->FHeight;
    }
}

void TCaBaseImageLoadMemenTo::RestoreTo(TObject* ADataItem)
{
    // Only the numbers come back: the bound image is neither changed nor asked. After recording
    // 800 x 600 and binding null (0 x 0), restoring gives 800 x 600 with still no image bound.
    if (auto* load = dynamic_cast<TCaBaseImageLoad*>(ADataItem)) {
        load->FWidth = FWidth;
        load->FHeight = FHeight;
    }
}
