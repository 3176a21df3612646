#include "richedit.h"

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {}
