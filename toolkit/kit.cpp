/*
 * Turns calls that name windows, controls, properties and methods as text into calls on the
 * registered forms. Each name is looked up anew in the window list, letter case ignored, and an
 * unknown window gives null, an invalid value or false. Handlers run inside a context that tells
 * which window and control they serve. Dialogs and the ending of the process sit behind
 * replaceable members, with working defaults set by the constructor.
 */
#include "kit.h"

#include "controlproperty.h"
#include "form.h"
#include "qtdialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace tk {

namespace {

bool is(QStringView name, QStringView wanted) { return name.compare(wanted, Qt::CaseInsensitive) == 0; }

}  // namespace

Kit::Kit()
    : dialogs_(std::make_unique<QtDialogs>()), exit_([](int code) {
        // Leaving every event loop lets main return the code with the application torn down
        // properly (the clipboard is handed over on the way out).
        QCoreApplication::exit(code);
      }) {}

Kit::~Kit() = default;

// The list does not own the forms, and its order matters: doMethod treats the front one as the
// main window.
void Kit::addWindow(Form* form) { windows_.push_back(form); }

Form* Kit::window(QStringView name) const {
  for (Form* form : windows_)
    if (is(form->name(), name)) return form;
  return nullptr;
}

QObject* Kit::control(QStringView window, QStringView control) const {
  const Form* form = this->window(window);
  return form ? form->control(control) : nullptr;
}

QVariant Kit::getProperty(QStringView window, QStringView control, QStringView property, int item) const {
  return readControlProperty(this->control(window, control), property, item);
}

bool Kit::setProperty(QStringView window, QStringView control, QStringView property, const QVariant& value,
                      int item) {
  return writeControlProperty(this->control(window, control), property, value, item);
}

QVariant Kit::getWindowProperty(QStringView window, QStringView property) const {
  const Form* form = this->window(window);
  if (!form) return {};
  if (is(property, u"Width")) return form->width();
  if (is(property, u"Height")) return form->height();
  if (is(property, u"Col")) return form->x();
  if (is(property, u"Row")) return form->y();
  if (is(property, u"MinWidth")) return form->minimumWidth();
  if (is(property, u"MaxWidth")) return form->maximumWidth();
  if (is(property, u"MinHeight")) return form->minimumHeight();
  if (is(property, u"MaxHeight")) return form->maximumHeight();
  // Unlike the other properties here, the title can only be read: setWindowProperty takes numbers
  // and answers false for it.
  if (is(property, u"Title")) return form->windowTitle();
  return {};
}

bool Kit::setWindowProperty(QStringView window, QStringView property, int value) {
  Form* form = this->window(window);
  if (!form) return false;
  // Qt keeps a new size within the minimum and maximum, so a limit that stands in the way must be
  // changed first.
  if (is(property, u"Width"))
    form->resize(value, form->height());
  else if (is(property, u"Height"))
    form->resize(form->width(), value);
  else if (is(property, u"Col"))
    form->move(value, form->y());
  else if (is(property, u"Row"))
    form->move(form->x(), value);
  else if (is(property, u"MinWidth"))
    form->setMinimumWidth(value);
  else if (is(property, u"MaxWidth"))
    form->setMaximumWidth(value);
  else if (is(property, u"MinHeight"))
    form->setMinimumHeight(value);
  else if (is(property, u"MaxHeight"))
    form->setMaximumHeight(value);
  else
    return false;
  return true;
}

bool Kit::doMethod(QStringView window, QStringView method) {
  Form* form = this->window(window);
  if (!form) return false;
  if (is(method, u"Center")) {
    // The whole screen, not only its work area.
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return true;
    const QRect whole = screen->geometry();
    const QRect frame = form->frameGeometry();
    // On a screen 1920 wide a frame of 400 lands 760 from the left; adding whole.x() keeps it on
    // its own screen when that does not start at 0.
    form->move(whole.x() + (whole.width() - frame.width()) / 2,
               whole.y() + (whole.height() - frame.height()) / 2);
    return true;
  }
  if (is(method, u"Minimize")) {
    form->showMinimized();
    return true;
  }
  if (is(method, u"Release")) {
    // Releasing the main window ends the process, and the form stays registered. With the default
    // exit handler the call returns, as only the event loops are told to stop.
    if (!windows_.empty() && windows_.front() == form) {
      exitProcess(0);
    } else {
      form->hide();
      // Deletion waits for the event loop, since the call may come from a handler of this very
      // form; erasing it from the list now keeps later lookups from finding it.
      form->deleteLater();
      std::erase(windows_, form);
    }
    return true;
  }
  return false;
}

bool Kit::setValue(QStringView window, QStringView control, const QString& value) {
  return writeControlText(this->control(window, control), valueRule_ ? valueRule_(value) : value);
}

void Kit::runHandler(const QString& window, const QString& control, const std::function<void()>& handler) {
  const Context outer = context_;
  context_ = {window, control};
  // The destructor puts the outer context back even when the handler throws, so nested handlers
  // unwind in order.
  struct Restore {
    Kit* kit;
    Context saved;
    ~Restore() { kit->context_ = saved; }
  } restore{this, outer};
  if (handler) handler();
}

void Kit::setDialogs(std::unique_ptr<Dialogs> dialogs) {
  // A null pointer is ignored, because dialogs() and openAddress() dereference the member
  // unchecked.
  if (dialogs) dialogs_ = std::move(dialogs);
}

void Kit::exitProcess(int code) {
  if (exit_) exit_(code);
}

}  // namespace tk
