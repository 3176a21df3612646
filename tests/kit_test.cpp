#include "form.h"
#include "kit.h"
#include "qtdialogs.h"
#include "statusbar.h"
#include "guiapp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using lectorel::testing::ensureApplication;

class KitTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    // The application object comes first, since Qt can't create widgets without one.
    form = std::make_unique<tk::Form>(QStringLiteral("WinTest"), QStringLiteral("Test"));
    form->resize(300, 200);
    auto* bar = new tk::StatusBar(form.get());
    bar->setItems({{QStringLiteral("first"), 0, {}, false}, {QStringLiteral("second"), 60, {}, false}});
    form->setStatusBar(bar);
    combo = new QComboBox(form.get());
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    form->addControl(QStringLiteral("cboPick"), combo);
    edit = new QTextEdit(form.get());
    form->addControl(QStringLiteral("EditBox"), edit);
    label = new QLabel(QStringLiteral("x"), form.get());
    form->addControl(QStringLiteral("LblCaption"), label);
    action = new QAction(QStringLiteral("Copy"), form.get());
    form->addControl(QStringLiteral("CopyEntry"), action);
    kit.addWindow(form.get());
    // Storing the code keeps the test process alive when a test releases the window.
    kit.setExitHandler([this](int code) { exitCode = code; });
  }

  tk::Kit kit;
  // Owns the controls below through Qt's parent links, so the raw pointers are valid only as long
  // as the form. Declared after the kit, it is destroyed before it.
  std::unique_ptr<tk::Form> form;
  QComboBox* combo = nullptr;
  QTextEdit* edit = nullptr;
  QLabel* label = nullptr;
  QAction* action = nullptr;
  std::optional<int> exitCode;
};

TEST_F(KitTest, NamesIgnoreLetterCase) {
  EXPECT_EQ(kit.control(u"wintest", u"CBOPICK"), combo);
  EXPECT_EQ(kit.control(u"WINTEST", u"editbox"), edit);
  EXPECT_EQ(kit.control(u"WinTest", u"lblcaption"), label);
  EXPECT_EQ(kit.control(u"WinTest", u"copyentry"), action);
  // The status bar was never added by name here; setStatusBar() is enough for the kit to find it.
  EXPECT_EQ(kit.control(u"WinTest", u"statusbar"), form->statusBar());
  // An unknown control and an unknown window both give null.
  EXPECT_EQ(kit.control(u"WinTest", u"missing"), nullptr);
  EXPECT_EQ(kit.control(u"Other", u"cboPick"), nullptr);
  // The combo selects its first entry when filled, and Value counts from 1, so index 0 reads as 1.
  EXPECT_EQ(kit.getProperty(u"WINTEST", u"CboPick", u"vALUE").toInt(), 1);
  EXPECT_EQ(kit.getWindowProperty(u"wintest", u"WIDTH").toInt(), 300);
}

TEST_F(KitTest, PickerValueIsOneBasedAndShowingAnEntryRunsNoEvent) {
  // Qt emits activated for a user's choice only, not for a change made by code; the count of 0
  // below shows the kit doesn't raise it either.
  QSignalSpy chosen(combo, &QComboBox::activated);
  // 0 stands for no entry chosen. The last value, 2, leaves index 1.
  for (int value : {3, 1, 0, 2}) {
    ASSERT_TRUE(kit.setProperty(u"WinTest", u"cboPick", u"Value", value));
    EXPECT_EQ(kit.getProperty(u"WinTest", u"cboPick", u"Value").toInt(), value);
  }
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(chosen.count(), 0);
  // The list has three entries, so 9 is out of range and clears the choice instead of keeping 2.
  kit.setProperty(u"WinTest", u"cboPick", u"Value", 9);
  EXPECT_EQ(kit.getProperty(u"WinTest", u"cboPick", u"Value").toInt(), 0);
}

TEST_F(KitTest, GeometryFontAndEnabledProperties) {
  // Set one at a time, the four properties must add up to one rectangle, so setting one may not
  // disturb the others.
  kit.setProperty(u"WinTest", u"EditBox", u"Col", 7);
  kit.setProperty(u"WinTest", u"EditBox", u"Row", 9);
  kit.setProperty(u"WinTest", u"EditBox", u"Width", 120);
  kit.setProperty(u"WinTest", u"EditBox", u"Height", 40);
  EXPECT_EQ(edit->geometry(), QRect(7, 9, 120, 40));
  EXPECT_EQ(kit.getProperty(u"WinTest", u"EditBox", u"Width").toInt(), 120);
  kit.setProperty(u"WinTest", u"LblCaption", u"FontBold", true);
  EXPECT_TRUE(label->font().bold());
  EXPECT_TRUE(kit.getProperty(u"WinTest", u"LblCaption", u"FontBold").toBool());
  // The menu entry is a QAction and not a widget, yet Enabled has to work on it under the same
  // name as on the combo box.
  kit.setProperty(u"WinTest", u"CopyEntry", u"Enabled", false);
  EXPECT_FALSE(action->isEnabled());
  EXPECT_FALSE(kit.getProperty(u"WinTest", u"copyentry", u"enabled").toBool());
  kit.setProperty(u"WinTest", u"cboPick", u"Enabled", false);
  EXPECT_FALSE(combo->isEnabled());
}

TEST_F(KitTest, BackColorTakesATripleAndIgnoresAnIncompleteOne) {
  kit.setProperty(u"WinTest", u"EditBox", u"BACKCOLOR", QVariantList{0, 0, 128});
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 0, 128));
  // Two parts, one of them empty, make no colour; the dark blue set before must remain.
  kit.setProperty(u"WinTest", u"EditBox", u"backcolor", QVariantList{255, QVariant()});
  EXPECT_EQ(kit.getProperty(u"WinTest", u"EditBox", u"BackColor").value<QColor>(), QColor(0, 0, 128));
  kit.setProperty(u"WinTest", u"EditBox", u"BACKCOLOR", QColor(192, 192, 192));
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
}

TEST_F(KitTest, StatusBarItemsByNumber) {
  EXPECT_EQ(kit.getProperty(u"WinTest", tk::Form::kStatusBarName, u"Item", 1).toString(),
            QStringLiteral("first"));
  // Items count from 1, so number 2 is the one created as "second".
  kit.setProperty(u"WinTest", tk::Form::kStatusBarName, u"ITEM", QStringLiteral(" Стр.: 3"), 2);
  EXPECT_EQ(form->statusBar()->itemText(2), QStringLiteral(" Стр.: 3"));
  // The bar has two items: writing to the fifth changes nothing, and reading it gives an empty
  // string, not an error.
  kit.setProperty(u"WinTest", tk::Form::kStatusBarName, u"Item", QStringLiteral("nowhere"), 5);
  EXPECT_EQ(kit.getProperty(u"WinTest", tk::Form::kStatusBarName, u"Item", 5).toString(), QString());
}

TEST_F(KitTest, SetValueOfAnEditReplacesTheTextThroughTheGivenRule) {
  // The two trailing spaces must survive, so the value is not trimmed on its way in.
  kit.setValue(u"wintest", u"editbox", QStringLiteral("Привет  "));
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("Привет  "));
  // From here on a value passes through the rule before it is shown; upper case makes that easy to
  // see.
  kit.setValueRule([](const QString& value) { return value.toUpper(); });
  kit.setValue(u"wintest", u"editbox", QStringLiteral("Привет  "));
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("ПРИВЕТ  "));
}

TEST_F(KitTest, WindowLimitsAndCenterOnTheWholeScreen) {
  kit.setWindowProperty(u"WinTest", u"MinWidth", 250);
  kit.setWindowProperty(u"WinTest", u"MaxWidth", 450);
  kit.setWindowProperty(u"WinTest", u"MinHeight", 200);
  kit.setWindowProperty(u"WinTest", u"MaxHeight", 560);
  // Too small both ways, so each side is raised to its minimum; the 900 by 900 below is cut to the
  // maximum in the same way.
  form->resize(100, 100);
  EXPECT_EQ(form->size(), QSize(250, 200));
  form->resize(900, 900);
  EXPECT_EQ(form->size(), QSize(450, 560));
  EXPECT_EQ(kit.getWindowProperty(u"WinTest", u"maxheight").toInt(), 560);
  ASSERT_TRUE(kit.doMethod(u"wintest", u"center"));
  // geometry() is the whole screen including panels, while availableGeometry() would leave them
  // out and move the centre.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form->x(), (screen.width() - 450) / 2);
  EXPECT_EQ(form->y(), (screen.height() - 560) / 2);
}

TEST_F(KitTest, ReleasingTheMainWindowEndsTheProcessWithZero) {
  // An unknown method is reported as false and must not touch the window, since the release below
  // still needs it.
  EXPECT_FALSE(kit.doMethod(u"WinTest", u"Explode"));
  ASSERT_TRUE(kit.doMethod(u"WINTEST", u"Release"));
  ASSERT_TRUE(exitCode.has_value());
  EXPECT_EQ(*exitCode, 0);
}

// A handler may set off another one. The inner run has its own context while it lasts, and the
// outer one must be back afterwards, or the rest of the outer handler would act on the wrong
// control; outside any handler the context is empty.
TEST_F(KitTest, EventContextIsRestoredAfterANestedEvent) {
  QStringList seen;
  kit.runHandler(QStringLiteral("WinTest"), QStringLiteral("OuterButton"), [&] {
    seen << kit.contextControl();
    kit.runHandler(QStringLiteral("WinTest"), QStringLiteral("EditBox"),
                   [&] { seen << kit.contextControl(); });
    seen << kit.contextWindow() + QLatin1Char('.') + kit.contextControl();
  });
  EXPECT_EQ(seen, (QStringList{QStringLiteral("OuterButton"), QStringLiteral("EditBox"),
                               QStringLiteral("WinTest.OuterButton")}));
  EXPECT_TRUE(kit.contextControl().isEmpty());
}

// Answers at once with fixed values and writes what it was asked into the log, so no window opens
// and the test can't hang on one.
class RecordingDialogs : public tk::Dialogs {
public:
  explicit RecordingDialogs(QStringList* log) : log_(log) {}
  void showStopBox(const QString& text, const QString& title, bool) override { *log_ << title + u'|' + text; }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  tk::Answer askYesNo(const QString&, const QString&) override { return tk::Answer::No; }
  QString chooseFileToOpen(const std::vector<tk::FileFilter>&, const QString& title) override {
    *log_ << title;
    return QStringLiteral("/tmp/a.txt");
  }
  QString chooseFileToSave(const std::vector<tk::FileFilter>&, const QString& title, const QString& folder, bool,
                  const QString& name) override {
    *log_ << title + u'|' + folder + u'|' + name;
    return {};
  }
  bool openAddress(const QString& address) override {
    *log_ << address;
    return true;
  }

private:
  // Borrowed from the test and must outlive the kit's use of these dialogs.
  QStringList* log_;
};

TEST_F(KitTest, DialogsCanBeReplaced) {
  QStringList log;
  kit.setDialogs(std::make_unique<RecordingDialogs>(&log));
  // Called without a title, so the "Stop" in the log is the default one.
  kit.dialogs().showStopBox(QStringLiteral("Программа уже запущена"));
  EXPECT_EQ(kit.dialogs().chooseFileToOpen({}, QStringLiteral("Выбор файла")), QStringLiteral("/tmp/a.txt"));
  EXPECT_TRUE(kit.openAddress(QStringLiteral("https://example.org")));
  EXPECT_EQ(log, (QStringList{QStringLiteral("Stop|Программа уже запущена"), QStringLiteral("Выбор файла"),
                              QStringLiteral("https://example.org")}));
}

TEST(QtDialogsTest, FilterStringListsTypesInOrder) {
  const QString filter =
      tk::QtDialogs::filterString({{QStringLiteral("Исходный текстовый файл"), QStringLiteral("*.txt")},
                                   {QStringLiteral("Файл для телефона "), QStringLiteral("*.htm;*.html")}});
  // Two details differ from the input: the space at the end of the second name is gone, and the
  // semicolon between its patterns has become a space, as Qt expects. The double semicolon
  // separates the types.
  EXPECT_EQ(filter, QStringLiteral("Исходный текстовый файл (*.txt);;Файл для телефона (*.htm *.html)"));
}

// Picking another type in the save dialog changes the name's extension; a name typed without
// one gets the type's.
TEST(QtDialogsTest, TheSaveNameFollowsTheChosenType) {
  lectorel::testing::ensureApplication();
  QTemporaryDir folder;
  QString shownAfterPick;
  // chooseFileToSave() blocks in an event loop of its own, so the steps are queued beforehand; the
  // timer fires inside that loop, when the dialog is already the active modal window.
  QTimer::singleShot(0, [&shownAfterPick] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no save dialog";
      return;
    }
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!types || !name) {
      ADD_FAILURE() << "not Qt's own dialog";
      // Closes the dialog, or chooseFileToSave() would never return and the test would hang.
      dialog->reject();
      return;
    }
    types->setFocus();
    // Moves the choice from the first type, *.htm, to the second, *.fb2.
    QTest::keyClick(types, Qt::Key_Down);
    // Read before the name is typed over, as the renamed file is the first thing to check.
    shownAfterPick = name->text();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("novel"));
    // Return accepts the dialog and lets the blocked call go on.
    QTest::keyClick(name, Qt::Key_Return);
  });
  tk::QtDialogs dialogs;
  const QString chosen =
      dialogs.chooseFileToSave({{QStringLiteral("Страница"), QStringLiteral("*.htm")},
                       {QStringLiteral("Книга FB2"), QStringLiteral("*.fb2")}},
                      QStringLiteral("Сохранение файла"), folder.path(), true, QStringLiteral("story.htm"));
  EXPECT_EQ(shownAfterPick, QStringLiteral("story.fb2"));
  // "novel" was typed without an extension and gets .fb2 from the type chosen last, not .htm from
  // the name first proposed.
  EXPECT_EQ(chosen, QDir(folder.path()).filePath(QStringLiteral("novel.fb2")));
}

}  // namespace
