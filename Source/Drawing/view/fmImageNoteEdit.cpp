// The note and label edit dialog as the view runs it: filled from the note, bracketed by the
// modal guards, and written back only on OK.
#include "BusiModel/shapes/unCaNote.h"
#include "Drawing/view/fmEditNote.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmImageModalGuard.h"
#include <QCheckBox>
#include <QPlainTextEdit>

// Copies the note's text, font, colours, transparency, alignment and sizing flags into a local
// dialog, runs it, and copies them back on OK. A null or invisible note, or any result but
// Accepted, returns false before the first setter, so true tells the caller that the values were
// written.
bool TfrmImage::ShowNoteEditDialog(TCaNote* ANote, bool ALabelMode)
{
    if (!ANote || !ANote->GetVisible())
        return false;
    TfrmEditNote dialog(this);
    dialog.SetFontName(ANote->GetFontName());
    dialog.SetFontSize(ANote->GetTextHeight());
    dialog.SetFontColor(ANote->GetFontColor());
    dialog.SetLabelColor(WinColor(ANote->GetColor()));
    dialog.SetBorderColor(WinColor(ANote->GetBorderColor()));
    dialog.SetTransparency(ANote->GetTransparency());
    dialog.SetAlignment(qint32(ANote->GetAlignment()));
    dialog.SetAutoSize(ANote->GetAutoSize());
    dialog.SetAutoCenter(ANote->GetAutoCenter());
    dialog.SetLabelText(ANote->GetText());
    // The box hidden here was filled above and is still read back below, so the note's auto-centre
    // flag passes through the hidden control.
    if (!ALabelMode) {
        dialog.cbAutoCenter->hide();
        dialog.mmNoteText->setReadOnly(false);
        dialog.ApplyFontPreview();
        dialog.setWindowTitle(QStringLiteral("编辑便签"));
    }
    {
        // The guard ends with this block, so it is released on cancel too, and before the note is
        // written.
        TImageModalGuard guard(*this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    ANote->SetFontName(dialog.GetFontName());
    ANote->SetTextHeight(dialog.GetFontSize());
    ANote->SetFontColor(dialog.GetFontColor());
    ANote->SetColor(Color32(dialog.GetLabelColor()));
    ANote->SetBorderColor(Color32(dialog.GetBorderColor()));
    ANote->SetTransparency(dialog.GetTransparency());
    const qint32 align = dialog.GetAlignment();
    // 0 is left and 1 is right; anything else, such as 2, becomes centred.
    ANote->SetAlignment(align == 0 ? taLeftJustify : align == 1 ? taRightJustify : taCenter);
    ANote->SetAutoSize(dialog.GetAutoSize());
    ANote->SetAutoCenter(dialog.GetAutoCenter());
    ANote->SetText(dialog.GetLabelText());
    return true;
}
