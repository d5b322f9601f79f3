#pragma once
// A picture that holds one drawing image of the class registered for its file's extension.
// Library registration functions fill the registry; a later registration of an extension hides
// an earlier one.
#include "Drawing/cad/kit/unsgCADImage.h"
#include <memory>
#include <vector>

class TPicture {
public:
    struct TFileFormat {
        QString Extension;   // lower case, no dot
        QString Description;
        const TClassRef* GraphicClass = nullptr;
    };

    // AClass must be a TsgCADImage class; others are not registered.
    static void RegisterFileFormat(const QString& AExtension, const QString& ADescription, const TClassRef* AClass);
    // Drops every extension of AClass.
    static void UnregisterGraphicClass(const TClassRef* AClass);
    // The class for the file's extension (letter case ignored); none when none is registered.
    static const TClassRef* GraphicClassOf(const QString& AFileName);
    static std::vector<TFileFormat> FileFormats();

    // A new graphic of the extension's class reads the file and replaces the held one only when
    // it was read. EInvalidGraphic for an extension of no class; a reading error goes on.
    void LoadFromFile(const QString& AFileName);
    TsgCADImage* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TsgCADImage> AGraphic) { FGraphic = std::move(AGraphic); }
    // Percent read, handed to each graphic that loads.
    std::function<void(int)> OnProgress;

private:
    std::unique_ptr<TsgCADImage> FGraphic;
};

// The kit's own formats: "dxf" and "dwg".
void sgRegisterPictureFormats();
