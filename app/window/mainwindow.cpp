#include "mainwindow.h"

#include "appstate.h"
#include "clicklabel.h"
#include "colorswatch.h"
#include "controlnames.h"
#include "handedfile.h"
#include "desktopstyle.h"
#include "documentcommands.h"
#include "editactions.h"
#include "encodingmenu.h"
#include "feedback.h"
#include "formatactions.h"
#include "imagelist.h"
#include "installedfamily.h"
#include "keptview.h"
#include "lazylistcombobox.h"
#include "ownerbutton.h"
#include "phonepageactions.h"
#include "richedit.h"
#include "richeditops.h"
#include "statusbar.h"
#include "useractionwatch.h"
#include "windowactions.h"
#include "filedrop.h"
#include "pagekindsetting.h"
#include "readingofferbar.h"
#include "readingpreparation.h"
#include "windowlayout.h"
#include "findbar.h"
#include "zoomactions.h"
#include "zoomsetting.h"
#include "spellingmenu.h"
#include "documenttitle.h"
#include "helpwindow.h"
#include "recentfiles.h"
#include "recentfilesmenu.h"
#include "windowsizesetting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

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

QFont fontOf(const char* family, int points, bool bold = false, bool underline = false) {
  QFont f(installedFamily(QString::fromLatin1(family)));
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

// Names stand for tests and the accessibility tree only.
template <class T>
T* place(QStringView name, T* widget, QRect geometry) {
  widget->setObjectName(name.toString());
  widget->setGeometry(geometry);
  return widget;
}

template <class Label = QLabel>
Label* whiteLabel(QWidget* window, const QString& text, Qt::Alignment alignment, const QFont& f) {
  auto* label = new Label(text, window);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFont(f);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  return label;
}

QLabel* line(QWidget* window, const QColor& color) {
  auto* label = new QLabel(window);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, color);
  label->setPalette(palette);
  return label;
}

// A toolbar tip names the key that does the same: "Полужирный (Ctrl+B)".
QString tipWithKey(const QString& text, const QKeySequence& keys) {
  if (keys.isEmpty()) return text;
  return QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText));
}

QString tipOf(const QAction* action) { return tipWithKey(action->text(), action->shortcut()); }

tk::OwnerButton* toolButton(QWidget* window, QStringView name, int col, const QString& tip, QAction* action) {
  auto* button =
      place(name, new tk::OwnerButton(tk::OwnerButton::Look::Classic, window), QRect(col, 35, 30, 30));
  button->setFaceColor(QColor(Qt::white));
  button->setToolTip(tip);
  button->setAction(action);
  return button;
}

tk::OwnerButton* pictureButton(QWidget* window, QStringView name, int col, const QString& tip,
                               const char* pictureName, QAction* action) {
  tk::OwnerButton* button = toolButton(window, name, col, tip, action);
  button->setPicture(picture(pictureName));
  return button;
}

// Bold and underline: a blue letter, bold while the action is on.
tk::OwnerButton* formatButton(QWidget* window, QStringView name, int col, const QString& tip,
                              const QString& letter, bool underline, QAction* action) {
  tk::OwnerButton* button = toolButton(window, name, col, tip, action);
  button->setText(letter);
  button->setFont(fontOf("Times", 16, underline, underline));
  button->setCaptionColor(kCaptionBlue);
  return button;
}

QComboBox* picker(QWidget* window, QStringView name, int col, int width, const QString& tip) {
  auto* combo = place(name, new tk::LazyListComboBox(window), QRect(col, 40, width, kPickerHeight));
  combo->setEditable(false);
  combo->setFont(fontOf("Arial", 11));
  combo->setToolTip(tip);
  return combo;
}

// Both colour pickers: the swatches of the image list as entries.
QComboBox* colorPicker(QWidget* window, QStringView name, int col, const QString& tip,
                       const tk::ImageList& images) {
  QComboBox* combo = picker(window, name, col, 53, tip);
  const std::vector<QString> texts(static_cast<std::size_t>(images.count() / 3));
  tk::fillImageCombo(*combo, images, texts);
  combo->setMaxVisibleItems(static_cast<int>(texts.size()));
  return combo;
}

void pickerCaption(QWidget* window, QStringView name, const QString& text, int col, int width) {
  place(name, whiteLabel(window, text, Qt::AlignHCenter, fontOf("Arial", 10)), QRect(col, 27, width, 13));
}

tk::OwnerButton* windowButton(QWidget* window, QStringView name, QRect geometry, const char* pictureName,
                              const QString& tip, QAction* action) {
  auto* button = place(name, new tk::OwnerButton(tk::OwnerButton::Look::Themed, window), geometry);
  button->setPicture(picture(pictureName));
  button->setToolTip(tip);
  button->setAction(action);
  return button;
}

// Qt lays a new editor's first, empty page out in the application's font. Made while that is
// the editor's own, the window loads no font that it never shows.
RichEdit* newEditor(QWidget* window) {
  const QFont application = QApplication::font();
  QApplication::setFont(RichEdit::baseFont());
  auto* editor = new RichEdit(window);
  QApplication::setFont(application);
  return editor;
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

// The system's "Times" is an old Type 1 font, slow to open; Liberation Serif has its metrics.
// Before the first control, so that none is polished twice.
QString preparedTitle(const AppState& state) {
  QFont::insertSubstitution(QStringLiteral("Times"), QStringLiteral("Liberation Serif"));
  tk::DesktopStyle::install();
  return QString::fromStdString(state.settings.productName);
}

}  // namespace

MainWindow::MainWindow(AppState& state, std::optional<std::string> startFile)
    : tk::Form(preparedTitle(state)), state_(state), startFile_(std::move(startFile)) {
  setObjectName(kMainWindow.toString());
  state_.mainWindow = this;
  state_.documentPath = state_.window.startDocument;
  const WindowSettings& s = state_.window;
  setGeometry(70, 10, s.windowWidth, s.windowHeight);
  if (const QPixmap icon = picture("main"); !icon.isNull()) setWindowIcon(QIcon(icon));
  connect(this, &tk::Form::closeRequested, this, &MainWindow::windowClose);
  connect(this, &tk::Form::resized, this, &MainWindow::sizeChanged);

  createStatusBar();
  createContextMenu();
  createBand();
  // Tab walks the buttons and pickers in the order of creation, never the editor.
  createEditButtons();
  createPickers();
  createHistoryButtons();
  createWindowButtons();
  setTabChain();
  createFindAndZoom();
  endDefinition();
  createFileDrop();
  createReadingNoteEnd();
  spelling_ = new SpellingMenu(state_, *this, *editor_, *contextMenu(), selectAll_);
  readingOffer_ = new ReadingOfferBar(this, editor_, prepareForReading_);

  setMinimumSize(250, 200);
  restoreStoredSize();
  centerOnScreen();
  editor_->document()->setModified(false);
  colourTooltips();
  connect(editor_->document(), &QTextDocument::modificationChanged, this, &MainWindow::showDocumentName);
  showDocumentName();
}

MainWindow::~MainWindow() {
  if (state_.mainWindow == this) state_.mainWindow = nullptr;
  if (state_.editor == editor_) state_.editor = nullptr;
}

QAction* MainWindow::newAction(const QString& text, const QKeySequence& keys, void (MainWindow::*slot)()) {
  auto* action = new QAction(text, this);
  if (!keys.isEmpty()) {
    action->setShortcut(keys);
    addAction(action);
  }
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void MainWindow::createStatusBar() {
  auto* bar = new tk::StatusBar(this);
  bar->setObjectName(kStatusBar.toString());
  bar->setFont(fontOf("Arial", 8));
  const WindowSettings& s = state_.window;
  // Line and column items wide enough for six digits in the bar's own font.
  const int numbers = std::max(65, bar->fontMetrics().horizontalAdvance(QStringLiteral(" Стр.: 000000")) + 8);
  // A long path may not fit its item: its folder is elided, and a tooltip shows it whole.
  bar->setItems({{QString::fromStdString(s.startDocument), 0, {}, false, true, true},
                 {QStringLiteral(" Стр.:"), numbers, {}, false},
                 {QStringLiteral(" Кол.:"), numbers, {}, false},
                 {QStringLiteral("Справка (F1)"), 100, picture("help"), true, false},
                 // A plain text's encoding; as wide as its name, and hidden for other formats.
                 {QString(), 0, {}, false}});
  setStatusBar(bar);
  connect(bar, &tk::StatusBar::itemClicked, this, &MainWindow::statusItemClicked);
}

void MainWindow::createContextMenu() {
  auto* menu = new QMenu(this);
  copy_ = newAction(QStringLiteral("Копировать"), {}, &MainWindow::editCopy);
  copy_->setObjectName(kCopyEntry.toString());
  cut_ = newAction(QStringLiteral("Вырезать"), {}, &MainWindow::editCut);
  cut_->setObjectName(kCutEntry.toString());
  paste_ = newAction(QStringLiteral("Вставить"), {}, &MainWindow::editPaste);
  paste_->setObjectName(kPasteEntry.toString());
  selectAll_ = newAction(QStringLiteral("Выделить все"), {}, &MainWindow::editSelectAll);
  menu->addActions({copy_, cut_, paste_});
  menu->addSeparator();
  menu->addAction(selectAll_);

  menu->addSeparator();
  prepareForReading_ = newAction(QStringLiteral("Подготовить для чтения"), QKeySequence(Qt::CTRL | Qt::Key_R),
                                 &MainWindow::textPrepareForReading);
  prepareForReading_->setObjectName(kPrepareForReadingEntry.toString());
  prepareForReading_->setEnabled(false);
  menu->addAction(prepareForReading_);
  auto* encodings = new EncodingMenu([this] { return state_.documentEncoding; },
                                     [this](codec::TextEncoding encoding) {
                                       reopenInEncoding(state_, encoding);
                                       returnFocus();
                                     },
                                     menu);
  menu->addMenu(encodings);
  connect(menu, &QMenu::aboutToShow, encodings, &EncodingMenu::showCurrent);
  menu->addMenu(new RecentFilesMenu([this](const std::string& path) { openRecent(path); }, menu));
  help_ = newAction(QStringLiteral("Справка"), QKeySequence(Qt::Key_F1), &MainWindow::showHelpWindow);
  help_->setObjectName(kHelpEntry.toString());
  menu->addAction(help_);

  menu->addSeparator();
  preview_ =
      newAction(QStringLiteral("Просмотр на телефоне"), QKeySequence(Qt::Key_F5), &MainWindow::showPreview);
  preview_->setObjectName(kPreviewEntry.toString());
  menu->addAction(preview_);

  menu->addSeparator();
  state_.pageKind = storedPageKind();
  smartphonePage_ = new QAction(QStringLiteral("Страница для смартфона"), this);
  smartphonePage_->setObjectName(kSmartphonePageEntry.toString());
  smartphonePage_->setCheckable(true);
  smartphonePage_->setChecked(state_.pageKind == phonepage::PageKind::Smartphone);
  // Only the user's choice runs the action; the program sets the check quietly.
  connect(smartphonePage_, &QAction::triggered, this, &MainWindow::pageForSmartphone);
  menu->addAction(smartphonePage_);

  setContextMenu(menu);
}

void MainWindow::createBand() {
  const int w = state_.window.windowWidth;
  const WindowLayout layout = layoutFor(w, state_.window.windowHeight);
  topPicture_ = place(kTopPicture, new QLabel(this), QRect(0, 0, w, 75));
  // The ramp runs down the band: a wider window stretches it across.
  topPicture_->setScaledContents(true);
  const QPixmap ramp = picture("top");
  if (!ramp.isNull())
    topPicture_->setPixmap(ramp.scaled(w, 75, Qt::IgnoreAspectRatio, Qt::FastTransformation));

  editor_ = place(kEditor, newEditor(this), layout.editor);
  state_.editor = editor_;
  editor_->setFocusPolicy(Qt::ClickFocus);
  editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The editor shows the page's background from the start: what the user sees is the page.
  editor_->setBackColor(state_.settings.pageBackground);
  connect(editor_, &RichEdit::caretOrSelectionChanged, this, &MainWindow::selectionMoved);
  connect(editor_, &RichEdit::historyStepped, this, &MainWindow::selectionMoved);
  // The line and column wait for the layout far down a large text, and follow once it is there.
  connect(editor_, &RichEdit::lineLaidOut, this, &MainWindow::caretLaidOut);

  title_ = whiteLabel<tk::ClickLabel>(this, windowTitle(), Qt::AlignLeft, fontOf("Arial", 10, true));
  place(kTitleLabel, title_, layout.title);
  connect(title_, &tk::ClickLabel::dragged, this, &MainWindow::windowMove);
  connect(title_, &tk::ClickLabel::doubleClicked, this, &MainWindow::toggleMaximized);

  captionLine_ = place(kCaptionLine, line(this, kSilver), QRect(0, 25, w, 1));
}

// New, Open, Save, Bold and Underline, left to right.
void MainWindow::createEditButtons() {
  new_ = newAction(QStringLiteral("Создать"), QKeySequence::New, &MainWindow::fileNew);
  open_ = newAction(QStringLiteral("Открыть"), QKeySequence::Open, &MainWindow::fileOpen);
  save_ = newAction(QStringLiteral("Сохранить"), QKeySequence::Save, &MainWindow::fileSave);
  bold_ = new QAction(QStringLiteral("Полужирный"), this);
  bold_->setCheckable(true);
  bold_->setShortcut(QKeySequence::Bold);
  addAction(bold_);
  connect(bold_, &QAction::triggered, this, &MainWindow::textBold);
  underline_ = new QAction(QStringLiteral("Подчеркнутый"), this);
  underline_->setCheckable(true);
  underline_->setShortcut(QKeySequence::Underline);
  addAction(underline_);
  connect(underline_, &QAction::triggered, this, &MainWindow::textUnderline);

  tabChain_.push_back(pictureButton(this, kNewButton, 10, tipOf(new_), "new", new_));
  tabChain_.push_back(pictureButton(this, kOpenButton, 40, tipOf(open_), "open", open_));
  tabChain_.push_back(pictureButton(this, kSaveButton, 70, tipOf(save_), "save", save_));
  tabChain_.push_back(formatButton(this, kBoldButton, 105, tipOf(bold_), QStringLiteral("B"), false, bold_));
  tabChain_.push_back(
      formatButton(this, kUnderlineButton, 135, tipOf(underline_), QStringLiteral("U"), true, underline_));
}

// The size picker and the two colour pickers, each under its caption.
void MainWindow::createPickers() {
  const WindowSettings& s = state_.window;
  pickerCaption(this, kSizeCaption, QStringLiteral("Шрифт"), 170, 90);
  sizePicker_ = picker(this, kSizePicker, 170, 90, QStringLiteral("Размер шрифта"));
  for (const std::string& name : s.sizeNames) sizePicker_->addItem(QString::fromStdString(name));
  sizePicker_->setCurrentIndex(1);
  sizePicker_->setMaxVisibleItems(3);
  // The entries' own colour survives any restyling of the open list.
  for (int i = 0; i < sizePicker_->count(); ++i)
    sizePicker_->setItemData(i, kCaptionBlue, Qt::ForegroundRole);
  // Only the user's choice runs a picker's command; the feedback shows entries quietly.
  connect(sizePicker_, &QComboBox::activated, this, &MainWindow::textSize);
  tabChain_.push_back(sizePicker_);

  swatches_ = new tk::ImageList(QSize(s.swatchWidth, s.swatchHeight), this);
  swatches_->setObjectName(kColorSwatches.toString());
  fillSwatches(*swatches_, s);

  pickerCaption(this, kTextColorCaption, QStringLiteral("Текст"), 260, 53);
  textColorPicker_ = colorPicker(this, kTextColorPicker, 260, QStringLiteral("Цвет текста"), *swatches_);
  connect(textColorPicker_, &QComboBox::activated, this, &MainWindow::textColor);
  tabChain_.push_back(textColorPicker_);
  pickerCaption(this, kBackgroundCaption, QStringLiteral("Фон"), 313, 53);
  backgroundPicker_ = colorPicker(this, kBackgroundPicker, 313, QStringLiteral("Цвет фона"), *swatches_);
  connect(backgroundPicker_, &QComboBox::activated, this, &MainWindow::pageBackground);
  tabChain_.push_back(backgroundPicker_);
}

void MainWindow::createHistoryButtons() {
  undo_ = newAction(QStringLiteral("Отменить"), {}, &MainWindow::editUndo);
  // Ctrl+Y redoes wherever the desktop's own keys lack it; in the editor, where they have it,
  // the editor takes the key first.
  redo_ = newAction(QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_Y), &MainWindow::editRedo);
  // Undo has the editor's own key.
  tabChain_.push_back(
      pictureButton(this, kUndoButton, 375, tipWithKey(undo_->text(), QKeySequence::Undo), "undo", undo_));
  tabChain_.push_back(pictureButton(this, kRedoButton, 405, tipOf(redo_), "redo", redo_));
}

// Close and minimise at the right of the caption, and the line under the toolbar.
void MainWindow::createWindowButtons() {
  const WindowLayout layout = layoutFor(state_.window.windowWidth, state_.window.windowHeight);
  // Ctrl+Q closes as the close button does, asking about unsaved changes.
  close_ = newAction(QStringLiteral("Закрыть"), QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::windowClose);
  minimize_ = newAction(QStringLiteral("Свернуть"), {}, &MainWindow::windowMinimize);
  closeButton_ = windowButton(this, kCloseButton, layout.closeButton, "closewin", tipOf(close_), close_);
  tabChain_.push_back(closeButton_);
  minimizeButton_ =
      windowButton(this, kMinimizeButton, layout.minimizeButton, "minwin", minimize_->text(), minimize_);
  tabChain_.push_back(minimizeButton_);
  maximize_ = newAction(QStringLiteral("Развернуть"), {}, &MainWindow::toggleMaximized);
  maximizeButton_ =
      windowButton(this, kMaximizeButton, layout.maximizeButton, "maxwin", maximize_->text(), maximize_);
  tabChain_.push_back(maximizeButton_);
  toolbarLine_ = place(kToolbarLine, line(this, kGrey), QRect(0, 70, state_.window.windowWidth, 1));
}

void MainWindow::setTabChain() {
  for (std::size_t i = 0; i + 1 < tabChain_.size(); ++i) QWidget::setTabOrder(tabChain_[i], tabChain_[i + 1]);
}

void MainWindow::createFileDrop() {
  auto* drop = new FileDrop([this](const std::string& path) { openFile(path); }, this);
  drop->watch(this);
  drop->watch(editor_->viewport());
}

void MainWindow::createReadingNoteEnd() {
  // A note about the last reading stays until the user does something in the window.
  userActions_ = new UserActionWatch([this] { endReadingNote(state_); }, this);
  userActions_->watch(this);
  for (QWidget* control : findChildren<QWidget*>()) userActions_->watch(control);
}

void MainWindow::activate() {
  show();
  // The first frame waits for the document, so that the window is drawn once, with it.
  QCoreApplication::sendPostedEvents();
  setActivated(true);
  if (startFile_)
    openChosenFile(state_, *startFile_);
  else
    openStartDocument(state_);
  QApplication::processEvents();
  // Typing goes to the text from the first moment.
  returnFocus();
  // The dictionaries load once the first frame is drawn.
  QTimer::singleShot(0, spelling_, &SpellingMenu::start);
}

void MainWindow::openFile(const std::string& path) {
  openChosenFile(state_, path);
  returnFocus();
}

void MainWindow::returnFocus() { focusEditor(*editor_); }

void MainWindow::runCommand(Command command) {
  command(state_);
  returnFocus();
}

void MainWindow::runFormat(Command command) {
  // The lines the user sees stay on screen while the format goes over the text.
  const KeptView view(editor_);
  runCommand(command);
}

void MainWindow::fileNew() { runCommand(&newDocument); }
void MainWindow::fileOpen() {
  runCommand([](AppState& state) { openDocument(state, std::string()); });
}
void MainWindow::fileSave() {
  runCommand([](AppState& state) { saveDocument(state); });
}

void MainWindow::textBold(bool on) {
  const KeptView view(editor_);
  app::boldAction(state_, on);
  returnFocus();
}

void MainWindow::textUnderline(bool on) {
  const KeptView view(editor_);
  app::underlineAction(state_, on);
  returnFocus();
}

void MainWindow::textSize() { runFormat(&applySize); }
void MainWindow::textColor() { runFormat(&applyTextColor); }
void MainWindow::pageBackground() { runFormat(&applyPageBackground); }
void MainWindow::editUndo() { runCommand(&undoAction); }
void MainWindow::editRedo() { runCommand(&redoAction); }
void MainWindow::editCopy() { runCommand(&app::copyAction); }
void MainWindow::editCut() { runCommand(&app::cutAction); }
void MainWindow::editPaste() { runCommand(&app::pasteAction); }
void MainWindow::editSelectAll() { runCommand(&selectAllAction); }

void MainWindow::showPreview() { showPhonePreview(state_); }

void MainWindow::pageForSmartphone(bool on) {
  setPageKind(state_, on ? phonepage::PageKind::Smartphone : phonepage::PageKind::Classic);
  returnFocus();
}

void MainWindow::windowClose() {
  // The size the user gave the window, also when it is maximised now.
  storeWindowSize(isMaximized() ? normalGeometry().size() : size());
  closeAction(state_);
}

void MainWindow::textPrepareForReading() {
  prepareForReadingAction(state_);
  returnFocus();
}

void MainWindow::windowMinimize() { showMinimized(); }

void MainWindow::windowMove() {
  if (windowHandle()) windowHandle()->startSystemMove();
}

void MainWindow::statusItemClicked(int item) {
  if (item == 4) showHelpWindow();
}

void MainWindow::selectionMoved() { selectionFeedback(state_); }

void MainWindow::caretLaidOut() { showCaretPlace(state_); }

void MainWindow::sizeChanged() {
  if (isActivated()) placeControls();
}

void MainWindow::placeControls() {
  const WindowLayout layout = layoutFor(width(), height(), findBar_ ? findBar_->shownHeight() : 0);
  closeButton_->move(layout.closeButton.x(), closeButton_->y());
  minimizeButton_->move(layout.minimizeButton.x(), minimizeButton_->y());
  maximizeButton_->move(layout.maximizeButton.x(), maximizeButton_->y());
  editor_->setGeometry(layout.editor);
  if (findBar_) findBar_->setGeometry(layout.findBar);
  title_->resize(layout.title.width(), title_->height());
  topPicture_->resize(layout.band.size());
  captionLine_->resize(layout.captionLine.size());
  toolbarLine_->resize(layout.toolbarLine.size());
  readingOffer_->place();
}

// The size of the last run, within the least size and the screen's work area.
void MainWindow::restoreStoredSize() {
  const std::optional<QSize> stored = storedWindowSize();
  if (!stored) return;
  QSize size = stored->expandedTo(minimumSize());
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  placeControls();
}

void MainWindow::showDocumentName() {
  const QString title = documentTitle(state_.documentPath, editor_->document()->isModified(),
                                      QString::fromStdString(state_.settings.productName));
  setWindowTitle(title);
  title_->setText(title);
}

void MainWindow::showHelpWindow() { showHelp(this); }

void MainWindow::openRecent(const std::string& path) {
  openRecentFile(state_, path);
  returnFocus();
}

void MainWindow::toggleMaximized() {
  if (isMaximized())
    showNormal();
  else
    showMaximized();
}

void MainWindow::changeEvent(QEvent* event) {
  tk::Form::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !maximizeButton_) return;
  // The button offers what a press does next; the grip shows only where it can be used.
  const bool maximized = isMaximized();
  maximize_->setText(maximized ? QStringLiteral("Восстановить") : QStringLiteral("Развернуть"));
  maximizeButton_->setPicture(picture(maximized ? "restorewin" : "maxwin"));
  maximizeButton_->setToolTip(maximize_->text());
  statusBar()->update();
}

// Find and replace in a bar under the toolbar, and the zoom of the text's view.
void MainWindow::createFindAndZoom() {
  find_ = newAction(QStringLiteral("Найти"), QKeySequence(Qt::CTRL | Qt::Key_F), &MainWindow::editFind);
  findNext_ = newAction(QStringLiteral("Найти далее"), QKeySequence(Qt::Key_F3), &MainWindow::editFindNext);
  findPrevious_ = newAction(QStringLiteral("Найти назад"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
                            &MainWindow::editFindPrevious);
  replace_ =
      newAction(QStringLiteral("Заменить"), QKeySequence(Qt::CTRL | Qt::Key_H), &MainWindow::editReplace);
  zoomIn_ =
      newAction(QStringLiteral("Крупнее"), QKeySequence(Qt::CTRL | Qt::Key_Plus), &MainWindow::viewZoomIn);
  zoomIn_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  zoomOut_ =
      newAction(QStringLiteral("Мельче"), QKeySequence(Qt::CTRL | Qt::Key_Minus), &MainWindow::viewZoomOut);
  zoomReset_ = newAction(QStringLiteral("Обычный размер"), QKeySequence(Qt::CTRL | Qt::Key_0),
                         &MainWindow::viewZoomReset);
  connect(editor_, &RichEdit::zoomWheeled, this, &MainWindow::zoomWheeled);
  editor_->setZoom(storedZoom());
}

FindBar* MainWindow::findBar() {
  if (findBar_) return findBar_;
  // Its two line edits would each load a font the first frame never draws.
  findBar_ = new FindBar(*editor_, this);
  // Where it stood when the window made it with the rest: under the bar that offers reading.
  findBar_->stackUnder(readingOffer_);
  connect(findBar_, &FindBar::heightChanged, this, &MainWindow::findBarResized);
  connect(findBar_, &FindBar::closed, this, &MainWindow::findBarClosed);
  for (QWidget* control : findBar_->findChildren<QWidget*>()) userActions_->watch(control);
  userActions_->watch(findBar_);
  return findBar_;
}

void MainWindow::findBarResized() {
  const WindowLayout layout = layoutFor(width(), height(), findBar_->shownHeight());
  editor_->setGeometry(layout.editor);
  findBar_->setGeometry(layout.findBar);
}

void MainWindow::editFind() { findBar()->open(false); }

void MainWindow::editFindNext() { findBar()->findNext(false); }

void MainWindow::editFindPrevious() { findBar()->findNext(true); }

void MainWindow::editReplace() { findBar()->open(true); }

void MainWindow::findBarClosed() { returnFocus(); }

void MainWindow::viewZoomIn() { zoomViewBy(state_, 1); }

void MainWindow::viewZoomOut() { zoomViewBy(state_, -1); }

void MainWindow::viewZoomReset() { zoomView(state_, 100); }

void MainWindow::zoomWheeled(int steps) { zoomViewBy(state_, steps); }

}  // namespace app
