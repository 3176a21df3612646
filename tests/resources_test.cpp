/*
 * Checks the pictures compiled into the program, which lectorelPicture hands out by name. A table
 * of sizes and ground colours drives the tests that run once per picture; others look at single
 * pictures or at the shape of the button drawings. The last ones compare the compiled pixels with
 * the XPM sources as Qt reads them and check that an unknown name gives a null image.
 */
#include "guiapp.h"
#include "lectorelresources.h"

#include "closewin.xpm"
#include "help.xpm"
#include "main.xpm"
#include "maxwin.xpm"
#include "minwin.xpm"
#include "new.xpm"
#include "open.xpm"
#include "redo.xpm"
#include "restorewin.xpm"
#include "save.xpm"
#include "top.xpm"
#include "undo.xpm"
#include "website.xpm"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// One row of the table. `ground` is compared for pictures that are not masked; for a masked one
// the test looks at the alpha of the corner pixel instead, so its 0 is not used.
struct Picture {
  const char* file;
  int width;
  int height;
  bool masked;  // an icon with transparent pixels rather than a ground colour
  QRgb ground;  // the top-left pixel, which the buttons treat as transparent
};

// QRgb is 0xAARRGGBB. The FF in front makes the comparison demand an opaque pixel too.
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kWhite = 0xFFFFFFFF;

// clang-format off
const Picture kPictures[] = {
    {"closewin.xpm", 14, 14, false, kSilver},
    {"minwin.xpm", 14, 14, false, kSilver},
    {"maxwin.xpm", 14, 14, false, kSilver},
    {"restorewin.xpm", 14, 14, false, kSilver},
    {"new.xpm", 24, 24, false, kMagenta},
    {"open.xpm", 24, 24, false, kMagenta},
    {"save.xpm", 24, 24, false, kMagenta},
    {"undo.xpm", 24, 23, false, kWhite},
    {"redo.xpm", 24, 23, false, kWhite},
    {"top.xpm", 4, 75, false, 0xFF000000},
    {"main.xpm", 32, 32, true, 0},
    {"website.xpm", 16, 16, true, 0},
    {"help.xpm", 16, 16, true, 0},
};
// clang-format on

QImage load(const char* file) {
  // The part before the dot is the picture's name: "new.xpm" asks for "new". Converting to ARGB32
  // gives the pixel tests one format, however the picture is stored.
  const std::string_view name(file);
  return lectorelPicture(name.substr(0, name.find('.'))).convertToFormat(QImage::Format_ARGB32);
}

class PictureTest : public testing::TestWithParam<Picture> {};

TEST_P(PictureTest, LoadsAtItsSize) {
  const Picture& p = GetParam();
  const QImage image = load(p.file);
  ASSERT_FALSE(image.isNull()) << p.file;
  EXPECT_EQ(image.width(), p.width) << p.file;
  EXPECT_EQ(image.height(), p.height) << p.file;
}

TEST_P(PictureTest, TopLeftPixelIsTheGround) {
  const Picture& p = GetParam();
  const QImage image = load(p.file);
  ASSERT_FALSE(image.isNull());
  if (p.masked)
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << p.file;
  else
    EXPECT_EQ(image.pixel(0, 0), p.ground) << p.file;
}

// A picture drawn in the ground colour alone would vanish on its button.
TEST_P(PictureTest, ShowsMoreThanItsGround) {
  const Picture& p = GetParam();
  const QImage image = load(p.file);
  ASSERT_FALSE(image.isNull());
  const QRgb ground = image.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != ground && qAlpha(image.pixel(x, y)) == 255) ++drawn;
  // Fully opaque pixels that differ from the ground must cover more than a quarter: over 49 of 196
  // in a 14x14 picture, over 144 of 576 in a 24x24 one.
  EXPECT_GT(drawn, image.width() * image.height() / 4) << p.file;
}

INSTANTIATE_TEST_SUITE_P(All, PictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // the extension goes together with its dot.
                           QString name = QString::fromLatin1(info.param.file);
                           return name.left(name.indexOf('.')).toStdString();
                         });

TEST(TopPicture, IsTheExactGreyRamp) {
  const QImage image = load("top.xpm");
  ASSERT_EQ(image.size(), QSize(4, 75));
  for (int y = 0; y < 75; ++y) {
    // The ramp runs from 0 in row 0 to 252 in row 74; row 37 is 126, and row 1 is 3.4 rounded to
    // 3.
    const int grey = static_cast<int>(std::lround(y * 252.0 / 74.0));
    for (int x = 0; x < 4; ++x)
      ASSERT_EQ(image.pixel(x, y), qRgb(grey, grey, grey)) << "row " << y << " column " << x;
  }
  EXPECT_EQ(image.pixel(0, 74), qRgb(252, 252, 252));
}

TEST(RedoPicture, MirrorsUndo) {
  const QImage undo = load("undo.xpm");
  const QImage redo = load("redo.xpm");
  // Two null images compare equal, so without this check the test would pass with both pictures
  // absent.
  ASSERT_FALSE(undo.isNull());
  EXPECT_EQ(redo, undo.mirrored(true, false));
}

// The ground may only surround the drawing: a ground-coloured pixel inside it
// would be a hole through which the button face shows.
TEST(ButtonPictures, GroundOnlyAroundTheDrawing) {
  for (const char* file : {"closewin.xpm", "minwin.xpm", "maxwin.xpm", "restorewin.xpm", "new.xpm",
                           "open.xpm", "save.xpm", "undo.xpm", "redo.xpm"}) {
    const QImage image = load(file);
    ASSERT_FALSE(image.isNull());
    const QRgb ground = image.pixel(0, 0);
    const int w = image.width();
    const int h = image.height();
    // One flag per pixel, row by row: in a picture 24 wide, x 2 and y 1 is index 26. The elements
    // are char because vector<bool> could not give the plain reference used below.
    std::vector<char> reached(static_cast<size_t>(w * h), 0);
    std::vector<QPoint> todo;
    // The flood fill starts from all four edges, since the drawing may cut the ground into areas
    // that do not meet. Corners enter twice, and the second visit is skipped.
    for (int x = 0; x < w; ++x) todo.insert(todo.end(), {QPoint(x, 0), QPoint(x, h - 1)});
    for (int y = 0; y < h; ++y) todo.insert(todo.end(), {QPoint(0, y), QPoint(w - 1, y)});
    while (!todo.empty()) {
      const QPoint p = todo.back();
      todo.pop_back();
      // Neighbours are pushed without a check, so points outside the picture are dropped here,
      // before they are used as an index.
      if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
      char& seen = reached[static_cast<size_t>(p.y() * w + p.x())];
      // A pixel is expanded once at most, which is what makes the loop end.
      if (seen || image.pixel(p) != ground) continue;
      seen = 1;
      // Four neighbours, no diagonals: ground that touches the outside only at a corner counts as
      // a hole.
      todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Ground the fill did not reach is enclosed by the drawing.
        if (image.pixel(x, y) == ground) {
          EXPECT_TRUE(reached[static_cast<size_t>(y * w + x)]) << file << ": hole at " << x << "," << y;
        }
      }
  }
}

TEST(MainIcon, ShowsABluePhoneAndAYellowPencil) {
  const QImage image = load("main.xpm");
  ASSERT_FALSE(image.isNull());
  bool blue = false;
  bool yellow = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(image.pixel(x, y));
      // Pixels that are not fully opaque are left out, so a colour hidden in the mask cannot
      // count.
      if (c.alpha() != 255) continue;
      blue = blue || (c.blue() > 150 && c.red() < 100);
      // White passes neither test: its red is too high for blue and its blue too high for yellow.
      yellow = yellow || (c.red() > 200 && c.green() > 180 && c.blue() < 100);
    }
  }
  EXPECT_TRUE(blue);
  EXPECT_TRUE(yellow);
}

// The pixels compiled in are those Qt's own XPM reader finds in the drawn pictures, also once
// they become the window's pixmaps.
TEST(Pictures, AreTheXpmPixels) {
  // QPixmap needs a running application object, so this comes before the first one is made.
  lectorel::testing::ensureApplication();
  const std::pair<const char*, const char* const*> kXpms[] = {
      {"closewin", closewin_xpm}, {"main", main_xpm},     {"minwin", minwin_xpm},
      {"new", new_xpm},           {"open", open_xpm},     {"redo", redo_xpm},
      {"save", save_xpm},         {"top", top_xpm},       {"undo", undo_xpm},
      {"website", website_xpm},   {"maxwin", maxwin_xpm}, {"restorewin", restorewin_xpm},
      {"help", help_xpm},
  };
  for (const auto& [name, xpm] : kXpms) {
    const QImage drawn(xpm);
    const QImage compiled = lectorelPicture(name);
    ASSERT_FALSE(drawn.isNull()) << name;
    EXPECT_EQ(compiled.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32))
        << name;
    // Asked of the images as they came, because after the conversion to ARGB32 both would have an
    // alpha channel.
    EXPECT_EQ(compiled.hasAlphaChannel(), drawn.hasAlphaChannel()) << name;
    EXPECT_EQ(QPixmap::fromImage(compiled).toImage(), QPixmap::fromImage(drawn).toImage()) << name;
  }
}

}  // namespace

// A caller learns of a wrong name from isNull() alone. The file name "new.xpm" is refused as well,
// which is why `load` above cuts the extension.
TEST(Pictures, AnUnknownNameGivesNoPicture) {
  EXPECT_TRUE(lectorelPicture("nothing").isNull());
  EXPECT_TRUE(lectorelPicture("").isNull());
  EXPECT_TRUE(lectorelPicture("new.xpm").isNull()) << "names, not file names";
}
