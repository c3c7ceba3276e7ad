/*
 * Starts Xvfb, connects to it through Xlib and points the environment at it, so that programs
 * started afterwards open their windows there. The Xlib connection reads the screen and acts on
 * the window, while pointer and key input goes through xdotool as a separate process. Requests
 * that change something end with XSync, because Xlib buffers them and the server might otherwise
 * not have handled them on return.
 */
#include "support/window/virtual_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "desktop/locations.h"
#include "desktop/owned.h"
#include "engine/format.h"

namespace play {
namespace {

constexpr int WIDTH = 1366;
constexpr int HEIGHT = 768;

// Reads a byte at a time and stops at a newline, at the end of the pipe or on an error, so the
// line may be empty.
std::string ReadLine(int descriptor) {
  std::string line;
  for (char letter = 0; read(descriptor, &letter, 1) == 1 && letter != '\n';) line += letter;
  return line;
}

}  // namespace

struct VirtualDesktop::State {
  Window Root() const { return DefaultRootWindow(display.get()); }

  // Looks through the root's direct children for the first that is mapped and viewable. It throws
  // when there is none, as after MinimiseWindow has unmapped the only window.
  Window ShownWindow() const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display.get(), Root(), &root, &parent, &children, &count);
    const desktop::Owned<Window, XFree> owner(children);
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(display.get(), children[i], &attributes);
      if (attributes.map_state == IsViewable) return children[i];
    }
    throw std::runtime_error("there is no window");
  }

  // Members are destroyed in reverse order: the display connection closes while the server still
  // runs, and the log folder goes last.
  desktop::TemporaryDir logs;
  std::optional<ChildProcess> server;
  desktop::Owned<Display, XCloseDisplay> display;
};

VirtualDesktop::VirtualDesktop() : state_(std::make_unique<State>()) {
  // The server picks a free display, and writes its number down the pipe once it is ready.
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  state_->server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen",
                                                  "0", engine::Format("{}x{}x24", WIDTH, HEIGHT), "-nolisten",
                                                  "tcp"});
  // The server has inherited its own copy of this end. With ours closed, a server that exits early
  // ends the read instead of leaving it waiting; the name is then just ":" and the connection
  // below fails.
  close(ends[1]);
  const std::string name = ":" + ReadLine(ends[0]);
  close(ends[0]);
  state_->display.reset(XOpenDisplay(name.c_str()));
  if (!state_->display) throw std::runtime_error("cannot start Xvfb");
  setenv("DISPLAY", name.c_str(), true);
  setenv("SDL_VIDEODRIVER", "x11", true);
  setenv("SDL_AUDIODRIVER", "dummy", true);
  setenv("XDG_STATE_HOME", state_->logs.Path().c_str(), true);
}

VirtualDesktop::~VirtualDesktop() { unsetenv("DISPLAY"); }

desktop::Bitmap VirtualDesktop::Screen() { return Screen({0, 0, WIDTH, HEIGHT}); }

// Reads the root window, so the picture includes the windows over it. The part must lie within the
// screen, or the X server refuses the request.
desktop::Bitmap VirtualDesktop::Screen(const desktop::PixelRect& part) {
  XImage* image = XGetImage(state_->display.get(), state_->Root(), part.left, part.top, part.Width(),
                            part.Height(), AllPlanes, ZPixmap);
  desktop::Bitmap screen(part.Width(), part.Height());
  for (int y = 0; y < part.Height(); ++y) {
    // Rows are found by the image's own stride, which may include padding. The alpha bits are set
    // here since X gives the pixels no opacity.
    const auto* row = reinterpret_cast<const desktop::Pixel*>(image->data + y * image->bytes_per_line);
    desktop::Pixel* to = screen.Row(y);
    for (int x = 0; x < part.Width(); ++x) to[x] = row[x] | desktop::OPAQUE_BLACK;
  }
  XDestroyImage(image);
  return screen;
}

void VirtualDesktop::PaintBackground(desktop::Pixel colour) {
  XSetWindowBackground(state_->display.get(), state_->Root(), colour & ~desktop::OPAQUE_BLACK);
  // A new background colour does not repaint what is already showing; clearing does.
  XClearWindow(state_->display.get(), state_->Root());
  XSync(state_->display.get(), False);
}

// Blocks until the whole gesture is over, including its sleeps.
void VirtualDesktop::Xdotool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  if (ChildProcess(std::move(arguments)).Wait() != 0) throw std::runtime_error("xdotool failed");
}

const ChildProcess& VirtualDesktop::Server() const { return *state_->server; }

void VirtualDesktop::FocusWindow() {
  // With no window manager to hand out the keyboard focus, typed keys need this to reach the
  // window.
  XSetInputFocus(state_->display.get(), state_->ShownWindow(), RevertToParent, CurrentTime);
  XSync(state_->display.get(), False);
}

void VirtualDesktop::MinimiseWindow() {
  XUnmapWindow(state_->display.get(), state_->ShownWindow());
  XSync(state_->display.get(), False);
}

// Asks the program to close by the WM_DELETE_WINDOW message; the window stays until the program
// acts on it.
void VirtualDesktop::CloseWindow() {
  Display* display = state_->display.get();
  XEvent event{.xclient = {.type = ClientMessage,
                           .window = state_->ShownWindow(),
                           .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                           .format = 32}};
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace play
