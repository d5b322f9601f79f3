/*
 * Translates between Qt keys and the 16-bit short-cut values that combine a virtual-key code with
 * modifier flags. A key event goes through VirtualKeyOf and KeyShiftStateOf, whose results
 * ShortCut packs into one value; KeySequenceOf unpacks such a value for Qt. Letters, digits and
 * function keys are computed from their ranges, while other keys are looked up in one table that
 * serves both directions. The functions are stateless, and 0 or an empty sequence stands for "no
 * key".
 */
#include "Platform/unShortCut.h"
#include <QKeyEvent>

namespace platform {

namespace {

// One pairing of a Qt key with a virtual-key code. Several rows may share a code, and their order
// matters: KeySequenceOf takes the first match, so 0xBA gives Key_Semicolon and not Key_Colon. A
// new alias belongs below the main key.
struct TKeyRow {
    int QtKey;
    quint16 Vk;
};

// Keys outside the letter, digit and function-key ranges.
constexpr TKeyRow KeyTable[] = {
    {Qt::Key_Backspace, vkBack},  {Qt::Key_Tab, vkTab},         {Qt::Key_Backtab, vkTab},
    {Qt::Key_Return, vkReturn},   {Qt::Key_Enter, vkReturn},    {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl}, {Qt::Key_Alt, vkMenu},        {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},     {Qt::Key_PageUp, vkPrior},    {Qt::Key_PageDown, vkNext},
    {Qt::Key_End, vkEnd},         {Qt::Key_Home, vkHome},       {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},           {Qt::Key_Right, vkRight},     {Qt::Key_Down, vkDown},
    {Qt::Key_Insert, vkInsert},   {Qt::Key_Delete, vkDelete},   {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},     {Qt::Key_Print, 0x2C},        {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},   {Qt::Key_Semicolon, 0xBA},    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Plus, 0xBB},         {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},         {Qt::Key_Minus, 0xBD},        {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},       {Qt::Key_Greater, 0xBE},      {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},     {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},  {Qt::Key_BraceLeft, 0xDB},    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},          {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},   {Qt::Key_QuoteDbl, 0xDE},     {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},            {Qt::Key_NumberSign, '3'},    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},       {Qt::Key_AsciiCircum, '6'},   {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},      {Qt::Key_ParenLeft, '9'},     {Qt::Key_ParenRight, '0'},
};

// The keypad's own codes: digits 0x60..0x69, then * + (separator) - . /.
quint16 KeypadKeyOf(int AQtKey)
{
    // Key_7 gives 0x67, whereas the same digit on the main block gives '7' (0x37).
    if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
        return quint16(0x60 + (AQtKey - Qt::Key_0));
    switch (AQtKey) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    default: return 0;
    }
}

} // namespace

quint16 VirtualKeyOf(int AQtKey, bool AKeypad)
{
    // A keypad key without a code of its own falls through to the general rules, so the keypad's
    // Enter still gives vkReturn, and an arrow key reported with the keypad flag gives its arrow
    // code.
    if (AKeypad)
        if (const quint16 vk = KeypadKeyOf(AQtKey))
            return vk;
    if (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z)
        return quint16('A' + (AQtKey - Qt::Key_A));
    if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
        return quint16('0' + (AQtKey - Qt::Key_0));
    // The codes run in step with Qt's: F5 gives 0x70 + 4 = 0x74.
    if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24)
        return quint16(vkF1 + (AQtKey - Qt::Key_F1));
    for (const TKeyRow& row : KeyTable)
        if (row.QtKey == AQtKey)
            return row.Vk;
    return 0;
}

quint16 VirtualKeyOf(const QKeyEvent& AEvent)
{
    return VirtualKeyOf(AEvent.key(), AEvent.modifiers().testFlag(Qt::KeypadModifier));
}

// Translates bit by bit because Qt's modifier values differ from the ks bits; other modifiers,
// such as Meta and the keypad flag, are dropped.
quint8 KeyShiftStateOf(const QKeyEvent& AEvent)
{
    const Qt::KeyboardModifiers m = AEvent.modifiers();
    quint8 result = 0;
    if (m.testFlag(Qt::ShiftModifier))
        result |= ksShift;
    if (m.testFlag(Qt::ControlModifier))
        result |= ksCtrl;
    if (m.testFlag(Qt::AltModifier))
        result |= ksAlt;
    return result;
}

quint16 ShortCut(quint16 AKey, quint8 AShift)
{
    // The mask clears the three flag bits, so that a key code cannot pass for a modifier. Ctrl+C
    // becomes 0x43 | 0x4000 = 0x4043, and Ctrl+Shift+F5 becomes 0x74 | 0x6000 = 0x6074.
    quint16 result = quint16(AKey & 0x1FFF);
    if (AShift & ksShift)
        result |= scShift;
    if (AShift & ksCtrl)
        result |= scCtrl;
    if (AShift & ksAlt)
        result |= scAlt;
    return result;
}

QKeySequence KeySequenceOf(quint16 AShortCut)
{
    // Only the low byte names the key; a value with flags but no key gives an empty sequence.
    const quint16 vk = quint16(AShortCut & 0xFF);
    if (vk == 0)
        return {};
    int key = 0;
    // Qt uses the same numbers for these keys, so no conversion is needed. Testing them before the
    // table also makes '1' give Key_1, not the Key_Exclam row that shares its code.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = vk;
    else if (vk >= vkF1 && vk < vkF1 + 24)
        key = Qt::Key_F1 + (vk - vkF1);
    else
        for (const TKeyRow& row : KeyTable)
            if (row.Vk == vk) {
                key = row.QtKey;
                break;
            }
    if (key == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (AShortCut & scShift)
        modifiers |= Qt::ShiftModifier;
    if (AShortCut & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (AShortCut & scAlt)
        modifiers |= Qt::AltModifier;
    // For 0x4043 the key is 0x43 (Key_C) and the only modifier Ctrl, which gives Ctrl+C back.
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

} // namespace platform
