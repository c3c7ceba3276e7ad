#include "desktop/window/ways_out.h"

#include <SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include <iostream>
#include <utility>

namespace desktop {
namespace {

// What a signal handler and Xlib's handler may reach: the process has one of each.
volatile sig_atomic_t hung_up = 0;

using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
// The head of Xlib's report of a request that the display refused.
struct RefusedRequest {
  int type;
  void* display;
  unsigned long resource;
  unsigned long serial;
  unsigned char error_code;
  unsigned char request_code;
  unsigned char minor_code;
};
using ErrorHandler = int (*)(void* display, RefusedRequest* refused);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

struct DisplayLoss {
  std::function<void()> save;
  IoErrorHandler before = nullptr;
  SetIoErrorHandler set = nullptr;
};

// A refusal that ends the game: once the window is gone, every request that names it is refused.
volatile sig_atomic_t window_lost = 0;

DisplayLoss& Loss() {
  static DisplayLoss loss;
  return loss;
}

// Xlib ends the process when this returns, so whatever must happen happens here.
int DisplayLost(void* display) {
  DisplayLoss& loss = Loss();
  std::cerr << "the connection to the display is lost; saving before the game ends\n";
  if (const auto save = std::exchange(loss.save, nullptr)) save();
  return loss.before ? loss.before(display) : 0;
}

// Xlib's own handler would end the process at once, unsaved. This one has the game close as for its close
// button; what it asks of the display until its end is refused in the same way, and logged no more.
int RequestRefused(void*, RefusedRequest* refused) {
  if (!window_lost) {
    std::cerr << "the display refused a request of the game (error " << int{refused->error_code}
              << ", request " << int{refused->request_code} << "); saving before the game ends\n";
  }
  window_lost = 1;
  return 0;
}

// The process that shows a last message, while it does. The window's library shows its boxes from a copy of
// the process, which would outlive the game if it were killed meanwhile.
std::atomic<pid_t> telling{0};

// In each copy made while a last message is shown: the copy ends with the game.
void EndWithTheGame() {
  const pid_t game = telling.load();
  if (game == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(EXIT_FAILURE);
}

// The window's library brings Xlib in, if it uses it at all; the game does not link to it.
SetIoErrorHandler FindXlib() {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  return xlib ? reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler")) : nullptr;
}

// The box ends with the game: a termination or an interrupt while it is shown ends the game at once, and a
// kill of the game takes the box with it.
void ShowUntilRead(SDL_MessageBoxFlags kind, const std::string& title, const std::string& text) {
  static const bool watching_copies = pthread_atfork(nullptr, nullptr, EndWithTheGame) == 0;
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  for (const int request : {SIGTERM, SIGINT}) sigaction(request, &plain, nullptr);
  telling = watching_copies ? getpid() : 0;
  if (SDL_ShowSimpleMessageBox(kind, title.c_str(), text.c_str(), nullptr) != 0)
    std::cerr << "the message cannot be shown: " << SDL_GetError() << '\n';
  telling = 0;
}

}  // namespace

void WatchForHangUp() {
  hung_up = 0;
  struct sigaction action {};
  action.sa_handler = [](int) { hung_up = 1; };
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

bool HungUp() { return hung_up != 0; }

bool WindowLost() { return window_lost != 0; }

// Before the window's library opens the display, which keeps the handler it finds as its own last resort
// and puts it back as it lets the display go, when a lost window's last refusals come.
void WatchForRefusals() {
  if (!std::getenv("DISPLAY")) return;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW);  // the one the window's library loads, kept to the end
  const auto set = xlib ? reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler")) : nullptr;
  if (set) set(RequestRefused);
}

DisplayLossGuard::DisplayLossGuard(std::function<void()> save) {
  DisplayLoss& loss = Loss();
  loss.save = std::move(save);
  loss.set = FindXlib();
  if (loss.set) loss.before = loss.set(DisplayLost);
}

DisplayLossGuard::~DisplayLossGuard() {
  DisplayLoss& loss = Loss();
  if (loss.set) loss.set(loss.before);
  loss = {};
}

void TellBeforeClosing(const std::string& title, const std::string& text) {
  std::cerr << text << '\n';
  if (HungUp()) return;
  ShowUntilRead(SDL_MESSAGEBOX_ERROR, title, text);
}

void TellBeforeStarting(const std::string& title, const std::string& text) {
  ShowUntilRead(SDL_MESSAGEBOX_INFORMATION, title, text);
}

}  // namespace desktop
