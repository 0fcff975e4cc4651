/*
 * Turns each image of a group that has a header into a PNG file under a free name in the folder
 * and hands it to the sink's writer; only files the writer accepts are counted.
 */
#include "extraction/PngExport.h"

#include "extraction/ExportNames.h"
#include "icon_engine/png/PngFile.h"

namespace tw {

unsigned ExportGroupPngs(const CIconGroup& group, const TStdStr& label, const TStdStr& folder,
                         const SPngExportSink& sink)
{
    unsigned written = 0;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        if (!image.HasHeader())
            continue;
        const TStdStr target =
            FreeExportPath(folder, SafeFileName(PngImageBaseName(label, image)), ".png", sink.taken, sink.replaceExisting);
        std::vector<std::uint8_t> png;
        TStdStr reason;
        // A failure to build the PNG and a failure to write it both go to failed, when it is set,
        // with whatever reason that step left.
        if (BuildPngFile(image, png, &reason) && sink.write(target, png, reason))
            ++written;
        else if (sink.failed)
            sink.failed(target, reason);
    }
    return written;
}

}  // namespace tw
