// The rooms of the sources and the way their dependencies point, read from the #include lines.

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A folder of the sources, how high it stands and what it may include besides lower rooms.
struct Room {
  // A single directory name directly under the source root, because roomOf compares it with just
  // the first component of a relative path.
  std::string folder;
  // Rooms with equal numbers can't include each other: mayInclude wants the target strictly lower.
  int level;
  // Used in two ways: Qt headers in angle brackets are reported for such a room, and a coreOnly
  // room may include no foreign room without this flag.
  bool qtFree;
  /// Only the Qt-free rooms below it: nothing of the window's.
  bool coreOnly;
  /// Nothing of ours at all.
  bool standsAlone;
};

// Low to high; a room may include its own headers and those of rooms below it.
const std::vector<Room> kRooms = {
    {"cores", 0, true, false, true},      {"archive", 1, true, false, false},
    {"codec", 0, true, false, false},
    {"files", 0, true, false, false},     {"document", 0, true, false, true},
    {"rtf", 1, true, false, false},       {"page", 2, true, false, false},
    {"structure", 3, true, false, false}, {"readers", 3, true, false, false},
    {"book", 4, true, false, false},      {"editor", 4, false, false, false},
    {"toolkit", 4, false, false, true},   {"app", 5, false, false, false},
    {"cli", 5, true, true, false},        {"spelling", 1, true, false, false},
};

// Returns a pointer into kRooms, or null when the first path component names no room. The path
// must not be empty, since its first component is read at once. layeringOffences dereferences the
// result directly, relying on having gathered its files from the room folders.
const Room* roomOf(const fs::path& relative) {
  const std::string top = relative.begin()->string();
  for (const Room& room : kRooms)
    if (room.folder == top) return &room;
  return nullptr;
}

bool isSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".cpp";
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// The most headers and sources one folder holds before it is split by concern.
constexpr std::size_t kMostSourcesInAFolder = 20;

/// Where a header lives: its room, and whether it is one the room shows others (in an include/).
struct HeaderHome {
  const Room* room;
  bool shown;
};

// Which room holds each header, by its file name: includes name headers without their folder.
std::map<std::string, HeaderHome> headerRooms(const fs::path& root) {
  std::map<std::string, HeaderHome> rooms;
  for (const Room& room : kRooms) {
    if (!fs::is_directory(root / room.folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / room.folder))
      if (entry.is_regular_file() && entry.path().extension() == ".h")
        rooms[entry.path().filename().string()] = {&room, entry.path().parent_path().filename() == "include"};
  }
  return rooms;
}

// A control property named by a string (setProperty("Value"), getProperty(window, control,
// u"Checked")): nothing checks the name, so a misspelt one silently does nothing. Typed members
// say it instead.
bool namesAPropertyByString(std::string_view line) {
  for (std::size_t at = line.find("roperty("); at != std::string_view::npos;
       at = line.find("roperty(", at + 1)) {
    if (at == 0 || (line[at - 1] != 'p' && line[at - 1] != 'P')) continue;
    // The call's arguments, to its closing parenthesis or the end of the line.
    int depth = 1;
    for (std::size_t i = at + 8; i < line.size() && depth > 0; ++i) {
      if (line[i] == '(') ++depth;
      if (line[i] == ')') --depth;
      if (line[i] == '"') return true;
    }
  }
  return false;
}

// The own-room test comes first so that standsAlone and coreOnly rooms can still include their own
// headers; comparing addresses works because both references point into kRooms. For example, cli
// (5) may include rtf (1, Qt-free) but not editor (4, not Qt-free), although both are lower.
bool mayInclude(const Room& from, const Room& to) {
  if (&from == &to) return true;
  if (from.standsAlone) return false;
  if (from.coreOnly && !to.qtFree) return false;
  return to.level < from.level;
}

struct Include {
  char open;  // '<' or '"'
  std::string name;
};

// The header an include line names; nothing for any other line.
std::optional<Include> includeOf(std::string_view line) {
  // The cursor moves over the line piece by piece. In `  #  include "richedit.h"` it finds the
  // hash at 2, the word at 5 and the quote at 13; the closing quote at 24 gives a name of 24 - 13
  // - 1 = 10 characters.
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < line.size() && isBlank(line[i])) ++i;
  };
  skipBlanks();
  if (i == line.size() || line[i] != '#') return std::nullopt;
  ++i;
  skipBlanks();
  // The cursor is at most line.size() here, so substr can't throw; a line that ends early yields a
  // shorter piece and fails the comparison.
  if (line.substr(i, 7) != "include") return std::nullopt;
  i += 7;
  skipBlanks();
  if (i == line.size() || (line[i] != '<' && line[i] != '"')) return std::nullopt;
  const std::size_t end = line.find_first_of(">\"", i + 1);
  // An unclosed or empty name counts as no include.
  if (end == std::string_view::npos || end == i + 1) return std::nullopt;
  return Include{line[i], std::string(line.substr(i + 1, end - i - 1))};
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Qt's headers: <QWidget>, <QtCore/...>, <qglobal.h> and the like.
bool isQtHeader(std::string_view name) {
  // This also takes module paths such as QtCore/QString, where the letter after the Q is a t.
  if (name.size() >= 2 && name[0] == 'Q' && isLetter(name[1])) return true;
  if (name.starts_with("qt")) return true;
  // At least four characters leave one between the q and the ".h". The suffix is what keeps the
  // standard header <queue> from counting as Qt's.
  if (name.size() < 4 || name[0] != 'q' || !name.ends_with(".h")) return false;
  // Drops the leading q and the ".h": "qglobal.h" has 9 characters, so 6 are taken from index 1,
  // giving "global".
  const std::string_view stem = name.substr(1, name.size() - 3);
  return std::all_of(stem.begin(), stem.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// One line per offence: "file:line: what is wrong", or "folder/: what is wrong".
std::vector<std::string> layeringOffences(const fs::path& root) {
  const std::map<std::string, HeaderHome> headers = headerRooms(root);
  std::vector<std::string> offences;
  std::vector<fs::path> files;
  for (const Room& room : kRooms) {
    if (!fs::is_directory(root / room.folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / room.folder))
      if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::map<fs::path, std::size_t> perFolder;
  for (const fs::path& file : files) ++perFolder[fs::relative(file.parent_path(), root)];
  for (const auto& [folder, count] : perFolder)
    if (count > kMostSourcesInAFolder)
      offences.push_back(folder.string() + "/: " + std::to_string(count) + " sources, more than " +
                         std::to_string(kMostSourcesInAFolder) + "; split it by concern");
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, root);
    const Room& room = *roomOf(relative);
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string where = relative.string() + ':' + std::to_string(number) + ": ";
      if (!room.qtFree && namesAPropertyByString(line))
        offences.push_back(where + "a control property named by a string");
      const std::optional<Include> include = includeOf(line);
      if (!include) continue;
      const std::string& name = include->name;
      if (include->open == '<') {
        if (room.qtFree && isQtHeader(name))
          offences.push_back(where + "Qt header <" + name + "> in " + room.folder + "/, which stays Qt-free");
        continue;
      }
      const auto found = headers.find(fs::path(name).filename().string());
      if (found == headers.end()) continue;
      const Room& target = *found->second.room;
      if (!mayInclude(room, target))
        offences.push_back(where + room.folder + "/ includes \"" + name + "\" of " + target.folder + "/");
      else if (&target != &room && !found->second.shown)
        offences.push_back(where + room.folder + "/ includes \"" + name + "\", which " + target.folder +
                           "/ keeps to itself");
    }
  }
  return offences;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

TEST(Layering, TheSourcesKeepTheirRooms) {
  const fs::path root = LECTOREL_SOURCE_DIR;
  // Missing folders are skipped during the scan, so a wrong root would give an empty list and pass
  // unnoticed without this check.
  ASSERT_TRUE(fs::is_directory(root / "rtf")) << root;
  const std::vector<std::string> offences = layeringOffences(root);
  EXPECT_TRUE(offences.empty()) << joined(offences);
}

class LayeringOffences : public lectorel::testing::TempFolder {
protected:
  void write(const std::string& relative, const std::string& text) {
    const fs::path file = dir_ / relative;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scan reads it. Opening it would fail without the parent folders made above.
    std::ofstream(file) << text;
  }
};

// Covers each kind of offence beside permitted lines: <queue> in a Qt-free room, Qt in editor, app
// reaching down to editor and rtf, and a header of no room. The expected list is in path order,
// then line order.
TEST_F(LayeringOffences, AreNamedWithTheirFileAndLine) {
  write("rtf/include/rtfreader.h", "#pragma once\n");
  write("page/phoneexport.cpp", "#include \"rtfreader.h\"\n#include <queue>\n#include <QString>\n");
  write("book/bookmetadata.cpp", "#include <qstring.h>\n#include <QtCore/QString>\n");
  write("editor/include/richedit.h", "#include <QTextEdit>\n#include \"rtfreader.h\"\n");
  write("rtf/rtfwriter.cpp", "#include \"rtfreader.h\"\n  #  include \"richedit.h\"\n");
  write("toolkit/kit.cpp", "#include <QWidget>\n#include \"rtfreader.h\"\n");
  write("cli/pagecommand.cpp", "#include \"rtfreader.h\"\n#include \"richedit.h\"\n#include <QFile>\n");
  write("app/window/mainwindow.cpp",
        "#include \"richedit.h\"\n#include \"rtfreader.h\"\n#include \"unknown.h\"\n");
  EXPECT_EQ(layeringOffences(dir_),
            (std::vector<std::string>{
                "book/bookmetadata.cpp:1: Qt header <qstring.h> in book/, which stays Qt-free",
                "book/bookmetadata.cpp:2: Qt header <QtCore/QString> in book/, which stays Qt-free",
                "cli/pagecommand.cpp:2: cli/ includes \"richedit.h\" of editor/",
                "cli/pagecommand.cpp:3: Qt header <QFile> in cli/, which stays Qt-free",
                "page/phoneexport.cpp:3: Qt header <QString> in page/, which stays Qt-free",
                "rtf/rtfwriter.cpp:2: rtf/ includes \"richedit.h\" of editor/",
                "toolkit/kit.cpp:2: toolkit/ includes \"rtfreader.h\" of rtf/",
            }));
}

// The pairs codec and files (both 0) and editor and toolkit (both 4) show that an equal level is
// refused, while files/fileio.cpp may include its own header.
TEST_F(LayeringOffences, RoomsOfTheSameLevelStayApart) {
  write("codec/include/cp1251.h", "#pragma once\n");
  write("files/include/fileio.h", "#pragma once\n");
  write("files/fileio.cpp", "#include \"fileio.h\"\n#include \"cp1251.h\"\n");
  write("editor/include/richedit.h", "#pragma once\n");
  write("toolkit/include/kit.h", "#pragma once\n");
  write("editor/richedit.cpp", "#include \"kit.h\"\n");
  EXPECT_EQ(layeringOffences(dir_), (std::vector<std::string>{
                                        "editor/richedit.cpp:1: editor/ includes \"kit.h\" of toolkit/",
                                        "files/fileio.cpp:2: files/ includes \"cp1251.h\" of codec/",
                                    }));
}

// The window reaches its controls through typed members and a library's own workings through
// its include/ only; a folder past its share of sources is split by concern.
TEST_F(LayeringOffences, PropertiesByNameInnerHeadersAndCrowdedFolders) {
  write("toolkit/include/form.h", "#pragma once\n");
  write("toolkit/sizegrip.h", "#pragma once\n");
  write("app/window/feedback.cpp",
        "#include \"form.h\"\n#include \"sizegrip.h\"\n"
        "  kit.setProperty(kMainWindow, kSizePicker, u\"Value\", 1);\n"
        "  button->setProperty(\"FontBold\", true);\n"
        "  combo->property(QStringLiteral(\"Checked\"));\n"
        "  edit->setProperty(name, value);\n  edit->setFont(font); // \"a property\"\n");
  write("page/pagewriter.cpp", "const char* text = \"setProperty(\\\"x\\\")\";\n");
  for (int i = 0; i < 21; ++i) write("app/commands/command" + std::to_string(i) + ".cpp", "\n");
  EXPECT_EQ(layeringOffences(dir_),
            (std::vector<std::string>{
                "app/commands/: 21 sources, more than 20; split it by concern",
                "app/window/feedback.cpp:2: app/ includes \"sizegrip.h\", which toolkit/ keeps to itself",
                "app/window/feedback.cpp:3: a control property named by a string",
                "app/window/feedback.cpp:4: a control property named by a string",
                "app/window/feedback.cpp:5: a control property named by a string",
            }));
}

}  // namespace
