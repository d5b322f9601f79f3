/*
 * Moves field texts between a data provider and the controls on a panel. Loading walks the panel's
 * widget tree and lets each bound control fetch its own text. Storing happens when a control loses
 * the focus, or for direct children through SaveData. A control keeps no provider of its own but
 * finds it through its parent panel each time, so it can be loaded or stored only while it sits on
 * a linked panel.
 */
#include "CommForm/ZephraForm.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unZephraDataProvider.h"
#include <QFocusEvent>
#include <QQueue>

// --- TZephraForm ---------------------------------------------------------------------------------

TZephraForm::TZephraForm(QWidget* AParent) : QFrame(AParent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
}

TZephraForm::~TZephraForm()
{
    // Only a provider that still shows this panel is unlinked: one that serves another view by
    // now keeps that link.
    if (IDProvider) {
        auto* provider = dynamic_cast<TZephraDataProvider*>(IDProvider);
        // The current view can be asked only of a TZephraDataProvider; another kind of provider is
        // unlinked without this check.
        if (!provider || provider->GetComponentView() == this)
            IDProvider->SetIZephraComponentView(nullptr);
    }
    IDProvider = nullptr;
}

int TZephraForm::SetProvider(IZephraDataProvider* ItfDataProv)
{
    // The old provider is released before the new one is linked, so it keeps no pointer to this
    // panel. Setting the same provider again just renews the link.
    if (IDProvider && IDProvider != ItfDataProv)
        IDProvider->SetIZephraComponentView(nullptr);
    IDProvider = ItfDataProv;
    if (IDProvider)
        IDProvider->SetIZephraComponentView(this);
    return 0;
}

void TZephraForm::RefreshData()
{
    QQueue<QWidget*> queue;
    // Goes level by level with a queue, and also looks below controls that are themselves bound.
    queue.append(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    while (!queue.isEmpty()) {
        QWidget* control = queue.dequeue();
        if (auto* bound = dynamic_cast<IZephdFrmComponent*>(control))
            bound->GetProp();
        queue.append(control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }
}

void TZephraForm::RefreshView() { RefreshData(); }

void TZephraForm::SaveData()
{
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* bound = dynamic_cast<TZephdBoundControl*>(control))
            bound->Savedata();
}

// --- TZephdBoundControl --------------------------------------------------------------------------

IZephraDataProvider* TZephdBoundControl::GetProvider() const
{
    // The nearest enclosing panel decides, even when it has no provider; an outer panel is then
    // not asked.
    for (const QWidget* parent = ControlWidget()->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* panel = qobject_cast<const TZephraForm*>(parent))
            return panel->GetProvider();
    return nullptr;
}

int TZephdBoundControl::GetProp()
{
    IZephraDataProvider* provider = GetProvider();
    if (!provider)
        return -1;
    QString text;
    if (provider->GetText(0, FFieldName, text) != 0) {
        ClearValue();
        return -1;
    }
    return ShowText(text);
}

void TZephdBoundControl::Savedata()
{
    IZephraDataProvider* provider = GetProvider();
    QString current;
    // The current text is read first so that an unchanged control causes no write.
    if (!provider || provider->GetText(0, FFieldName, current) != 0)
        return;
    const QString text = ControlText();
    if (text != current)
        provider->SetEditText(0, FFieldName, text);
}

void TZephdBoundControl::FocusLost(Qt::FocusReason AReason)
{
    // Opening a popup or switching windows leaves the edit in progress, so nothing is stored yet.
    if (AReason != Qt::PopupFocusReason && AReason != Qt::ActiveWindowFocusReason)
        Savedata();
}

// --- The controls --------------------------------------------------------------------------------

void TZephdProviderEdit::focusOutEvent(QFocusEvent* AEvent)
{
    // Qt's own focus handling runs before the store, here and in the other bound controls.
    QLineEdit::focusOutEvent(AEvent);
    FocusLost(AEvent->reason());
}

int TZephdProviderEdit::ShowText(const QString& AText)
{
    setText(AText);
    return 0;
}

TZephdProviderComboBox::TZephdProviderComboBox(QWidget* AParent) : QComboBox(AParent)
{
    // Needed for ShowText and ClearValue, since Qt ignores setEditText on a combo box that is not
    // editable.
    setEditable(true);
}

void TZephdProviderComboBox::focusOutEvent(QFocusEvent* AEvent)
{
    QComboBox::focusOutEvent(AEvent);
    FocusLost(AEvent->reason());
}

int TZephdProviderComboBox::ShowText(const QString& AText)
{
    setEditText(AText);
    return 0;
}

void TZephdProviderCheckBox::focusOutEvent(QFocusEvent* AEvent)
{
    QCheckBox::focusOutEvent(AEvent);
    FocusLost(AEvent->reason());
}

int TZephdProviderCheckBox::ShowText(const QString& AText)
{
    // Every other text unchecks the box and still counts as shown. A field holding "T" is
    // rewritten as "是" at the next store, because the texts differ.
    setChecked(AText == QStringLiteral("是") || SameText(AText, QStringLiteral("T")) ||
               SameText(AText, QStringLiteral("True")));
    return 0;
}

QString TZephdProviderCheckBox::ControlText() const
{
    return isChecked() ? QStringLiteral("是") : QStringLiteral("否");
}

void TZephdProviderMemo::focusOutEvent(QFocusEvent* AEvent)
{
    QPlainTextEdit::focusOutEvent(AEvent);
    FocusLost(AEvent->reason());
}

int TZephdProviderMemo::ShowText(const QString& AText)
{
    setPlainText(AText);
    return 0;
}

TZephdProviderDatetime::TZephdProviderDatetime(QWidget* AParent) : QDateTimeEdit(AParent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    setCalendarPopup(true);
}

void TZephdProviderDatetime::focusOutEvent(QFocusEvent* AEvent)
{
    QDateTimeEdit::focusOutEvent(AEvent);
    FocusLost(AEvent->reason());
}

void TZephdProviderDatetime::ClearValue()
{
    // The control always holds some date and time, so a failed read shows the present moment
    // instead of a blank.
    setDateTime(QDateTime::currentDateTime());
}

int TZephdProviderDatetime::ShowText(const QString& AText)
{
    QDateTime value;
    if (!TryStrToDateTime(AText, value)) {
        setDateTime(QDateTime::currentDateTime());
        return -1;
    }
    setDateTime(value);
    return 0;
}

QString TZephdProviderDatetime::ControlText() const
{
    // The stored text comes from DateTimeToStr, so changing the display format does not change
    // what is stored.
    return DateTimeToStr(dateTime());
}
