/*
 * Hides the message form's close link, if that form exists.
 */
#include "Drawing/view/fmPickMsgLink.h"
#include "BusiModel/foundation/ui/unMsgForm.h"

void HideMsgCloseLink()
{
    if (TfrmMsg* f = MsgForm())
        f->lblClose->hide();
}
