// The least Qt program that shows such a window: a text editor of the main window's size with
// the default document beside it as plain text, ended as soon as its first frame is drawn.
#include "firstframe.h"

#include <QApplication>
#include <QFile>
#include <QTextEdit>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  FirstFrameExit::watchApplication();
  QTextEdit edit;
  edit.resize(450, 560);
  QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/lectorel.txt"));
  if (file.open(QIODevice::ReadOnly)) edit.setPlainText(QString::fromUtf8(file.readAll()));
  edit.show();
  return QApplication::exec();
}
