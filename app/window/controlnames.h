#pragma once

// The object names of the main window's controls and of its dialogs, for tests and the
// accessibility tree; the window itself holds its controls as members. The names never reach
// the user.

#include <QStringView>

namespace app {

inline constexpr QStringView kMainWindow = u"MainWindow";

// The caption band.
inline constexpr QStringView kTopPicture = u"TopPicture";
inline constexpr QStringView kTitleLabel = u"TitleLabel";
inline constexpr QStringView kCaptionLine = u"CaptionLine";
inline constexpr QStringView kMinimizeButton = u"MinimizeButton";
inline constexpr QStringView kMaximizeButton = u"MaximizeButton";
inline constexpr QStringView kCloseButton = u"CloseButton";

// The toolbar, left to right.
inline constexpr QStringView kNewButton = u"NewButton";
inline constexpr QStringView kOpenButton = u"OpenButton";
inline constexpr QStringView kSaveButton = u"SaveButton";
inline constexpr QStringView kBoldButton = u"BoldButton";
inline constexpr QStringView kUnderlineButton = u"UnderlineButton";
inline constexpr QStringView kSizeCaption = u"SizeCaption";
inline constexpr QStringView kSizePicker = u"SizePicker";
inline constexpr QStringView kColorSwatches = u"ColorSwatches";
inline constexpr QStringView kTextColorCaption = u"TextColorCaption";
inline constexpr QStringView kTextColorPicker = u"TextColorPicker";
inline constexpr QStringView kBackgroundCaption = u"BackgroundCaption";
inline constexpr QStringView kBackgroundPicker = u"BackgroundPicker";
inline constexpr QStringView kUndoButton = u"UndoButton";
inline constexpr QStringView kRedoButton = u"RedoButton";
inline constexpr QStringView kToolbarLine = u"ToolbarLine";

// The find bar under the toolbar, and its replace line.
inline constexpr QStringView kFindBar = u"FindBar";
inline constexpr QStringView kFindField = u"FindField";
inline constexpr QStringView kMatchCount = u"MatchCount";
inline constexpr QStringView kMatchCaseBox = u"MatchCaseBox";
inline constexpr QStringView kWholeWordBox = u"WholeWordBox";
inline constexpr QStringView kFindCloseButton = u"FindCloseButton";
inline constexpr QStringView kReplaceField = u"ReplaceField";
inline constexpr QStringView kReplaceButton = u"ReplaceButton";
inline constexpr QStringView kReplaceAllButton = u"ReplaceAllButton";

// The text and the status bar under it.
inline constexpr QStringView kEditor = u"Editor";
inline constexpr QStringView kStatusBar = u"StatusBar";

// The context menu's named entries; "Выделить все" has no name and runs with none.
inline constexpr QStringView kCopyEntry = u"CopyEntry";
inline constexpr QStringView kCutEntry = u"CutEntry";
inline constexpr QStringView kPasteEntry = u"PasteEntry";
inline constexpr QStringView kPreviewEntry = u"PreviewEntry";
inline constexpr QStringView kSmartphonePageEntry = u"SmartphonePageEntry";
inline constexpr QStringView kOpenInEncodingEntry = u"OpenInEncodingEntry";
inline constexpr QStringView kSpellCheckEntry = u"SpellCheckEntry";
inline constexpr QStringView kRecentFilesMenu = u"RecentFilesMenu";
inline constexpr QStringView kHelpEntry = u"HelpEntry";

// The help window and its text.
inline constexpr QStringView kHelpWindow = u"HelpWindow";
inline constexpr QStringView kHelpText = u"HelpText";
inline constexpr QStringView kPrepareForReadingEntry = u"PrepareForReadingEntry";

// The bar under the toolbar that offers to prepare a wrapped text for reading, its button
// that does it and the one that closes the bar.
inline constexpr QStringView kReadingOfferBar = u"ReadingOfferBar";
inline constexpr QStringView kReadingOfferButton = u"ReadingOfferButton";
inline constexpr QStringView kReadingOfferClose = u"ReadingOfferClose";

// The phone preview's window and the page shown in it.
inline constexpr QStringView kPhonePreview = u"PhonePreview";
inline constexpr QStringView kPhoneScreen = u"PhoneScreen";

// The dialog that asks for a book's title and author.
inline constexpr QStringView kBookDetailsDialog = u"BookDetails";
inline constexpr QStringView kBookTitleField = u"BookTitle";
inline constexpr QStringView kBookAuthorField = u"BookAuthor";

}  // namespace app
