/*
 * Makes the main window from a fresh application state for each test and checks what its user
 * meets: places, texts, fonts, colours, menu entries, focus order, resizing and question boxes.
 * Controls are looked up by object name through the fixture, and many checks walk a table of
 * expected values. A test that asks a modal question queues its key press first, because the
 * asking call returns only after the box is answered. Some tests also save pictures into the
 * render directory.
 */
#include "mainwindow.h"

#include "appstate.h"
#include "controlnames.h"
#include "form.h"
#include "imagelist.h"
#include "installedfamily.h"
#include "ownerbutton.h"
#include "qtdialogs.h"
#include "russianfilecolumns.h"
#include "richedit.h"
#include "sizegrip.h"
#include "startup.h"
#include "statusbar.h"
#include "guiapp.h"
#include "textstreams.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace {

using lectorel::testing::ensureApplication;

class MainWindowTest : public ::testing::Test {
protected:
  // The order matters: widgets need an application object, and the window is made from a state
  // whose settings are already filled in.
  void SetUp() override {
    ensureApplication();
    app::initSettings(state.settings, state.window, "/opt/Lectorel/lectorel");
    // An exit request that reaches this handler does nothing, so the test process carries on.
    state.kit.setExitHandler([](int) {});
    // The window as it is made, shown and answering its size, with no document opened into it.
    form = std::make_unique<app::MainWindow>(state);
    // Pending events are delivered both before and after the window is told it is active. Focus is
    // returned last, so that tests start with it where the window wants it, which is in the
    // editor.
    form->show();
    QCoreApplication::sendPostedEvents();
    form->setActivated(true);
    QApplication::processEvents();
    form->returnFocus();
  }
  template <class T>
  T* get(QStringView name) {
    // Gives null when no child has the name or when the child has another type. Callers that use
    // the result at once rely on the control being there.
    return form->findChild<T*>(name.toString());
  }

  // How many colours the size grip's square shows: one where nothing is drawn.
  int gripColours() {
    // The picture is taken of the bar and cut to the grip's rectangle, so the bar's own ground is
    // counted too. A plain ground gives 1, and lines drawn on it add more colours.
    const QImage image = form->statusBar()->grab(form->statusBar()->grip()->geometry()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
  }

  // Members are destroyed in reverse order, so the window goes before the state it was made from.
  // Keep the state declared first.
  app::AppState state;
  std::unique_ptr<app::MainWindow> form;
};

// Each name a test or the accessibility tree knows stands for one control.
TEST_F(MainWindowTest, EachControlByItsOwnName) {
  // findChild would return the first match and hide a duplicate. Counting every match catches both
  // a missing control and a name used twice.
  const QStringView inOrder[] = {
      app::kStatusBar,         app::kCopyEntry,           app::kCutEntry,         app::kPasteEntry,
      app::kPreviewEntry,      app::kSmartphonePageEntry, app::kTopPicture,       app::kEditor,
      app::kTitleLabel,        app::kCaptionLine,         app::kNewButton,        app::kOpenButton,
      app::kSaveButton,        app::kBoldButton,          app::kUnderlineButton,  app::kSizeCaption,
      app::kSizePicker,        app::kColorSwatches,       app::kTextColorCaption, app::kTextColorPicker,
      app::kBackgroundCaption, app::kBackgroundPicker,    app::kUndoButton,       app::kRedoButton,
      app::kCloseButton,       app::kMinimizeButton,      app::kToolbarLine};
  for (QStringView name : inOrder) EXPECT_EQ(form->findChildren<QObject*>(name.toString()).size(), 1) << name;
}

TEST_F(MainWindowTest, EveryControlAtItsPlaceWithItsTextTooltipAndFont) {
  // A null caption or family means that the row leaves the text or the font unchecked, as for the
  // editor and the pickers, which have no caption to compare. An empty string is compared and
  // demands an empty text. The tooltip is compared in every row.
  const struct {
    QStringView name;
    QRect geometry;
    const char* caption;
    const char* tooltip;
    const char* family;
    int points;
    bool bold;
    bool underline;
  } table[] = {
      {app::kTopPicture, {0, 0, 450, 75}, "", "", nullptr, 0, false, false},
      {app::kEditor, {5, 75, 434, 455}, nullptr, "", "Arial", 9, false, false},
      {app::kTitleLabel, {10, 5, 383, 20}, "noname — Lectorel", "", "Arial", 10, true, false},
      {app::kCaptionLine, {0, 25, 450, 1}, "", "", nullptr, 0, false, false},
      {app::kNewButton, {10, 35, 30, 30}, "", "Создать (Ctrl+N)", nullptr, 0, false, false},
      {app::kOpenButton, {40, 35, 30, 30}, "", "Открыть (Ctrl+O)", nullptr, 0, false, false},
      {app::kSaveButton, {70, 35, 30, 30}, "", "Сохранить (Ctrl+S)", nullptr, 0, false, false},
      {app::kBoldButton, {105, 35, 30, 30}, "B", "Полужирный (Ctrl+B)", "Times", 16, false, false},
      {app::kUnderlineButton, {135, 35, 30, 30}, "U", "Подчеркнутый (Ctrl+U)", "Times", 16, true, true},
      {app::kSizeCaption, {170, 27, 90, 13}, "Шрифт", "", "Arial", 10, false, false},
      {app::kSizePicker, {170, 40, 90, 24}, nullptr, "Размер шрифта", "Arial", 11, false, false},
      {app::kTextColorCaption, {260, 27, 53, 13}, "Текст", "", "Arial", 10, false, false},
      {app::kTextColorPicker, {260, 40, 53, 24}, nullptr, "Цвет текста", "Arial", 11, false, false},
      {app::kBackgroundCaption, {313, 27, 53, 13}, "Фон", "", "Arial", 10, false, false},
      {app::kBackgroundPicker, {313, 40, 53, 24}, nullptr, "Цвет фона", "Arial", 11, false, false},
      {app::kUndoButton, {375, 35, 30, 30}, "", "Отменить (Ctrl+Z)", nullptr, 0, false, false},
      {app::kRedoButton, {405, 35, 30, 30}, "", "Вернуть (Ctrl+Y)", nullptr, 0, false, false},
      {app::kCloseButton, {425, 5, 16, 16}, "", "Закрыть (Ctrl+Q)", nullptr, 0, false, false},
      {app::kMaximizeButton, {408, 5, 16, 16}, "", "Развернуть", nullptr, 0, false, false},
      {app::kMinimizeButton, {391, 5, 16, 16}, "", "Свернуть", nullptr, 0, false, false},
      {app::kToolbarLine, {0, 70, 450, 1}, "", "", nullptr, 0, false, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // A missing control ends the whole test here, since the lines below use the pointer.
    auto* widget = get<QWidget>(row.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), row.geometry);
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(row.tooltip));
    if (row.caption) {
      // A row with a caption must name a QLabel or a QAbstractButton. The label cast is tried
      // first, and anything that is not a label is read as a button.
      const QString caption = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                            : qobject_cast<QAbstractButton*>(widget)->text();
      EXPECT_EQ(caption, QString::fromUtf8(row.caption));
    }
    if (row.family) {
      // The design's family, or the installed twin that draws it where it is missing.
      EXPECT_EQ(widget->font().family(), installedFamily(QString::fromLatin1(row.family)));
      EXPECT_EQ(widget->font().pointSize(), row.points);
      EXPECT_EQ(widget->font().bold(), row.bold);
      EXPECT_EQ(widget->font().underline(), row.underline);
    }
  }
}

TEST_F(MainWindowTest, ColoursOfTheControls) {
  const QColor white(255, 255, 255), silver(192, 192, 192), grey(128, 128, 128), blue(0, 130, 200);
  const struct {
    QStringView name;
    QPalette::ColorRole role;
    QColor color;
  } table[] = {{app::kCaptionLine, QPalette::Window, silver},
               {app::kToolbarLine, QPalette::Window, grey},
               {app::kTitleLabel, QPalette::WindowText, white},
               {app::kSizeCaption, QPalette::WindowText, white},
               {app::kTextColorCaption, QPalette::WindowText, white},
               {app::kBackgroundCaption, QPalette::WindowText, white},
               {app::kEditor, QPalette::Base, QColor(212, 208, 200)}};
  // These are palette entries, not painted pixels; the rendering test further down samples the two
  // lines as they are drawn.
  for (const auto& row : table)
    EXPECT_EQ(get<QWidget>(row.name)->palette().color(row.role), row.color) << row.name;
  for (QStringView name : {app::kNewButton, app::kOpenButton, app::kSaveButton, app::kBoldButton,
                           app::kUnderlineButton, app::kUndoButton, app::kRedoButton}) {
    auto* button = get<tk::OwnerButton>(name);
    EXPECT_EQ(button->look(), tk::OwnerButton::Look::Classic) << name;
    EXPECT_EQ(button->faceColor(), std::optional<QColor>(white)) << name;
  }
  // The window's own three buttons hold no face colour at all, which is different from holding
  // white: the optional must be empty.
  for (QStringView name : {app::kCloseButton, app::kMinimizeButton, app::kMaximizeButton}) {
    EXPECT_EQ(get<tk::OwnerButton>(name)->look(), tk::OwnerButton::Look::Themed) << name;
    EXPECT_FALSE(get<tk::OwnerButton>(name)->faceColor().has_value()) << name;
  }
  EXPECT_EQ(get<tk::OwnerButton>(app::kBoldButton)->captionColor(), std::optional<QColor>(blue));
  EXPECT_EQ(get<tk::OwnerButton>(app::kUnderlineButton)->captionColor(), std::optional<QColor>(blue));
  // The entries carry their colour in the model, under ForegroundRole, so it is read per item and
  // not from the picker's palette.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(get<QComboBox>(app::kSizePicker)->itemData(i, Qt::ForegroundRole).value<QColor>(), blue);
  EXPECT_EQ(form->palette().color(QPalette::Window), white);
  EXPECT_FALSE(get<QLabel>(app::kTitleLabel)->autoFillBackground()) << "the band shows through";
}

TEST_F(MainWindowTest, PicturesAtTheirOwnSizes) {
  const struct {
    QStringView button;
    QSize size;
  } table[] = {{app::kNewButton, {24, 24}},      {app::kOpenButton, {24, 24}},
               {app::kSaveButton, {24, 24}},     {app::kUndoButton, {24, 23}},
               {app::kRedoButton, {24, 23}},     {app::kCloseButton, {14, 14}},
               {app::kMinimizeButton, {14, 14}}, {app::kMaximizeButton, {14, 14}}};
  // The pictures are smaller than their buttons: 24 by 24 in a 30 by 30 toolbar button, 14 by 14
  // in a 16 by 16 window button.
  for (const auto& row : table)
    EXPECT_EQ(get<tk::OwnerButton>(row.button)->picture().size(), row.size) << row.button;
  // The bold button shows the letter B as its caption, so it has no picture.
  EXPECT_TRUE(get<tk::OwnerButton>(app::kBoldButton)->picture().isNull());
  const QPixmap band = get<QLabel>(app::kTopPicture)->pixmap();
  ASSERT_EQ(band.size(), QSize(450, 75)) << "stretched once to the band";
  const QImage ramp = band.toImage();
  // Two opposite corners fix the direction of the ramp: black at the top right, almost white at
  // the bottom left. A picture turned half round would swap them.
  EXPECT_EQ(ramp.pixelColor(449, 0), QColor(0, 0, 0));
  EXPECT_EQ(ramp.pixelColor(0, 74), QColor(252, 252, 252));
  EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(MainWindowTest, WindowIsCaptionlessCentredAndGrowsFromItsLeastSize) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("noname — Lectorel"));
  EXPECT_EQ(form->size(), QSize(450, 560));
  EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint) << "the window manager may maximise it";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Centring uses the full screen size and whole-number division. On a screen of 800 by 800 the
  // window would stand at (175, 120).
  EXPECT_EQ(form->pos(), QPoint((screen.width() - 450) / 2, (screen.height() - 560) / 2));
  EXPECT_EQ(form->minimumSize(), QSize(250, 200));
  // Qt holds a resize to the minimum size, so 100 by 50 becomes 250 by 200. The next resize shows
  // that 450 by 560 is only the starting size, not a limit.
  form->resize(100, 50);
  EXPECT_EQ(form->size(), QSize(250, 200));
  form->resize(700, 580);
  EXPECT_EQ(form->size(), QSize(700, 580));
  // The state points at the very editor found in the window, and making the window must not leave
  // the empty document marked as changed.
  EXPECT_EQ(state.editor, get<RichEdit>(app::kEditor));
  EXPECT_FALSE(state.editor->document()->isModified());
}

TEST_F(MainWindowTest, PickersStartOnMediumAndOnTheBlackSwatch) {
  auto* size = get<QComboBox>(app::kSizePicker);
  ASSERT_EQ(size->count(), 3);
  EXPECT_EQ(size->itemText(0), QStringLiteral("Крупный"));
  EXPECT_EQ(size->itemText(2), QStringLiteral("Мелкий"));
  EXPECT_EQ(size->currentText(), QStringLiteral("Средний"));
  EXPECT_EQ(size->isEditable(), false);
  auto* images = get<tk::ImageList>(app::kColorSwatches);
  ASSERT_NE(images, nullptr);
  // There are 48 pictures for 16 colours, three to each.
  EXPECT_EQ(images->count(), 48);
  for (QStringView name : {app::kTextColorPicker, app::kBackgroundPicker}) {
    SCOPED_TRACE(name);
    auto* picker = get<QComboBox>(name);
    ASSERT_EQ(picker->count(), 16);
    EXPECT_EQ(picker->currentIndex(), 0);
    // Entry k shows the first picture of its three, at index 3k - 3: entry 1 takes picture 0,
    // entry 2 takes picture 3 and entry 16 takes picture 45.
    for (int k = 1; k <= 16; ++k) {
      EXPECT_TRUE(picker->itemText(k - 1).isEmpty());
      const QImage swatch = picker->itemIcon(k - 1).pixmap(QSize(28, 18)).toImage();
      // The icon's image is brought to RGB32 first, because images with equal pixels but different
      // formats need not compare equal.
      EXPECT_EQ(swatch.convertToFormat(QImage::Format_RGB32), images->image(3 * k - 3)) << k;
    }
    // One known colour fixes the order of the swatches: index 11 is the twelfth entry, made from
    // picture 33, and is orange. The loop above would not notice a reordered strip, as it compares
    // the icons with the same list.
    EXPECT_EQ(picker->itemIcon(11).pixmap(QSize(28, 18)).toImage().pixelColor(10, 8), QColor(255, 128, 0));
  }
}

TEST_F(MainWindowTest, StatusBarItemsAtSeveralWidths) {
  auto* bar = form->statusBar();
  // The bar spans the window and ends at its bottom edge. Its height depends on the font, so it is
  // read and not written as a number.
  EXPECT_EQ(bar->geometry(), QRect(0, 560 - bar->height(), 450, bar->height()));
  EXPECT_EQ(bar->itemText(1), QString::fromStdString(app::newDocumentPath()));
  EXPECT_EQ(bar->itemText(2), QStringLiteral(" Стр.:"));
  EXPECT_EQ(bar->itemText(3), QStringLiteral(" Кол.:"));
  EXPECT_EQ(bar->itemText(4), QStringLiteral("Справка (F1)"));
  EXPECT_EQ(bar->font().family(), installedFamily(QStringLiteral("Arial")));
  EXPECT_EQ(bar->font().pointSize(), 8);
  // The first item never gets narrower than its own text plus 6 pixels, nor narrower than 70.
  const int least = bar->leastFirstWidth();
  EXPECT_EQ(least, std::max(70, bar->fontMetrics().horizontalAdvance(bar->itemText(1)) + 6));
  for (int width : {450, 400, 300, 250}) {
    form->resize(width, 400);
    // Edges count from 0 while items count from 1, so rights[0] is where item 1 ends and rights[3]
    // is where item 4 ends.
    const QVector<int> rights = bar->rightEdges();
    EXPECT_EQ(bar->width(), width);
    const int fixed = rights[3] - rights[0];
    // The first item takes what the other three leave, less a strip as wide as the bar is high.
    // With a height of 20, 260 for the others and a least width of 120, a window of 450 gives 170.
    // A window of 300 would give 20, so the item stays at 120 and the rest runs past the edge.
    EXPECT_EQ(rights[0], std::max(least, width - bar->height() - fixed)) << width;
    EXPECT_EQ(rights[3] - rights[2], 100) << width;
    // The line and column items are equally wide at every window width.
    EXPECT_EQ(rights[1] - rights[0], rights[2] - rights[1]) << width;
  }
  // Six-digit line and column numbers read in full.
  for (const int item : {2, 3}) {
    const QString text = item == 2 ? QStringLiteral(" Стр.: 100999") : QStringLiteral(" Кол.: 999999");
    bar->setItemText(item, text);
    // The text needs its own width plus 3 pixels, and has the item's width less 2 to fit in. An
    // item 90 wide can therefore hold a text of at most 85.
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(text) + 3, bar->itemRect(item).width() - 2) << item;
  }
}

TEST_F(MainWindowTest, ContextMenuEntries) {
  QMenu* menu = form->contextMenu();
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 16);
  // This array and the names below run parallel to the menu, by index. An empty text marks a
  // separator. An empty name marks an entry that is not looked up by name: the separators, the
  // entry at 4 and the submenu at 10.
  const char* texts[] = {"Копировать",          "Вырезать",       "Вставить", "", "Выделить все", "",
                         "Проверять орфографию", "",               "Подготовить для чтения", "Открыть в кодировке",
                         "Недавние файлы",       "Справка",        "",
                         "Просмотр на телефоне", "",               "Страница для смартфона"};
  const QStringView names[] = {app::kCopyEntry, app::kCutEntry, app::kPasteEntry, {}, {}, {},
                               app::kSpellCheckEntry, {}, app::kPrepareForReadingEntry, app::kOpenInEncodingEntry,
                               {}, app::kHelpEntry, {}, app::kPreviewEntry, {}, app::kSmartphonePageEntry};
  EXPECT_EQ(actions[10]->menu(), get<QMenu>(app::kRecentFilesMenu));
  EXPECT_EQ(actions[11]->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(actions[8]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(actions[i]->text(), QString::fromUtf8(texts[i])) << i;
    EXPECT_EQ(actions[i]->isSeparator(), i == 3 || i == 5 || i == 7 || i == 12 || i == 14) << i;
    EXPECT_EQ(actions[i]->isCheckable(), i == 6 || i == 15) << i;
    // A new document is no plain text to prepare for reading.
    EXPECT_EQ(actions[i]->isEnabled(), i != 8) << i;
    // Two entries can be checked, 6 and 15, but only 6 starts that way.
    EXPECT_EQ(actions[i]->isChecked(), i == 6) << i;
    if (!names[i].isEmpty()) {
      EXPECT_EQ(get<QAction>(names[i]), actions[i]);
    }
  }
}

TEST_F(MainWindowTest, RightClickFocusesTheControlUnderTheMouseThenOpensTheMenu) {
  for (QStringView name : {app::kEditor, app::kSaveButton, app::kBackgroundPicker}) {
    SCOPED_TRACE(name);
    auto* target = get<QWidget>(name);
    // The editor is a scroll area, so the mouse event goes to its viewport, yet the focus must
    // land on the editor itself. The other controls take the event directly.
    QWidget* receiver = name == app::kEditor ? state.editor->viewport() : target;
    const QPoint local(receiver->width() / 2, receiver->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, receiver->mapToGlobal(local));
    // sendEvent returns only after the event has been handled. The menu must therefore be open by
    // now, without the handler having waited for a choice.
    QApplication::sendEvent(receiver, &event);
    EXPECT_EQ(form->focusWidget(), target);
    EXPECT_TRUE(form->contextMenu()->isVisible());
    // Hidden again, so that a visible menu in the next round was opened by that round's click.
    form->contextMenu()->hide();
  }
}

TEST_F(MainWindowTest, TabWalksTheButtonsAndPickersButNeverTheEditor) {
  QStringList expected;
  // The walk starts on the new button, so that name comes last: thirteen presses go once round and
  // end where they began.
  for (QStringView name :
       {app::kOpenButton, app::kSaveButton, app::kBoldButton, app::kUnderlineButton, app::kSizePicker,
        app::kTextColorPicker, app::kBackgroundPicker, app::kUndoButton, app::kRedoButton, app::kCloseButton,
        app::kMinimizeButton, app::kMaximizeButton, app::kNewButton})
    expected << name.toString();
  EXPECT_EQ(form->focusWidget(), state.editor) << "typing goes to the text from the start";
  QStringList walked;
  QWidget* current = get<QWidget>(app::kNewButton);
  current->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < expected.size(); ++i) {
    // Each press goes to the control that has the focus at that moment. If Tab got stuck on one,
    // its name would be repeated in the walked list.
    QTest::keyClick(current, Qt::Key_Tab);
    current = form->focusWidget();
    walked << current->objectName();
  }
  EXPECT_EQ(walked, expected);
  // The walk alone shows that the editor is passed over; the policy shows that Tab is not among
  // the ways it takes focus. Clicking and setFocus are not affected.
  EXPECT_FALSE(state.editor->focusPolicy() & Qt::TabFocus);
}

TEST_F(MainWindowTest, TooltipsAreWhiteBalloons) {
  auto* button = get<QWidget>(app::kSaveButton);
  QToolTip::showText(button->mapToGlobal(QPoint(5, 5)), button->toolTip(), button);
  QWidget* tip = nullptr;
  // QTipLabel is a private class of Qt, so the balloon can only be recognised by its class name
  // among the top-level windows. A hidden one may be left from earlier, hence the visibility
  // check.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
  ASSERT_NE(tip, nullptr);
  const QImage image = tip->grab().toImage();
  // Sampled three pixels below the top edge, which is inside the outline and meant to be above the
  // letters, so that text does not disturb the colour.
  EXPECT_EQ(image.pixelColor(image.width() / 2, 3), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(0x76, 0x76, 0x76)) << "grey outline";
  EXPECT_NE(image.pixelColor(0, 0), QColor(0x76, 0x76, 0x76)) << "rounded corner";
  image.save(QStringLiteral(LECTOREL_RENDER_DIR "/tooltip.png"));
  // The balloon is a window of its own and would otherwise stay up after this test.
  QToolTip::hideText();
}

// Qt's own dialogs and buttons speak Russian, as the rest of the window does.
TEST_F(MainWindowTest, QtsOwnTextsReadInRussian) {
  // Loading gives null where Qt's translation files are absent. That says nothing about the
  // window, so the test is skipped and does not fail.
  QTranslator* russian = app::loadQtRussian(*QCoreApplication::instance());
  if (!russian) GTEST_SKIP() << "Qt's Russian translation is not installed";
  QFileDialog dialog(
      form.get(), QStringLiteral("Сохранение файла"), QDir::tempPath(),
      tk::QtDialogs::filterString({{QStringLiteral("Страница для телефона"), QStringLiteral("*.htm")}}));
  tk::RussianFileColumns::applyTo(dialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectFile(QStringLiteral("story.htm"));
  // Shown without exec(), so the checks below can run while the dialog is open.
  dialog.show();
  QApplication::processEvents();
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  // The ampersand only marks the accelerator letter and is removed before comparing. In the
  // question boxes below it is kept, because there the letter matters.
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Отмена"));
  // The name treeView is the one Qt gives the detail list in its own dialog, so this works only
  // while Qt's dialog is shown and not the system's.
  const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
  EXPECT_TRUE(dialog.grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/save-dialog-ru.png")));
  dialog.hide();

  // The question box: its own texts; Esc is Cancel.
  tk::QtDialogs dialogs;
  // Escape must give Cancel and Return must give Yes, which makes Yes the default button.
  for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
    // The call below blocks in an event loop of its own. A timer of zero, set beforehand, fires
    // inside that loop, when the box is already up.
    QTimer::singleShot(0, [key] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      const QStringList texts = [box] {
        QStringList out;
        for (const auto* button : box->findChildren<QAbstractButton*>()) out << button->text();
        return out;
      }();
      EXPECT_TRUE(texts.contains(QStringLiteral("&Да")) && texts.contains(QStringLiteral("&Нет")) &&
                  texts.contains(QStringLiteral("&Отмена")))
          << texts.join(u',').toStdString();
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Несохранённые изменения"));
      box->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/question.png"));
      QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    EXPECT_EQ(dialogs.askYesNoCancel(QStringLiteral("Сохранить изменения в странице?"),
                                     QStringLiteral("Несохранённые изменения")),
              key == Qt::Key_Escape ? tk::Answer::Cancel : tk::Answer::Yes);
  }
  // The translator is taken out of the application before it is deleted, so that Qt's texts are
  // back in their usual language for the tests that follow.
  QCoreApplication::removeTranslator(russian);
  delete russian;
}

// Dragging the grip at the bottom-right corner resizes the window, and the layout follows. The
// offscreen platform has no window manager to hand the drag to, so the grip resizes it itself.
TEST_F(MainWindowTest, DraggingTheSizeGripResizesTheWindow) {
  form->resize(300, 300);
  // The editor is always 16 pixels narrower and 105 lower than the window: 300 by 300 gives 284 by
  // 195, and the starting 450 by 560 gives 434 by 455. The sizes after each drag follow the same
  // rule.
  ASSERT_EQ(get<QWidget>(app::kEditor)->size(), QSize(284, 195));
  tk::SizeGrip* grip = form->statusBar()->grip();
  ASSERT_TRUE(grip->isVisible());
  EXPECT_EQ(grip->mapTo(form.get(), QPoint(grip->width(), grip->height())), QPoint(300, 300))
      << "in the bottom-right corner";
  // Mouse positions are in the grip's own coordinates, and the distance from the press is what
  // counts. Moving by (100, 150) takes 300 by 300 to 400 by 450.
  const QPoint start = grip->rect().center();
  QTest::mousePress(grip, Qt::LeftButton, {}, start);
  EXPECT_TRUE(grip->resizingHere());
  QTest::mouseMove(grip, start + QPoint(100, 150));
  QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(grip->mapToGlobal(start)));
  EXPECT_EQ(form->size(), QSize(400, 450));
  EXPECT_EQ(get<QWidget>(app::kEditor)->size(), QSize(384, 345));
  // The close button keeps its distance of 25 from the right edge: 400 - 25 = 375.
  EXPECT_EQ(get<QWidget>(app::kCloseButton)->x(), 375);
  // Past the first size it grows on, the editor with it.
  const QPoint again = grip->rect().center();
  QTest::mousePress(grip, Qt::LeftButton, {}, again);
  QTest::mouseMove(grip, again + QPoint(500, 500));
  QTest::mouseRelease(grip, Qt::LeftButton, {}, again);
  EXPECT_EQ(form->size(), QSize(900, 950));
  EXPECT_EQ(get<QWidget>(app::kEditor)->size(), QSize(884, 845));
  // Short of the least size it stops there.
  const QPoint back = grip->rect().center();
  QTest::mousePress(grip, Qt::LeftButton, {}, back);
  QTest::mouseMove(grip, back - QPoint(1000, 1000));
  QTest::mouseRelease(grip, Qt::LeftButton, {}, back);
  // 900 by 950 less 1000 each way would be negative, so the window stops at its minimum size.
  EXPECT_EQ(form->size(), QSize(250, 200));
  // A window of one fixed size has no grip to draw.
  EXPECT_GT(gripColours(), 1);
  form->setFixedSize(450, 560);
  EXPECT_FALSE(grip->canResize());
  EXPECT_EQ(gripColours(), 1);
}

// A window that fills the screen has no size to drag to: its grip is not drawn, and pressing
// where it sits starts no resize.
TEST_F(MainWindowTest, AWindowFillingTheScreenHasNoSizeGrip) {
  tk::SizeGrip* grip = form->statusBar()->grip();
  // An ordinary window must show the grip, or the loop's check for a single colour would pass
  // without meaning.
  ASSERT_GT(gripColours(), 1);
  for (const Qt::WindowState filling : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    SCOPED_TRACE(static_cast<int>(filling));
    form->setWindowState(filling);
    EXPECT_FALSE(grip->canResize());
    EXPECT_EQ(gripColours(), 1) << "the grip is drawn only where it can be used";
    // Read after the state change, so that only the drag can make a difference.
    const QSize before = form->size();
    const QPoint start = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, start);
    EXPECT_FALSE(grip->resizingHere());
    // The drag goes inwards, a direction in which a resize would be possible and would show.
    QTest::mouseMove(grip, start - QPoint(40, 40));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, start - QPoint(40, 40));
    EXPECT_EQ(form->size(), before);
    // Back to an ordinary window, so that full screen is entered from there and not from the
    // maximised state.
    form->setWindowState(Qt::WindowNoState);
  }
}

// Each button of a question answers Alt with its underlined letter; Esc is the safe answer.
TEST_F(MainWindowTest, QuestionBoxesAnswerTheirAcceleratorKeys) {
  // The keys are the Unicode values of the capital letters, which is how Qt numbers keys outside
  // Latin. With two buttons Escape means No, as there is no Cancel to fall back on.
  const struct {
    bool threeButtons;
    int key;
    Qt::KeyboardModifiers modifiers;
    tk::Answer answer;
  } cases[] = {{true, 0x0414, Qt::AltModifier, tk::Answer::Yes},     // Alt+Д
               {true, 0x041D, Qt::AltModifier, tk::Answer::No},      // Alt+Н
               {true, 0x041E, Qt::AltModifier, tk::Answer::Cancel},  // Alt+О
               {false, 0x0414, Qt::AltModifier, tk::Answer::Yes},
               {false, 0x041D, Qt::AltModifier, tk::Answer::No},
               {false, Qt::Key_Escape, Qt::NoModifier, tk::Answer::No}};
  tk::QtDialogs dialogs;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threeButtons << " " << c.key);
    QStringList texts;
    QString title;
    // Capturing by reference is sound because the question is asked, and answered, before this
    // round's variables go away.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      // Inside the lambda a failed ASSERT leaves only the lambda, not the test.
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      for (const auto* button : box->findChildren<QAbstractButton*>()) texts << button->text();
      if (!c.threeButtons) box->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/replace-question.png"));
      // Letters beyond ASCII go in as the keyboard gives them: key code and text.
      const QString text = c.key == Qt::Key_Escape ? QString() : QString(QChar(c.key)).toLower();
      // Qt matches an accelerator only in the active window, so the box is made active before the
      // key is sent.
      QApplication::setActiveWindow(box);
      QTest::sendKeyEvent(QTest::Click, box, static_cast<Qt::Key>(c.key), text, c.modifiers);
      // A mnemonic presses its button the way a click does, shown pressed for a moment first.
      if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 10000)) {
        // If the key did nothing, the box is closed by hand. The blocked call then returns and the
        // test ends with a failure where it would otherwise hang.
        ADD_FAILURE() << "the key left the box open";
        box->close();
      }
    });
    const tk::Answer answer =
        c.threeButtons ? dialogs.askYesNoCancel(QStringLiteral("Сохранить изменения в странице?"),
                                                QStringLiteral("Несохранённые изменения"))
                       : dialogs.askYesNo(QStringLiteral("Файл «x.htm» уже существует. Заменить его?"),
                                          QStringLiteral("Подтверждение сохранения"));
    EXPECT_EQ(answer, c.answer);
    // The order in which the buttons are found depends on how the box lays them out, so the texts
    // are compared sorted.
    texts.sort();
    EXPECT_EQ(texts, c.threeButtons ? (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет"),
                                                   QStringLiteral("&Отмена")})
                                    : (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
  }
}

TEST_F(MainWindowTest, RenderedWindowForPeopleToLookAt) {
  state.editor->setPlainText(QStringLiteral("Привет, телефон!\nВторая строка текста."));
  const QImage image = form->grab().toImage();
  // The picture has the window's size in pixels, so the coordinates below are window coordinates.
  ASSERT_EQ(image.size(), QSize(450, 560));
  EXPECT_TRUE(image.save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow.png")));
  // The two lines are one pixel high, at rows 70 and 25, and column 100 is clear of buttons on
  // both. This shows that nothing is painted over them.
  EXPECT_EQ(image.pixelColor(100, 70), QColor(128, 128, 128)) << "lower separator";
  EXPECT_EQ(image.pixelColor(100, 25), QColor(192, 192, 192)) << "upper separator";
  for (QStringView name : {app::kSizePicker, app::kTextColorPicker, app::kBackgroundPicker}) {
    auto* picker = get<QComboBox>(name);
    picker->showPopup();
    // The view's window is the popup around it, so its picture includes the frame.
    QWidget* list = picker->view()->window();
    EXPECT_TRUE(list->isVisible());
    // Every entry shows at once, without scrolling.
    QAbstractItemView* view = picker->view();
    // A scroll range that ends at 0 means there is nothing to scroll. The last entry's rectangle
    // is checked as well, since it must lie wholly inside the visible part.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << name;
    const QRect last = view->visualRect(view->model()->index(picker->count() - 1, 0));
    EXPECT_TRUE(view->viewport()->rect().contains(last)) << name;
    list->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/%1-list.png").arg(name));
    picker->hidePopup();
  }
}

}  // namespace
