#pragma once

// A story as a plain text of the old kind: its paragraphs wrapped at a fixed width, each
// starting on an indented line, and two chapters under headings of their own.

#include <string>
#include <vector>

namespace lectorel::testing {

/// One part of the story: a heading (a line of its own) or a paragraph (wrapped).
struct StoryPart {
  bool heading = false;
  std::string text;  // UTF-8, one line
};

/// The story's headings and paragraphs, in order.
inline std::vector<StoryPart> wrappedStoryParts() {
  const char* const sentences[] = {
      "Поезд пришёл на станцию поздно вечером, когда в окнах уже горели огни.",
      "Никто не встречал путника, и он долго стоял на платформе с чемоданом в руке.",
      "Потом он пошёл по тёмной улице к дому, где жил когда-то в детстве.",
      "Дом был тот же, только крыльцо покосилось, а сад совсем зарос травой.",
      "Он постучал в дверь, и за ней послышались шаги и тихий знакомый голос.",
  };
  std::vector<StoryPart> parts;
  for (const char* heading : {"ГЛАВА ПЕРВАЯ", "ГЛАВА ВТОРАЯ"}) {
    parts.push_back({true, heading});
    for (int p = 0; p < 3; ++p) {
      std::string paragraph;
      for (int s = 0; s < 4; ++s) {
        if (!paragraph.empty()) paragraph += ' ';
        paragraph += sentences[(p + s) % 5];
      }
      parts.push_back({false, paragraph});
    }
  }
  return parts;
}

/// The number of letters of a UTF-8 text.
inline int lettersOf(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

/// The story as a file: each paragraph wrapped between words at `width` letters with its first
/// line indented, each heading set off by blank lines, CR LF at each line end.
inline std::string wrappedStory(int width = 64) {
  std::string text;
  for (const StoryPart& part : wrappedStoryParts()) {
    if (part.heading) {
      text += "\r\n                          " + part.text + "\r\n\r\n";
      continue;
    }
    std::string line = "     ";
    bool fresh = true;  // no word on the line yet
    std::size_t at = 0;
    while (at < part.text.size()) {
      std::size_t space = part.text.find(' ', at);
      if (space == std::string::npos) space = part.text.size();
      const std::string word = part.text.substr(at, space - at);
      if (!fresh && lettersOf(line) + 1 + lettersOf(word) > width) {
        text += line + "\r\n";
        line.clear();
      } else if (!fresh) {
        line += ' ';
      }
      line += word;
      fresh = false;
      at = space + 1;
    }
    text += line + "\r\n";
  }
  return text;
}

/// The same story with a line per paragraph, as a text typed for a phone has it.
inline std::string storyOfLongLines() {
  std::string text;
  for (const StoryPart& part : wrappedStoryParts()) text += part.text + "\r\n";
  return text;
}

}  // namespace lectorel::testing
