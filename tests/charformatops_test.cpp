/*
 * Tests reading and changing character formats in a shown rich text editor. Most tests load a
 * small text with three differently formatted pairs of letters, select a range by character
 * position, apply a change and read the formats back one character at a time. Sizes are whole
 * points in a FontRecord or a change but half points in the document, so the expected numbers
 * differ by a factor of two. One test uses a text large enough for stepwise layout and compares it
 * with a fresh editor.
 */
#include "charformatops.h"
#include "richeditops.h"
#include "shownedit.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ShownEditor;

// The size is in half points, so 18 stands for 9 pt. The colour left out is the black that the
// tests expect as {0, 0, 0}.
doc::CharFormat fmt(int halfPoints, bool bold = false, bool underline = false, doc::Color color = {}) {
  doc::CharFormat f;
  f.halfPoints = halfPoints;
  f.bold = bold;
  f.underline = underline;
  f.color = color;
  return f;
}

class CharFormatOps : public ShownEditor {
protected:
  // "abcdef": "ab" 9 pt, "cd" 12 pt bold, "ef" 8 pt underlined red; then an empty paragraph.
  void load() {
    doc::Document d;
    // Positions count characters from 0: "ab" is 0 to 2, "cd" 2 to 4, "ef" 4 to 6. The ranges in
    // the tests depend on this layout.
    d.paragraphs.push_back(
        {{{u"ab", fmt(18)}, {u"cd", fmt(24, true)}, {u"ef", fmt(16, false, true, {255, 0, 0})}}, fmt(18)});
    d.paragraphs.push_back({{}, fmt(18)});
    edit->replaceContent(d);
  }
  // Gives one format for each UTF-16 unit, so results do not depend on how the editor divides the
  // text into runs. An invalid paragraph number throws.
  std::vector<doc::CharFormat> formatsOf(int paragraph) {
    std::vector<doc::CharFormat> out;
    const doc::Document d = edit->content();
    for (const doc::Run& r : d.paragraphs.at(static_cast<std::size_t>(paragraph)).runs)
      for (std::size_t i = 0; i < r.text.size(); ++i) out.push_back(r.format);
    return out;
  }
};

TEST_F(CharFormatOps, RecordOfTheSelection) {
  load();
  edit->selectRange(2, 4);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 12, true, false, {0, 0, 0}, false, false, 204}));
  edit->selectRange(4, 6);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 8, false, false, {255, 0, 0}, true, false, 204}));
  // Mixed: the first character's values.
  edit->selectRange(1, 5);
  // The range starts at "b", which has 9 pt; the 12 pt of "cd" and the 8 pt of "e" are ignored.
  EXPECT_EQ(charFormatOf(*edit).size, 9);
}

TEST_F(CharFormatOps, HalfPointSizesRoundDown) {
  doc::Document d;
  d.paragraphs.push_back({{{u"x", fmt(23)}}, fmt(23)});
  edit->replaceContent(d);
  edit->selectRange(0, 1);
  // 23 half points are 11.5 pt, and the record holds 11. Writing that size back would therefore
  // set 22, not 23.
  EXPECT_EQ(charFormatOf(*edit).size, 11);
}

struct UniformCase {
  int start, end;
  UniformAttributes uniform;
};

TEST_F(CharFormatOps, UniformAttributesTellWhatIsTheSame) {
  load();
  // An empty list of attributes means that everything is uniform, as at a bare caret. Range 1 to 3
  // covers a plain 9 pt "b" and a bold 12 pt "c", so size and bold differ; going on to 5 adds the
  // underlined red "e".
  const UniformCase cases[] = {
      {0, 0, {}},
      {0, 2, {}},
      {1, 3, {.size = false, .bold = false}},
      {1, 5, {.size = false, .bold = false, .underline = false, .color = false}},
      {2, 4, {}},
  };
  for (const UniformCase& c : cases) {
    edit->selectRange(c.start, c.end);
    EXPECT_EQ(uniformAttributes(*edit), c.uniform) << c.start << "," << c.end;
  }
}

TEST_F(CharFormatOps, BoldOnAPartlyBoldSelectionKeepsTheRest) {
  load();
  edit->selectRange(1, 5);
  setBold(*edit, true);
  const auto f = formatsOf(0);
  EXPECT_FALSE(f[0].bold);
  // The range 1 to 5 leaves out its end, so characters 0 and 5 must stay as they were.
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(f[static_cast<std::size_t>(i)].bold) << i;
  EXPECT_FALSE(f[5].bold);
  EXPECT_EQ(f[1].halfPoints, 18);
  EXPECT_EQ(f[2].halfPoints, 24);
  EXPECT_TRUE(f[4].underline);
  EXPECT_EQ(f[4].color, (doc::Color{255, 0, 0}));
  setUnderline(*edit, true);
  const auto g = formatsOf(0);
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(g[static_cast<std::size_t>(i)].underline) << i;
  EXPECT_EQ(g[2].halfPoints, 24);
  // One step of the history each.
  edit->stepHistory(true);
  edit->stepHistory(true);
  // Two steps back must restore every attribute of all six characters, not just bold and
  // underline.
  EXPECT_EQ(formatsOf(0), (std::vector<doc::CharFormat>{fmt(18), fmt(18), fmt(24, true), fmt(24, true),
                                                        fmt(16, false, true, {255, 0, 0}),
                                                        fmt(16, false, true, {255, 0, 0})}));
}

TEST_F(CharFormatOps, BoldAtABareCaretOnlyAffectsTypedText) {
  load();
  edit->setFocus();
  edit->selectRange(2, 2);
  const auto before = edit->content();
  setBold(*edit, true);
  // With nothing selected the format is kept for the next typing only, so the document must be
  // equal to the one before, while charFormatOf already reports bold.
  EXPECT_EQ(edit->content(), before);
  EXPECT_TRUE(charFormatOf(*edit).bold);
  QTest::keyClicks(edit->viewport(), "Z");
  const auto f = formatsOf(0);
  // The typed "Z" goes in at position 2, so index 2 is the new letter and index 1 is still the old
  // "b".
  EXPECT_TRUE(f[2].bold);
  EXPECT_FALSE(f[1].bold);
}

TEST_F(CharFormatOps, AttributesAChangeLeavesOutStayMixed) {
  load();
  edit->selectRange(1, 5);
  // The change names no size and no colour: each character keeps its own.
  const FontRecord r = charFormatOf(*edit);
  // The scope is the whole text, so the characters outside the selection turn italic too. Passing
  // the record's size here would have set all of them to the 9 pt of "b".
  mergeCharFormat(*edit, FormatScope::WholeText, {.face = r.face, .italic = true, .strikeOut = r.strikeOut});
  const auto f = formatsOf(0);
  EXPECT_EQ(f[0].halfPoints, 18);
  EXPECT_EQ(f[2].halfPoints, 24);
  EXPECT_EQ(f[5].halfPoints, 16);
  for (const auto& c : f) EXPECT_TRUE(c.italic);
  EXPECT_EQ(f[0].color, (doc::Color{0, 0, 0}));
  EXPECT_EQ(f[5].color, (doc::Color{255, 0, 0}));
}

TEST_F(CharFormatOps, MergingAFormatChangesOnlyTheNamedAttributes) {
  load();
  const auto before = formatsOf(0);
  edit->selectRange(0, 6);
  // 20 pt must arrive in the document as 40 half points, while the attributes not named keep their
  // differences between characters.
  mergeCharFormat(*edit, FormatScope::Selection, {.size = 20});
  const auto after = formatsOf(0);
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].halfPoints, i < 6 ? 40 : before[i].halfPoints);
    EXPECT_EQ(after[i].italic, before[i].italic);
    EXPECT_EQ(after[i].bold, before[i].bold);
    EXPECT_EQ(after[i].color, before[i].color);
  }
}

TEST_F(CharFormatOps, WholeTextColourFromAUniformSelection) {
  load();
  edit->selectRange(0, 1);
  const FontRecord r = charFormatOf(*edit);
  mergeCharFormat(*edit, FormatScope::WholeText,
                  {.face = r.face,
                   .size = r.size,
                   .bold = r.bold,
                   .italic = r.italic,
                   .underline = r.underline,
                   .strikeOut = r.strikeOut,
                   .color = doc::Color{128, 0, 0}});
  const doc::Document d = edit->content();
  for (const auto& p : d.paragraphs) {
    // The end format belongs to the paragraph, not to a run, and is the only place where the empty
    // second paragraph can show the colour.
    EXPECT_EQ(p.endFormat.color, (doc::Color{128, 0, 0}));
    for (const auto& run : p.runs) EXPECT_EQ(run.format.color, (doc::Color{128, 0, 0}));
  }
  // The selection's uniform attributes went to all of the text as well.
  EXPECT_FALSE(formatsOf(0)[2].bold);
  EXPECT_EQ(formatsOf(0)[2].halfPoints, 18);
}

TEST_F(CharFormatOps, SizeCharacterByCharacterKeepsEachCharacter) {
  load();
  for (int i = 1; i < 5; ++i) {
    edit->selectRange(i, i + 1);
    mergeCharFormat(*edit, FormatScope::Selection, {.size = 8});
  }
  const auto f = formatsOf(0);
  EXPECT_EQ(f[0].halfPoints, 18);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)].halfPoints, 16) << i;
  EXPECT_TRUE(f[2].bold);
  EXPECT_TRUE(f[4].underline);
  // The selection must survive a format change: after the last round it is still the one character
  // from 4 to 5.
  EXPECT_EQ(selectionRange(*edit), (SelRange{4, 5}));
}

TEST_F(CharFormatOps, AChangeSetsOnlyWhatItNames) {
  load();
  edit->selectRange(0, 6);
  mergeCharFormat(*edit, FormatScope::Selection,
                  {.face = QStringLiteral("Times New Roman"), .strikeOut = true});
  for (const auto& c : formatsOf(0)) {
    EXPECT_TRUE(c.strikeOut);
    EXPECT_EQ(c.face, "Times New Roman");
    EXPECT_FALSE(c.italic);
  }
  EXPECT_EQ(formatsOf(0)[0].halfPoints, 18);
}

// A change over a large text is laid out again in steps: the lines must still come out as
// in a control that got the changed text laid out from the start, and undo must give back
// the old sizes.
TEST_F(CharFormatOps, SizeOverALargeTextWrapsAsAFreshLoad) {
  doc::Document d;
  for (int p = 0; p < 400; ++p) {
    std::u16string text;
    // Each word with its space is 6 characters, so a paragraph has 180 and the text about 72000.
    // Every seventh paragraph is bold, which makes line widths vary.
    for (int w = 0; w < 30; ++w) text += u"слово ";
    d.paragraphs.push_back({{{text, fmt(18, p % 7 == 0)}}, fmt(18)});
  }
  edit->replaceContent(d);
  // Guards the purpose of the test: below this length the stepwise layout would not be exercised.
  ASSERT_GT(edit->textLength(), RichEdit::kLazyRelayoutFrom);
  const int end = edit->textLength();
  edit->selectRange(end, end);
  // The caret's line at the end of the text depends on the wrapping of everything before it, so
  // this one position stands for the whole layout.
  const CaretPos before = caretLinePos(*edit);

  for (const FormatScope scope : {FormatScope::WholeText, FormatScope::Selection}) {
    edit->selectRange(0, -1);
    mergeCharFormat(*edit, scope, {.size = 14});
    RichEdit fresh;
    // Lines wrap by width, so the fresh editor needs the same size and must be on screen before
    // the positions can be compared.
    fresh.resize(edit->size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    fresh.replaceContent(edit->content());
    fresh.selectRange(end, end);
    edit->selectRange(end, end);
    EXPECT_EQ(caretLinePos(*edit), caretLinePos(fresh));
    // Text at 14 pt takes more lines than at 9 pt; this rules out that both editors agree because
    // nothing was laid out again.
    EXPECT_GT(caretLinePos(*edit).line, before.line);
    edit->selectRange(3, 4);
    EXPECT_EQ(charFormatOf(*edit).size, 14);

    // Undo is checked and also resets the text, so the second scope starts from the same 9 pt
    // state.
    edit->stepHistory(true);
    edit->selectRange(end, end);
    EXPECT_EQ(caretLinePos(*edit), before);
    edit->selectRange(3, 4);
    EXPECT_EQ(charFormatOf(*edit).size, 9);
  }
}

TEST_F(CharFormatOps, DefaultFormatRecord) {
  load();
  edit->selectRange(2, 4);
  // The selection is bold 12 pt, yet the default stays plain 9 pt: it is not read from the
  // selection.
  EXPECT_EQ(defaultCharFormat(*edit), (FontRecord{"Arial", 9, false, false, {0, 0, 0}, false, false, 204}));
}

}  // namespace
