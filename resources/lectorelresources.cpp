#include "lectorelresources.h"

#include <array>
#include <cstdint>

namespace {

// A picture as decoded at build time, so that the start reads no XPM.
struct PixelPicture {
  std::string_view name;
  int width;
  int height;
  bool masked;
  const std::uint32_t* pixels;
};

#include "lectorelpixels.inc"

}  // namespace

QImage lectorelPicture(std::string_view name) {
  for (const PixelPicture& p : kPictures) {
    if (p.name != name) continue;
    // Masked pixels are either clear or opaque, so they are premultiplied as they stand and
    // the window's pixmaps take them without a conversion.
    const auto format = p.masked ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, p.width * 4, format);
  }
  return {};
}
