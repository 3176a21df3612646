#pragma once

#include "form.h"

#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class RichEdit;

namespace tk {
class ClickLabel;
class ImageList;
class OwnerButton;
}  // namespace tk

namespace app {

class ReadingOfferBar;

struct AppState;
class FindBar;
class SpellingMenu;
class UserActionWatch;

/// The main window: its controls, its actions and pickers, and the slots that run the commands.
class MainWindow : public tk::Form {
  Q_OBJECT
public:
  /// Makes the window with all its controls, centred and hidden until activate(); a start file
  /// is opened at activation in place of the start document.
  explicit MainWindow(AppState& state, std::optional<std::string> startFile = std::nullopt);
  ~MainWindow() override;

  /// Shows and paints the window, opens its first document and gives the focus to the editor.
  void activate();
  /// Opens a file the user picked outside the window (dropped on it, handed over by a second start).
  void openFile(const std::string& path);
  /// Gives the keyboard focus back to the text.
  void returnFocus();
  /// Shows the document's name and whether it has unsaved changes in the title.
  void showDocumentName();

  RichEdit* editor() const { return editor_; }
  QComboBox* sizePicker() const { return sizePicker_; }
  QComboBox* textColorPicker() const { return textColorPicker_; }
  QComboBox* backgroundPicker() const { return backgroundPicker_; }
  QAction* actionBold() const { return bold_; }
  QAction* actionUnderline() const { return underline_; }
  QAction* actionCopy() const { return copy_; }
  QAction* actionCut() const { return cut_; }
  QAction* actionPaste() const { return paste_; }
  QAction* actionSmartphonePage() const { return smartphonePage_; }
  /// The find bar, made the first time it is asked for: the first frame does not show it.
  FindBar* findBar();
  QAction* actionHelp() const { return help_; }
  QAction* actionPrepareForReading() const { return prepareForReading_; }
  ReadingOfferBar* readingOffer() const { return readingOffer_; }

signals:
  /// The toolbar has shown the format of the selection anew.
  void selectionFormatShown();

private slots:
  void fileNew();
  void fileOpen();
  void fileSave();
  void textBold(bool on);
  void textUnderline(bool on);
  void textSize();
  void textColor();
  void pageBackground();
  void editUndo();
  void editRedo();
  void editCopy();
  void editCut();
  void editPaste();
  void editSelectAll();
  void showPreview();
  void pageForSmartphone(bool on);
  void textPrepareForReading();
  void windowClose();
  void windowMinimize();
  void windowMove();
  void statusItemClicked(int item);
  void selectionMoved();
  void caretLaidOut();
  void sizeChanged();
  void editFind();
  void editFindNext();
  void editFindPrevious();
  void editReplace();
  void findBarResized();
  void findBarClosed();
  void viewZoomIn();
  void viewZoomOut();
  void viewZoomReset();
  void zoomWheeled(int steps);

  void showHelpWindow();
  void openRecent(const std::string& path);
  void toggleMaximized();

protected:
  void changeEvent(QEvent* event) override;

private:
  using Command = void (*)(AppState&);
  /// Runs a command, then gives the focus back to the text.
  void runCommand(Command command);
  /// Runs a format command with the lines on screen kept where they were, as runCommand does.
  void runFormat(Command command);
  void placeControls();
  void restoreStoredSize();
  QAction* newAction(const QString& text, const QKeySequence& keys, void (MainWindow::*slot)());
  void createBand();
  void createEditButtons();
  void createPickers();
  void createHistoryButtons();
  void createWindowButtons();
  void createStatusBar();
  void createContextMenu();
  void createFileDrop();
  void createReadingNoteEnd();
  void setTabChain();
  void createFindAndZoom();

  AppState& state_;
  std::optional<std::string> startFile_;

  QLabel* topPicture_ = nullptr;
  tk::ClickLabel* title_ = nullptr;
  RichEdit* editor_ = nullptr;
  tk::OwnerButton* closeButton_ = nullptr;
  tk::OwnerButton* minimizeButton_ = nullptr;
  tk::OwnerButton* maximizeButton_ = nullptr;
  QLabel* captionLine_ = nullptr;
  QLabel* toolbarLine_ = nullptr;
  tk::ImageList* swatches_ = nullptr;
  QComboBox* sizePicker_ = nullptr;
  QComboBox* textColorPicker_ = nullptr;
  QComboBox* backgroundPicker_ = nullptr;
  std::vector<QWidget*> tabChain_;

  QAction* new_ = nullptr;
  QAction* open_ = nullptr;
  QAction* save_ = nullptr;
  QAction* bold_ = nullptr;
  QAction* underline_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* close_ = nullptr;
  QAction* minimize_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* selectAll_ = nullptr;
  QAction* preview_ = nullptr;
  QAction* smartphonePage_ = nullptr;

  FindBar* findBar_ = nullptr;
  UserActionWatch* userActions_ = nullptr;
  QAction* find_ = nullptr;
  QAction* findNext_ = nullptr;
  QAction* findPrevious_ = nullptr;
  QAction* replace_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  QAction* zoomReset_ = nullptr;
  SpellingMenu* spelling_ = nullptr;
  QAction* help_ = nullptr;
  QAction* maximize_ = nullptr;
  QAction* prepareForReading_ = nullptr;
  ReadingOfferBar* readingOffer_ = nullptr;
};

}  // namespace app
