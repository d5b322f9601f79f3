/*
 * Keeps one process-wide, unowned pointer to the drawing window, null until SetImageForm stores
 * one.
 */
#include "Drawing/controller/unCaImageFormIntf.h"

namespace {
ICaImageForm*& ImageForm()
{
    static ICaImageForm* form = nullptr;
    return form;
}
} // namespace

ICaImageForm* GetImageForm() { return ImageForm(); }

void SetImageForm(ICaImageForm* AForm) { ImageForm() = AForm; }
