#pragma once

#include <QTextEdit>

/// The document editor: a QTextEdit that offers the control operations the program uses.
class RichEdit : public QTextEdit {
public:
  explicit RichEdit(QWidget* parent = nullptr);
};
