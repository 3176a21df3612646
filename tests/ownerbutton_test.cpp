/*
 * Paints a small button into an image and checks single pixels, chosen so that a shift of one
 * pixel or a wrong state gives another colour. The tests share one picture and a 30 x 30 classic
 * button with a white face, and vary whether it is pressed, disabled or hovered. Each test that
 * builds a button calls ensureApplication() first, since Qt widgets need an application object.
 * The last test covers the click signal and the focus policy instead of the drawing.
 */
#include "ownerbutton.h"
#include "guiapp.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ensureApplication;

// A 10 x 10 picture: magenta ground (its top-left pixel) with a 4 x 4 blue block in the middle.
QPixmap testPicture() {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  // The painter is a temporary that ends with this statement, so painting is finished before the
  // image is converted. The block covers pixels 3 to 6 both ways.
  QPainter(&image).fillRect(3, 3, 4, 4, QColor(0, 0, 255));
  return QPixmap::fromImage(image);
}

QImage render(tk::OwnerButton& button) { return button.grab().toImage(); }

TEST(OwnerButtonTest, PressedFaceIsNinetySevenPercent) {
  // Fractions are dropped: 255 * 0.97 = 247.35 gives 247, while 100 and 200 give exactly 97 and
  // 194.
  EXPECT_EQ(tk::OwnerButton::pressedFace(QColor(255, 255, 255)), QColor(247, 247, 247));
  EXPECT_EQ(tk::OwnerButton::pressedFace(QColor(100, 0, 200)), QColor(97, 0, 194));
}

TEST(OwnerButtonTest, ClassicFaceFillAndPictureCentredWithTopLeftColourSeeThrough) {
  ensureApplication();
  tk::OwnerButton button(tk::OwnerButton::Look::Classic);
  button.resize(30, 30);
  button.setFaceColor(QColor(Qt::white));
  button.setPicture(testPicture());
  // Centring puts the picture at (30 - 10) / 2 = 10, so it covers 10 to 19 and its blue block 13
  // to 16. Pixel (10, 10) is thus its magenta corner.
  const QImage image = render(button);
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));    // face inset 2 at top-left
  EXPECT_EQ(image.pixelColor(26, 26), QColor(Qt::white));  // and 3 at bottom-right
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << "magenta ground is see-through";
  EXPECT_EQ(image.pixelColor(15, 15), QColor(0, 0, 255)) << "picture centred";
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255)) << "raised frame: light top-left";
}

TEST(OwnerButtonTest, PressedDarkensTheFaceAndMovesThePicture) {
  ensureApplication();
  tk::OwnerButton button(tk::OwnerButton::Look::Classic);
  button.resize(30, 30);
  button.setFaceColor(QColor(Qt::white));
  button.setPicture(testPicture());
  button.setDown(true);
  const QImage image = render(button);
  EXPECT_EQ(image.pixelColor(5, 12), QColor(247, 247, 247));
  // At rest the blue block begins at 13; moved by one it covers 14 to 17. So (13, 13) has become
  // face and (17, 17) blue, and both would fail without the move.
  EXPECT_EQ(image.pixelColor(13, 13), QColor(247, 247, 247)) << "picture moved one pixel right and down";
  EXPECT_EQ(image.pixelColor(17, 17), QColor(0, 0, 255));
}

TEST(OwnerButtonTest, DisabledGetsNoFaceAndAnEmbossedPicture) {
  ensureApplication();
  tk::OwnerButton button(tk::OwnerButton::Look::Classic);
  button.resize(30, 30);
  button.setFaceColor(QColor(Qt::white));
  button.setPicture(testPicture());
  button.setEnabled(false);
  const QImage image = render(button);
  EXPECT_NE(image.pixelColor(5, 5), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(14, 14), QColor(128, 128, 128));
  // The block itself ends at 16, so 17 can be reached only by a copy drawn one pixel further right
  // and down.
  EXPECT_EQ(image.pixelColor(17, 17), QColor(255, 255, 255)) << "white relief below and right";
}

TEST(OwnerButtonTest, HoverDrawsABlackOutline) {
  ensureApplication();
  tk::OwnerButton button(tk::OwnerButton::Look::Classic);
  button.resize(30, 30);
  button.setFaceColor(QColor(Qt::white));
  button.show();
  // Sent by hand, so the test does not depend on where the real mouse pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  ASSERT_TRUE(button.isHovered());
  EXPECT_EQ(render(button).pixelColor(0, 0), QColor(Qt::black));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  EXPECT_FALSE(button.isHovered());
  EXPECT_EQ(render(button).pixelColor(0, 0), QColor(Qt::white));
}

TEST(OwnerButtonTest, ClickIsRaisedAndFocusIsAccepted) {
  ensureApplication();
  tk::OwnerButton button(tk::OwnerButton::Look::Themed);
  button.resize(16, 16);
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
}

}  // namespace
