#pragma once
// The grid layout files of the docked panels: "root" / a form element / a grid element whose
// text is the grid's layout text in code page 936 as Base64. One reader and one writer serve
// every panel; the reader takes a damaged or foreign file as no layout.
#include <QByteArray>
#include <QString>

// The whole file for the layout text.
QByteArray WriteGridStateXml(const QString& AFormElement, const QString& AGridElement, const QString& AGridText);
// False, with the reason in AError, for a file that does not read or lacks the element. The text
// comes back as the code page holds it, so that a damaged text reads the same after it is
// written.
bool ReadGridStateXmlFile(const QString& AFileName, const QString& AFormElement, const QString& AGridElement,
                          QString& AGridText, QString* AError = nullptr);
