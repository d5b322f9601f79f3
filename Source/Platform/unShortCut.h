#pragma once
// Key codes as the drawing settings store them: a desktop virtual-key code in the low byte and
// the flags of Shift (0x2000), Ctrl (0x4000) and Alt (0x8000) above it, so that keys saved by
// earlier versions keep their meaning. The table maps Qt's keys onto those codes.
#include <QKeySequence>
#include <QtGlobal>

class QKeyEvent;

namespace platform {

// Virtual-key codes the program names.
constexpr quint16 vkBack = 0x08;
constexpr quint16 vkTab = 0x09;
constexpr quint16 vkReturn = 0x0D;
constexpr quint16 vkShift = 0x10;
constexpr quint16 vkControl = 0x11;
constexpr quint16 vkMenu = 0x12;
constexpr quint16 vkEscape = 0x1B;
constexpr quint16 vkSpace = 0x20;
constexpr quint16 vkPrior = 0x21;
constexpr quint16 vkNext = 0x22;
constexpr quint16 vkEnd = 0x23;
constexpr quint16 vkHome = 0x24;
constexpr quint16 vkLeft = 0x25;
constexpr quint16 vkUp = 0x26;
constexpr quint16 vkRight = 0x27;
constexpr quint16 vkDown = 0x28;
constexpr quint16 vkInsert = 0x2D;
constexpr quint16 vkDelete = 0x2E;
constexpr quint16 vkF1 = 0x70;

// Flags of a short-cut value.
constexpr quint16 scShift = 0x2000;
constexpr quint16 scCtrl = 0x4000;
constexpr quint16 scAlt = 0x8000;

// Bits of the modifier state handed with a key (the same bits as TShiftState's).
constexpr quint8 ksShift = 1;
constexpr quint8 ksAlt = 2;
constexpr quint8 ksCtrl = 4;

// The virtual-key code of a Qt key; AKeypad for keys of the numeric keypad. Shifted symbols
// give the code of their key on a US keyboard ("!" is the key "1"). 0 for a key without one.
quint16 VirtualKeyOf(int AQtKey, bool AKeypad = false);
// The key of a key event and its Shift, Ctrl and Alt bits.
quint16 VirtualKeyOf(const QKeyEvent& AEvent);
quint8 KeyShiftStateOf(const QKeyEvent& AEvent);
// The short-cut value of a key with its modifier bits (other bits of AShift are ignored).
quint16 ShortCut(quint16 AKey, quint8 AShift);
// The key sequence of a short-cut value, for the window's actions; empty for 0 or a code no
// Qt key has.
QKeySequence KeySequenceOf(quint16 AShortCut);

} // namespace platform
