#include "mainwindow.h"

#include "appstate.h"
#include "clicklabel.h"
#include "colorswatch.h"
#include "controlnames.h"
#include "desktopstyle.h"
#include "documentcommands.h"
#include "editactions.h"
#include "feedback.h"
#include "form.h"
#include "formatactions.h"
#include "imagelist.h"
#include "keptview.h"
#include "ownerbutton.h"
#include "phonepageactions.h"
#include "richedit.h"
#include "richeditops.h"
#include "statusbar.h"
#include "windowactions.h"
#include "windowinput.h"
#include "windowlayout.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolTip>

#include <algorithm>

#ifdef LECTOREL_HAVE_RESOURCES
#include "lectorelresources.h"
#endif

namespace app {

namespace {

// Pickers start at y 40, where their captions (y 27, 13 high) end, and reach down to 64, clear of
// the toolbar line at 70.
constexpr int kPickerHeight = 24;
const QColor kCaptionBlue(0, 130, 200);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

QFont font(const char* family, int points, bool bold = false, bool underline = false) {
  QFont f(QString::fromLatin1(family));
  f.setPointSize(points);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

// A missing picture leaves its control without one.
QPixmap picture(const char* name) {
#ifdef LECTOREL_HAVE_RESOURCES
  return QPixmap::fromImage(lectorelPicture(name));
#else
  (void)name;
  return {};
#endif
}

// The object name and the name registered with the form are the same string. connectClick and
// connectChoice rely on this: they read objectName() to name the control in the event context.
template <class T>
T* place(tk::Form* form, QStringView name, T* widget, QRect geometry) {
  widget->setObjectName(name.toString());
  widget->setGeometry(geometry);
  form->addControl(name.toString(), widget);
  return widget;
}

using Command = void (*)(AppState&);

// A stand-in a test put in place of the command runs instead of it.
void run(AppState& state, const std::function<void()>& standIn, Command command) {
  if (standIn)
    standIn();
  else
    command(state);
}

// Runs an event's action with its window and control as the event context.
std::function<void()> handler(AppState& state, QStringView control, std::function<void()> action) {
  // The lambda keeps its own copy of the name. A QStringView owns no text, and callers pass views
  // of temporary strings, such as the result of objectName(), which are gone by the time the event
  // comes.
  return [&state, name = control.toString(), action = std::move(action)] {
    state.kit.runHandler(kMainWindow.toString(), name, action);
  };
}

// Most actions end by giving the focus back to the editor.
std::function<void()> withFocusReturn(AppState& state, const std::function<void()>& standIn,
                                      Command command) {
  // standIn is held by reference, so it must be a hook that lives as long as the connection, never
  // a local or a temporary std::function.
  return [&state, &standIn, command] {
    run(state, standIn, command);
    returnFocus(state);
  };
}

// The label type is a parameter so that the title can be a ClickLabel, which reports presses, and
// still look like the plain captions.
template <class Label = QLabel>
Label* whiteLabel(tk::Form* form, const QString& text, Qt::Alignment alignment, const QFont& f) {
  auto* label = new Label(text, form);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFont(f);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  return label;
}

// A plain label as a one-colour bar: it fills itself with the palette's Window colour only because
// autoFillBackground is on.
QLabel* line(tk::Form* form, const QColor& color) {
  auto* label = new QLabel(form);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, color);
  label->setPalette(palette);
  return label;
}

tk::OwnerButton* toolButton(tk::Form* form, QStringView name, QRect geometry, const QString& tip) {
  auto* button = place(form, name, new tk::OwnerButton(tk::OwnerButton::Look::Classic, form), geometry);
  button->setFaceColor(QColor(Qt::white));
  button->setToolTip(tip);
  return button;
}

QComboBox* picker(tk::Form* form, QStringView name, int col, int width, const QString& tip) {
  auto* combo = place(form, name, new QComboBox(form), QRect(col, 40, width, kPickerHeight));
  combo->setEditable(false);
  combo->setFont(font("Arial", 11));
  combo->setToolTip(tip);
  return combo;
}

// A picker's choice: its format command with the focus return, the lines on screen kept
// where they were.
void connectChoice(AppState& state, tk::Form* form, QComboBox* combo, const std::function<void()>& standIn,
                   Command command) {
  // activated comes from the user's choice alone, also when the same entry is picked again.
  // Setting the index from code does not emit it, so a toolbar update cannot start a format
  // command.
  QObject::connect(combo, &QComboBox::activated, form,
                   handler(state, combo->objectName(), [&state, &standIn, command] {
                     // Made before the command and destroyed at the end of the lambda, so the
                     // scroll position is put back last, after the command and the focus return.
                     // It accepts a null editor and then does nothing.
                     const KeptView view(state.editor);
                     run(state, standIn, command);
                     returnFocus(state);
                   }));
}

// Both colour pickers: the swatches of the image list as entries, the user's choice to its command.
QComboBox* colorPicker(AppState& state, tk::Form* form, QStringView name, int col, const QString& tip,
                       const tk::ImageList& images, const std::vector<QString>& texts,
                       const std::function<void()>& standIn, Command command) {
  QComboBox* combo = picker(form, name, col, 53, tip);
  tk::fillImageCombo(*combo, images, texts);
  // The limit is the number of entries, so the open list need not scroll to show a colour.
  combo->setMaxVisibleItems(static_cast<int>(texts.size()));
  connectChoice(state, form, combo, standIn, command);
  return combo;
}

void defineStatusBar(AppState& state, tk::Form* form) {
  auto* bar = new tk::StatusBar(form);
  bar->setObjectName(kStatusBar.toString());
  bar->setFont(font("Arial", 8));
  const WindowSettings& s = state.window;
  // Line and column items wide enough for six digits in the bar's own font.
  const int numbers = std::max(65, bar->fontMetrics().horizontalAdvance(QStringLiteral(" Стр.: 000000")) + 8);
  // A long path and the web address may not fit their items: a tooltip shows them whole.
  bar->setItems({{QString::fromStdString(s.documentPath), 0, {}, false, true},
                 {QStringLiteral(" Стр.:"), numbers, {}, false},
                 {QStringLiteral(" Кол.:"), numbers, {}, false},
                 {QString::fromStdString(s.webAddress), 100, picture("website"), true, true}});
  form->setStatusBar(bar);
  QObject::connect(bar, &tk::StatusBar::itemClicked, form, [&state](int item) {
    // Items are counted from 1, so 4 is the web address, the last of the items set above. Adding
    // or moving an item there means changing this number.
    if (item == 4)
      state.kit.runHandler(kMainWindow.toString(), kStatusBar.toString(), [&state] { openWebAction(state); });
  });
}

void defineContextMenu(AppState& state, tk::Form* form) {
  auto* menu = new QMenu(form);
  // Each standIn is a reference to the hook in the state, not a copy. The array ends with this
  // function, but the connected lambdas go on referring to the hooks themselves.
  const struct {
    QStringView name;
    QString text;
    const std::function<void()>& standIn;
    Command command;
  } entries[] = {{kCopyEntry, QStringLiteral("Копировать"), state.hooks.copyAction, &copyAction},
                 {kCutEntry, QStringLiteral("Вырезать"), state.hooks.cutAction, &cutAction},
                 {kPasteEntry, QStringLiteral("Вставить"), state.hooks.pasteAction, &pasteAction}};
  for (const auto& entry : entries) {
    QAction* action = menu->addAction(entry.text);
    action->setObjectName(entry.name.toString());
    form->addControl(action->objectName(), action);
    QObject::connect(action, &QAction::triggered, form,
                     handler(state, entry.name, withFocusReturn(state, entry.standIn, entry.command)));
  }
  menu->addSeparator();
  // Unlike the three entries above, this one is not registered with the form, so its handler runs
  // with an empty control name.
  QAction* all = menu->addAction(QStringLiteral("Выделить все"));
  QObject::connect(all, &QAction::triggered, form,
                   handler(state, {}, withFocusReturn(state, state.hooks.selectAllAction, &selectAllAction)));
  addPhonePageEntries(state, form, menu);
  form->setContextMenu(menu);
}

// Qt lays a new editor's first, empty page out in the application's font. Made while that is
// the editor's own, the window loads no font that it never shows.
RichEdit* newEditor(tk::Form* form) {
  const QFont application = QApplication::font();
  QApplication::setFont(RichEdit::baseFont());
  auto* editor = new RichEdit(form);
  // Put back at once, because the application's font applies to all widgets that set none of their
  // own.
  QApplication::setFont(application);
  return editor;
}

void defineBand(AppState& state, tk::Form* form, const WindowLayout& layout) {
  const int w = state.window.windowWidth;
  // Made before the caption line and the toolbar, because sibling widgets made later lie on top.
  // This label covers the band down to y 75, and created after them it would hide them.
  auto* top = place(form, kTopPicture, new QLabel(form), QRect(0, 0, w, 75));
  const QPixmap ramp = picture("top");
  // Stretched to the full width without keeping its proportions. A null picture is skipped, as
  // there is nothing to scale.
  if (!ramp.isNull()) top->setPixmap(ramp.scaled(w, 75, Qt::IgnoreAspectRatio, Qt::FastTransformation));

  auto* editor = place(form, kEditor, newEditor(form), layout.editor);
  // Tab does not stop at the editor; a click or a call that sets the focus still does.
  editor->setFocusPolicy(Qt::ClickFocus);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The editor shows the page's background from the start: what the user sees is the page.
  editor->setBackColor(state.settings.pageBackground);
  const auto feedback = [&state] { run(state, state.hooks.selectionFeedback, &selectionFeedback); };
  QObject::connect(editor, &RichEdit::caretOrSelectionChanged, form, handler(state, kEditor, feedback));
  // An undo or redo step can change the format under a selection that stays put, so it needs a
  // connection of its own to the same feedback.
  QObject::connect(editor, &RichEdit::historyStepped, form, handler(state, kEditor, feedback));

  auto* title = whiteLabel<tk::ClickLabel>(form, QString::fromStdString(state.settings.productName),
                                           Qt::AlignLeft, font("Arial", 10, true));
  place(form, kTitleLabel, title, layout.title);
  // Connected to the press, not to a finished click, because the window is dragged while the
  // button is still down.
  QObject::connect(title, &tk::ClickLabel::pressed, form,
                   handler(state, kTitleLabel, [&state] { startWindowMove(state); }));

  place(form, kCaptionLine, line(form, kSilver), QRect(0, 25, w, 1));
}

// The button must have gone through place() first, since its object name is read here, at
// connection time.
void connectClick(AppState& state, tk::Form* form, tk::OwnerButton* button, std::function<void()> action) {
  QObject::connect(button, &QAbstractButton::clicked, form,
                   handler(state, button->objectName(), std::move(action)));
}

tk::OwnerButton* pictureButton(AppState& state, tk::Form* form, QStringView name, int col, const QString& tip,
                               const char* pictureName, std::function<void()> action) {
  // Buttons are 30 by 30 at y 35. Steps of 30 make neighbours touch, as at 10, 40 and 70, while
  // the step from 70 to 105 leaves a gap of 5.
  auto* button = toolButton(form, name, QRect(col, 35, 30, 30), tip);
  button->setPicture(picture(pictureName));
  connectClick(state, form, button, std::move(action));
  return button;
}

// Bold and underline: a blue letter that toggles the flag the feedback keeps.
tk::OwnerButton* formatButton(AppState& state, tk::Form* form, QStringView name, int col, const QString& tip,
                              const QString& letter, bool underline, const std::function<void(bool)>& standIn,
                              void (*command)(AppState&, bool), const bool& flag) {
  auto* button = toolButton(form, name, QRect(col, 35, 30, 30), tip);
  button->setText(letter);
  button->setFont(font("Times", 16, underline, underline));
  button->setCaptionColor(kCaptionBlue);
  // The flag is a reference to boldShown or underlineShown, read at the click. If it is true, the
  // command gets false and takes the format off. The command ends with the selection feedback,
  // which stores the new value, so the next click turns the format on again.
  connectClick(state, form, button, [&state, &standIn, command, &flag] {
    const KeptView view(state.editor);
    if (standIn)
      standIn(!flag);
    else
      command(state, !flag);
    returnFocus(state);
  });
  return button;
}

// New, Open, Save, Bold and Underline, left to right.
void defineEditButtons(AppState& state, tk::Form* form, std::vector<QWidget*>& tabChain) {
  CommandHooks& hooks = state.hooks;
  tabChain.push_back(pictureButton(state, form, kNewButton, 10, QStringLiteral("Создать"), "new",
                                   withFocusReturn(state, hooks.newDocument, &newDocument)));
  tabChain.push_back(pictureButton(state, form, kOpenButton, 40, QStringLiteral("Открыть"), "open", [&state] {
    if (state.hooks.openDocument)
      state.hooks.openDocument(std::string());
    else
      openDocument(state, std::string());
    returnFocus(state);
  }));
  tabChain.push_back(
      pictureButton(state, form, kSaveButton, 70, QStringLiteral("Сохранить"), "save",
                    withFocusReturn(state, hooks.saveAsPage, [](AppState& s) { saveAsPage(s); })));
  tabChain.push_back(formatButton(state, form, kBoldButton, 105, QStringLiteral("Полужирный"),
                                  QStringLiteral("B"), false, hooks.boldAction, &boldAction,
                                  state.window.boldShown));
  tabChain.push_back(formatButton(state, form, kUnderlineButton, 135, QStringLiteral("Подчеркнутый"),
                                  QStringLiteral("U"), true, hooks.underlineAction, &underlineAction,
                                  state.window.underlineShown));
}

void pickerCaption(tk::Form* form, QStringView name, const QString& text, int col, int width) {
  place(form, name, whiteLabel(form, text, Qt::AlignHCenter, font("Arial", 10)), QRect(col, 27, width, 13));
}

// The size picker and the two colour pickers, each under its caption.
void definePickers(AppState& state, tk::Form* form, std::vector<QWidget*>& tabChain) {
  const WindowSettings& s = state.window;
  pickerCaption(form, kSizeCaption, QStringLiteral("Шрифт"), 170, 90);
  QComboBox* size = picker(form, kSizePicker, 170, 90, QStringLiteral("Размер шрифта"));
  // The names must stand in the same order as settings.pageSizes, because applySize finds the size
  // by position: the second name is entry 2 and leads to pageSizes[1].
  for (const std::string& name : s.sizeNames) size->addItem(QString::fromStdString(name));
  // Preselects the second size. This is display only: the text keeps its format until the user
  // picks an entry.
  size->setCurrentIndex(1);
  size->setMaxVisibleItems(3);
  // The entries' own colour survives any restyling of the open list.
  for (int i = 0; i < size->count(); ++i) size->setItemData(i, kCaptionBlue, Qt::ForegroundRole);
  connectChoice(state, form, size, state.hooks.applySize, &applySize);
  tabChain.push_back(size);

  // One list serves both colour pickers. It has to be filled before they are made, since
  // colorPicker builds its entries from it straight away.
  auto* images = new tk::ImageList(QSize(s.swatchWidth, s.swatchHeight), form);
  images->setObjectName(kColorSwatches.toString());
  form->addControl(images->objectName(), images);
  fillSwatches(*images, s);

  std::vector<QString> colorTexts;
  // Names, swatches and window.colorRows must keep one common order. Both colour commands take the
  // chosen entry minus 1 as the index into colorRows, so a name out of place would apply another
  // row's colour.
  for (const std::string& name : s.colorNames) colorTexts.push_back(QString::fromStdString(name));
  pickerCaption(form, kTextColorCaption, QStringLiteral("Текст"), 260, 53);
  tabChain.push_back(colorPicker(state, form, kTextColorPicker, 260, QStringLiteral("Цвет текста"), *images,
                                 colorTexts, state.hooks.applyTextColor, &applyTextColor));
  pickerCaption(form, kBackgroundCaption, QStringLiteral("Фон"), 313, 53);
  tabChain.push_back(colorPicker(state, form, kBackgroundPicker, 313, QStringLiteral("Цвет фона"), *images,
                                 colorTexts, state.hooks.applyPageBackground, &applyPageBackground));
}

void defineHistoryButtons(AppState& state, tk::Form* form, std::vector<QWidget*>& tabChain) {
  tabChain.push_back(pictureButton(state, form, kUndoButton, 375, QStringLiteral("Отменить"), "undo",
                                   withFocusReturn(state, state.hooks.undoAction, &undoAction)));
  tabChain.push_back(pictureButton(state, form, kRedoButton, 405, QStringLiteral("Вернуть"), "redo",
                                   withFocusReturn(state, state.hooks.redoAction, &redoAction)));
}

tk::OwnerButton* windowButton(AppState& state, tk::Form* form, QStringView name, QRect geometry,
                              const char* pictureName, const QString& tip, std::function<void()> action) {
  auto* button = place(form, name, new tk::OwnerButton(tk::OwnerButton::Look::Themed, form), geometry);
  button->setPicture(picture(pictureName));
  button->setToolTip(tip);
  connectClick(state, form, button, std::move(action));
  return button;
}

// Close and minimise at the right of the caption, and the line under the toolbar.
void defineWindowButtons(AppState& state, tk::Form* form, const WindowLayout& layout,
                         std::vector<QWidget*>& tabChain) {
  tabChain.push_back(windowButton(state, form, kCloseButton, layout.closeButton, "closewin",
                                  QStringLiteral("Закрыть"), [&state] { closeAction(state); }));
  tabChain.push_back(windowButton(state, form, kMinimizeButton, layout.minimizeButton, "minwin",
                                  QStringLiteral("Свернуть"), [&state] { minimizeAction(state); }));
  place(form, kToolbarLine, line(form, kGrey), QRect(0, 70, state.window.windowWidth, 1));
}

// White balloon tips with black text.
void colourTooltips() {
  // QToolTip's palette belongs to the whole application, so this colours the tips of other windows
  // too.
  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipBase, Qt::white);
  tips.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(tips);
}

}  // namespace

// The order of the steps counts. The form is registered with the kit before its controls are made,
// the band picture comes before the toolbar that lies on it, and the Tab order is set once all
// chained controls exist. state.editor is not set here; the handlers read it when they run, after
// prepare has filled it.
tk::Form* MainWindow::define(AppState& state) {
  // The system's "Times" is an old Type 1 font, slow to open; Liberation Serif has its metrics.
  QFont::insertSubstitution(QStringLiteral("Times"), QStringLiteral("Liberation Serif"));
  // Before the first control, so that none is polished twice.
  tk::DesktopStyle::install();
  const WindowSettings& s = state.window;
  auto* form = new tk::Form(kMainWindow.toString(), QString::fromStdString(state.settings.productName));
  state.kit.addWindow(form);
  state.kit.setValueRule(valueRuleText);
  form->setGeometry(70, 10, s.windowWidth, s.windowHeight);
  if (const QPixmap icon = picture("main"); !icon.isNull()) form->setWindowIcon(QIcon(icon));
  // A close request that reaches the form takes the same path as the Close button.
  QObject::connect(form, &tk::Form::closeRequested, form,
                   handler(state, {}, [&state] { closeAction(state); }));
  // Resizes before activation are ignored: the controls already stand where layoutFor put them for
  // the starting size. Later ones lay the window out again.
  QObject::connect(form, &tk::Form::resized, form, [&state, form] {
    if (form->isActivated())
      state.kit.runHandler(kMainWindow.toString(), QString(), [&state] { layOutForSize(state); });
  });

  const WindowLayout layout = layoutFor(s.windowWidth, s.windowHeight);
  defineStatusBar(state, form);
  defineContextMenu(state, form);
  defineBand(state, form, layout);
  // Tab walks the buttons and pickers in the order of creation, never the editor.
  std::vector<QWidget*> tabChain;
  defineEditButtons(state, form, tabChain);
  definePickers(state, form, tabChain);
  defineHistoryButtons(state, form, tabChain);
  defineWindowButtons(state, form, layout, tabChain);
  // Links each control to the next: twelve controls give eleven links. The test is written as i +
  // 1 < size because size() is unsigned, and size() - 1 would wrap round to a huge number for an
  // empty chain. A new control has to be pushed where Tab should reach it.
  for (std::size_t i = 0; i + 1 < tabChain.size(); ++i) QWidget::setTabOrder(tabChain[i], tabChain[i + 1]);

  form->endDefinition();
  addKeysAndFileDrop(state, form);
  return form;
}

void MainWindow::prepare(AppState& state, tk::Form* form) {
  tk::Kit& kit = state.kit;
  kit.doMethod(form->name(), u"Center");
  // Finds the editor by the name define registered it under. The commands and KeptView work
  // through this pointer and check it for null.
  state.editor = kit.controlAs<RichEdit>(form->name(), kEditor);
  // The starting size is also the largest, so the user can only shrink the window, down to 250 by
  // 200. The picture and lines made windowWidth wide are therefore wide enough at each size
  // allowed.
  kit.setWindowProperty(form->name(), u"MaxWidth", state.window.windowWidth);
  kit.setWindowProperty(form->name(), u"MaxHeight", state.window.windowHeight);
  kit.setWindowProperty(form->name(), u"MinWidth", 250);
  kit.setWindowProperty(form->name(), u"MinHeight", 200);
  // Whatever the set-up did to the document does not count as a change by the user.
  if (state.editor) state.editor->document()->setModified(false);
  colourTooltips();
}

void MainWindow::activate(AppState& state, tk::Form* form) {
  form->show();
  // The first frame waits for the document, so that the window is drawn once, with it.
  QCoreApplication::sendPostedEvents();
  // Set after the events of the first show have gone out, so the resize that comes with showing
  // the window starts no new layout, and before the opening step, so resizes from then on do.
  form->setActivated(true);
  state.kit.runHandler(form->name(), QString(),
                       [&state] { run(state, state.hooks.openAtStart, &openStartDocument); });
  // Handles what is pending, painting included, now that the opening step has run and before the
  // focus moves to the editor.
  QApplication::processEvents();
  // Typing goes to the text from the first moment.
  returnFocus(state);
}

}  // namespace app
