#pragma once

#include "styledtext.h"

#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

/// Carries a styled-text model into a QTextDocument and back: one paragraph per block.
class DocumentMapper {
public:
  /// The Qt form of a model format; the character set rides along as a user property.
  static QTextCharFormat toQt(const doc::CharFormat& format);
  /// The model form of a Qt format; properties the format lacks come from `fallback`.
  static doc::CharFormat fromQt(const QTextCharFormat& format, const doc::CharFormat& fallback);

  /// Replaces the whole content of `document` with `model` in one edit block.
  static void fill(QTextDocument& document, const doc::Document& model);
  /// Inserts `model` at `cursor` (replacing its selection): its first paragraph joins
  /// the cursor's block, each further one starts a new block.
  static void insert(QTextCursor& cursor, const doc::Document& model);

  /// The model of the positions [start, end) of `document`; end -1 is its end.
  /// Text without an explicit property takes it from `fallback`.
  static doc::Document read(const QTextDocument& document, const doc::CharFormat& fallback, int start = 0,
                            int end = -1);

  /// The property that keeps a run's RTF character set in a QTextCharFormat.
  static constexpr int kCharsetProperty = QTextFormat::UserProperty + 1;
  /// The property that keeps a run's face as the document names it, whichever family draws it.
  static constexpr int kFaceProperty = QTextFormat::UserProperty + 2;
};
