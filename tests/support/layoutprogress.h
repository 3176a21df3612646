#pragma once

#include "slicedlayout.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace lectorel::testing {

/// Characters of the blocks a document's layout has been through.
inline int laidOutCharacters(const QTextDocument& document) {
  int count = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (SlicedLayout::laidOut(block)) count += block.length();
  return count;
}

/// The most characters a document's layout went through in one turn of the event loop, turning
/// it until the layout reached the end.
inline int largestLayoutTurn(const QTextDocument& document) {
  int before = laidOutCharacters(document);
  int largest = 0;
  for (int turn = 0; turn < 1000000 && before < document.characterCount(); ++turn) {
    QCoreApplication::processEvents();
    const int now = laidOutCharacters(document);
    largest = std::max(largest, now - before);
    before = now;
  }
  return largest;
}

}  // namespace lectorel::testing
