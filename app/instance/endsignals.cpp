/*
 * Carries termination signals out of the signal handler into the Qt event loop. The handler writes
 * a byte to one end of a socket pair, a notifier watches the other end, and received() then calls
 * the end callback as ordinary code. The pair is shared by the whole process, so only one object
 * may exist at a time.
 */
#include "endsignals.h"

#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Global because a signal handler gets no context pointer: end 0 is written by the handler, end 1
// read by the notifier.
int pipeEnds[2] = {-1, -1};

// Only a write is safe inside a signal handler; the rest happens on the window's thread.
extern "C" void onEndSignal(int signal) {
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> end, QObject* parent) : QObject(parent), end_(std::move(end)) {
  // Without the pair no handler is installed and notifier_ stays null, which tells the destructor
  // there is nothing to undo.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0) return;
  notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::received);
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  // The handlers go before the descriptors close, or a late signal would write to a closed or
  // reused one.
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  delete notifier_;
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

void EndSignals::received() {
  char byte = 0;
  // Takes one byte for one call; if more signals are queued, the notifier fires again.
  [[maybe_unused]] const ssize_t read = ::read(pipeEnds[1], &byte, 1);
  if (end_) end_();
}

}  // namespace app
