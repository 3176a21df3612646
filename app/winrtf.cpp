/*
 * Builds the main window and brings it up in three calls that must run in turn: define, prepare,
 * activate. define creates the form, places the controls at their start positions under names and
 * connects their signals; prepare then looks the editor up for AppState and sets size limits and
 * tip colours; activate shows the form and opens the first document. User events go through the
 * kit's raise with the window and control names, and from there to a hook in state.hooks or an
 * action of the window. The handlers keep references to AppState and its hooks, so the state must
 * outlive the form's connections.
 */
#include "winrtf.h"

#include "appstate.h"
#include "clicklabel.h"
#include "colorswatch.h"
#include "form.h"
#include "imagelist.h"
#include "keptview.h"
#include "ownerbutton.h"
#include "phonepageactions.h"
#include "richedit.h"
#include "statusbar.h"
#include "windowactions.h"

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

constexpr int kPickerHeight = 24;
const QColor kCaptionBlue(0, 130, 200);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

// The program's set-value rule: blanks alone clear a control, trailing spaces are dropped.
QString shownValue(const QString& value) {
  // An empty string passes this test too. Tabs and line ends count as blanks here, but only spaces
  // are trimmed below: "  ab  " gives "  ab", while "ab" with a line end after its spaces stays
  // whole.
  if (std::all_of(value.begin(), value.end(),
                  [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }))
    return {};
  QString text = value;
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

QFont font(const char* family, int points, bool bold = false, bool underline = false) {
  QFont f(QString::fromLatin1(family));
  f.setPointSize(points);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

// A missing picture leaves its control without one.
QPixmap picture(const char* name) {
  return QPixmap(QStringLiteral(":/pictures/%1.xpm").arg(QLatin1String(name)));
}

// Registers a child of the form under one name, used both as the Qt object name and as the key the
// form finds it by. It returns the widget in its own type, so callers can go on setting it up.
template <class T>
T* place(tk::Form* form, const char* name, T* widget, QRect geometry) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  form->addControl(QString::fromLatin1(name), widget);
  return widget;
}

// A hook that is not set is skipped, as calling an empty std::function would throw.
void call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Runs an event's action with its window and control as the event context.
std::function<void()> handler(AppState& state, const char* control, std::function<void()> action) {
  // The name is copied into the closure because control may point into a temporary string, as it
  // does in define's connectClick.
  return [&state, name = QString::fromLatin1(control), action = std::move(action)] {
    state.kit.raise(QStringLiteral("WinRTF"), name, action);
  };
}

// Most actions end by giving the focus back to the editor.
std::function<void()> withFocusReturn(AppState& state, const std::function<void()>& hook) {
  // The hook is held by reference and read at each event, so one assigned after define still runs;
  // it has to be a function that outlives the connection, not a temporary.
  return [&state, &hook] {
    call(hook);
    BACKRTF(state);
  };
}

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

QLabel* line(tk::Form* form, const QColor& color) {
  auto* label = new QLabel(form);
  // A child label paints no background of its own, so without this the colour set below would not
  // show.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, color);
  label->setPalette(palette);
  return label;
}

tk::OwnerButton* toolButton(tk::Form* form, const char* name, QRect geometry, const QString& tip) {
  auto* button = place(form, name, new tk::OwnerButton(tk::OwnerButton::Look::Classic, form), geometry);
  button->setFaceColor(QColor(Qt::white));
  button->setToolTip(tip);
  return button;
}

QComboBox* picker(tk::Form* form, const char* name, int col, int width, const QString& tip) {
  auto* combo = place(form, name, new QComboBox(form), QRect(col, 40, width, kPickerHeight));
  combo->setEditable(false);
  combo->setFont(font("Arial", 11));
  combo->setToolTip(tip);
  // A list of fixed height with a scroll bar, not a menu as tall as all entries.
  combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  return combo;
}

// A format action with the focus return, the lines on screen kept where they were.
std::function<void()> formatWithFocusReturn(AppState& state, const std::function<void()>& hook) {
  return [&state, &hook] {
    // Built before the hook runs and destroyed last, after the focus return, so it spans both. HED
    // is read at the event, as prepare sets it only after define.
    const KeptView view(state.HED);
    call(hook);
    BACKRTF(state);
  };
}

// Both colour pickers: the swatches of the image list as entries, the user's choice to its hook.
QComboBox* colorPicker(AppState& state, tk::Form* form, const char* name, int col, const QString& tip,
                       const tk::ImageList& images, const std::vector<QString>& texts,
                       const std::function<void()>& hook) {
  QComboBox* combo = picker(form, name, col, 53, tip);
  tk::fillImageCombo(*combo, images, texts);
  combo->setMaxVisibleItems(static_cast<int>(texts.size()));
  // Qt sends activated for a choice by the user and not for setCurrentIndex, so setting the index
  // in code runs no hook. The index is dropped: the hook takes no arguments and has to find the
  // choice itself.
  QObject::connect(combo, &QComboBox::activated, form,
                   handler(state, name, formatWithFocusReturn(state, hook)));
  return combo;
}

void defineStatusBar(AppState& state, tk::Form* form) {
  auto* bar = new tk::StatusBar(form);
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setFont(font("Arial", 8));
  const Settings& s = state.settings;
  // Line and column items wide enough for six digits in the bar's own font.
  const int numbers = std::max(65, bar->fontMetrics().horizontalAdvance(QStringLiteral(" Стр.: 000000")) + 8);
  // The order here fixes the numbers that itemClicked reports, counted from 1: the web address is
  // item 4.
  bar->setItems({{QString::fromStdString(s.CFILEEDIT), 0, {}, false},
                 {QStringLiteral(" Стр.:"), numbers, {}, false},
                 {QStringLiteral(" Кол.:"), numbers, {}, false},
                 {QString::fromStdString(s.CWWW), 100, picture("website"), true}});
  form->setStatusBar(bar);
  // handler would drop the item number, so this lambda tests it first and raises only for the web
  // address.
  QObject::connect(bar, &tk::StatusBar::itemClicked, form, [&state](int item) {
    if (item == 4)
      state.kit.raise(QStringLiteral("WinRTF"), QStringLiteral("StatusBar"),
                      [&state] { openWebAction(state); });
  });
}

void defineContextMenu(AppState& state, tk::Form* form) {
  auto* menu = new QMenu(form);
  const struct {
    const char* name;
    QString text;
    std::function<void()>* hook;
  } entries[] = {{"ItC_Copy", QStringLiteral("Копировать"), &state.hooks.COPYRTF},
                 {"ItC_Cut", QStringLiteral("Вырезать"), &state.hooks.CUTRTF},
                 {"ItC_Paste", QStringLiteral("Вставить"), &state.hooks.PASTERTF}};
  // The array is gone after this function, but its pointers lead into state.hooks, so the
  // reference kept by withFocusReturn stays valid.
  for (const auto& entry : entries) {
    QAction* action = menu->addAction(entry.text);
    action->setObjectName(QString::fromLatin1(entry.name));
    form->addControl(action->objectName(), action);
    QObject::connect(action, &QAction::triggered, form,
                     handler(state, entry.name, withFocusReturn(state, *entry.hook)));
  }
  menu->addSeparator();
  QAction* all = menu->addAction(QStringLiteral("Выделить все"));
  QObject::connect(all, &QAction::triggered, form,
                   handler(state, "", withFocusReturn(state, state.hooks.SELECTALL)));
  addPhonePageEntries(state, form, menu);
  form->setContextMenu(menu);
}

void defineBand(AppState& state, tk::Form* form) {
  const Settings& s = state.settings;
  const int w = s.NWIDTH;
  // Made before the band's other controls so that it lies beneath them, as Qt stacks later
  // siblings on top.
  auto* top = place(form, "ImgTop", new QLabel(form), QRect(0, 0, w, 75));
  const QPixmap ramp = picture("top");
  // prepare limits the window to this same width, so one scaling is enough for every size.
  if (!ramp.isNull()) top->setPixmap(ramp.scaled(w, 75, Qt::IgnoreAspectRatio, Qt::FastTransformation));

  // The offsets match layoutFor, which layOutForSize applies: a change here needs the same change
  // there. A form of 450 by 560 gets an editor of 434 by 455, starting right under the 75 pixel
  // band.
  auto* editor = place(form, "EditRTF", new RichEdit(form), QRect(5, 75, w - 16, s.NHEIGHT - 105));
  editor->setFont(font("Arial", 9));
  editor->setFocusPolicy(Qt::ClickFocus);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor->setBackColor(rtf::Color{kSilver.red(), kSilver.green(), kSilver.blue()});
  QObject::connect(editor, &RichEdit::EN_SELCHANGE, form,
                   handler(state, "EditRTF", [&state] { call(state.hooks.SELCHANGE); }));

  auto* title = whiteLabel<tk::ClickLabel>(form, QString::fromStdString(s.CNAMEAPP), Qt::AlignLeft,
                                           font("Arial", 10, true));
  place(form, "LblTit", title, QRect(10, 5, w - 50, 20));
  QObject::connect(title, &tk::ClickLabel::pressed, form,
                   handler(state, "LblTit", [&state] { MOVEACTIVEWINDOW(state); }));

  place(form, "LineTop1", line(form, kSilver), QRect(0, 25, w, 1));
}

}  // namespace

tk::Form* WinRtf::define(AppState& state) {
#ifdef LECTOREL_HAVE_RESOURCES
  // Comes before the first picture is loaded, as the paths under :/pictures resolve only once the
  // resources are registered.
  initLectorelResources();
#endif
  const Settings& s = state.settings;
  auto* form = new tk::Form(QStringLiteral("WinRTF"), QString::fromStdString(s.CNAMEAPP));
  state.kit.addWindow(form);
  state.kit.setValueRule(shownValue);
  form->setGeometry(70, 10, s.NWIDTH, s.NHEIGHT);
  if (const QIcon icon(QStringLiteral(":/pictures/main.xpm")); !icon.isNull()) form->setWindowIcon(icon);
  QObject::connect(form, &tk::Form::closeRequested, form,
                   handler(state, "", [&state] { closeAction(state); }));
  // Sizes that arrive before activate sets the flag are ignored: define has already placed the
  // controls for the start size.
  QObject::connect(form, &tk::Form::resized, form, [&state, form] {
    if (form->isActivated())
      state.kit.raise(QStringLiteral("WinRTF"), QString(), [&state] { RESIZEWIN(state); });
  });

  defineStatusBar(state, form);
  defineContextMenu(state, form);
  defineBand(state, form);
  CommandHooks& hooks = state.hooks;

  auto connectClick = [&](tk::OwnerButton* button, std::function<void()> action) {
    QObject::connect(button, &QAbstractButton::clicked, form,
                     handler(state, button->objectName().toLatin1().constData(), std::move(action)));
  };
  auto* btnNew = toolButton(form, "Btn_New", QRect(10, 35, 30, 30), QStringLiteral("Создать"));
  btnNew->setPicture(picture("new"));
  connectClick(btnNew, withFocusReturn(state, hooks.NEW_FILE));
  auto* btnOpen = toolButton(form, "Btn_Open", QRect(40, 35, 30, 30), QStringLiteral("Открыть"));
  btnOpen->setPicture(picture("open"));
  connectClick(btnOpen, [&state] {
    if (state.hooks.OPEN_FILE) state.hooks.OPEN_FILE(std::string());
    BACKRTF(state);
  });
  auto* btnSave = toolButton(form, "Btn_Save", QRect(70, 35, 30, 30), QStringLiteral("Сохранить"));
  btnSave->setPicture(picture("save"));
  connectClick(btnSave, withFocusReturn(state, hooks.SAVE_FILE));
  auto* btnBold = toolButton(form, "Btn_Bold", QRect(105, 35, 30, 30), QStringLiteral("Полужирный"));
  btnBold->setText(QStringLiteral("B"));
  btnBold->setFont(font("Times", 16));
  btnBold->setCaptionColor(kCaptionBlue);
  // The new state is the opposite of LBOLD as it stands at the click: false asks for bold, true
  // takes it off.
  connectClick(btnBold, [&state] {
    const KeptView view(state.HED);
    if (state.hooks.SETFONTBOLDRTF) state.hooks.SETFONTBOLDRTF(!state.settings.LBOLD);
    BACKRTF(state);
  });
  auto* btnUnder = toolButton(form, "Btn_Under", QRect(135, 35, 30, 30), QStringLiteral("Подчеркнутый"));
  btnUnder->setText(QStringLiteral("U"));
  btnUnder->setFont(font("Times", 16, true, true));
  btnUnder->setCaptionColor(kCaptionBlue);
  connectClick(btnUnder, [&state] {
    const KeptView view(state.HED);
    if (state.hooks.SETFONTUNDERLINERTF) state.hooks.SETFONTUNDERLINERTF(!state.settings.LUNDER);
    BACKRTF(state);
  });

  place(form, "Lbl1", whiteLabel(form, QStringLiteral("Шрифт"), Qt::AlignHCenter, font("Arial", 10)),
        QRect(170, 27, 90, 13));
  QComboBox* size = picker(form, "Combo_2", 170, 90, QStringLiteral("Размер шрифта"));
  for (const std::string& name : s.ANAMEFONT) size->addItem(QString::fromStdString(name));
  size->setCurrentIndex(1);
  size->setMaxVisibleItems(3);
  // The entries' own colour survives any restyling of the open list.
  for (int i = 0; i < size->count(); ++i) size->setItemData(i, kCaptionBlue, Qt::ForegroundRole);
  QObject::connect(size, &QComboBox::activated, form,
                   handler(state, "Combo_2", formatWithFocusReturn(state, hooks.SETSIZE)));

  auto* images = new tk::ImageList(QSize(s.BMPW, s.BMPH), form);
  images->setObjectName(QStringLiteral("Imagelst_1"));
  form->addControl(images->objectName(), images);
  // The swatches have to be in the list before colorPicker hands it to fillImageCombo. Both
  // pickers share this one list.
  fillSwatches(*images, s);

  std::vector<QString> colorTexts;
  for (const std::string& name : s.ACOLORNAME) colorTexts.push_back(QString::fromStdString(name));
  place(form, "Lbl2", whiteLabel(form, QStringLiteral("Текст"), Qt::AlignHCenter, font("Arial", 10)),
        QRect(260, 27, 53, 13));
  QComboBox* text = colorPicker(state, form, "cboCLRText", 260, QStringLiteral("Цвет текста"), *images,
                                colorTexts, hooks.SETTEXTCLR);
  place(form, "Lbl3", whiteLabel(form, QStringLiteral("Фон"), Qt::AlignHCenter, font("Arial", 10)),
        QRect(313, 27, 53, 13));
  QComboBox* back = colorPicker(state, form, "cboCLRFon", 313, QStringLiteral("Цвет фона"), *images,
                                colorTexts, hooks.SETFONCLR);

  auto* undo = toolButton(form, "Btn_Undo", QRect(375, 35, 30, 30), QStringLiteral("Отменить"));
  undo->setPicture(picture("undo"));
  connectClick(undo, withFocusReturn(state, hooks.UNDORTF));
  auto* redo = toolButton(form, "Btn_Redo", QRect(405, 35, 30, 30), QStringLiteral("Вернуть"));
  redo->setPicture(picture("redo"));
  connectClick(redo, withFocusReturn(state, hooks.REDORTF));

  // At a width of 450 this button covers 425 to 440 and the minimize button 408 to 423, one pixel
  // apart. layoutFor repeats both offsets for later sizes.
  auto* close = place(form, "btnClose", new tk::OwnerButton(tk::OwnerButton::Look::Themed, form),
                      QRect(s.NWIDTH - 25, 5, 16, 16));
  close->setPicture(picture("closewin"));
  close->setToolTip(QStringLiteral("Закрыть"));
  connectClick(close, [&state] { closeAction(state); });
  auto* min = place(form, "btnMin", new tk::OwnerButton(tk::OwnerButton::Look::Themed, form),
                    QRect(s.NWIDTH - 42, 5, 16, 16));
  min->setPicture(picture("minwin"));
  min->setToolTip(QStringLiteral("Свернуть"));
  connectClick(min, [&state] { minimizeAction(state); });
  place(form, "LineTop2", line(form, kGrey), QRect(0, 70, s.NWIDTH, 1));

  // Tab walks the buttons and pickers in the order of creation, never the editor.
  QWidget* chain[] = {btnNew, btnOpen, btnSave, btnBold, btnUnder, size, text, back, undo, redo, close, min};
  // Each call puts the second widget right after the first, so the pairs have to run from front to
  // back; twelve widgets make eleven calls.
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);

  form->endDefinition();
  return form;
}

void WinRtf::prepare(AppState& state, tk::Form* form) {
  tk::Kit& kit = state.kit;
  kit.doMethod(form->name(), u"Center");
  // The format handlers use HED, so this must run before events reach them; it may come out null,
  // which is why it is checked below.
  state.HED = kit.controlAs<RichEdit>(form->name(), u"EditRTF");
  // The window can shrink from its start size but not grow past it. At the least size of 250 by
  // 200, layoutFor still gives the editor 234 by 95.
  kit.setWindowProperty(form->name(), u"MaxWidth", state.settings.NWIDTH);
  kit.setWindowProperty(form->name(), u"MaxHeight", state.settings.NHEIGHT);
  kit.setWindowProperty(form->name(), u"MinWidth", 250);
  kit.setWindowProperty(form->name(), u"MinHeight", 200);
  // Setting up the editor must not count as an unsaved change.
  if (state.HED) state.HED->document()->setModified(false);
  // Palette and style sheet apply to the whole application, not this window alone, and
  // setStyleSheet replaces an application sheet set earlier.
  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipBase, Qt::white);
  tips.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(tips);
  // Rounded corners give the tips their balloon shape; the style masks the corners away.
  qApp->setStyleSheet(
      QStringLiteral("QToolTip { background-color: white; color: black; border: 1px solid #767676;"
                     " border-radius: 6px; padding: 2px 4px; }"));
}

void WinRtf::activate(AppState& state, tk::Form* form) {
  form->show();
  // Delivers the events of showing, first sizes included, while the form still counts as not
  // activated, so they do not run RESIZEWIN.
  QApplication::processEvents();
  form->setActivated(true);
  // OPEN_START has precedence; the file named in the settings opens only without it, and with
  // neither hook the editor stays as it is.
  state.kit.raise(form->name(), QString(), [&state] {
    if (state.hooks.OPEN_START)
      state.hooks.OPEN_START();
    else if (state.hooks.OPEN_FILE)
      state.hooks.OPEN_FILE(state.settings.CFILEEDIT);
  });
  // Typing goes to the text from the first moment.
  BACKRTF(state);
}

}  // namespace app
